// The table of Tessaro.ini keys: label, value type, when it is read and the field it fills.
// Labels are matched against the first 12 characters of a token, case and blanks included.
#include "settings/settings.h"

namespace tessaro {

namespace {

using S = Settings;
constexpr KeyType Int = KeyType::Int;
constexpr KeyType Real = KeyType::Real;
constexpr KeyType Rate = KeyType::Rate;
constexpr KeyType Text = KeyType::Text;
constexpr KeyType Switch = KeyType::Switch;
constexpr ReadAt No = ReadAt::StartUp;
constexpr ReadAt Yes = ReadAt::Both;
constexpr ReadAt Only = ReadAt::HillCycle;

const SettingKey keys[] = {
    // Run, hill and admission.
    {"name       :", Text, Only, &S::warriorName},
    {"author     :", Text, No, &S::warriorAuthor},
    {"type       :", Text, No, &S::warriorType},
    {"hillsize   :", Int, No, &S::hillSize},
    {"evo rounds :", Int, Yes, &S::evoRounds},
    {"hill rounds:", Int, Yes, &S::hillRounds},
    {"threshold  :", Int, Only, &S::threshold},
    {"advance    :", Int, Only, &S::advance},
    {"hill freeze:", Int, Yes, &S::hillFreeze},
    {"No of koth :", Int, Yes, &S::kothCount},
    {"hill save  :", Switch, No, &S::hillSave},
    // Simulator.
    {"mars       :", Text, No, &S::marsCommand},
    {"coresize   :", Int, No, &S::coreSize},
    {"max. cycle :", Int, No, &S::maxCycles},
    {"max. proc  :", Int, No, &S::maxProcesses},
    {"max. len   :", Int, No, &S::maxLength},
    {"min. dist  :", Int, No, &S::minDistance},
    // Warrior construction.
    {"evo len    :", Int, No, &S::evoLen},
    {"hint mode  :", Int, No, &S::hintMode},
    {"hint-pur   :", Int, Yes, StrategyWeightEntry{0}},
    {"hint-pap   :", Int, Yes, StrategyWeightEntry{1}},
    {"hint-sca   :", Int, Yes, StrategyWeightEntry{2}},
    {"hint-fra   :", Int, Yes, StrategyWeightEntry{3}},
    {"hint-sto   :", Int, Yes, StrategyWeightEntry{4}},
    {"TakeOver   :", Int, Yes, &S::takeOver},
    {"TakePerc   :", Int, Yes, &S::takePerc},
    {"Embedding  :", Int, Yes, &S::embedding},
    {"spl        :", Int, Yes, &S::splWeight},
    {"mov        :", Int, Yes, &S::movWeight},
    {"add        :", Int, Yes, &S::addWeight},
    {"sne        :", Int, Yes, &S::sneWeight},
    {"seq        :", Int, Yes, &S::seqWeight},
    {"djn        :", Int, Yes, &S::djnWeight},
    {"jmn        :", Int, Yes, &S::jmnWeight},
    {"jmz        :", Int, Yes, &S::jmzWeight},
    {"jmp        :", Int, Yes, &S::jmpWeight},
    {"dat        :", Int, Yes, &S::datWeight},
    // Soup.
    {"Mutation   :", Switch, Yes, &S::mutation},
    {"SoupSize   :", Int, No, &S::soupSize},
    {"Topology   :", Int, No, &S::topology},
    {"SoupX      :", Int, No, &S::soupX},
    {"SoupIter   :", Int, Yes, &S::soupIter},
    {"SoupRounds :", Int, Yes, &S::soupRounds},
    {"SoupWins   :", Int, Yes, &S::soupWins},
    {"MutSelect  :", Real, Yes, &S::mutSelect},
    {"MinChanges :", Int, Yes, &S::minChanges},
    {"SaveSoup   :", Int, Yes, &S::saveSoupMode},
    {"EnableSeed :", Switch, Yes, &S::enableSeed},
    {"ReInsMode  :", Int, Yes, &S::reInsMode},
    {"ReInsChance:", Real, Yes, &S::reInsChance},
    {"RItopPerc  :", Int, Yes, &S::riTopPerc},
    // Mutation.
    {"MutRate    :", Real, Yes, &S::mutRate},
    {"InstrRate  :", Rate, Yes, &S::instrRate},
    {"AddrRate   :", Rate, Yes, &S::addrRate},
    {"DataRate   :", Rate, Yes, &S::dataRate},
    {"InsertRate :", Rate, Yes, &S::insertRate},
    {"DeleteRate :", Rate, Yes, &S::deleteRate},
    {"SwapRate   :", Rate, Yes, &S::swapRate},
    {"DupLine    :", Real, Yes, &S::dupLine},
    {"IncDec     :", Real, Yes, &S::incDec},
    {"BigNum     :", Real, Yes, &S::bigNum},
    {"MutByProb  :", Switch, Yes, &S::mutByProb},
    // Benchmark and status page.
    {"EnableBench:", Switch, No, &S::enableBench},
    {"BenchDir   :", Text, No, &S::benchDir},
    {"ShowExtra  :", Switch, Yes, &S::showExtra},
    {"SoupDisplay:", Int, Yes, &S::soupDisplay},
    {"SDcustom   :", Text, Yes, &S::sdCustom},
    {"SW Display :", Switch, Yes, &S::swDisplay},
    {"DisplayTS  :", Switch, Yes, &S::displayTS},
    // Width of parallel fights.
    {"threads    :", Int, Yes, &S::threads},
};

}  // namespace

std::span<const SettingKey> settingKeys() { return keys; }

}  // namespace tessaro
