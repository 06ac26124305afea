#pragma once

#include "sdk/ads/provider_contracts.h"

namespace platform {
class Texture;
}

namespace sdk {

/// The editor's pop-up with another app's icon, drawn with the debug GUI since there is no native one. It learns the
/// icons of its apps from the store's lookup service ahead of time, and takes every app for installed.
class EditorPopupWithIcon : public Component, public IPopupWithIcon {
public:
    static constexpr const char* kLookupPath = "/WebObjects/MZStoreServices.woa/wa/wsLookup?id=";

    void Initialize(Ref<Object> parent, const StringList& apps) override;
    bool IsAppInstalled(const std::string&) override { return true; }
    /// Shows the pop-up at once; the app's icon follows when its address is known.
    void ShowPopup(const std::string& appId, const std::string& title, const std::string& message,
                   const StringList& buttons) override;

    bool IsShown() const { return popupActive; }
    bool HasIcon() const { return static_cast<bool>(tex); }
    /// The icon's address in a lookup reply; absent when it names none.
    static std::optional<std::string> IconAddressOf(std::string_view reply);
    /// What was learnt of each app: its icon's address, or none when the lookup failed or found none.
    const std::map<std::string, std::optional<std::string>>& IconsUrl() const { return iconsUrl; }

private:
    void OnDebugGui() override;

    Routine DownloadAllIcons(StringList apps);
    Routine TryGetIcon(std::string appId);
    Routine TryGetIconTex(std::string address, int popup);

    std::map<std::string, std::optional<std::string>> iconsUrl;
    int iconSemafor = 0;
    std::shared_ptr<platform::Texture> tex;
    bool popupActive = false;
    int popupNumber_ = 0;  ///< Counts the pop-ups shown, so that a late picture finds out whether it is still wanted.
    std::string title, message;
    StringList buttons;
};

}  // namespace sdk
