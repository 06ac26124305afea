#pragma once

#include <vector>

#include "sdk/ads/provider_contracts.h"

namespace sdk {

/// A banner made of the maker's own app icons: a row of square places along the top or the bottom edge, each handed
/// to the interactive-icons manager, which fills, refreshes and answers the icons in them. It has no interstitials.
class InteractiveIconsProvider : public Component, public IProvider, public IAdsProvider, public IBannerProvider {
public:
    /// One place of the row: its centre in whole screen pixels, from the bottom left corner.
    struct Place {
        int x = 0;
        int y = 0;

        bool operator==(const Place&) const = default;
    };

    /// The size of a place, the gap between two and their sum, for a screen of `width` by `height` pixels.
    struct Geometry {
        int iconSize = 0;
        int gap = 0;
        int step = 0;
    };

    static Geometry GeometryFor(int width, int height);
    /// The row for a banner at `position` on a screen of `width` by `height` pixels. The row is as long as the shorter
    /// side allows, even on a wide screen.
    static std::vector<Place> RowFor(BannerPosition position, int width, int height);

    void Initialize(Ref<Object> parent, const StringList& ids) override;
    void Initialize(const StringList& ids) { Initialize(nullptr, ids); }

    bool IsAdShowed() const override { return false; }
    bool ShowAd(const std::string&) override { return false; }
    bool ShowMoreGames(const std::string&) override { return false; }

    bool IsBannerShowed() const override { return isBannerShowed; }
    /// Registers a place for each icon of the row; refused places leave gaps, and the answer is still yes.
    bool ShowBanner(BannerPosition position) override;
    /// Releases the places at once and raises `BannerHideEvent` inside the call.
    bool HideBanner() override;

    const std::vector<Place>& Icons() const { return icons; }

private:
    bool isBannerShowed = false;
    std::vector<Place> icons;  ///< The places of the row shown last.
};

}  // namespace sdk
