/*
 * Gives storage tests a private folder, raw file access, a view of logged warnings and a way to
 * make writes fail. The classes act in their constructors and undo it in their destructors, so a
 * test gets the effect for exactly one scope. The log sink and the fault hook are attached to
 * process-wide state, which is why these objects cannot be copied.
 */
#pragma once

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/AtomicFile.h"

namespace engine::test {

/// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder() {
        // Process id plus counter keeps folders apart both between parallel test processes and
        // within one process.
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("roomsiege-storage-" + std::to_string(::getpid()) + "-" +
                 std::to_string(counter++));
        // Clears what an earlier process with the same id may have left.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        // A test may have taken away write permission, without which the entries could not be
        // removed. The error_code overloads keep the destructor from throwing.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& rel) const { return path_ / rel; }

private:
    std::filesystem::path path_;
};

inline void WriteRaw(const std::filesystem::path& file, std::string_view content) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

inline std::string ReadRaw(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Collects the lines logged through spdlog's default logger while it lives.
class CapturedLog {
public:
    CapturedLog() : sink_(std::make_shared<Sink>()) {
        spdlog::default_logger_raw()->sinks().push_back(sink_);
    }
    ~CapturedLog() {
        auto& sinks = spdlog::default_logger_raw()->sinks();
        // Removes by pointer identity, so other sinks stay; the default logger must still be the
        // one the constructor used.
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    /// Lines at warning level or above that contain `text`.
    int Warnings(std::string_view text = {}) const {
        std::lock_guard lock(sink_->linesMutex);
        // An empty text is found in every line, so the default argument counts all warnings.
        return static_cast<int>(std::count_if(
            sink_->warnings.begin(), sink_->warnings.end(),
            [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }

private:
    struct Sink : spdlog::sinks::base_sink<std::mutex> {
        // Guards warnings against a reader: Warnings() runs outside the lock that base_sink holds
        // around sink_it_.
        std::mutex linesMutex;
        std::vector<std::string> warnings;

    protected:
        void sink_it_(const spdlog::details::log_msg& msg) override {
            if (msg.level < spdlog::level::warn) return;
            std::lock_guard lock(linesMutex);
            // Copies the text, because the payload is a view that is valid just during the call.
            warnings.emplace_back(msg.payload.data(), msg.payload.size());
        }
        void flush_() override {}
    };
    std::shared_ptr<Sink> sink_;
};

/// Makes AtomicFile writes fail at one stage while it lives.
class ScopedWriteFault {
public:
    explicit ScopedWriteFault(AtomicFile::Stage failAt) {
        AtomicFile::SetFaultHookForTesting(
            [failAt](AtomicFile::Stage stage, const std::filesystem::path&) {
                return stage == failAt;
            });
    }
    // Clears the hook instead of restoring an earlier one, so keep one instance alive at a time.
    ~ScopedWriteFault() { AtomicFile::SetFaultHookForTesting({}); }
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;
};

}  // namespace engine::test
