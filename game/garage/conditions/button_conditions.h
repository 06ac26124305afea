#pragma once

#include "game/ui/controls/button.h"

namespace game {

/// Something that must hold before a `ConditionalButton`'s press goes through. Lower priorities are checked first.
class ButtonCondition : public Component {
public:
    int conditionPriority = 0;

    virtual bool IsFullfiled() = 0;
};

/// A condition that can make itself true: asked to try, it later reports that it was fulfilled or failed, or nothing.
class ButtonConditionAsync : public ButtonCondition {
public:
    Event<ButtonConditionAsync&> ConditionFullfilledEvent;
    Event<ButtonConditionAsync&> ConditionFailedEvent;

    virtual void TryFulfilling() = 0;

protected:
    void OnConditionFullfilled() { ConditionFullfilledEvent.Raise(*this); }
    void OnConditionFailedEvent() { ConditionFailedEvent.Raise(*this); }
};

/// `NextTap`: a later fulfilment waits for the next tap. `Immediate`: it releases the button at once.
enum class ConditionFullfiledAction { NextTap, Immediate };
/// Whether every condition must hold, or one.
enum class ConditionLogicMerger { AND, OR };

/// A button whose release goes through only when its conditions hold; otherwise it asks the first unmet condition
/// that can make itself true to try.
class ConditionalButton : public Button {
public:
    std::vector<Ref<ButtonCondition>> buttonConditions;  ///< Gathered from its object when none are given.
    ConditionFullfiledAction conditionFullfiledAction = ConditionFullfiledAction::NextTap;
    ConditionLogicMerger logicMerger = ConditionLogicMerger::AND;

    bool AreFullfilledNow();
    /// Walks from `index`; true when nothing is left to fulfil.
    bool TryFullfill(int index);

protected:
    void OnCreate() override;
    void OnButtonUp() override;

private:
    void HandleConditionFullfilled(ButtonConditionAsync& condition);
    void HandleConditionFailed(ButtonConditionAsync& condition);
    int PositionOf(const ButtonCondition& condition) const;
};

}  // namespace game
