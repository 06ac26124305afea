/*
 * Turns setting text into entries by class and by device, and finds the entry for the current
 * device. Whitespace is removed first, then the text is cut by ever finer separators: '|' between
 * sections, '=' after a section's name, ';' between entries, '@' before each parameter and ':'
 * inside one. Pieces that do not fit are skipped, so one bad entry does not cost the rest.
 */
#include "game/audio_performance/performance/disabled_functionality_params.h"

#include "game/audio_performance/performance/device_performance.h"
#include "platform/core/text.h"

namespace game {
namespace {

// Empty parts vanish, so doubled or trailing separators do no harm: "Slow;;Medium;" gives two
// entries.
std::vector<std::string> Cut(std::string_view text, char separator) { return Split(text, separator, EmptyParts::Drop); }

/// `parts` starts with the entry's key.
std::optional<PerformanceParameters> ParseParameters(const std::vector<std::string>& parts) {
    // A key alone gives no parameters at all, while "Slow@distance" gives an empty set, because
    // its only part has no value.
    if (parts.size() < 2) return std::nullopt;
    PerformanceParameters parameters;
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::vector<std::string> pair = Cut(parts[i], ':');
        if (pair.size() == 2) parameters.Set(pair[0], pair[1]);
    }
    return parameters;
}

/// Makers write their models as "name,number".
std::optional<std::string> ParseDevice(std::string_view key) {
    // A comma marks a maker's model, taken without further checks; a key without one must be an
    // exact enumerator name. So "SM-G900F,1" passes and "SM-G900F" is dropped.
    if (Contains(key, ',') || EnumByName<iOSDeviceType>(key)) return std::string(key);
    return std::nullopt;
}

// Fills one kind of entry. "clear", in any case, only sets the flag and leaves entries from an
// earlier section of that kind; a later section with entries replaces them but does not reset the
// flag.
template <class Entry, class ParseKey>
void ParseSection(std::string_view value, ParseKey parseKey, bool& isCleared, std::vector<Entry>& entries) {
    if (EqualsIgnoringCase(value, "clear")) {
        isCleared = true;
        return;
    }
    entries.clear();
    for (const std::string& entry : Cut(value, ';')) {
        const std::vector<std::string> parts = Cut(entry, '@');
        if (parts.empty()) continue;
        if (const auto key = parseKey(parts.front())) entries.push_back({*key, ParseParameters(parts)});
    }
}

}  // namespace

// An entry without parameters and a missing name look the same to the caller.
std::optional<std::string> DisabledDeviceParam::GetParam(std::string_view name) const {
    const std::string* value = parameters ? parameters->Find(name) : nullptr;
    return value ? std::optional(*value) : std::nullopt;
}

std::optional<DisabledFunctionalityParams> DisabledFunctionalityParams::ParseFromString(std::string_view text) {
    std::string compact(text);
    // Removes whitespace inside names and values too, not just around the separators.
    std::erase_if(compact, [](char character) { return Contains(kWhiteSpace, character); });

    DisabledFunctionalityParams setting;
    for (const std::string& section : Cut(compact, '|')) {
        const std::vector<std::string> pair = Cut(section, '=');
        if (pair.size() != 2) continue;
        if (pair[0] == "classes") {
            ParseSection(pair[1], &EnumByName<DevicePerformanceClass>, setting.clearClassSettings, setting.classParams);
        } else if (pair[0] == "devices") {
            ParseSection(pair[1], &ParseDevice, setting.clearDeviceSettings, setting.deviceParams);
        }
    }
    // "devices=clear" alone is still a setting, though it holds no entries.
    if (!setting.ClassDefined() && !setting.DevicesDefined()) return std::nullopt;
    return setting;
}

std::optional<PerformanceClassConfig> PerformanceClassConfig::ParseFromString(std::string_view text) {
    std::string compact(text);
    std::erase_if(compact, [](char character) { return Contains(kWhiteSpace, character); });

    PerformanceClassConfig config;
    for (const std::string& section : Cut(compact, '|')) {
        const std::vector<std::string> pieces = Cut(section, '=');
        // Pieces after a second '=' are ignored here, whereas the parser above drops such a
        // section.
        if (pieces.size() < 2) continue;
        const std::optional<DevicePerformanceClass> performanceClass = EnumByName<DevicePerformanceClass>(pieces[0]);
        if (!performanceClass) continue;
        PerformanceClassRecord record{*performanceClass, {}};
        for (const std::string& name : Cut(pieces[1], ';')) {
            if (const auto device = ParseDevice(name)) record.deviceTypes.push_back(*device);
        }
        // A class whose names were all rejected leaves no record.
        if (!record.deviceTypes.empty()) config.records.push_back(std::move(record));
    }
    if (config.records.empty()) return std::nullopt;
    return config;
}

OrderedMap<std::string, DevicePerformanceClass> PerformanceClassConfig::ClassesByDeviceType() const {
    OrderedMap<std::string, DevicePerformanceClass> table;
    for (const PerformanceClassRecord& record : records) {
        for (const std::string& device : record.deviceTypes) table.Set(device, record.performanceClass);
    }
    return table;
}

// The result points into `deviceParams`, so it must not be kept once the setting changes or goes
// away.
const DisabledDeviceParam* DisabledFunctionalityParams::GetParamsForCurrentDevice() const {
    for (const DisabledDeviceParam& entry : deviceParams) {
        if (entry.deviceIdentifier == DevicePerformance::Instance().GetCurrentStringIdentifier()) return &entry;
    }
    return nullptr;
}

REGISTER_ENUM(PerformanceFunctionality, NONE, MIRRORS, LIGHTMAPS, VIDEO_REPLAY, CAMERA_SETTINGS, QUALITY_SETTINGS,
              SKYBOX, TRAFFIC, LIGHTING, VIDEO_ADS);
REGISTER_ENUM(iOSDeviceType, Undefined, iPhone1G, iPhone3G, iPhone3GS, iPhone4, iPhone4S, iPhone5, iPhone5C, iPhone5S,
              iPhone6, iPhone6Plus, iPhoneSE, iPhone7, iPhone7Plus, iPhone8, iPhone8Plus, iPhoneX, iPhoneXS, iPhoneXR,
              iPod1, iPod2, iPod3, iPod4, iPod5, iPod6, iPad1, iPad2, iPad3, iPad4, iPadAir, iPadAir2, iPadMini,
              iPadMiniRetina, iPadMiniRetina2, iPadMiniRetina3, iPadPro);

}  // namespace game
