/*
 * Ties switches, state controls and sliders to stored settings. A command puts the stored value
 * into its control's defaultState, so the control starts in it and reports it like any later
 * change, and the handler stores the report and calls SetValue. A loaded level calls SetValue
 * alone, without storing. The slider works on its bar instead, on the first frame.
 */
#include "game/ui/controls/pref_commands.h"

#include "game/sdk_agents/remote_prefs_agent.h"
#include "game/session/game_manager.h"
#include "game/ui/widgets/elements_bar.h"

namespace game {

void StoredSwitchCommand::OnCreate() {
    // The base goes first because it finds the button that the next line reads. The switch's own
    // default serves as the fallback while nothing is stored.
    SwitchButtonCommand::OnCreate();
    button->defaultState = Load(button->defaultState);
}

void StoredSwitchCommand::OnFirstFrame() {
    if (const auto session = GameManager::Instance()) {
        session->LevelLoaded.Subscribe(this, [this] { SetValue(button->State()); });
    }
}

void StoredSwitchCommand::HandleButtonStateChange(bool state, SwitchButton&) {
    Store(state);
    SetValue(state);
}

bool PrefSwitchButtonCommand::Load(bool fallback) const { return StoredSettings::GetInt(PrefKey(pref), fallback) != 0; }

void PrefSwitchButtonCommand::Store(bool on) const { StoredSettings::SetInt(PrefKey(pref), on); }

bool FloatPrefSwitchButtonCommand::Load(bool fallback) const {
    // The fallback goes in as 1 or 0, and a number other than 0 counts as on, so a stored 0.5
    // reads as on.
    return RemotePrefsAgent::GetFloat(PrefKey(pref), fallback ? 1 : 0) != 0;
}

void FloatPrefSwitchButtonCommand::Store(bool on) const { RemotePrefsAgent::SetFloat(PrefKey(pref), on ? 1 : 0); }

void PrefStateControlCommand::OnCreate() {
    StateControlCommand::OnCreate();
    controll->defaultState = StoredSettings::GetInt(PrefKey(pref), controll->defaultState);
    if (const auto session = GameManager::Instance()) {
        session->LevelLoaded.Subscribe(this, [this] { SetValue(controll->State()); });
    }
}

void PrefStateControlCommand::HandleControllStateChange(int state, int) {
    StoredSettings::SetInt(PrefKey(pref), state);
    SetValue(state);
}

void PrefSlider::OnFirstFrame() {
    ElementsBar& bar = *Owner().Get<ElementsBar>();
    // Subscribed before SetValue, so that the bar's first value reaches UpdatePrefValue as well.
    bar.ValueChange.SubscribeUnique(this, &PrefSlider::UpdatePrefValue);
    bar.SetValue(StoredSettings::GetFloat(PrefName(), 0.5f));
}

void PrefSlider::UpdatePrefValue(float value) {
    if (const std::string key = PrefName(); !key.empty()) StoredSettings::SetFloat(key, value);
}

REGISTER(PrefSlider, Component) { FIELDS(pref); }
REGISTER(PrefSwitchButtonCommand, SwitchButtonCommand) { FIELDS(pref); }
REGISTER(FloatPrefSwitchButtonCommand, SwitchButtonCommand) { FIELDS(pref); }
REGISTER(PrefStateControlCommand, StateControlCommand) { FIELDS(pref); }

}  // namespace game
