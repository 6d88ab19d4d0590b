#pragma once

#include "engine/storage/AtomicFile.h"

namespace engine::test {

/// Makes every AtomicFile write fail at one stage while it lives.
class ScopedWriteFault {
public:
    explicit ScopedWriteFault(AtomicFile::Stage failAt) {
        AtomicFile::SetFaultHookForTesting(
            [failAt](AtomicFile::Stage stage, const std::filesystem::path&) {
                return stage == failAt;
            });
    }
    ~ScopedWriteFault() { AtomicFile::SetFaultHookForTesting({}); }
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;
};

}  // namespace engine::test
