#pragma once

#include "sdk/facade/i_platform_quorix.h"

namespace sdk {

class DeviceInfoData;
enum class VibrationLevel;

/// The one entrance to the SDK. Most of it is listed in quorix_operations.def and quorix_events.def.
///
/// The first operation that is called starts the SDK. Once the facade's object is destroyed, at the end of the run,
/// and while no engine is running, before the first or after the last, every operation does nothing and answers false,
/// 0 or "", unless it says otherwise.
class Quorix : public Component {
public:
    /// Starts the SDK when it has not started. Absent once the facade is destroyed.
    static Ref<Quorix> Instance();
    /// Builds and starts the SDK, once. Subscribe to `QuorixIsReadyEvent` first.
    static void StartQuorix();
    /// The platform manager, for the SDK's own parts. Absent when there is no instance.
    static Ref<IPlatformQuorix> Platform();

    // ---- Events

#define QUORIX_EVENT(name, ...) static inline StaticEvent<__VA_ARGS__> name;
#include "sdk/facade/quorix_events.def"

    static inline StaticEvent<> LoggedOutGC;
    static inline StaticEvent<> StoreFailToOpenEvent;
    /// A link that arrives while this has no subscriber is kept for `FacebookDeepLinkingMessage`.
    static inline StaticEvent<const std::string& /*payload*/> FacebookDeepLinkingEvent;
    /// No platform tells how its rating prompt ended, so these three are never raised.
    static inline StaticEvent<> RateThisAppSuccessEvent;
    static inline StaticEvent<> RateThisAppFailEvent;
    static inline StaticEvent<> RateThisAppWasOpenEvent;

    /// Raises `BackFromBackgroundEvent` as if the app had come back.
    static void TriggerBackFromBackground();
    /// The deep link that nobody has heard. Reading it takes it.
    static std::string FacebookDeepLinkingMessage();
    static void SetFacebookDeepLinkingMessage(std::string payload);

    // ---- Operations

#define QUORIX_OPERATION(Result, Name, parameters, arguments) \
    static Result Name parameters {                           \
        IPlatformQuorix* manager = Platform().Get();          \
        return manager ? manager->Name arguments : Result();  \
    }
#include "sdk/facade/quorix_operations.def"

    /// Keys are matched exactly. A missing one gives "".
    static std::string GetRemoteParameter(std::string_view key);
    static std::string GetLocalParameter(std::string_view key);
    /// The remote value, or the local one where that is empty.
    static std::string GetParameter(std::string_view key);
    /// The first local key that has this value.
    static std::string GetLocalParameterKey(std::string_view value);

    /// True when there is no instance.
    static bool DoIHaveNewestVersion();
    /// Whether the game may show its game-services button. True when there is no instance.
    static bool DisplayGameCenterIcon();
    /// `main_menu` when there is no instance.
    static QXGameState GetGameState();
    static bool isAmazonBuild() { return false; }
    /// The id of the player signed in to the game services, "" while nobody is. Needs no instance.
    static std::string GetGameCenterID();
    /// Changes the size of the screen and lays the SDK's overlays out again for it. The surface fills the screen and
    /// keeps its frame rate, so the last two are taken as they are.
    static void SetResolution(int width, int height, bool fullScreen, int preferredRefreshRate);

    /// The variant is upper-cased here, and by no other operation.
    static void ShowAdWithVariant(std::string_view adVariant, bool alwaysShow = false);
    static void ShowAdWithVariant(AdVariant adVariant) { ShowAdWithVariant(EnumName(adVariant)); }
    static void ShowVideoForCoin(const std::string& variant, bool ignoreBlockAllAds = false);
    static void ShowVideoForCoin(const std::string& variant, const std::string& placement);
    /// A literal placement would otherwise be taken for `true`.
    static void ShowVideoForCoin(const std::string& variant, const char* placement) {
        ShowVideoForCoin(variant, std::string(placement));
    }

    /// Whether an ad may show when the app returns from the background. Stored; on at first.
    static bool IsBackgroundAdActive();
    static void SetIsBackgroundAdActive(bool active);

    static void LogGAEvent(const StringList& parameters, float value) { LogGAEventWithValue(parameters, value); }

    /// Answered by `PopupButtonClickEvent` or `PopupCancelledEvent`.
    static void ShowPopup(const std::string& title, const std::string& message, const std::string& button);
    static void ShowPopup(const std::string& title, const std::string& message, const StringList& buttons);
    /// Answered by `PromptWithOneFieldFinishedEvent` or `PromptCancelledEvent`.
    static void ShowPrompt(const std::string& title, const std::string& message, const std::string& placeHolder,
                           bool autocomplete);
    /// The native prompt has one field, so the second placeholder is not shown.
    static void ShowPrompt(const std::string& title, const std::string& message, const std::string& placeHolder1,
                           const std::string& placeHolder2, bool autocomplete);

    /// False when the text could not be handed over, as in the editor.
    static bool CopyToClipboard(const std::string& text);
    static std::string PasteFromClipboard();

    // These need no instance.
    static void ShowDeviceInfo();
    static void ShowDeviceFullInfo();
    /// Reads the device, so it needs a running engine.
    static DeviceInfoData GetDeviceInfo();
    static bool IsGoodDevice(bool showDescription);
    static void EnableOnDemandVibration();
    static void DisableOnDemandVibration();
    static bool IsOnDemandVibrationEnabled();
    static void Vibrate(VibrationLevel vibrationLevel);

private:
    void OnDestroy() override;
    void RelayEventsOf(IPlatformQuorix& manager);

    Ref<IPlatformQuorix> platformQuorix_;
};

}  // namespace sdk
