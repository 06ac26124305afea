#pragma once

#include "game/foundation/settings/pref_names.h"
#include "game/ui/controls/control_commands.h"

// Commands that keep their control's state in the stored settings, under the name of `pref`. Each reads its key once,
// at creation, and writes it at every change. `SetValue` is where a derived class applies the state: it is called at
// the start, at every change, and again whenever a level has loaded.

namespace game {

/// Base of the two switch commands.
class StoredSwitchCommand : public SwitchButtonCommand {
protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void HandleButtonStateChange(bool state, SwitchButton&) override;
    virtual void SetValue(bool /*on*/) {}

private:
    virtual bool Load(bool fallback) const = 0;
    /// Also the state that the switch reports as it starts: what was stored comes back as 1 or 0.
    virtual void Store(bool on) const = 0;
};

/// Stores a switch as the whole number 1 or 0.
class PrefSwitchButtonCommand : public StoredSwitchCommand {
public:
    PrefNamesInt pref = PrefNamesInt::Default;

private:
    bool Load(bool fallback) const override;
    void Store(bool on) const override;
};

/// Stores a switch as the decimal 1 or 0, through the preference agent.
class FloatPrefSwitchButtonCommand : public StoredSwitchCommand {
public:
    PrefNames pref = PrefNames::Default;

private:
    bool Load(bool fallback) const override;
    void Store(bool on) const override;
};

/// Stores a state control's state.
class PrefStateControlCommand : public StateControlCommand {
public:
    PrefNamesInt pref = PrefNamesInt::Default;

protected:
    void OnCreate() override;
    void HandleControllStateChange(int state, int lastState) override;
    virtual void SetValue(int /*state*/) {}
};

/// Stores the value of the `ElementsBar` on its object. Without a stored one the bar starts half full.
class PrefSlider : public Component {
public:
    PrefNames pref = PrefNames::Default;

protected:
    /// The key. With an empty one nothing is stored.
    virtual std::string PrefName() const { return PrefKey(pref); }
    void OnFirstFrame() override;
    /// Hears the first value too. An override calls its base first.
    virtual void UpdatePrefValue(float value);
};

}  // namespace game
