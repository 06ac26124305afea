/*
 * Lays out a row of square icon places and registers each with the Quorix facade as a banner.
 * ShowBanner computes the row from the screen size and keeps it, so that HideBanner can release
 * the same places even if the screen has changed since.
 */
#include "sdk/ads/interactive_icons_provider.h"

#include <algorithm>

#include "platform/render/screen.h"
#include "sdk/facade/quorix.h"

namespace sdk {
namespace {

constexpr int kLargeScreenSide = 1500;  ///< A side longer than this takes the large icons.
constexpr InteractiveIconsProvider::Geometry kLarge{.iconSize = 180, .gap = 8, .step = 188};
constexpr InteractiveIconsProvider::Geometry kSmall{.iconSize = 90, .gap = 4, .step = 94};

}  // namespace

InteractiveIconsProvider::Geometry InteractiveIconsProvider::GeometryFor(int width, int height) {
    // One long side is enough: 1920 by 1080 takes the large icons, while a side of exactly 1500
    // does not count.
    return width > kLargeScreenSide || height > kLargeScreenSide ? kLarge : kSmall;
}

// For a top row at 1920 by 1080 the step is 188, so 1080 / 188 gives 5 icons, 940 pixels in all.
// The start is 4 + 960 - 470 = 494, the centres run from 584 to 1336, and y is 1080 - 94 = 986.
std::vector<InteractiveIconsProvider::Place> InteractiveIconsProvider::RowFor(BannerPosition position, int width,
                                                                              int height) {
    const Geometry geometry = GeometryFor(width, height);
    const int count = std::min(width, height) / geometry.step;
    const int halfGap = geometry.gap / 2, halfIcon = geometry.iconSize / 2;
    const bool isBottom = position == BannerPosition::bottom_left || position == BannerPosition::bottom_center ||
                          position == BannerPosition::bottom_right;
    // Only the bottom row keeps to a side: the top one is centred whatever side it names.
    int start = halfGap + width / 2 - (count * geometry.step) / 2;
    if (position == BannerPosition::bottom_left) start = halfGap;
    // On the same screen the start is 984 and the last centre 1826, which leaves half a gap at the
    // right edge.
    if (position == BannerPosition::bottom_right) start = width + halfGap - count * geometry.step;
    const int y = isBottom ? halfGap + halfIcon : height - (halfGap + halfIcon);

    std::vector<Place> row;
    for (int i = 0; i < count; ++i) row.push_back({start + halfIcon + i * geometry.step, y});
    return row;
}

void InteractiveIconsProvider::Initialize(Ref<Object> parent, const StringList& /*ids*/) {
    if (parent) Owner().SetParent(parent);
}

bool InteractiveIconsProvider::ShowBanner(BannerPosition position) {
    isBannerShowed = true;
    icons = RowFor(position, Screen::Width(), Screen::Height());
    const int iconSize = GeometryFor(Screen::Width(), Screen::Height()).iconSize;
    for (const Place& place : icons) Quorix::RegisterInteractiveIconPlace(place.x, place.y, iconSize);
    return true;
}

bool InteractiveIconsProvider::HideBanner() {
    // With no banner up, hiding succeeds without raising the event.
    if (!isBannerShowed) return true;
    // The exchange empties the list as it hands the places over, so none is released twice.
    for (const Place& place : std::exchange(icons, {})) Quorix::UnregisterInteractiveIconPlace(place.x, place.y, 0);
    BannerHideEvent.Raise();
    isBannerShowed = false;
    return true;
}

REGISTER(InteractiveIconsProvider, Component) {}

}  // namespace sdk
