#pragma once

#include "sdk/facade/quorix_types.h"

// What the rest of the SDK needs of the cross-promotion and the interactive icons. A build may leave either out (see
// `Defines`), so they are made by the names of their classes and everybody copes with their absence.

namespace sdk {

/// The maker's own ads. The class is `QXCrossPromoMechanism`.
class ICrossPromo {
public:
    virtual ~ICrossPromo() = default;

    /// The run's mechanism; absent until its provider has made it. Keep the answer rather than asking every frame.
    static Ref<ICrossPromo> Find() { return platform::Find::First<ICrossPromo>(); }

    /// Raised once. The SDK is not ready before it, so whatever leads to it must have a time-out.
    Event<> CrossPromoAfterInitEvent;
    /// The cross-promotion's configuration overrides these remote parameters.
    Event<const ValueMap& /*diff*/> ConfigUpdateEvent;
    Event<> InterstitialWillShowEvent;

    /// A first remote configuration has arrived.
    bool AfterFirstConfig = false;
    /// When its own configuration was last refreshed, in local time.
    DateTime lastRefreshTime;

    virtual bool IsAfterInitialization() const = 0;
    /// The start-up ad is on screen.
    virtual bool FirstInterstitialOn() const = 0;
    /// Whether the failure being reported is one of the start-up ad, and must pass unnoticed. Asking clears it.
    virtual bool CancelFail() = 0;

    /// Loads its configuration from an address, now or once it is initialised. Ignores an empty one.
    virtual void RefreshConfig(const std::string& address) = 0;
    /// Shows the start-up ad, at most once a run, if its own rules allow.
    virtual void InitFirstAd(bool blockAllAds) = 0;
    virtual void ShowScreenAd(const std::string& location) = 0;
    virtual void HideScreenAd() = 0;
};

/// Marks the providers that track their own ads. The class `QXCrossPromoProvider` is made at start-up.
class ICrossPromoProvider {
public:
    virtual ~ICrossPromoProvider() = default;

    /// Makes and starts the mechanism.
    virtual void InitializeOnStart(Ref<Object> parent) = 0;
};

/// Icons of the maker's other apps, shown in places that the game offers. The class is `QXInteractiveIconsManager`.
class IInteractiveIcons {
public:
    virtual ~IInteractiveIcons() = default;

    Event<int /*x*/, int /*y*/> InteractiveIconWasShownEvent, InteractiveIconWasHiddenEvent;

    virtual void Initialize(Ref<Object> parent) = 0;
    virtual void LoadRemoteIconsList(const std::string& address) = 0;
    /// Seconds between two changes of the icons; 0 or less stops them.
    virtual void SetRefreshTime(float seconds) = 0;
    virtual int GetAvailableIconsCount() = 0;

    // A place is in pixels from the bottom left; times are seconds.
    virtual void RegisterIconPlace(int x, int y, int iconSize) = 0;
    virtual void RegisterSceneInteractiveIcon(int id) = 0;
    virtual void UnregisterIconPlace(int x, int y, float timeToHide) = 0;
    virtual void UnregisterSceneInteractiveIcon(int id, float timeToHide) = 0;
    virtual void UnregisterAllIconPlaces(float timeToHide) = 0;
};

}  // namespace sdk
