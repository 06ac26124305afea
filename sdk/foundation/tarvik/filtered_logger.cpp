/*
 * Filters log messages and hands them to outputs. Write goes through the added configurations, or
 * the default one when there are none, and asks CanDisplayLog about each before it builds the
 * text. CanDisplayLog tests the severity bits first and looks at categories only when
 * autogenerateCategories is on. The facade and the call objects in the header all reach the same
 * state through RunLogger.
 */
#include "sdk/foundation/tarvik/filtered_logger.h"

#include <algorithm>

namespace sdk::tarvik {
namespace {

bool Passes(int filter, Severity severity) { return (filter & static_cast<int>(severity)) != 0; }

// None, All and other combinations have no single level, and both outputs drop a message whose
// level is absent.
std::optional<LogLevel> LevelOf(Severity severity) {
    switch (severity) {
        case Severity::Info: return LogLevel::Info;
        case Severity::Warning: return LogLevel::Warning;
        case Severity::Error: return LogLevel::Error;
        default: return std::nullopt;
    }
}

/// "void a::List<T>::Add(int) [with T = int]" gives "a.List.Add".
std::string DottedFunctionName(std::string_view signature) {
    std::string name;
    int depth = 0;
    for (const char c : Replace(signature.substr(0, signature.find('(')), "{anonymous}::", "")) {
        depth += c == '<';
        if (depth == 0) name += c;
        // Depth rises before a character is tested and falls after it, so both brackets are left
        // out with what they enclose. The check for a positive depth keeps an unmatched '>', as in
        // "operator>", from making it negative, which would drop the characters after it.
        depth -= c == '>' && depth > 0;
    }
    // Without a space, as in a constructor's signature, rfind gives npos; adding 1 wraps to 0 and
    // keeps the whole name.
    return Replace(name.substr(name.rfind(' ') + 1), "::", ".");
}

/// The most specific entry that names the function, its class or one of its namespaces.
std::optional<CategoryConfig> DecidingCategory(const std::vector<CategoryConfig>& entries,
                                               const std::string& function) {
    std::optional<CategoryConfig> best;
    for (const CategoryConfig& entry : entries) {
        // The added dot keeps "sdk.Ad" from matching "sdk.Adverts.Show".
        const bool matches = function == entry.category || function.starts_with(entry.category + ".");
        // Every match is a prefix of the same name, so the longest is the most specific: "sdk.Ads"
        // beats "sdk". Among equal categories the first stays.
        if (matches && (!best || entry.category.size() > best->category.size())) best = entry;
    }
    return best;
}

}  // namespace

void KalderOutput::Log(const std::string& message, uint32_t, Severity severity, Ref<Object> context) {
    if (const auto level = LevelOf(severity)) platform::Log::Write(*level, message, context ? context->Path() : "");
}

void ConsoleOutput::Log(const std::string& message, uint32_t, Severity severity, Ref<Object>) {
    if (LevelOf(severity)) fmt::print("{}\n", message);
}

int CategoryConfig::EvaluateSeverityFilter(bool logInfo, bool logWarning, bool logError) {
    // Info and error without warning give 1 | 4 = 5.
    const auto bit = [](bool on, Severity severity) { return on ? static_cast<int>(severity) : 0; };
    return bit(logInfo, Severity::Info) | bit(logWarning, Severity::Warning) | bit(logError, Severity::Error);
}

int CategoryConfig::EvaluateSeverityFilter(const std::array<bool, 3>& severityStates) {
    return EvaluateSeverityFilter(severityStates[0], severityStates[1], severityStates[2]);
}

Logger& RunLogger() {
    static RunLocal<Logger> logger;
    return *logger;
}

void Logger::AddConfig(std::shared_ptr<const ILoggerOutputConfig> config) {
    // Pointers are compared, not contents, so two separate configurations with equal settings are
    // both accepted.
    if (std::ranges::count(outputConfigurations_, config, &OutputConfiguration::config) > 0) {
        return Log::Warning("You are trying to load already loaded config.");
    }
    const OutputType type = config->OutputProviderType();
    const auto sameType = std::ranges::find_if(outputConfigurations_, [&](const OutputConfiguration& each) {
        return each.config->OutputProviderType() == type;
    });
    // Configurations of one output type share a single output object. It is copied out here
    // because push_back may invalidate the iterator.
    std::shared_ptr<ILoggerOutput> output = sameType == outputConfigurations_.end() ? type.create() : sameType->output;
    outputConfigurations_.push_back({std::move(config), std::move(output)});
}

void Logger::RemoveConfig(const std::shared_ptr<const ILoggerOutputConfig>& config) {
    // An unknown configuration changes nothing. Once the last one is gone, Write uses the default
    // again.
    std::erase_if(outputConfigurations_, [&](const OutputConfiguration& each) { return each.config == config; });
}

void Logger::Write(const LogMessage& message, uint32_t priority, Severity severity, Ref<Object> context) {
    // A copy, since an output may change the configurations.
    for (const auto& [config, output] : outputConfigurations_.empty() ? std::vector{default_} : outputConfigurations_) {
        if (CanDisplayLog(*config, priority, severity, message.where)) {
            // The text is built only after the filter passes, and once for each output that takes
            // it, so a building function may run several times or not at all.
            output->Log(message.build(), priority, severity, context);
        }
    }
}

bool Logger::CanDisplayLog(const ILoggerOutputConfig& config, uint32_t priority, Severity severity,
                           const std::source_location& where) const {
    if (!Passes(config.TypeFilter(), severity)) return false;
    if (!autogenerateCategories) return true;
    const auto entry = DecidingCategory(config.Categories(), DottedFunctionName(where.function_name()));
    // An entry can only narrow what the configuration's own filter let through. The minimum is
    // inclusive: with 2, priority 2 passes and 1 does not.
    return !entry || (Passes(entry->logTypeFilter, severity) && priority >= entry->minimumPriority);
}

}  // namespace sdk::tarvik
