#pragma once

#include "platform/core/json.h"
#include "platform/engine.h"
#include "platform/resources/authored_json.h"

// The app framework's JSON entry points and configuration records.

namespace sdk::tarvik {

/// JSON for flags, numbers, texts, enumerations, lists, maps and registered classes made of those.
class Json {
public:
    template <class T>
    static std::string SerializeToString(const T& value) {
        const Instance instance = InstanceOf(value);
        return Write(*instance.type, instance.object).Dump();
    }

    /// Text that is no JSON, or does not fit `T`, is a fault.
    template <class T>
    static T DeserializeFromString(std::string_view text) {
        T value{};
        ReadJson(value, platform::Json::Parse(text), {.use = Use::Both});
        return value;
    }

private:
    static platform::Json Write(const Type& type, void* value);
};

/// The sheets of an online spreadsheet that settings are imported from.
struct GoogleSheetsCache {
    std::string url;
    std::vector<std::string> sheetsNames;
    std::vector<std::string> sheetsGuids;  ///< In the order of the names.
    std::string preferredSheet;

    /// Empty when the preferred sheet is unknown.
    std::string PreferredSheetGuid() const;
};

/// A settings asset that adds to a node of the configuration tree.
class ConfigNodeExtension : public Asset {
public:
    /// The class of node that it extends.
    virtual const Type& ExtendedType() const = 0;
    virtual void MergeTo(Instance node) const = 0;
};

}  // namespace sdk::tarvik
