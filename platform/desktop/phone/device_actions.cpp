// What the simulated system does for the app: links, the clipboard, the vibrator and the plain dialogs.

#include "platform/desktop/phone/phone.h"
#include "platform/net/web_address.h"
#include "platform/services/device.h"
#include "platform/services/service.h"

namespace platform::desktop {
namespace {

constexpr const char* kService = "Device";
constexpr const char* kOpenButton = "Open on this computer";
/// A mail link can carry a whole log.
constexpr size_t kShownLinkLength = 300;

/// The app of a real phone that would take the link.
const char* AppFor(std::string_view url) {
    if (url.starts_with("mailto:")) return "Mail";
    if (url.starts_with("market:")) return "App store";
    return WebAddress::Parse(url) ? "Browser" : "Another app";
}

/// Links come from servers too, so the computer is only ever handed a web page that can exist, or a mail.
bool CanOpenOnComputer(std::string_view url) {
    const std::optional<WebAddress> address = WebAddress::Parse(url);
    return address ? !address->IsPlaceholder() : url.starts_with("mailto:");
}

class SimulatedDeviceActions final : public IDeviceActions {
public:
    explicit SimulatedDeviceActions(Phone& phone) : phone_(phone) {}

    void OpenUrl(const std::string& url) override {
        phone_.Record(kService, "OpenUrl", {url});
        Card card{.source = AppFor(url),
                  .style = CardStyle::FullScreen,
                  .title = "The game opened a link",
                  .text = url.size() > kShownLinkLength ? url.substr(0, kShownLinkLength) + "..." : url,
                  .buttons = {kBackToGame}};
        if (phone_.host.openLink && CanOpenOnComputer(url)) {
            card.buttons.push_back(kOpenButton);
            card.answered = [open = phone_.host.openLink, url](const CardAnswer& answer) {
                if (answer.button == 1) open(url);
            };
        }
        phone_.Show(std::move(card));
    }

    void SetClipboard(const std::string& text) override {
        phone_.Record(kService, "SetClipboard", {text});
        clipboard_ = text;
        if (phone_.host.setClipboard) phone_.host.setClipboard(text);
    }

    std::string Clipboard() override { return phone_.host.getClipboard ? phone_.host.getClipboard() : clipboard_; }

    void Vibrate(int milliseconds) override {
        phone_.Record(kService, "Vibrate", {std::to_string(milliseconds)});
        if (phone_.host.rumble) phone_.host.rumble(milliseconds);
    }

    void RequestAdvertisingId(std::function<void(const AdvertisingIdentity&)> answered) override {
        phone_.Record(kService, "RequestAdvertisingId");
        phone_.Post([answered = std::move(answered)] {
            const DeviceFacts& facts = Device::Facts();
            if (facts.advertisingId.empty()) return answered({.error = "The advertising id is not available"});
            answered({facts.advertisingId, facts.adTrackingEnabled});
        });
    }

    int ShowMessage(const std::string& title, const std::string& text, const std::string& button,
                    std::function<void()> closed) override {
        phone_.Record(kService, "ShowMessage", {title, text, button});
        const auto answered = [closed = std::move(closed)](const CardAnswer&) {
            if (closed) closed();
        };
        return phone_.Show(
            {.source = "System", .title = title, .text = text, .buttons = {button}, .answered = answered});
    }

    int ShowDialog(const std::string& title, const std::string& text, const std::string& positive,
                   const std::string& negative, std::function<void(DialogResult)> closed) override {
        phone_.Record(kService, "ShowDialog", {title, text, positive, negative});
        const auto answered = [closed = std::move(closed)](const CardAnswer& answer) {
            if (!closed) return;
            if (answer.button == CardAnswer::kDismissed) return closed(DialogResult::Closed);
            closed(answer.button == 0 ? DialogResult::Positive : DialogResult::Negative);
        };
        return phone_.Show(
            {.source = "System", .title = title, .text = text, .buttons = {positive, negative}, .answered = answered});
    }

private:
    Phone& phone_;
    std::string clipboard_;
};

const StandIn kDeviceActions("device actions", [](Phone& phone) {
    Service<IDeviceActions>::Provide(std::make_shared<SimulatedDeviceActions>(phone));
});

}  // namespace
}  // namespace platform::desktop
