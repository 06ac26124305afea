/*
 * Moves level and scenery elements between live objects and their records, and takes them back to
 * their start. On loading, an element is placed first, then takes over the record's parameter map,
 * and then its loading hook reads from that map. On saving, the hook writes into the element's map
 * and a new record is wrapped around it. A LevelElement also keeps its record, which
 * ResetTransformToDefault uses later to put it back; a NestedLevelElement does not.
 */
#include "game/session/levels/level_element.h"

#include "game/session/levels/level_element_manager.h"
#include "platform/animation/clip_player.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace game {

void ParameterizedElement::SetParameter(const Any& key, Any value) {
    if (!elementParameters) elementParameters = std::make_shared<ParameterMap>();
    elementParameters->Set(key, std::move(value));
}

const Any& ParameterizedElement::RequireParameter(const Any& key) const {
    // HasParameter is false for a null map as well as for a missing key, so past this line the map
    // can be dereferenced.
    if (!HasParameter(key)) Fail("the parameter '{}' is missing", key.ToText());
    return elementParameters->At(key);
}

void LevelElement::OnCreate() {
    colliders_ = Owner().GetAllInChildren<Collider>();
    LevelElementManager::Instance().RegisterClient(*this);
}

void LevelElement::OnDestroy() { LevelElementManager::Instance().RemoveClient(*this); }

std::shared_ptr<LevelElementSerializable> LevelElement::ElementSerializable() {
    const TransformValue placement = GetTransformValue();
    // Makes the map when there is none, so the record returned here carries one even for an
    // element without parameters. The map is shared, so after a load this also writes into the
    // record that the element came from.
    SetParameter(LevelElementParameters::MinimumPerformanceClass, disabledPerformanceClass);
    ElementParametersSaving();
    return std::make_shared<LevelElementSerializable>(placement, elementParameters);
}

void LevelElement::SetElementSerializable(std::shared_ptr<LevelElementSerializable> record) {
    elementSerializable_ = std::move(record);
    // Reads elementSerializable_, so the record has to be stored before this call.
    ResetTransformToDefault();
    elementParameters = elementSerializable_->elementParameters;
    if (!elementParameters) return;
    TryGetParameter(LevelElementParameters::MinimumPerformanceClass, disabledPerformanceClass);
    ElementParametersLoaded();
}

void LevelElement::ResetTransformToDefault() {
    if (!elementSerializable_) return;
    SetTransformValue(elementSerializable_->transformValue);
    // What was knocked over a moment ago must not fly on from its place.
    if (const Ref<RigidBody> body = Owner().Get<RigidBody>(); body && !body->IsKinematic()) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
}

void LevelElement::SetCollidersState(bool state) {
    for (const Ref<Collider>& collider : colliders_) {
        // The list is filled once, in OnCreate, so an entry can be empty by now because its
        // collider was destroyed.
        if (collider) collider->SetEnabled(state);
    }
}

void LevelElement::ResetObjectState() {
    const Ref<ClipPlayer> player = Owner().Get<ClipPlayer>();
    if (!player) return;
    player->Stop();
    // Each clip is stopped before the next one plays, so the poses are applied one after another.
    // With clips A and B in that order, the first pose of B is the last to be set.
    for (const std::shared_ptr<ClipState>& state : player->States()) {
        player->Play(state->name);
        player->Sample();
        player->Stop(state->name);
    }
}

void NestedLevelElement::OnCreate() { LevelElementManager::Instance().RegisterClient(*this); }
void NestedLevelElement::OnDestroy() { LevelElementManager::Instance().RemoveClient(*this); }

std::shared_ptr<LevelElementSerializable> NestedLevelElement::ElementSerializable() {
    const TransformValue placement = GetTransformValue();
    ElementParametersSaving();
    return std::make_shared<LevelElementSerializable>(placement, elementParameters);
}

void NestedLevelElement::SetElementSerializable(const LevelElementSerializable& record) {
    SetTransformValue(record.transformValue);
    elementParameters = record.elementParameters;
    // With a null map HasParameter is false and Parameter fails, so an override must test for what
    // its records may lack.
    ElementParametersLoaded();
}

REGISTER(ParameterizedElement, SerializableTransform) { FIELDS(elementPath); }
REGISTER(LevelElement, ParameterizedElement) { FIELDS(disabledPerformanceClass); }
REGISTER(NestedLevelElement, ParameterizedElement) {}

}  // namespace game
