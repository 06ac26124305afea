/*
 * Chooses one promoted app and makes its object visible, going first by the chosen game mode and
 * then by chance among the apps that are not installed. OnCreate connects the touches and hides
 * all the objects, ShowElement reveals one, and each level load hides them again. The last choice
 * is kept in currentObject, and the touch handlers look at it before they open a store page.
 */
#include "game/ui/visibility/show_in_mode.h"

#include <algorithm>

#include "game/foundation/settings/game_settings.h"
#include "game/sdk_agents/game_state_agent.h"
#include "game/session/game_manager.h"
#include "game/ui/touch/observer_collider.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "sdk/facade/quorix.h"

namespace game {

RunLocal<Ref<ShowInMode>> ShowInMode::instance_;

Ref<ShowInMode> ShowInMode::Instance() {
    // An empty result is not final: the search runs again at the next call, so asking before the
    // component exists does no harm.
    if (!*instance_) *instance_ = Find::First<ShowInMode>();
    return *instance_;
}

std::vector<ModeObject> ShowInMode::DefaultObjects() {
    std::vector<ModeObject> entries;
    // These entries have neither mode nor collider: the random draw can choose one, but it then
    // has no object to show.
    for (const char* app :
         {"1052740231", "1094573205", "1127615309", "1180394617", "1215086720", "1263508849", "1302716652"}) {
        entries.push_back({.appID = app});
    }
    return entries;
}

void ShowInMode::OnCreate() {
    for (const ModeObject& entry : objects) {
        if (!entry.collider) continue;
        // Each entry opens its own app: one shown earlier stays shown beside the one chosen last.
        entry.collider->TouchUp.Subscribe(this, [this, app = entry.appID](ObserverTouch&) {
            // After a show that chose nothing, objects still visible from earlier shows ignore
            // touches.
            if (currentObject) Open(app);
        });
    }
    HideAll();
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->LevelLoaded.Subscribe(this, &ShowInMode::HideAll);
    }
}

void ShowInMode::OnDestroy() {
    if (const Ref<GameManager> session = GameManager::Instance()) session->LevelLoaded.UnsubscribeAll(this);
}

void ShowInMode::HideAll() {
    isShowing = false;
    for (const ModeObject& entry : objects) {
        if (entry.collider) entry.collider->Owner().SetActive(false);
    }
}

void ShowInMode::ShowElement() {
    isShowing = true;
    const InstalledAppsBase& apps = InstalledAppsBase::Instance();
    const GameMode mode = GameSettings::Instance().levelSettings.GetGameMode();
    const ModeObject* chosen = nullptr;
    if (const auto own = std::ranges::find(objects, mode, &ModeObject::mode); own != objects.end()) {
        const bool installed = apps.IsAppInstalled(own->appID);
        Log::Info("SHOW CALLED {}", ToText(installed));
        if (!installed) chosen = &*own;
    }
    // The emptiness test has to precede the draw, which indexes the list. An id without an entry
    // here leaves nothing chosen; there is no second draw.
    if (!chosen && !apps.NotInstalledIDs().empty()) {
        const std::vector<std::string>& missing = apps.NotInstalledIDs();
        const std::string& app = missing[Random::Range(0, static_cast<int>(missing.size()))];
        const auto drawn = std::ranges::find(objects, app, &ModeObject::appID);
        if (drawn != objects.end()) chosen = &*drawn;
    }

    currentObject = chosen ? std::optional(*chosen) : std::nullopt;
    if (chosen && chosen->collider) {
        chosen->collider->Owner().SetActive(true);
    } else if (!chosen) {
        Log::Warning("MODE NOT FOUND");
    }
}

void ShowInMode::Open(const std::string& appID) { sdk::Quorix::DisplayAppInStore(Trim(appID)); }

REGISTER(ModeObject) { FIELDS(mode, collider, appID); }
REGISTER(ShowInMode, Component) { FIELDS(objects); }

}  // namespace game
