#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace platform {

/// How serious a line is. An `Error` can be routine news; a `Fault` is an exception that the engine caught.
enum class LogLevel { Info, Warning, Error, Fault };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
    std::string trace;  ///< Where it happened, when that is known.
};

/// The engine's log. Main thread only.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Write(LogLevel level, std::string_view text, std::string_view trace = {});

    /// Logs a text as it stands: braces mean nothing in it.
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <class First, class... Rest>
    static void Info(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
        WriteFormatted(LogLevel::Info, format, fmt::make_format_args(first, rest...));
    }
    template <class First, class... Rest>
    static void Warning(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
        WriteFormatted(LogLevel::Warning, format, fmt::make_format_args(first, rest...));
    }
    template <class First, class... Rest>
    static void Error(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
        WriteFormatted(LogLevel::Error, format, fmt::make_format_args(first, rest...));
    }

    /// Lines of this level and above are also printed to the standard error. Holds for the whole process; starts at
    /// `Fault`.
    static void SetEchoLevel(LogLevel level);

    /// Hands every line of this run to `sink`, which may itself log.
    static void SetSink(Sink sink);

private:
    static void WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args args);
};

}  // namespace platform
