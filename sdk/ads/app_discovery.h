#pragma once

// Two ways to learn of other apps on the phone. An app that wants one puts it on an object of its own.

#include "platform/engine.h"
#include "platform/services/java.h"

namespace sdk {

/// Downloads the table that gives the URL scheme of each of the maker's apps.
class WhitelistMechanism : public Component {
public:
    static std::string GetWhitelistConfigUrl();
    /// Reads a translation table: an app id and its scheme on each line, split at a comma. Any other line is passed
    /// over, and the first line of an app id wins. A table saved with carriage returns keeps them out of its schemes,
    /// where they would leave no scheme that opens.
    static OrderedMap<std::string, std::string> ReadSchemeTable(std::string_view table);

    void Initialize() {
        schemeAddress_ = GetWhitelistConfigUrl();
        StartRoutine(Download(schemeAddress_));
    }
    /// Empty for an app that is not in the table.
    std::string TranslateAppIdToScheme(std::string_view appId) const { return schemeTranslator_.GetOr(appId); }

private:
    Routine Download(std::string schemeAddress);

    OrderedMap<std::string, std::string> schemeTranslator_;
    std::string schemeAddress_;  ///< The table in use.
};

/// Starts the Android library that lists the installed apps, and logs what it reports.
class DiscoverApps : public Component {
public:
    void installedApps(const std::string& parameter) { Log::Info("Received appData: {}", parameter); }

private:
    void OnFirstFrame() override;

    JavaObject discoverAppsPlugin_;
};

}  // namespace sdk
