#include "sdk/ads/adapters/editor_popup_with_icon.h"

#include "platform/core/text.h"
#include "platform/debug_gui/debug_gui.h"
#include "platform/net/web_request.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/parameter_keys.h"

namespace sdk {
namespace {

/// How often the lookups are looked in on while the game's clock runs, in game seconds.
constexpr float kLookupCheckSeconds = 1;

}  // namespace

void EditorPopupWithIcon::Initialize(Ref<Object> parent, const StringList& apps) {
    if (parent) Owner().SetParent(parent);
    iconsUrl.clear();
    StartRoutine(DownloadAllIcons(apps));
}

void EditorPopupWithIcon::ShowPopup(const std::string& appId, const std::string& newTitle,
                                    const std::string& newMessage, const StringList& newButtons) {
    title = newTitle;
    message = newMessage;
    buttons = newButtons;
    // The picture of a pop-up that this one replaces is not this app's.
    tex.reset();
    // A download started for pop-up 1 carries the number 1; once pop-up 2 is shown, the numbers
    // differ and its picture is dropped.
    ++popupNumber_;
    // An app not looked up yet, or one without an address, gets a pop-up without a picture.
    if (const auto found = iconsUrl.find(appId); found != iconsUrl.end() && found->second)
        StartRoutine(TryGetIconTex(*found->second, popupNumber_));
    popupActive = true;
}

// In {"artworkUrl60":"a/b.png"} the key starts at 1 and is 16 long, so the address runs from 17 to
// the quote at 24, giving a/b.png. A missing key or closing quote gives no address.
std::optional<std::string> EditorPopupWithIcon::IconAddressOf(std::string_view reply) {
    constexpr std::string_view key = "\"artworkUrl60\":\"";
    const size_t start = reply.find(key);
    if (start == std::string_view::npos) return std::nullopt;
    const size_t from = start + key.size();
    const size_t end = reply.find('"', from);
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(reply.substr(from, end - from));
}

Routine EditorPopupWithIcon::DownloadAllIcons(StringList apps) {
    iconSemafor = 0;
    for (size_t i = 0; i < apps.size(); ++i) {
        // Raised before the lookup starts and lowered when it ends, so the loop below holds back
        // the next app until this one is answered.
        ++iconSemafor;
        if (KVLogger::DEBUG()) KVLogger::Info(fmt::format("next appId={} with i={}", apps[i], i));
        StartRoutine(TryGetIcon(apps[i]));
        while (iconSemafor > 0) {
            // Seconds counts game time, which stands still at scale 0; the wait then goes frame by
            // frame instead.
            if (Time::Scale() > 0) {
                co_await Seconds(kLookupCheckSeconds);
            } else {
                co_await EndOfFrame();
            }
        }
    }
}

Routine EditorPopupWithIcon::TryGetIcon(std::string appId) {
    const auto request = WebRequest::Get(ParameterValues::AppLookupUrlDefault() + kLookupPath + UrlEscape(appId));
    if (KVLogger::DEBUG()) KVLogger::Info("XY Download app info=" + appId);
    co_await request;
    if (request->Succeeded()) {
        // try_emplace keeps the first result, so an app listed twice does not overwrite it.
        iconsUrl.try_emplace(appId, IconAddressOf(request->Text()));
    } else {
        iconsUrl.try_emplace(appId, std::nullopt);
        Log::Warning("WARNING problem with connections to get itunes info about app {}", appId);
    }
    // Reached after success and failure alike; otherwise DownloadAllIcons would wait forever and
    // skip the remaining apps.
    --iconSemafor;
}

// The address is taken by value because the routine outlives the call that started it.
Routine EditorPopupWithIcon::TryGetIconTex(std::string address, int popup) {
    const auto request = WebRequest::Get(address);
    co_await request;
    if (!request->Succeeded() || popup != popupNumber_) co_return;
    const std::string& body = request->Body();
    if (auto picture = Texture::Decode({reinterpret_cast<const uint8_t*>(body.data()), body.size()})) tex = picture;
}

void EditorPopupWithIcon::OnDebugGui() {
    if (!popupActive) return;
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    DebugGui::Box(title, Rect(0.25f * w, 0.05f * h, 0.5f * w, 0.75f * h));
    DebugGui::Label(message, Rect(0.3f * w, 0.35f * h, 0.4f * w, 0.1f * h));
    if (tex) DebugGui::Picture(tex, Rect(0.3f * w, 0.06f * h, 0.4f * w, 0.18f * h));
    const float n = static_cast<float>(buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        // The buttons share 0.4 of the width, starting at 0.3. With two buttons on a screen 1000
        // wide, they are 200 wide and start at 300 and 500.
        const Rect place((0.3f + static_cast<float>(i) * 0.4f / n) * w, 0.5f * h, 0.4f / n * w, 0.1f * h);
        if (!DebugGui::Button(buttons[i], place)) continue;
        // Closed before the event is raised, so a listener that opens another pop-up does not have
        // it closed again here.
        popupActive = false;
        tex.reset();
        ClickButtonEvent.Raise(buttons[i]);
        // The listener may have replaced the buttons, so the loop must not go on.
        return;
    }
}

REGISTER(EditorPopupWithIcon, Component) {}

}  // namespace sdk
