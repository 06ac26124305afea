/*
 * Shows the house banner buttons beside a page that itself draws just one line of status.
 */
#include "examples/sdk_host/page.h"
#include "sdk/ads/yarvo_banner_gui.h"

namespace example {

/// The house banners, shown by hand with the buttons down the left edge.
class HouseBannersPage : public Page {
public:
    std::string Title() const override { return "House banners"; }

    void Draw() override {
        DebugGui::Label(YarvoBanner::Instance() ? "A tap on a banner, or on its cross, closes it."
                                                : "The house banners are not loaded.");
    }

    void SetShown(bool shown) override {
        // The component is added at the first call and then reused; later calls switch it on and
        // off.
        if (!buttons_) buttons_ = &Owner().Add<YarvoBannerGUI>();
        buttons_->SetEnabled(shown);
    }

    float LeftEdge() const override {
        // The right edge of the button column: x 10 and width 200 would give 210, and the host
        // moves the page's area right by that much.
        const Rect last = YarvoBannerGUI::ButtonRect(0);
        return last.x + last.width;
    }

private:
    Ref<YarvoBannerGUI> buttons_;
};

REGISTER(HouseBannersPage, Page) {}

}  // namespace example
