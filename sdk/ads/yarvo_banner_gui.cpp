/*
 * Draws a column of debug buttons that drive the house banner by hand. Each pass looks up the
 * current `YarvoBanner` again and calls it directly, so the buttons change the same banner state
 * that the game uses. `ButtonRect` alone places them, by row number.
 */
#include "sdk/ads/yarvo_banner_gui.h"

#include "platform/debug_gui/debug_gui.h"
#include "platform/render/screen.h"

namespace sdk {
namespace {

constexpr float kLeft = 5, kTop = 5, kGap = 10;
constexpr Vector2 kButton{160, 40};
constexpr Vector2 kLargeButton{320, 80};
// The comparison is strict: 960 pixels on either side is enough for the large buttons, 959 is not.
constexpr int kLargeScreenSide = 959;  ///< A side longer than this takes the large buttons.

}  // namespace

Rect YarvoBannerGUI::ButtonRect(int row) {
    const bool large = Screen::Width() > kLargeScreenSide || Screen::Height() > kLargeScreenSide;
    const Vector2 size = large ? kLargeButton : kButton;
    // Row 2 starts at 5 + 2 * (40 + 10) = 105 with small buttons and at 5 + 2 * (80 + 10) = 185
    // with large ones.
    return Rect(kLeft, kTop + static_cast<float>(row) * (size.y + kGap), size.x, size.y);
}

void YarvoBannerGUI::OnDebugGui() {
    const Ref<YarvoBanner> banner = YarvoBanner::Instance();
    // Without a banner no button is drawn, and the calls below need no further test.
    if (!banner) return;
    if (DebugGui::Button("YarvoFullScreen", ButtonRect(0))) banner->ShowFullScreen();
    if (DebugGui::Button("YarvoSmallBanner", ButtonRect(1))) banner->ShowSmallBanner();
    if (DebugGui::Button("YarvoShowPopUp", ButtonRect(2))) banner->ShowPopUp();
    if (DebugGui::Button("ShowSmallBannerWithSpecificPosition", ButtonRect(3)))
        banner->ShowSmallBannerWithSpecificPosition(100, 175, 320, 50);
    if (DebugGui::Button("Sequence test (122333444455555)", ButtonRect(4))) {
        banner->moreScreenSeqString = banner->backgroundSeqString = banner->mainMenuSeqString = kTestSequence;
        // The texts must be read into the lists before `SeqAction`, which plays from the lists.
        // One press plays one step.
        banner->UpdateSequences();
        banner->SeqAction(YarvoBanner::SEQ_TYPE::MAIN_MENU);
    }
}

REGISTER(YarvoBannerGUI, Component) {}

}  // namespace sdk
