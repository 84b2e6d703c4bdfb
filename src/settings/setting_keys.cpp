// The table of Tessaro.ini keys: label, value type, when it is read and the field it fills.
// Labels are matched against the first 12 characters of a token, case and blanks included.
#include "settings/settings.h"

namespace tessaro {

namespace {

using S = Settings;
using enum KeyType;
using enum ReadAt;

// Each label is exactly 12 characters, ':' included, because the read compares the first 12
// characters of a token and takes the rest as the value: "coresize   :8000" gives "8000". A label
// of another length would never match. The field's type picks the conversion, so a Switch keeps
// the whole number it was given. A Rate is multiplied by the mutRate in force at that moment, so a
// MutRate line further down the settings file does not affect it. The StrategyWeightEntry numbers
// equal the hint codes 0 to 4.
const SettingKey keys[] = {
    // Run, hill and admission.
    {"name       :", Text, HillCycle, &S::warriorName},
    {"author     :", Text, StartUp, &S::warriorAuthor},
    {"type       :", Text, StartUp, &S::warriorType},
    {"hillsize   :", Int, StartUp, &S::hillSize},
    {"evo rounds :", Int, StartUpAndHillCycle, &S::evoRounds},
    {"hill rounds:", Int, StartUpAndHillCycle, &S::hillRounds},
    {"threshold  :", Int, HillCycle, &S::threshold},
    {"advance    :", Int, HillCycle, &S::advance},
    {"hill freeze:", Int, StartUpAndHillCycle, &S::hillFreeze},
    {"No of koth :", Int, StartUpAndHillCycle, &S::kothCount},
    {"hill save  :", Switch, StartUp, &S::hillSave},
    // Simulator.
    {"mars       :", Text, StartUp, &S::marsCommand},
    {"coresize   :", Int, StartUp, &S::coreSize},
    {"max. cycle :", Int, StartUp, &S::maxCycles},
    {"max. proc  :", Int, StartUp, &S::maxProcesses},
    {"max. len   :", Int, StartUp, &S::maxLength},
    {"min. dist  :", Int, StartUp, &S::minDistance},
    // Warrior construction.
    {"evo len    :", Int, StartUp, &S::evoLen},
    {"hint mode  :", Int, StartUp, &S::hintMode},
    {"hint-pur   :", Int, StartUpAndHillCycle, StrategyWeightEntry{0}},
    {"hint-pap   :", Int, StartUpAndHillCycle, StrategyWeightEntry{1}},
    {"hint-sca   :", Int, StartUpAndHillCycle, StrategyWeightEntry{2}},
    {"hint-fra   :", Int, StartUpAndHillCycle, StrategyWeightEntry{3}},
    {"hint-sto   :", Int, StartUpAndHillCycle, StrategyWeightEntry{4}},
    {"TakeOver   :", Int, StartUpAndHillCycle, &S::takeOver},
    {"TakePerc   :", Int, StartUpAndHillCycle, &S::takePerc},
    {"Embedding  :", Int, StartUpAndHillCycle, &S::embedding},
    {"spl        :", Int, StartUpAndHillCycle, &S::splWeight},
    {"mov        :", Int, StartUpAndHillCycle, &S::movWeight},
    {"add        :", Int, StartUpAndHillCycle, &S::addWeight},
    {"sne        :", Int, StartUpAndHillCycle, &S::sneWeight},
    {"seq        :", Int, StartUpAndHillCycle, &S::seqWeight},
    {"djn        :", Int, StartUpAndHillCycle, &S::djnWeight},
    {"jmn        :", Int, StartUpAndHillCycle, &S::jmnWeight},
    {"jmz        :", Int, StartUpAndHillCycle, &S::jmzWeight},
    {"jmp        :", Int, StartUpAndHillCycle, &S::jmpWeight},
    {"dat        :", Int, StartUpAndHillCycle, &S::datWeight},
    // Soup.
    {"Mutation   :", Switch, StartUpAndHillCycle, &S::mutation},
    {"SoupSize   :", Int, StartUp, &S::soupSize},
    {"Topology   :", Int, StartUp, &S::topology},
    {"SoupX      :", Int, StartUp, &S::soupX},
    {"SoupIter   :", Int, StartUpAndHillCycle, &S::soupIter},
    {"SoupRounds :", Int, StartUpAndHillCycle, &S::soupRounds},
    {"SoupWins   :", Int, StartUpAndHillCycle, &S::soupWins},
    {"MutSelect  :", Real, StartUpAndHillCycle, &S::mutSelect},
    {"MinChanges :", Int, StartUpAndHillCycle, &S::minChanges},
    {"SaveSoup   :", Int, StartUpAndHillCycle, &S::saveSoupMode},
    {"EnableSeed :", Switch, StartUpAndHillCycle, &S::enableSeed},
    {"ReInsMode  :", Int, StartUpAndHillCycle, &S::reInsMode},
    {"ReInsChance:", Real, StartUpAndHillCycle, &S::reInsChance},
    {"RItopPerc  :", Int, StartUpAndHillCycle, &S::riTopPerc},
    // Mutation.
    {"MutRate    :", Real, StartUpAndHillCycle, &S::mutRate},
    {"InstrRate  :", Rate, StartUpAndHillCycle, &S::instrRate},
    {"AddrRate   :", Rate, StartUpAndHillCycle, &S::addrRate},
    {"DataRate   :", Rate, StartUpAndHillCycle, &S::dataRate},
    {"InsertRate :", Rate, StartUpAndHillCycle, &S::insertRate},
    {"DeleteRate :", Rate, StartUpAndHillCycle, &S::deleteRate},
    {"SwapRate   :", Rate, StartUpAndHillCycle, &S::swapRate},
    {"DupLine    :", Real, StartUpAndHillCycle, &S::dupLine},
    {"IncDec     :", Real, StartUpAndHillCycle, &S::incDec},
    {"BigNum     :", Real, StartUpAndHillCycle, &S::bigNum},
    {"MutByProb  :", Switch, StartUpAndHillCycle, &S::mutByProb},
    // Benchmark and status page.
    {"EnableBench:", Switch, StartUp, &S::enableBench},
    {"BenchDir   :", Text, StartUp, &S::benchDir},
    {"ShowExtra  :", Switch, StartUpAndHillCycle, &S::showExtra},
    {"SoupDisplay:", Int, StartUpAndHillCycle, &S::soupDisplay},
    {"SDcustom   :", Text, StartUpAndHillCycle, &S::sdCustom},
    {"SW Display :", Switch, StartUpAndHillCycle, &S::swDisplay},
    {"DisplayTS  :", Switch, StartUpAndHillCycle, &S::displayTS},
    // The top score confirmed over every start position (off when absent).
    {"ConfirmTop :", Switch, StartUp, &S::confirmTop},
    // Width of parallel fights.
    {"threads    :", Int, StartUpAndHillCycle, &S::threads},
    // Admissions between migrations, when the run is islands.
    {"migrate    :", Int, StartUpAndHillCycle, &S::migrate},
    // Islands of the run (1: a single run in the working directory).
    {"islands    :", Int, StartUp, &S::islands},
};

}  // namespace

// The span looks into the constant array, so it stays valid for the whole run, and its length
// follows the table. Both the settings read and the near-miss search walk it from the top, so a
// new row is picked up by both without further changes; a row on the status page has to be added
// separately. The order of the rows decides which label a warning names when two are equally
// close. A key read only at HillCycle, such as threshold, is passed over at start-up, and a
// StartUp key is passed over at each re-read and keeps its value.
std::span<const SettingKey> settingKeys() { return keys; }

}  // namespace tessaro
