/*
 * Starts the SDK on first use and carries calls and events between the game and the platform
 * manager. Calls that need the manager go through Platform(), which runs Instance() and
 * StartQuorix(), and they fall back to a default answer when there is no manager. Events travel
 * the other way: RelayEventsOf subscribes to the manager and raises the facade's static events.
 * The instance, the mark of its destruction and the unheard deep link are kept together in one
 * FacadeState. Device, vibration and stored-setting calls ask only for a running engine.
 */
#include "sdk/facade/quorix.h"

#include <algorithm>

#include "platform/core/text.h"
#include "platform/render/screen.h"
#include "platform/services/device.h"
#include "platform/services/game_services.h"
#include "platform/services/service.h"
#include "platform/storage/stored_settings.h"
#include "sdk/ads/yarvo_camera_script.h"
#include "sdk/debug/console.h"
#include "sdk/debug/counters.h"
#include "sdk/debug/tester_gui.h"
#include "sdk/facade/android/android_quorix.h"
#include "sdk/facade/editor/editor_quorix.h"
#include "sdk/foundation/device_info.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/qx_popup.h"
#include "sdk/foundation/vibration.h"
#include "sdk/foundation/xml_loader.h"

namespace sdk {
namespace {

constexpr std::string_view kBackgroundAdKey = "QX_BACKGROUND_AD_ACTIVE";

struct FacadeState {
    Ref<Quorix> instance;
    bool wasDestroyed = false;
    std::string unheardDeepLink;
};

RunLocal<FacadeState> state;

/// Before the first engine and after the last one there is no run for the SDK to live in, and no call does anything.
bool NoRun() { return !Engine::IsRunning(); }

/// Notes why a lookup has found nothing, and gives its answer.
std::string Missing(std::string_view warning) {
    // Logged at low priority, and the empty string is the answer, so a caller cannot tell a
    // missing key from an empty value.
    KVLogger::Info(warning, LogPriority::Low);
    return {};
}

/// The local table; null, with a warning unless the SDK is gone, when there is none.
const StringMap* LocalTable() {
    const Ref<IPlatformQuorix> manager = Quorix::Platform();
    const StringMap* table = manager ? manager->LocalParameters() : nullptr;
    if (manager && !table) Missing("WARNING: Quorix dont have any parameters");
    return table;
}

// The manager gets an object of its own below the facade's, which itself hangs below the root that
// is kept across scenes.
IPlatformQuorix& CreatePlatformManager(Object& parent) {
    if (Engine::Options().editor) return Object::Create("EditorQuorix", parent).Add<EditorQuorix>();
    KVLogger::Info("ODKOMENTOWANE?");
    return Object::Create("AndroidQuorix", parent).Add<AndroidQuorix>();
}

template <class... Args>
void Relay(Quorix* facade, Event<Args...>& from, StaticEvent<Args...>& to) {
    // The lambda holds a reference to the static event, which is sound because the events are
    // static members of Quorix and outlive the subscription. Both events must have the same
    // argument types.
    from.Subscribe(facade, [&to](Args... args) { to->Raise(args...); });
}

}  // namespace

Ref<Quorix> Quorix::Instance() {
    if (NoRun()) return nullptr;
    StartQuorix();
    // The mark is checked after the start as well, since StartQuorix also returns early for a
    // destroyed facade and the old reference may still be stored.
    return state->wasDestroyed ? nullptr : state->instance;
}

Ref<IPlatformQuorix> Quorix::Platform() {
    const Ref<Quorix> facade = Instance();
    return facade ? facade->platformQuorix_ : nullptr;
}

void Quorix::StartQuorix() {
    // NoRun() is tested first, so the state is not touched without a run. The other tests make a
    // second start do nothing and keep a destroyed facade from being built again.
    if (NoRun() || state->instance || state->wasDestroyed || Engine::IsQuitting()) return;
    // A facade that is already in the scene is adopted as it stands, and nothing below is built.
    if ((state->instance = Find::First<Quorix>())) return;

    KVLogger::Info("Start Quorix v.2.107.1 Initialization");
    Object& root = Object::Create("QuorixStuff");
    Quorix& facade = Object::Create("Quorix", root).Add<Quorix>();
    // Stored before the manager is made, so that a call to the facade during Initialize finds this
    // instance and does not start a second one.
    state->instance = facade;
    root.KeepAcrossScenes();
    Object::Create("XmlLoader", root).Add<XmlLoader>().Init();

    // The facade stays without a manager here: Instance() is present, Platform() is absent, and
    // the operations give their defaults.
    if (!Engine::Options().editor && !Service<IDeviceActions>::Exists()) return;  // No platform to manage.
    IPlatformQuorix& manager = CreatePlatformManager(facade.Owner());
    facade.platformQuorix_ = manager;
    // The manager is reachable and its events are relayed before Initialize runs, so what it
    // raises while starting already gets to the game.
    facade.RelayEventsOf(manager);
    if (!Engine::Guard("Quorix", [&] { manager.Initialize(); }) || Engine::IsQuitRequested()) {
        facade.platformQuorix_ = nullptr;  // Half started, it could answer nothing.
        return;
    }
    manager.IsInitialized();
    KVLogger::Info("Finish Quorix Initialization");
}

// From here on Instance() is absent and StartQuorix refuses for the rest of the run.
void Quorix::OnDestroy() { state->wasDestroyed = true; }

void Quorix::RelayEventsOf(IPlatformQuorix& manager) {
    // Subscribed before the relays, so that each line stands in the log above what its event causes.
    manager.AdFailEvent.Subscribe(this, [] { KVLogger::Info("QX OnAdFail"); });
    manager.EndOfAdEvent.Subscribe(this, [] { KVLogger::Info("QX OnEndOfAd"); });
    manager.StoreIsOpenEvent.Subscribe(this, [](const std::string& id) { KVLogger::Info("OnStoreIsOpen " + id); });
    manager.StoreWasClosedEvent.Subscribe(this,
                                          [](const std::string& id) { KVLogger::Info("OnStoreWasClosed " + id); });

// The list that declares the static events in the header expands here to one relay each, so an
// event added to it must exist under the same name on the manager.
#define QUORIX_EVENT(name, ...) Relay(this, manager.name, name);
#include "sdk/facade/quorix_events.def"

    // Relayed by hand because the two names differ, while the list uses one name for both sides.
    Relay(this, manager.LoggedOutGCEvent, LoggedOutGC);
    // After the relay, so that the game has heard of the sign-in when the line is written.
    manager.LoginInGCSuccessfullEvent.Subscribe(
        this, [] { Log::Info("==== QX Game Center Player ID: " + GetGameCenterID()); });
    // The manager's event carries an id and the static one carries nothing, so Relay does not fit.
    manager.StoreFailToOpenEvent.Subscribe(this, [](const std::string& id) {
        KVLogger::Info("OnStoreFailToOpen " + id);
        StoreFailToOpenEvent->Raise();
    });
    manager.FacebookDeepLinkingEvent.Subscribe(this, [](const std::string& payload) {
        // Asked before raising, as a link raised without subscribers would be lost. Only one is
        // kept: a second unheard link replaces the first.
        if (!FacebookDeepLinkingEvent->HasHandlers()) SetFacebookDeepLinkingMessage(payload);
        FacebookDeepLinkingEvent->Raise(payload);
    });
}

void Quorix::TriggerBackFromBackground() {
    if (NoRun()) return;
    KVLogger::Info("Trigger BackFromBackgroundEvent");
    BackFromBackgroundEvent->Raise();
}

std::string Quorix::FacebookDeepLinkingMessage() { return NoRun() ? "" : std::exchange(state->unheardDeepLink, {}); }
void Quorix::SetFacebookDeepLinkingMessage(std::string payload) {
    if (!NoRun()) state->unheardDeepLink = std::move(payload);
}

std::string Quorix::GetRemoteParameter(std::string_view key) {
    if (!Platform()) return {};
    const StringMap* table = Platform()->GetRemoteParameters();
    // No table at all and a table without the key are logged differently, though both answer "".
    if (!table) {
        return Missing(
            "WARNING: Quorix dont have any parameters from server,probably connections problem, parameters are not "
            "readed in xml");
    }
    if (const std::string* value = table->Find(key)) return *value;
    return Missing(fmt::format("WARNING: Quorix dont have parameter with key={} in server xml", key));
}

std::string Quorix::GetLocalParameter(std::string_view key) {
    const StringMap* table = LocalTable();
    if (!table) return {};
    if (const std::string* value = table->Find(key)) return *value;
    return Missing(fmt::format("WARNING: Quorix dont have parameter with key={}", key));
}

std::string Quorix::GetParameter(std::string_view key) {
    const std::string remote = GetRemoteParameter(key);
    // An empty remote value counts as missing: remote "" with local "5" gives "5", so the server
    // cannot blank a local value.
    return remote.empty() ? GetLocalParameter(key) : remote;
}

std::string Quorix::GetLocalParameterKey(std::string_view value) {
    const StringMap* table = LocalTable();
    if (!table) return {};
    // Looking up by value walks the table from its start, unlike the lookups by key.
    const auto found = std::ranges::find(*table, value, &StringMap::value_type::second);
    if (found != table->end()) return found->first;
    return Missing(fmt::format("WARNING: Quorix dont have parameter with value={}", value));
}

// The default covers a facade without a manager too, not just a missing instance.
bool Quorix::DoIHaveNewestVersion() { return !Platform() || Platform()->DoIHaveNewestVersion(); }
bool Quorix::DisplayGameCenterIcon() { return !Platform() || Platform()->displayGameCenterIcon(); }
QXGameState Quorix::GetGameState() { return Platform() ? Platform()->GetGameState() : QXGameState::main_menu; }

void Quorix::ShowAdWithVariant(std::string_view adVariant, bool alwaysShow) {
    if (Platform()) Platform()->ShowAdWithVariant(ToUpper(adVariant), alwaysShow);
}

void Quorix::ShowVideoForCoin(const std::string& variant, bool ignoreBlockAllAds) {
    if (Platform()) Platform()->ShowVideoForCoin(variant, ignoreBlockAllAds, std::nullopt);
}

void Quorix::ShowVideoForCoin(const std::string& variant, const std::string& placement) {
    // A request with a placement does not ignore the block of all ads; only the other overload can
    // ask for that.
    if (Platform()) Platform()->ShowVideoForCoin(variant, false, placement);
}

void Quorix::SetResolution(int width, int height, bool, int) {
    if (NoRun()) return;
    // The screen is resized first, because the calls below lay out again for the new size.
    Screen::Resize(width, height);
    YarvoCameraScript::RecalculateCameraSize();
    TesterGUI::RecalculateScreenSize();
    FPSCounter::RecalculateScreenSize();
    Console::RecalculateScreenSize();
}

std::string Quorix::GetGameCenterID() {
    return Service<platform::IGameServices>::Exists() ? Service<platform::IGameServices>::Get().PlayerId() : "";
}

// Only a stored 1 counts as on. Nothing stored reads as 1, but without a run the answer is false.
bool Quorix::IsBackgroundAdActive() { return !NoRun() && StoredSettings::GetInt(kBackgroundAdKey, 1) == 1; }
void Quorix::SetIsBackgroundAdActive(bool active) {
    if (!NoRun()) StoredSettings::SetInt(kBackgroundAdKey, active);
}

void Quorix::ShowPopup(const std::string& title, const std::string& message, const std::string& button) {
    ShowPopup(title, message, StringList{button});
}

void Quorix::ShowPopup(const std::string& title, const std::string& message, const StringList& buttons) {
    // Instance() is asked instead of Platform(), so a popup starts the SDK if needed but does not
    // require a manager.
    if (Instance()) QXPopup::ShowNativePopup(title, message, buttons);
}

void Quorix::ShowPrompt(const std::string& title, const std::string& message, const std::string& placeHolder,
                        bool autocomplete) {
    if (Instance()) QXPopup::ShowNativePromt(title, message, placeHolder, autocomplete);
}

void Quorix::ShowPrompt(const std::string& title, const std::string& message, const std::string& placeHolder1,
                        const std::string& /*placeHolder2*/, bool autocomplete) {
    ShowPrompt(title, message, placeHolder1, autocomplete);
}

bool Quorix::CopyToClipboard(const std::string& text) {
    if (NoRun()) return false;
    if (Engine::Options().editor) {
        Log::Warning("Copy to clipboard does not work in the DLL Release of KVSDK");
        return false;
    }
    if (Platform()) Platform()->CopyToClipboard(text);
    // Tells whether there was a manager to take the text, not how the platform dealt with it.
    return static_cast<bool>(Platform());
}

std::string Quorix::PasteFromClipboard() {
    if (NoRun()) return {};
    if (Engine::Options().editor) return "WARNING! Paste from clipboard does not work in the DLL Release of KVSDK";
    return Platform() ? Platform()->PasteFromClipboard() : std::string();
}

void Quorix::ShowDeviceInfo() {
    // This and the device and vibration calls below do not go through Instance(), so they never
    // start the SDK.
    if (!NoRun()) DeviceInfo::ShowDeviceInfo(false);
}
void Quorix::ShowDeviceFullInfo() {
    if (!NoRun()) DeviceInfo::ShowDeviceFullInfo();
}
DeviceInfoData Quorix::GetDeviceInfo() { return DeviceInfo::GetDeviceInfoData(); }
bool Quorix::IsGoodDevice(bool showDescription) { return !NoRun() && DeviceInfo::IsGoodDevice(showDescription); }
void Quorix::EnableOnDemandVibration() {
    if (!NoRun()) Vibration::EnableVibration();
}
void Quorix::DisableOnDemandVibration() {
    if (!NoRun()) Vibration::DisableVibration();
}
bool Quorix::IsOnDemandVibrationEnabled() { return !NoRun() && Vibration::VibrationEnabled(); }
void Quorix::Vibrate(VibrationLevel vibrationLevel) {
    if (!NoRun()) Vibration::Vibrate(vibrationLevel);
}

REGISTER(Quorix, Component) {}

}  // namespace sdk
