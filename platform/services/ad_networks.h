#pragma once

#include <functional>
#include <string>

// The engine plug-ins of the outside ad networks, as far as our adapters call them. On the desktop one simulated
// network stands behind all of them.

namespace platform {

/// What a network tells of one of its ads. Always in a later frame than the call that caused it.
enum class AdNews {
    loaded,
    failed,      ///< To load, or to show; the detail is the network's error text.
    impression,  ///< The ad is on screen.
    clicked,
    closing,    ///< A full-screen ad is about to close.
    closed,     ///< It has closed.
    completed,  ///< A rewarded video has been watched to its end; `closed` follows.
};

using AdListener = std::function<void(AdNews news, const std::string& detail)>;

/// The Audience Network's engine plug-in: interstitials and banner views, each known by a handle.
class IAudienceNetwork {
public:
    enum class BannerSize { height50, height90 };

    virtual ~IAudienceNetwork() = default;

    /// Makes the network serve test ads to a device.
    virtual void AddTestDevice(const std::string& deviceId) = 0;
    virtual std::string SdkBuildVersion() = 0;
    /// What the plug-in does before its rewarded-video classes are used.
    virtual void Prepare() = 0;

    /// A new interstitial for a placement; its news goes to `listener` until it is disposed.
    virtual int CreateInterstitial(const std::string& placement, AdListener listener) = 0;
    virtual int CreateBanner(const std::string& placement, BannerSize size, AdListener listener) = 0;
    virtual std::string PlacementId(int ad) = 0;
    /// Loaded or failed follows.
    virtual void Load(int ad) = 0;
    /// Shows a loaded interstitial.
    virtual void Show(int ad) = 0;
    /// Places a loaded banner across the screen with its top edge at the top.
    virtual void ShowBannerAtTop(int ad) = 0;
    /// The same with its top edge at an offset from the top, in layout units.
    virtual void ShowBannerAt(int ad, float offset) = 0;
    /// In layout units.
    virtual float BannerHeight(BannerSize size) = 0;
    virtual float PixelsToLayoutUnits(float pixels) = 0;
    /// Releases the ad and removes its view.
    virtual void Dispose(int ad) = 0;
};

}  // namespace platform
