#pragma once

#include "sdk/facade/quorix_types.h"

namespace sdk {

/// What the facade needs of a platform manager. Everything may be called before the SDK is ready.
class IPlatformQuorix {
public:
    virtual ~IPlatformQuorix() = default;

#define QUORIX_EVENT(name, ...) Event<__VA_ARGS__> name;
#include "sdk/facade/quorix_events.def"

    // The events that the facade passes on in another form, or not at all.
    Event<> LoggedOutGCEvent;
    Event<const std::string& /*appId*/> StoreFailToOpenEvent;
    Event<const std::string& /*payload*/> FacebookDeepLinkingEvent;
    Event<> UpdatePopupFinnishedEvent;

    /// Starts the SDK's own parts. Called once.
    virtual void Initialize() = 0;
    /// Called once, straight after `Initialize`: readiness may be reported from now on.
    virtual void IsInitialized() = 0;

    /// Null until the local configuration has been read.
    virtual const StringMap* LocalParameters() = 0;
    /// Null while there is no remote configuration.
    virtual const StringMap* GetRemoteParameters() = 0;

#define QUORIX_OPERATION(Result, Name, parameters, arguments) virtual Result Name parameters = 0;
#include "sdk/facade/quorix_operations.def"

    // The operations that the facade offers in another form, or not at all.
    virtual void ShowAdWithVariant(const std::string& adVariant, bool alwaysShow) = 0;
    virtual void ShowVideoForCoin(const std::string& variant, bool ignoreBlockAllAds,
                                  const std::optional<std::string>& placement) = 0;
    virtual bool displayGameCenterIcon() = 0;
    virtual bool DoIHaveNewestVersion() = 0;
    virtual QXGameState GetGameState() = 0;
    virtual void CopyToClipboard(const std::string& text) = 0;
    virtual std::string PasteFromClipboard() = 0;
    /// Keeps the next return from the background from showing its ad.
    virtual void BlockBackFromBackground() = 0;
};

}  // namespace sdk
