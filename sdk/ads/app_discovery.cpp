/*
 * Finds out about other apps in two independent ways. WhitelistMechanism picks a table address,
 * downloads the table in a routine and then answers lookups from it, with empty results until the
 * download is done. DiscoverApps starts an Android library on its first frame and logs what is
 * sent back.
 */
#include "sdk/ads/app_discovery.h"

#include "platform/core/text.h"
#include "platform/net/web_request.h"
#include "platform/services/device.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/service_settings.h"

namespace sdk {

std::string WhitelistMechanism::GetWhitelistConfigUrl() {
    // A non-empty remote parameter overrides both built-in tables.
    if (std::string url = Quorix::GetRemoteParameter("QX_SCHEME_TRANSLATION"); !url.empty()) return url;
    const std::string& package = Device::Facts().packageName;
    const bool isOurs =
        package.starts_with("com.korvanegames") || package.starts_with(ServiceSetting("partnerPackagePrefix"));
    return ServiceSetting("schemeServer") +
           (isOurs ? "/Schemes/com.korvanegames.translation.csv" : "/Schemes/default.translation.csv");
}

OrderedMap<std::string, std::string> WhitelistMechanism::ReadSchemeTable(std::string_view table) {
    OrderedMap<std::string, std::string> schemes;
    for (const std::string& line : SplitAtAny(table, "\r\n")) {
        // Empty parts go before the count: "a,,b" still makes a pair, while "a," has one part and
        // is skipped.
        const StringList pair = Split(line, ',', EmptyParts::Drop);
        if (pair.size() == 2) schemes.TryAdd(pair[0], pair[1]);
    }
    return schemes;
}

Routine WhitelistMechanism::Download(std::string schemeAddress) {
    const auto request = WebRequest::Get(schemeAddress);
    co_await request;
    // A failed download leaves the table as it was.
    if (!request->Succeeded()) {
        Log::Info("WWW error: {}", request->Error());
        co_return;
    }
    schemeTranslator_ = ReadSchemeTable(request->Text());
}

void DiscoverApps::OnFirstFrame() {
    if (Device::IsEditor()) return;
    Log::Info("DiscoverApps before getting instance");
    discoverAppsPlugin_ = JavaClass("com.ar.discoveringapponphone.DiscoverApps").CallStatic<JavaObject>("instance");
    discoverAppsPlugin_.Call("init");
}

REGISTER(WhitelistMechanism, Component) {}
// Listed so that the library's message can find the handler by name.
REGISTER(DiscoverApps, Component) { METHODS(installedApps); }

}  // namespace sdk
