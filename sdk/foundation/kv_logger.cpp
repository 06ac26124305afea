/*
 * Decides which SDK log lines reach the platform's log. The debug switch and the level sit in one
 * shared state, which the static calls read at the moment of writing. Info and warning lines pass
 * through the same filter, while a stack trace asks only for the switch. Turning the switch also
 * raises an event, so that listeners can follow it.
 */
#include "sdk/foundation/kv_logger.h"

#include <cstdlib>

#include <execinfo.h>

#include "platform/core/text.h"
#include "platform/core/type_name.h"

namespace sdk {
namespace {

constexpr const char* logInfoString = "INFO : ";
constexpr const char* logWarnString = "WARN : ";
constexpr const char* colonString = " : ";

struct LoggerState {
    bool debug = true;
    ShowLogs logsToShow = ShowLogs::STANDARD;
};

RunLocal<LoggerState> state;

// Relies on the numeric order of `ShowLogs`. At the starting level `STANDARD` (3), a `High` line
// (2) passes since 3 >= 2, and a `Low` line (4) is dropped.
bool Shows(ShowLogs level) { return state->debug && state->logsToShow >= level; }

// Stores the value before raising, so a handler that reads `DEBUG()` sees the new one. It raises
// even when nothing changed.
void SwitchDebug(bool on) {
    state->debug = on;
    KVLogger::DebugSwitched->Raise(on);
}

std::string CallStackText() {
    std::array<void*, 64> frames;
    const int count = backtrace(frames.data(), Count(frames));
    // `backtrace_symbols` puts the array and its texts in one allocation, so freeing the array
    // frees both. It gives null on failure.
    const std::unique_ptr<char*, decltype(&std::free)> names(backtrace_symbols(frames.data(), count), std::free);
    return names ? Join(std::span(names.get(), count), "\n") : "";
}

}  // namespace

ShowLogs EnumConverter::QXLogLevelToShowLogs(std::string_view word) {
    if (word == "LOW") return ShowLogs::ALL;
    if (word == "HIGH" || word == "HIGHER" || word == "HIGHEST") return ShowLogs::IMPORTANT;
    return ShowLogs::STANDARD;
}

std::string LogCaller::Prefix() const { return type_ ? Replace(TypeName(*type_), "::", ".") + colonString : ""; }

bool KVLogger::DEBUG() { return state->debug; }
void KVLogger::EnableDebug() { SwitchDebug(true); }
void KVLogger::DisableDebug() { SwitchDebug(false); }

ShowLogs KVLogger::LogsToShow() { return state->logsToShow; }
void KVLogger::SetLogsToShow(ShowLogs level) { state->logsToShow = level; }

void KVLogger::Info(std::string_view message, LogPriority priority, LogCaller caller) {
    if (Shows(static_cast<ShowLogs>(priority))) Log::Info("{}{}{}", logInfoString, caller.Prefix(), message);
}

void KVLogger::Warning(std::string_view message, LogCaller caller) {
    if (Shows(ShowLogs::WARNINGS)) Log::Warning("{}{}{}", logWarnString, caller.Prefix(), message);
}

void KVLogger::StackTrace(std::string_view message) {
    if (!DEBUG()) return;
    Log::Info("-----------START STACK TRACE :: {}--------------", message);
    Log::Info("stack trace to string = {}", CallStackText());
    Log::Info("-----------END STACK TRACE-------------------------------");
}

REGISTER_ENUM(ShowLogs, NONE, WARNINGS, IMPORTANT, STANDARD, ALL);
REGISTER_ENUM(QXLogLevel, LOW, NORMAL, HIGH, HIGHER, HIGHEST);

}  // namespace sdk
