/*
 * Sends log output to stderr and lets a capture object listen in for as long as it lives. The
 * capture adds its own sink to spdlog's default logger and removes it on destruction, while
 * queries read the stored lines under a lock.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <algorithm>

namespace engine {

struct LogCapture::Sink : spdlog::sinks::base_sink<std::mutex> {
    std::vector<std::string> lines;
    // Guards lines between logging threads and the LogCapture queries, which don't go through the
    // base sink's own mutex.
    mutable std::mutex readMutex;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        std::lock_guard lock(readMutex);
        // Copies the bare message, without level or pattern, because the payload is a view that
        // doesn't outlive the call.
        lines.emplace_back(msg.payload.data(), msg.payload.size());
    }
    void flush_() override {}
};

void InitLogging(bool quiet) {
    static bool initialised = false;
    // Later calls change just the level; replacing the logger again would drop the sinks that live
    // captures have added.
    if (!initialised) {
        auto logger = std::make_shared<spdlog::logger>(
            "roomsiege", std::make_shared<spdlog::sinks::stderr_sink_mt>());
        logger->set_pattern("[%l] %v");
        spdlog::set_default_logger(logger);
        initialised = true;
    }
    // Messages below this level don't reach the sinks, so a capture misses info lines in quiet
    // mode.
    spdlog::set_level(quiet ? spdlog::level::warn : spdlog::level::info);
}

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
    spdlog::default_logger_raw()->sinks().push_back(sink_);
}

LogCapture::~LogCapture() {
    auto& sinks = spdlog::default_logger_raw()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(sink_->readMutex);
    // Returns a copy, so the caller can walk it while logging goes on.
    return sink_->lines;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(sink_->readMutex);
    // Counts matching lines, not occurrences: a line holding the text twice adds one.
    return static_cast<int>(std::count_if(sink_->lines.begin(), sink_->lines.end(),
                                          [&](const std::string& l) {
                                              return l.find(text) != std::string::npos;
                                          }));
}

void LogCapture::Clear() {
    std::lock_guard lock(sink_->readMutex);
    sink_->lines.clear();
}

}  // namespace engine
