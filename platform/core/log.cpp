/*
 * Sends each log line to standard error if its level reaches the echo level, and to the sink if
 * one is set.
 */
#include "platform/core/log.h"

#include <cstdio>

#include "platform/core/run_local.h"

namespace platform {
namespace {

// Indexed by the value of `LogLevel`, so both must keep the same order.
constexpr const char* kLevelNames[] = {"info", "warning", "error", "fault"};

LogLevel echoLevel = LogLevel::Fault;
RunLocal<Log::Sink> installedSink;

}  // namespace

void Log::Write(LogLevel level, std::string_view text, std::string_view trace) {
    if (level >= echoLevel) {
        fmt::print(stderr, "[{}] {}{}{}\n", kLevelNames[static_cast<int>(level)], text, trace.empty() ? "" : "\n    ",
                   trace);
    }
    if (!installedSink.Exists()) return;
    // A copy, because the sink may replace itself.
    if (const Sink sink = *installedSink) sink({level, std::string(text), std::string(trace)});
}

void Log::SetEchoLevel(LogLevel level) { echoLevel = level; }

// An empty sink stops the delivery, since `Write` tests it before calling.
void Log::SetSink(Sink sink) { *installedSink = std::move(sink); }

void Log::WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args args) {
    // Passed on as finished text, so braces from an argument are not formatted again.
    Write(level, fmt::vformat(format, args));
}

}  // namespace platform
