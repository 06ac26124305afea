/*
 * Keeps the race buttons on the city map in step with the rotation's current races.
 * `MapMissionsManager` clones or destroys buttons until their number fits, then gives button i the
 * data of race i. A button's state drives its objects, colours and touch, and entering `Selected`
 * also writes its race into the shared level settings. The manager remembers one selected button
 * and keeps the mission panel in line with it when a race is picked or finished, when the set is
 * rebuilt and when the map is opened.
 */
#include "game/races/map/map_missions.h"

#include "game/foundation/settings/game_settings.h"
#include "game/garage/config/garage_config.h"
#include "game/menus/map/mission_panel.h"
#include "game/menus/stack/menu_manager.h"
#include "game/menus/stack/menu_window.h"
#include "game/races/levels/level_utils.h"
#include "game/races/rotation/rotation_manager.h"
#include "game/ui/widgets/label.h"
#include "game/ui/widgets/text_utils.h"
#include "platform/core/text.h"
#include "platform/sprites/sprite.h"
#include "platform/sprites/sprite_font.h"

namespace game {

namespace {

// Matches the object's name exactly, case included. When nothing has the name, all the objects end
// up hidden.
void ShowNamed(const std::vector<Ref<Object>>& objects, std::string_view name) {
    for (const Ref<Object>& object : objects) {
        if (object) object->SetActive(object->Name() == name);
    }
}

}  // namespace

void MapMenuLevel::Init(std::string name, GameMode gameMode) {
    levelName = std::move(name);
    mode = gameMode;
    const RaceType type = LevelUtils::GetRaceType(levelName, mode);
    // The split has to come before `ToUpper`, as it finds the words by their capitals: a name
    // spelt `SpeedTrap` becomes "Speed", "Trap" on two lines and only then upper case.
    if (NameLabel) NameLabel->SetText(ToUpper(TextUtils::SplitAtUpper(EnumName(type), '\n')));
    ShowNamed(raceIcons, EnumName(type));
    ShowNamed(difficultyIcons, EnumName(LevelUtils::GetRaceDifficulty(levelName, mode)));
}

void MapMenuLevel::SetState(UIElementState state) {
    state_ = state;
    // Only `None` takes touches, so a selected or finished button can't be released again and
    // `HandleButtonReleased` isn't called for it.
    SetInteractable(state == UIElementState::None);
    for (const StateObject& entry : stateObjects) {
        if (entry.target) entry.target->SetActive(entry.state == state);
    }
    SetColors(state);
    // Everything below is for the picked race alone. It runs even if the button was `Selected`
    // already, which `HandleMenuOpen` uses to write the choice a second time.
    if (state != UIElementState::Selected) return;
    LevelSettings& chosen = GameSettings::Instance().levelSettings;
    chosen.SetLevelName(levelName);
    chosen.SetGameMode(mode);
    chosen.SetGameDifficulty(GameDifficulty::Normal);
    // The vehicle type comes from the garage's present configuration and not from the race, so it
    // is as fresh as the latest call.
    chosen.SetVehicleType(GarageConfigDataManager::Instance().Config().CurrentVehicleType());
}

void MapMenuLevel::SetColors(UIElementState state) {
    const auto sprites = std::ranges::find(stateSpriteColors, state, &StateSpriteColors::state);
    // A state without an entry changes nothing, so the colours of the state before it remain. A
    // state that must look different needs its own entry.
    if (sprites != stateSpriteColors.end()) {
        for (const SpriteColor& entry : sprites->spritesColors) {
            if (entry.sprite) entry.sprite->color = entry.color;
        }
    }
    const auto fonts = std::ranges::find(stateFontColors, state, &StateFontColors::state);
    if (fonts != stateFontColors.end()) {
        for (const FontColor& entry : fonts->spriteFontsColors) {
            if (!entry.font) continue;
            // The fonts colour top and bottom separately. Both get the same value, which leaves no
            // gradient.
            entry.font->topColor = entry.font->bottomColor = entry.color;
        }
    }
}

void MapMissionsManager::OnCreate() {
    RotationManager::RacesLoaded->Subscribe(this, &MapMissionsManager::UpdateMissions);
    RotationManager::RaceFInished->Subscribe(this, &MapMissionsManager::HandleRaceFinished);
    GameSettings::Instance().levelSettings.VehicleTypeChanged.Subscribe(this,
                                                                        &MapMissionsManager::HandleVehicleTypeChanged);
    MenuManager::Instance().MenuOpen.Subscribe(this, &MapMissionsManager::HandleMenuOpen);
    const Ref<RotationManager> rotation = RotationManager::Instance();
    // The races may have been loaded before this component subscribed, and that event won't come
    // again for them, so the buttons are built here at once.
    if (rotation && !rotation->currentRaces.empty()) UpdateMissions();
}

void MapMissionsManager::OnDestroy() {
    // These events belong to objects other than this component, so its handlers must be removed
    // before it goes.
    RotationManager::RacesLoaded->UnsubscribeAll(this);
    RotationManager::RaceFInished->UnsubscribeAll(this);
    GameSettings::Instance().levelSettings.VehicleTypeChanged.UnsubscribeAll(this);
    MenuManager::Instance().MenuOpen.UnsubscribeAll(this);
}

void MapMissionsManager::UpdateMissions() {
    const Ref<RotationManager> rotation = RotationManager::Instance();
    if (!rotation) return;
    const std::vector<RaceData>& races = rotation->currentRaces;
    while (Count(buttons_) < Count(races)) {
        // The template must hold a `MapMenuLevel`, which is used straight away. The copy becomes a
        // child of this object.
        Object& copy = Templates::Require(raceButtonTemplate).Clone(&Owner());
        const Ref<MapMenuLevel> button = copy.Get<MapMenuLevel>();
        button->ButtonUp.Subscribe(this, &MapMissionsManager::HandleButtonReleased);
        buttons_.push_back(button);
    }
    // Buttons are taken from the front. With three buttons and two races the first is destroyed,
    // and the old second one becomes button 0 and moves to anchor 0 below.
    while (Count(buttons_) > Count(races)) {
        const Ref<MapMenuLevel> first = buttons_.front();
        buttons_.erase(buttons_.begin());
        if (!first) continue;
        first->ButtonUp.UnsubscribeAll(this);
        // Forgotten before the object is destroyed, so that the panel code below doesn't work with
        // a button that is gone.
        if (first == selectedButton_) selectedButton_ = nullptr;
        first->Owner().Destroy();
    }
    for (int i = 0; i < Count(buttons_); ++i) {
        MapMenuLevel& button = *At(buttons_, i);
        // With four anchors and five races, button 4 has no anchor and stands at the manager's own
        // position. An empty anchor does the same.
        button.Owner().SetPosition(i < Count(anchors) && At(anchors, i) ? At(anchors, i)->Position()
                                                                        : Owner().Position());
        const RaceData& race = At(races, i);
        // `Init` has to come before `SetState`: a selected button writes its `levelName` and
        // `mode` to the level settings, and these must be the new race's.
        button.Init(race.levelName, race.mode);
        // Finished outranks selected, so a picked button that now carries a finished race loses
        // its selected look, and the panel is closed below.
        button.SetState(race.finished                      ? UIElementState::Finished
                        : selectedButton_.Get() == &button ? UIElementState::Selected
                                                           : UIElementState::None);
    }
    // A rebuild may put another race under the selected button: the panel follows it.
    if (selectionPanel && selectionPanel->IsOpen() && selectedButton_) {
        if (selectedButton_->State() == UIElementState::Selected) {
            selectionPanel->SetLevelName(selectedButton_->levelName);
        } else {
            selectionPanel->HidePanel();
        }
    }
}

void MapMissionsManager::HandleRaceFinished(const std::string& levelName) {
    // The first of that name that is still open: a set may hold a level twice.
    const auto found = std::ranges::find_if(buttons_, [&](const Ref<MapMenuLevel>& button) {
        return button && button->levelName == levelName && button->State() != UIElementState::Finished;
    });
    if (found == buttons_.end()) return;
    // If the selection were kept, the next pick would set this button back to `None` and open the
    // finished race to touches again.
    if (*found == selectedButton_) selectedButton_ = nullptr;
    if (selectionPanel) selectionPanel->HidePanel();
    (*found)->SetState(UIElementState::Finished);
}

void MapMissionsManager::HandleVehicleTypeChanged(VehicleType) {
    // The race stays the same: an open panel is handed its own level name again now that the
    // vehicle type has changed.
    if (selectionPanel && selectionPanel->IsOpen()) selectionPanel->SetLevelName(selectionPanel->LevelName());
}

// The map outlives the menu scene, whose start chooses a level of its own, and the selected button takes no touch: so
// whenever the map opens, the race it shows as picked becomes the chosen level again, and its RACE button starts it.
void MapMissionsManager::HandleMenuOpen(MenuWindow& window) {
    // The event reports whichever window was opened, so it is compared with the window that this
    // map sits in.
    if (&window != Owner().GetInParents<MenuWindow>().Get()) return;
    if (!selectedButton_ || selectedButton_->State() != UIElementState::Selected) return;
    selectedButton_->SetState(UIElementState::Selected);
    if (selectionPanel && selectionPanel->IsOpen()) selectionPanel->SetLevelName(selectedButton_->levelName);
}

void MapMissionsManager::HandleButtonReleased(Button& released) {
    MapMenuLevel* button = dynamic_cast<MapMenuLevel*>(&released);
    if (!button) return;
    if (selectedButton_) selectedButton_->SetState(UIElementState::None);
    selectedButton_ = button;
    // Writes the race to the level settings, so they already hold it by the time the panel opens.
    button->SetState(UIElementState::Selected);
    if (!selectionPanel) return;
    selectionPanel->SetLevelName(button->levelName);
    selectionPanel->OpenPanel();
}

REGISTER_ENUM(UIElementState, None, Selected, Locked, Finished);
REGISTER(MapMenuLevel::StateObject) { FIELDS(state, target); }
REGISTER(MapMenuLevel::SpriteColor) { FIELDS(sprite, color); }
REGISTER(MapMenuLevel::StateSpriteColors) { FIELDS(state, spritesColors); }
REGISTER(MapMenuLevel::FontColor) { FIELDS(font, color); }
REGISTER(MapMenuLevel::StateFontColors) { FIELDS(state, spriteFontsColors); }
REGISTER(MapMenuLevel, Button) {
    FIELDS(levelName, mode, NameLabel, raceIcons, difficultyIcons, stateObjects, stateSpriteColors, stateFontColors)
        .Probe("State", &MapMenuLevel::State);
}
REGISTER(MapMissionsManager, Component) { FIELDS(anchors, raceButtonTemplate, selectionPanel); }

}  // namespace game
