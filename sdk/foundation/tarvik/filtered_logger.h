#pragma once

#include <limits>
#include <source_location>

#include "platform/core/text.h"
#include "platform/engine.h"

// The app framework's logger, which routes messages to outputs by severity, priority and category.

namespace sdk::tarvik {

/// Bits of a filter.
enum class Severity { None = 0, Info = 1, Warning = 2, Error = 4, All = 7 };
inline constexpr int kEverySeverity = std::numeric_limits<int>::max();

/// Where messages end up. It writes only those of exactly one severity.
class ILoggerOutput {
public:
    virtual ~ILoggerOutput() = default;
    /// `context` is the object that the message is about, and may be absent.
    virtual void Log(const std::string& message, uint32_t priority, Severity severity, Ref<Object> context) = 0;
};

/// The engine's log.
class KalderOutput final : public ILoggerOutput {
public:
    void Log(const std::string& message, uint32_t priority, Severity severity, Ref<Object> context) override;
};

/// The standard output.
class ConsoleOutput final : public ILoggerOutput {
public:
    void Log(const std::string& message, uint32_t priority, Severity severity, Ref<Object> context) override;
};

/// A class of output: `OutputType::Of<ConsoleOutput>()`.
struct OutputType {
    std::shared_ptr<ILoggerOutput> (*create)() = nullptr;

    template <class Output>
    static OutputType Of() {
        return {[]() -> std::shared_ptr<ILoggerOutput> { return std::make_shared<Output>(); }};
    }
    bool operator==(const OutputType&) const = default;
};

/// The filter for one part of the code.
struct CategoryConfig {
    std::string category;  ///< A namespace, class or function, such as "sdk.TenjinProvider".
    int logTypeFilter = kEverySeverity;
    uint32_t minimumPriority = 0;
    bool readOnlyCategory = false;

    static int EvaluateSeverityFilter(bool logInfo, bool logWarning, bool logError);
    /// The three flags in that order.
    static int EvaluateSeverityFilter(const std::array<bool, 3>& severityStates);
};

/// What one output is to write.
class ILoggerOutputConfig {
public:
    virtual ~ILoggerOutputConfig() = default;
    virtual std::vector<CategoryConfig> Categories() const = 0;
    virtual int TypeFilter() const = 0;
    virtual OutputType OutputProviderType() const = 0;
};

/// Everything, by default to the engine's log.
class DefaultOutputConfig : public ILoggerOutputConfig {
public:
    std::vector<CategoryConfig> Categories() const override { return {}; }
    int TypeFilter() const override { return kEverySeverity; }
    OutputType OutputProviderType() const override { return outputProviderType_; }
    void SetOutputProviderType(OutputType type) { outputProviderType_ = type; }

private:
    OutputType outputProviderType_ = OutputType::Of<KalderOutput>();
};

/// A text, or a function that builds it only when an output takes it, with the place that it was logged from.
struct LogMessage {
    template <class T>
    LogMessage(const T& source, std::source_location where = std::source_location::current()) : where(where) {
        if constexpr (std::is_invocable_v<T>) {
            build = source;
        } else {
            build = [text = std::string(source)] { return text; };
        }
    }

    std::function<std::string()> build;
    std::source_location where;
};

/// Hands each message to the outputs whose filters pass it.
class Logger {
public:
    static constexpr uint32_t DefaultPriority = 0;

    /// Whether a message takes the namespaces, class and function that it comes from as its categories.
    bool autogenerateCategories = false;

    /// While there is an added configuration, the default one is not used. Adding one twice is refused.
    void AddConfig(std::shared_ptr<const ILoggerOutputConfig> config);
    void RemoveConfig(const std::shared_ptr<const ILoggerOutputConfig>& config);

    void Write(const LogMessage& message, uint32_t priority, Severity severity, Ref<Object> context);
    bool CanDisplayLog(const ILoggerOutputConfig& config, uint32_t priority, Severity severity,
                       const std::source_location& where) const;

private:
    struct OutputConfiguration {
        std::shared_ptr<const ILoggerOutputConfig> config;
        std::shared_ptr<ILoggerOutput> output;
    };

    std::vector<OutputConfiguration> outputConfigurations_;
    OutputConfiguration default_{std::make_shared<DefaultOutputConfig>(), std::make_shared<KalderOutput>()};
};

/// The run's logger.
Logger& RunLogger();

/// The forms of `Log::Info`, `Log::Warning` and `Log::Error`.
struct PlainLogCall {
    Severity severity;

    void operator()(const LogMessage& message, uint32_t priority = 0, Ref<Object> context = nullptr) const {
        RunLogger().Write(message, priority, severity, context);
    }
    void operator()(const LogMessage& message, Ref<Object> context) const { (*this)(message, 0, context); }
};

/// The forms of `Log::InfoFormat` and its kin: an optional priority and context, a pattern with "{0}", and its values.
struct FormattedLogCall {
    /// Unlike a `LogMessage`, only ever a text, which keeps the forms apart.
    struct Pattern {
        Pattern(const char* text, std::source_location where = std::source_location::current())
            : text(text), where(where) {}

        const char* text;
        std::source_location where;
    };

    Severity severity;

    template <class... Values>
    void operator()(uint32_t priority, Ref<Object> context, Pattern pattern, const Values&... values) const {
        const auto build = [&] { return FormatText(pattern.text, values...); };
        RunLogger().Write(LogMessage(build, pattern.where), priority, severity, context);
    }
    template <class... Values>
    void operator()(uint32_t priority, Pattern pattern, const Values&... values) const {
        (*this)(priority, Ref<Object>(), pattern, values...);
    }
    template <class... Values>
    void operator()(Ref<Object> context, Pattern pattern, const Values&... values) const {
        (*this)(Logger::DefaultPriority, context, pattern, values...);
    }
    template <class... Values>
    void operator()(Pattern pattern, const Values&... values) const {
        (*this)(Logger::DefaultPriority, Ref<Object>(), pattern, values...);
    }
};

/// The logger's facade: `tarvik::Log::Info("Ready")`, `tarvik::Log::ErrorFormat("Lost {0} files", count)`.
struct Log {
    static constexpr PlainLogCall Info{Severity::Info}, Warning{Severity::Warning}, Error{Severity::Error};
    static constexpr FormattedLogCall InfoFormat{Severity::Info}, WarningFormat{Severity::Warning},
        ErrorFormat{Severity::Error};

    static void AddConfig(std::shared_ptr<const ILoggerOutputConfig> config) {
        RunLogger().AddConfig(std::move(config));
    }
    static void RemoveConfig(const std::shared_ptr<const ILoggerOutputConfig>& config) {
        RunLogger().RemoveConfig(config);
    }

    /// Whether `config` would write a message that is logged from here.
    static bool CanDisplayLog(const ILoggerOutputConfig& config, uint32_t priority, Severity severity,
                              std::source_location where = std::source_location::current()) {
        return RunLogger().CanDisplayLog(config, priority, severity, where);
    }
    static bool CanDisplayLog(const ILoggerOutputConfig& config, Severity severity,
                              std::source_location where = std::source_location::current()) {
        return CanDisplayLog(config, Logger::DefaultPriority, severity, where);
    }

    static bool AutogenerateCategories() { return RunLogger().autogenerateCategories; }
    static void SetAutogenerateCategories(bool on) { RunLogger().autogenerateCategories = on; }
};

}  // namespace sdk::tarvik
