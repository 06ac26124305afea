#pragma once

#include "platform/engine.h"
#include "sdk/ads/yarvo_banner.h"

namespace sdk {

/// Buttons down the left edge that show the house banners by hand, and play a test sequence on the main menu's kind.
class YarvoBannerGUI : public Component {
public:
    /// The sequence that the last button plays: each kind of step once or more.
    static constexpr const char* kTestSequence = "122333444455555";

    /// Where the button of that row goes, in debug GUI pixels from the top left.
    static Rect ButtonRect(int row);

private:
    void OnDebugGui() override;
};

}  // namespace sdk
