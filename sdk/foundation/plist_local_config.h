#pragma once

#include "platform/core/version.h"
#include "sdk/foundation/string_utils.h"

namespace sdk {

/// Reads the local configuration: the property list that ships with the app and holds the integrator's settings.
class PlistLocalConfig {
public:
    static PlistLocalConfig& Instance();

    std::string AppID;   ///< The app's store id. Empty in the editor.
    std::string XmlUrl;  ///< Where the main remote configuration is.

    /// The app's own version; 0.0 until `ParsePlist`.
    Version ActualAppVersion() const { return actualAppVersion_; }
    void SetActualAppVersion(Version version) { actualAppVersion_ = version; }

    /// The list's top dictionary as texts; a nested value reads as "". Absent when the text is no property list.
    /// Malformed XML and a key that occurs twice are faults.
    static std::optional<StringTable> LoadPlist(std::string_view plistText);
    /// Applies the log settings and takes the required keys. False, with an error line, when one is missing.
    bool ParsePlist(const std::optional<StringTable>& table);
    /// Both steps. Asks the app to quit when the second fails.
    std::optional<StringTable> LoadAndParsePlist(std::string_view plistText);

    /// For testers: makes the next start, or every start, load another remote configuration.
    static void SetNewStartConfigForTest(bool onlyOnce, std::string_view configName);
    static void CancelNewStartConfigForTest();

private:
    bool TakeRequiredKeys(const StringTable& table);

    Version actualAppVersion_;
};

}  // namespace sdk
