#pragma once

#include <string_view>
#include <typeinfo>

#include "platform/core/version.h"
#include "platform/engine.h"

namespace sdk {

/// How much the SDK logs; each level adds to the one before.
enum class ShowLogs {
    NONE,
    WARNINGS,
    IMPORTANT,  ///< Information of high priority.
    STANDARD,   ///< Information of standard priority, or of none.
    ALL,        ///< Information of low priority.
};

/// The priority of an information line. Its value is the lowest `ShowLogs` level at which it shows.
enum class LogPriority { High = 2, Standard = 3, Low = 4 };

/// The words of the configuration key "QX_LOG_LEVEL".
enum class QXLogLevel { LOW, NORMAL, HIGH, HIGHER, HIGHEST };

struct EnumConverter {
    /// Compares exactly; an unknown word gives `STANDARD`.
    static ShowLogs QXLogLevelToShowLogs(std::string_view word);
};

/// Who writes a line: `this`, or a `Ref`. One that is absent or destroyed is left out of the line.
class LogCaller {
public:
    LogCaller() = default;
    template <class T>
    LogCaller(const T* caller) {
        if constexpr (std::is_base_of_v<Referable, T>) {
            if (caller && !caller->IsAlive()) return;
        }
        if (caller) type_ = &typeid(*caller);
    }
    template <class T>
    LogCaller(const Ref<T>& caller) : LogCaller(caller.Get()) {}

    /// Such as "sdk.XmlLoader : ", or empty.
    std::string Prefix() const;

private:
    const std::type_info* type_ = nullptr;
};

/// The SDK's log. Every call tests the debug switch itself; test `DEBUG()` first only where the text is costly to
/// build.
class KVLogger {
public:
    static constexpr platform::Version Version{3, 0, 0};

    /// Raised by `EnableDebug` and `DisableDebug` with the switch, which the debug console follows.
    static inline StaticEvent<bool> DebugSwitched;

    /// The debug switch. It starts on; while it is off nothing is written.
    static bool DEBUG();
    static void EnableDebug();
    static void DisableDebug();

    /// The level. It starts at `STANDARD`.
    static ShowLogs LogsToShow();
    static void SetLogsToShow(ShowLogs level);

    static void Info(std::string_view message, LogCaller caller = {}) { Info(message, LogPriority::Standard, caller); }
    static void Info(std::string_view message, LogPriority priority, LogCaller caller = {});
    static void Warning(std::string_view message, LogCaller caller = {});

    /// Writes the call stack between two marker lines, at any level.
    static void StackTrace(std::string_view message);
};

}  // namespace sdk
