// Fuzz harness of the Redcode assembler: any bytes as a warrior file, at the nano hill's
// settings and at the standard ones. Assembly ends with a warrior or with diagnostics, never a
// crash or a hang, and an assembled warrior fits the length limit with its fields inside the core.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "mars/assembler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    mars::MatchParameters nano;
    nano.coreSize = 80;
    nano.cycles = 800;
    nano.maxProcesses = 80;
    nano.maxLength = 5;
    nano.minDistance = 5;
    nano.pspaceSize = 5;
    const mars::MatchParameters standard;
    for (const mars::MatchParameters& params : {nano, standard}) {
        const mars::AssemblyResult result = mars::assembleWarrior(source, params);
        if (result.ok) {
            FUZZ_CHECK(static_cast<int>(result.warrior.code.size()) <= params.maxLength);
            // A start outside the code is only warned about, as the reference does.
            for (const mars::Instruction& instruction : result.warrior.code) {
                FUZZ_CHECK(instruction.aValue >= 0 && instruction.aValue < params.coreSize);
                FUZZ_CHECK(instruction.bValue >= 0 && instruction.bValue < params.coreSize);
                FUZZ_CHECK(static_cast<int>(instruction.opcode) < mars::kOpcodeCount);
            }
        } else {
            FUZZ_CHECK(!result.diagnostics.empty());
            FUZZ_CHECK(!mars::formatDiagnostics(result, "fuzz.red").empty());
        }
    }
    return 0;
}
