#pragma once

#include <string>

namespace sdk {

enum class LogType { Error, Assert, Warning, Log, Exception };

/// One line of the engine's log, as the debug console keeps it.
struct ConsoleMessage {
    std::string message;
    std::string stackTrace;
    LogType type = LogType::Log;
};

}  // namespace sdk
