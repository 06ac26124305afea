#include "platform/services/store_pages.h"

#include "platform/desktop/phone/phone.h"
#include "platform/services/service.h"

namespace platform::desktop {
namespace {

class SimulatedStorePages final : public IStorePages {
    bool Open(const std::string& appId, std::function<void(News)> tell) override {
        Phone& phone = Phone::Instance();
        phone.Record("Store pages", "Open", {appId});
        if (appId.empty()) {
            phone.Post([tell] { tell(News::FailedToOpen); });
            return false;
        }
        phone.Post([tell] { tell(News::Opened); });
        phone.Show({.source = "Store",
                    .style = CardStyle::FullScreen,
                    .title = "The game opened a store page",
                    .text = appId,
                    .buttons = {kBackToGame},
                    .answered = [tell](const CardAnswer&) { tell(News::Closed); }});
        return true;
    }
};

const StandIn kStorePages("store pages",
                          [](Phone&) { Service<IStorePages>::Provide(std::make_shared<SimulatedStorePages>()); });

}  // namespace
}  // namespace platform::desktop
