/*
 * Simulates the store pages that the game can open for an app. Opening one logs the call, posts
 * the news that it opened and shows a full-screen card; closing that card by an answer posts the
 * news that it closed. The news reaches the app through the phone's queue, after Open has
 * returned. An empty id shows no card.
 */
#include "platform/services/store_pages.h"

#include <map>

#include <fmt/format.h>

#include "platform/desktop/phone/phone.h"
#include "platform/services/service.h"

namespace platform::desktop {
namespace {

/// What the store calls the apps that this game's maker sells, by their store ids; a page of any other app is titled
/// by its id.
const std::map<std::string, std::string, std::less<>> kAppNames = {{"com.korvane.kalderdrive", "Kalder Drive"},
                                                                   {"1052740231", "Kalder Haulage"},
                                                                   {"1094573205", "Kalder Rally"},
                                                                   {"1127615309", "Kalder Park It"},
                                                                   {"1180394617", "Kalder Moto"},
                                                                   {"1215086720", "Kalder Harbour"}};

std::string NameOf(const std::string& appId) {
    // "1094573205" gives "Kalder Rally", and an id that is not in the table, such as "42", gives
    // "App 42".
    const auto found = kAppNames.find(appId);
    return found != kAppNames.end() ? found->second : fmt::format("App {}", appId);
}

class SimulatedStorePages final : public IStorePages {
    bool Open(const std::string& appId, std::function<void(News)> tell) override {
        Phone& phone = Phone::Instance();
        phone.Record("Store pages", "Open", {appId});
        if (appId.empty()) {
            // The caller learns of the failure twice, from the result at once and from the news in
            // a later delivery.
            phone.Post([tell] { tell(News::FailedToOpen); });
            return false;
        }
        // Posted before the card is shown, so Opened comes ahead of the engine's pause and of
        // Closed.
        phone.Post([tell] { tell(News::Opened); });
        phone.Show(
            {.source = "Store",
             .style = CardStyle::FullScreen,
             .title = NameOf(appId),
             .text = fmt::format("The store page of {}, which the game opened. Nothing is installed from it.", appId),
             .buttons = {kBackToGame},
             .answered = [tell](const CardAnswer&) { tell(News::Closed); }});
        return true;
    }
};

const StandIn kStorePages("store pages",
                          [](Phone&) { Service<IStorePages>::Provide(std::make_shared<SimulatedStorePages>()); });

}  // namespace
}  // namespace platform::desktop
