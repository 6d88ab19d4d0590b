// Scripts given with --script: read from their file and checked action by action.
#include <cstdint>

#include "FuzzSupport.h"
#include "app/ScriptRunner.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz::Scratch() / "script.json";
    fuzz::WriteBytes(file, data, size);
    std::string error;
    const auto actions = app::ScriptRunner::Load(file, error);
    fuzz::Require(actions.has_value() || !error.empty(), "a refused script says why");
    return 0;
}
