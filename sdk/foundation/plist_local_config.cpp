/*
 * Turns the text of a property list into a flat table of strings, then applies that table to the
 * logger, to this object's fields and to `RemoteConfig`. `LoadAndParsePlist` runs both steps in
 * order. A text that is no property list travels on as an absent table, which the second step
 * refuses, and that leads to the request to quit. Malformed XML leaves as an exception instead.
 */
#include "sdk/foundation/plist_local_config.h"

#include "platform/core/xml.h"
#include "platform/services/device.h"
#include "platform/storage/stored_settings.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/parameter_keys.h"
#include "sdk/foundation/qx_native_utils.h"
#include "sdk/foundation/remote_config.h"

namespace sdk {
namespace {

/// Logs how long a step took, by the engine's clock.
void LogDuration(std::string_view step, float startTime) {
    KVLogger::Info(fmt::format("{} in: {}s.", step, Time::RealNow() - startTime));
}

// Logs the fault and passes it on, so `LoadPlist` ends here and no table is made.
XmlElement ParseXml(std::string_view text) {
    try {
        return XmlElement::Parse(text);
    } catch (const Fault& error) {
        Log::Error(error.what());
        Log::Error("PlistLocalConfig : the system cannot load the XML of the local configuration.");
        throw;
    }
}

// A property list writes a boolean as an empty element whose name is the value: `<true/>` gives
// "true", while `<integer>2</integer>` gives its text, "2".
std::string ValueOf(const XmlElement& element) {
    if (element.name == "dict" || element.name == "array") return {};
    return element.name == "true" || element.name == "false" ? element.name : element.text;
}

// With neither key present, the logger keeps the level it had.
void ApplyLogLevel(const StringTable& table) {
    if (ShowLogs level; StringUtils::TryParseEnum(table, ParameterKeys::KVSDK_SHOW_LOGS, level)) {
        KVLogger::SetLogsToShow(level);
    } else if (const std::string word = table.GetOr(ParameterKeys::QX_LOG_LEVEL); !word.empty()) {
        KVLogger::SetLogsToShow(EnumConverter::QXLogLevelToShowLogs(word));
    }
    // Written at `High`, so it still shows at `IMPORTANT`, but not at `WARNINGS` or `NONE`.
    KVLogger::Info(fmt::format("KVLogger.LogsToShow: {}", EnumName(KVLogger::LogsToShow())), LogPriority::High);
}

// The warning goes straight to `Log`, so it is written whatever the debug switch says.
void ApplyDebugSwitch(const StringTable& table) {
    bool debugOn = false;
    if (!StringUtils::TryParseBool(table, ParameterKeys::QX_DEBUG_ON, debugOn)) {
        Log::Warning("PlistLocalConfig : Missing key or invalid value: 'QX_DEBUG_ON'!!!");
    }
    debugOn ? KVLogger::EnableDebug() : KVLogger::DisableDebug();
}

// Its constant result lets a caller log and fail in one `return`.
bool RefuseValue(std::string_view key) {
    Log::Error("PlistLocalConfig : ERROR! Missing key or invalid value: '{}'!!!", key);
    return false;
}

// Leaves `value` as it was when the key is missing. Only presence counts: an empty text is taken
// as a value.
bool Take(const StringTable& table, std::string_view key, std::string& value) {
    const std::string* found = table.Find(key);
    if (found) {
        value = *found;
    } else {
        Log::Error("PlistLocalConfig : ERROR! Missing key in plist: '{}'!!!", key);
    }
    return found != nullptr;
}

}  // namespace

PlistLocalConfig& PlistLocalConfig::Instance() {
    static RunLocal<PlistLocalConfig> instance;
    return *instance;
}

std::optional<StringTable> PlistLocalConfig::LoadPlist(std::string_view plistText) {
    const float startTime = Time::RealNow();
    KVLogger::Info("PlistLocalConfig : LoadPlist");
    const XmlElement root = ParseXml(plistText);
    KVLogger::Info("PlistLocalConfig : Xml node: " + root.name, LogPriority::Low);
    if (root.name != "plist" || root.children.empty()) return std::nullopt;

    StringTable table;
    const std::vector<XmlElement>& items = root.children.front().children;
    // Keys and values alternate as siblings, hence the step of two. The test on `i + 1` drops a
    // last key without a value: of three items, the pair at 0 and 1 is read, and at 2 the loop
    // stops because 3 < 3 is false.
    for (size_t i = 0; i + 1 < items.size(); i += 2) {
        const std::string& key = items[i].text;
        if (!table.TryAdd(key, ValueOf(items[i + 1]))) Fail("the property list has the key '{}' twice", key);
    }
    LogDuration("PlistLocalConfig : Loaded plist", startTime);
    return table;
}

bool PlistLocalConfig::ParsePlist(const std::optional<StringTable>& table) {
    if (!table) return false;
    const float startTime = Time::RealNow();
    KVLogger::Info("PARSE PLIST", LogPriority::High);
    // The level comes first so that the lines below are already filtered by it. The debug switch
    // follows the version line, which is therefore still written under the switch's former state.
    ApplyLogLevel(*table);
    actualAppVersion_ = QXNativeUtils::GetAppVersion();
    KVLogger::Info("Actual APP version: " + actualAppVersion_.ToText());
    ApplyDebugSwitch(*table);

    if (!TakeRequiredKeys(*table)) return false;
    // Reached only when every required key was taken, so a refused list never changes the address
    // in `RemoteConfig`.
    RemoteConfig::SetXmlUrl(XmlUrl);
    LogDuration("Parsed plist/local config SUCCESSFULLY", startTime);
    return true;
}

// The orientation and the update interval are only checked here, and their parsed values are
// dropped. The editor needs neither interval nor app id, so `AppID` keeps its value there. The
// fields are filled one by one: if the address is missing, `AppID` has already been replaced.
bool PlistLocalConfig::TakeRequiredKeys(const StringTable& table) {
    if (bool landscape; !StringUtils::TryParseBool(table, ParameterKeys::IsLandscape, landscape)) {
        return RefuseValue(ParameterKeys::IsLandscape);
    }
    if (!Device::IsEditor()) {
        if (float hours; !StringUtils::TryParseFloat(table, ParameterKeys::XmlUpdateInterval_hours, hours)) {
            return RefuseValue(ParameterKeys::XmlUpdateInterval_hours);
        }
        if (!Take(table, ParameterKeys::AppId, AppID)) return false;
    }
    return Take(table, ParameterKeys::XmlUrl, XmlUrl);
}

std::optional<StringTable> PlistLocalConfig::LoadAndParsePlist(std::string_view plistText) {
    const float startTime = Time::RealNow();
    std::optional<StringTable> table = LoadPlist(plistText);
    if (table) {
        // The values include the providers' secrets.
        for (const std::string& key : table->Keys()) KVLogger::Info("Local config: Key-Value: " + key + " - ***");
    }
    // The quit is only requested: the method goes on and returns the table, even one that was
    // refused. A caller can't read success from its presence.
    if (!ParsePlist(table)) {
        Log::Error("ERROR WHILE PARSING PLIST!!!");
        Log::Error("Application QUIT!");
        Engine::RequestQuit();
    }
    LogDuration("Loaded and parsed plist", startTime);
    return table;
}

// The two settings are stored under separate keys, so writing one leaves the other in place. That
// is why cancelling removes both.
void PlistLocalConfig::SetNewStartConfigForTest(bool onlyOnce, std::string_view configName) {
    StoredSettings::SetText(
        onlyOnce ? StoredPrefsKeys::QX_NEW_SINGLE_START_CNF_FOR_TEST : StoredPrefsKeys::QX_NEW_START_CNF_FOR_TEST,
        configName);
}

void PlistLocalConfig::CancelNewStartConfigForTest() {
    StoredSettings::Remove(StoredPrefsKeys::QX_NEW_SINGLE_START_CNF_FOR_TEST);
    StoredSettings::Remove(StoredPrefsKeys::QX_NEW_START_CNF_FOR_TEST);
}

}  // namespace sdk
