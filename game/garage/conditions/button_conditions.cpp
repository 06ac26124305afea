/*
 * Holds back a button's release until its conditions are met. A release first checks them through
 * AreFullfilledNow; if the answer is no, TryFullfill walks the sorted list and sets at most one
 * asynchronous condition to work. That condition answers later through its events, which may
 * release the button without a new press or, where one condition is enough, hand the attempt to
 * the next one. The order of buttonConditions therefore decides what the player is offered first.
 */
#include "game/garage/conditions/button_conditions.h"

#include <algorithm>

#include "platform/core/type_name.h"
#include "platform/reflect/register.h"

namespace game {

void ConditionalButton::OnCreate() {
    Button::OnCreate();
    if (buttonConditions.empty()) buttonConditions = Owner().GetAll<ButtonCondition>();
    // Stable, so conditions of equal priority keep the order they were given or gathered in. An
    // empty reference counts as priority 0: priorities 5, empty, -1 become -1, empty, 5.
    std::stable_sort(buttonConditions.begin(), buttonConditions.end(), [](const auto& a, const auto& b) {
        return (a ? a->conditionPriority : 0) < (b ? b->conditionPriority : 0);
    });
    for (const Ref<ButtonCondition>& condition : buttonConditions) {
        if (const Ref<ButtonConditionAsync> async = condition.As<ButtonConditionAsync>()) {
            async->ConditionFullfilledEvent.Subscribe(this, &ConditionalButton::HandleConditionFullfilled);
            async->ConditionFailedEvent.Subscribe(this, &ConditionalButton::HandleConditionFailed);
        }
    }
}

void ConditionalButton::OnButtonUp() {
    if (!IsEnabled()) return;
    Log::Info("On button up");
    if (AreFullfilledNow()) {
        Button::OnButtonUp();
    } else {
        TryFullfill(0);
    }
}

bool ConditionalButton::AreFullfilledNow() {
    if (logicMerger == ConditionLogicMerger::AND) {
        for (const Ref<ButtonCondition>& condition : buttonConditions)
            if (condition && !condition->IsFullfiled()) return false;
        return true;
    }
    // Unlike the AND branch, this goes on asking after one condition holds, so a side effect of
    // IsFullfiled, such as opening a window, can still happen for the others.
    bool any = false;
    for (const Ref<ButtonCondition>& condition : buttonConditions)
        if (condition && condition->IsFullfiled()) any = true;
    return any;
}

bool ConditionalButton::TryFullfill(int index) {
    const int count = static_cast<int>(buttonConditions.size());
    for (int i = std::max(index, 0); i < count; ++i) {
        const Ref<ButtonCondition>& condition = buttonConditions[i];
        if (!condition) continue;
        if (logicMerger == ConditionLogicMerger::AND) {
            // Met conditions are passed over and the first unmet one ends the walk, even if it has
            // no way to fulfil itself; later ones wait until it holds.
            if (condition->IsFullfiled()) continue;
            if (const Ref<ButtonConditionAsync> async = condition.As<ButtonConditionAsync>()) async->TryFulfilling();
            return false;
        }
        if (condition->IsFullfiled()) {
            Log::Info("IS FULLFILLED TRUE 1");
            return true;
        }
        Log::Info("INDEX LESSER");
        // With OR, an unmet condition that cannot try is skipped. With a plain one at 0 and an
        // asynchronous one at 1, both unmet, the one at 1 is asked and the walk stops there.
        if (const Ref<ButtonConditionAsync> async = condition.As<ButtonConditionAsync>()) {
            async->TryFulfilling();
            Log::Info("TRY FULLFILING {}:{}", platform::TypeName(typeid(*async)), i);
            return false;
        }
    }
    return logicMerger == ConditionLogicMerger::AND;
}

void ConditionalButton::HandleConditionFullfilled(ButtonConditionAsync& condition) {
    if (conditionFullfiledAction != ConditionFullfiledAction::Immediate) return;
    // The report itself stands for the condition that made it, which may already be spent (a watched video is used
    // up as it is reported). With every condition needed, the others must hold as well.
    const bool othersHold = logicMerger == ConditionLogicMerger::OR ||
                            std::ranges::all_of(buttonConditions, [&](const Ref<ButtonCondition>& other) {
                                return !other || other.Get() == &condition || other->IsFullfiled();
                            });
    // Calls the base release directly, since this class's own OnButtonUp would check the reporting
    // condition again.
    if (othersHold) Button::OnButtonUp();
}

void ConditionalButton::HandleConditionFailed(ButtonConditionAsync& condition) {
    if (logicMerger != ConditionLogicMerger::OR) return;
    const int position = PositionOf(condition);
    // Resumes behind the condition that failed, so that it is not asked again in the same round:
    // of three, a failure at 0 continues at 1, and a failure at 2 ends the attempt.
    if (position >= 0 && position + 1 < static_cast<int>(buttonConditions.size())) TryFullfill(position + 1);
}

int ConditionalButton::PositionOf(const ButtonCondition& condition) const {
    for (size_t i = 0; i < buttonConditions.size(); ++i)
        if (buttonConditions[i].Get() == &condition) return static_cast<int>(i);
    return -1;
}

REGISTER_ENUM(ConditionFullfiledAction, NextTap, Immediate);
REGISTER_ENUM(ConditionLogicMerger, AND, OR);
REGISTER(ButtonCondition, Component) { FIELDS(conditionPriority); }
REGISTER(ButtonConditionAsync, ButtonCondition) {}
REGISTER(ConditionalButton, Button) { FIELDS(buttonConditions, conditionFullfiledAction, logicMerger); }

}  // namespace game
