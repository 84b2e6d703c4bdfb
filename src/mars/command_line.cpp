// Parsing of the reference simulator's options, reading and assembling the
// warrior files, running the match and printing listings, scores or -k lines.
#include "mars/command_line.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <sstream>

#include "mars/assembler.h"
#include "mars/listing.h"
#include "mars/match.h"
#include "mars/redcode.h"

namespace mars {

namespace {

const char kUsage[] =
    "tessaro-mars, corewar simulator with ICWS'94 extensions\n"
    "Usage:\n"
    "   tessaro-mars [options] file1 file2\n"
    "\n"
    "Options:\n"
    "  -r # Rounds to play [1]              -e   (ignored)\n"
    "  -s # Size of core [8000]             -b   Brief mode (no source listings)\n"
    "  -c # Cycles until tie [80000]        -k   Output in KotH format\n"
    "  -p # Max. processes [8000]           -P   Permutate starting positions\n"
    "  -l # Max. warrior length [100]\n"
    "  -d # Min. warriors distance\n"
    "  -F # Fixed position of warrior #2\n"
    "  -S # Size of P-space [1/16th core]\n"
    "  -j # Rounds played at once [1]\n";

constexpr int kBadOptions = 2;
constexpr int kBadWarrior = 3;

// The core size is capped below the reference's limit (kMaxCoreSize) so that a
// match's memory stays reasonable.

struct ValueOption {
    char letter;
    long long low, high;
};

const ValueOption kValueOptions[] = {
    {'r', 0, 2147483647}, {'s', 1, kMaxCoreSize}, {'c', 1, 2147483647}, {'p', 1, 2147483647},
    {'l', 1, 1000},       {'d', 1, 29826161},     {'F', 0, 1073741824}, {'S', 1, 1073741824},
    {'j', 1, 1024},
};

// The options as given, before they become match parameters.
struct CommandLineOptions {
    long long rounds = 1, coreSize = 8000, cycles = 80000, processes = 8000, length = 100, distance = 0,
              position = 0, pspace = 0, threads = 0;
    bool brief = false, koth = false, permutate = false;
    std::vector<std::string> files;
};

int usageError(std::ostream& err, const std::string& message) {
    err << kUsage << "\n" << message << "\n";
    return kBadOptions;
}

// Whole decimal numbers only, like the reference ("5x" and "-1" are bad).
bool parseNumber(const std::string& text, long long& value) {
    if (text.empty() || text.size() > 18) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

long long* valueOf(CommandLineOptions& s, char letter) {
    switch (letter) {
    case 'r': return &s.rounds;
    case 's': return &s.coreSize;
    case 'c': return &s.cycles;
    case 'p': return &s.processes;
    case 'l': return &s.length;
    case 'd': return &s.distance;
    case 'F': return &s.position;
    case 'j': return &s.threads;
    default: return &s.pspace;
    }
}

// Reads the options into s. Returns the message the command is refused with (printed after the
// usage), empty when the options are fine.
std::string parseArguments(const std::vector<std::string>& args, CommandLineOptions& s) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.size() < 2 || arg[0] != '-') {
            if (arg == "-") return "Reading a warrior from standard input is not supported";
            s.files.push_back(arg);
            continue;
        }
        // A group of letters ("-bk"); an option with a value takes the next
        // argument and ends the group.
        for (std::size_t k = 1; k < arg.size(); ++k) {
            const char letter = arg[k];
            const ValueOption* option = nullptr;
            for (const ValueOption& v : kValueOptions)
                if (v.letter == letter) option = &v;
            if (option) {
                const std::string name = std::string("\"-") + letter + "\"";
                long long value = 0;
                if (i + 1 >= args.size() || !parseNumber(args[i + 1], value))
                    return "Bad argument for " + name + " switch";
                ++i;
                if (value < option->low || value > option->high)
                    return "Option " + name + " value must be in the range " + std::to_string(option->low) + " - " +
                           std::to_string(option->high);
                *valueOf(s, letter) = value;
                break;
            }
            switch (letter) {
            case 'b': s.brief = true; break;
            case 'k': s.koth = true; break;
            case 'P': s.permutate = true; break;
            case 'e': break;  // the debugger; there is none
            case '8': case 'f': case 'o': case 'V': case '=': case '@':
                return std::string("Option \"-") + letter + "\" is not supported by tessaro-mars";
            default:
                return std::string("Unknown option \"-") + letter + "\"";
            }
        }
    }
    return {};
}

// The default P-space size: the core size divided by its largest divisor not above 16.
int defaultPSpaceSize(long long coreSize) {
    for (long long d = 16; d >= 1; --d)
        if (coreSize % d == 0) return static_cast<int>(coreSize / d);
    return static_cast<int>(coreSize);
}

}  // namespace

std::optional<std::string> readWarriorFile(const std::string& path, std::ostream& err) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        err << "Error:\n        Unable to open file '" << path << "'\n";
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    bool failed = false;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed = n < 0;
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
        if (static_cast<long long>(text.size()) > kMaxWarriorFileBytes) {
            ::close(fd);
            err << "Error:\n        File '" << path << "' is larger than " << kMaxWarriorFileBytes << " bytes\n";
            return std::nullopt;
        }
    }
    ::close(fd);
    if (failed) {
        err << "Error:\n        Unable to read file '" << path << "'\n";
        return std::nullopt;
    }
    return text;
}

int runMarsCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return runMarsCommandLine(args, out, err, CommandLineServices{});
}

namespace {

// The match parameters of parsed options (a distance of 0 is the warrior length).
MatchParameters matchParameters(const CommandLineOptions& s) {
    const long long distance = resolvedDistance(s.distance, s.length);
    MatchParameters params;
    params.coreSize = static_cast<int>(s.coreSize);
    params.cycles = static_cast<int>(s.cycles);
    params.maxProcesses = static_cast<int>(s.processes);
    params.maxLength = static_cast<int>(s.length);
    params.minDistance = static_cast<int>(distance);
    params.rounds = static_cast<int>(s.rounds);
    params.pspaceSize = s.pspace > 0 ? static_cast<int>(s.pspace) : defaultPSpaceSize(s.coreSize);
    params.warriorCount = static_cast<int>(s.files.size());
    return params;
}

// The match options of parsed options; the services lend the clock, the width and the lanes.
MatchOptions matchOptions(const CommandLineOptions& s, const CommandLineServices& services) {
    MatchOptions options;
    options.hasFixedPosition = s.position != 0;
    options.fixedPosition = static_cast<int>(s.position);
    options.permutate = s.permutate;
    options.clockSeed = services.clockSeconds ? *services.clockSeconds : static_cast<std::int64_t>(std::time(nullptr));
    options.threads = s.threads > 0 ? static_cast<int>(s.threads) : std::max(1, services.threads);
    options.laneRunner = services.laneRunner;
    return options;
}

// Every check of the options before a warrior is read, in the order the command line makes them;
// the message of the first that fails, empty when they all pass.
std::string optionsError(const std::vector<std::string>& args, CommandLineOptions& s,
                         const CommandLineServices& services) {
    if (std::string message = parseArguments(args, s); !message.empty()) return message;
    if (s.files.empty()) return "No warrior file specified";
    const long long distance = resolvedDistance(s.distance, s.length);
    if (distance < s.length) return "Warrior distance cannot be smaller than warrior length";
    if (s.files.size() != 2) return "tessaro-mars runs exactly two warriors";
    return checkMatchSettings(matchParameters(s), matchOptions(s, services));
}

}  // namespace

std::string commandLineOptionsError(const std::vector<std::string>& args) {
    CommandLineOptions s;
    return optionsError(args, s, CommandLineServices{});
}

int runMarsCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       const CommandLineServices& services) {
    CommandLineOptions s;
    if (std::string message = optionsError(args, s, services); !message.empty()) return usageError(err, message);
    const MatchParameters params = matchParameters(s);
    const MatchOptions options = matchOptions(s, services);

    // As in the reference, the listings of the warriors read before the first one that
    // cannot be read or assembled are printed (without -b) before giving up.
    std::vector<LoadedWarrior> warriors;
    bool failed = false;
    auto refuse = [&] {
        if (!s.brief) {
            for (const LoadedWarrior& w : warriors) out << formatListing(w);
            out.flush();
        }
        return kBadWarrior;
    };
    for (const std::string& path : s.files) {
        std::shared_ptr<const AssemblyResult> assembled;
        if (services.loadWarrior) {
            assembled = services.loadWarrior(path, params, err);
        } else if (std::optional<std::string> text = readWarriorFile(path, err)) {
            assembled = std::make_shared<const AssemblyResult>(assembleWarrior(*text, params));
        }
        if (!assembled) return failed ? kBadWarrior : refuse();
        err << formatDiagnostics(*assembled, path);
        if (!assembled->ok) {
            if (!failed) refuse();
            failed = true;
            continue;
        }
        if (!failed) warriors.push_back(assembled->warrior);
    }
    if (failed) return kBadWarrior;

    MatchResult result = runMatch(warriors, params, options);
    if (!result.ok) {
        err << "Error:\n        " << result.error << "\n";
        return kBadWarrior;
    }

    std::string text;
    if (!s.brief)
        for (const LoadedWarrior& w : warriors) text += formatListing(w);
    if (params.rounds > 0) {
        if (s.koth) {
            for (const WarriorScore& score : result.scores) {
                text.append(std::to_string(score.wins)).append(1, ' ').append(std::to_string(score.ties)).append(1, '\n');
            }
        } else {
            for (std::size_t w = 0; w < warriors.size(); ++w) {
                const int score = 3 * result.scores[w].wins + result.scores[w].ties;
                text.append(warriors[w].name).append(" by ").append(warriors[w].author).append(" scores ");
                text.append(std::to_string(score)).append(1, '\n');
            }
            text.append("Results:");
            for (const WarriorScore& score : result.scores) text.append(1, ' ').append(std::to_string(score.wins));
            text.append(1, ' ').append(std::to_string(result.scores[0].ties)).append(1, '\n');
        }
    }
    out << text;
    out.flush();
    return out ? 0 : 1;
}

}  // namespace mars
