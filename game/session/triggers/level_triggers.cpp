/*
 * Reacts to the vehicle entering and leaving zones with animations, tutorial pages and fireworks,
 * and separately shows or hides an object by game mode. Text and fireworks zones count the
 * vehicle's colliders, so that a vehicle made of several parts acts as one visitor, whereas the
 * tutorial zone relies on a flag. The level elements among them keep their settings as parameters,
 * whose keys must be the same in saving and loading. Event subscriptions made at the start are
 * dropped in OnDestroy.
 */
#include "game/session/triggers/level_triggers.h"

#include "game/foundation/settings/game_settings.h"
#include "game/menus/stack/menu_manager.h"
#include "game/session/game_manager.h"
#include "game/session/levels/transform_value.h"
#include "game/session/triggers/vehicle_action_trigger.h"
#include "game/ui/animation/object_animation.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/sprites/sprite_font.h"

namespace game {
namespace {

constexpr const char* kFontTransformKey = "fontTransform";
constexpr const char* kTriggerTransformKey = "triggerTransform";
constexpr const char* kTextKey = "text";
constexpr const char* kTrailerName = "Trailer";
constexpr const char* kTutorialMenuPrefix = "Tutorial_";

// The position is set in world space, but rotation and scale are local.
void Place(Object& object, const TransformValue& placement, bool withRotation) {
    object.SetPosition(placement.Position());
    if (withRotation) object.SetLocalEulerAngles(placement.Rotation());
    object.SetLocalScale(placement.Scale());
}

}  // namespace

// Sends one message for each vehicle collider that enters, as no count is kept here.
void UniversalTrigger::OnTriggerEnter(Collider& other) {
    if (AnimObject && IsVehicleCollider(other)) AnimObject->Send("AnimationStart", {});
}

void UniversalTrigger::OnTriggerExit(Collider& other) {
    if (AnimObject && IsVehicleCollider(other)) AnimObject->Send("AnimationBack", {});
}

void TextTrigger::OnFirstFrame() {
    vehicleLayer = Layers::Find("Vehicle");
    font = Owner().GetInChildren<SpriteFont>();
    if (font) fontAnimation = font->Owner().Get<ObjectAnimation>();
    if (fontAnimation) {
        // The start values are taken before the rewind, which may change the pose they are read
        // from.
        fontAnimation->InitStartValues();
        fontAnimation->Rewind();
    }
    if (trigger) {
        trigger->TriggerEnter.Subscribe(this, &TextTrigger::HandleEnter);
        trigger->TriggerExit.Subscribe(this, &TextTrigger::HandleExit);
    }
}

void TextTrigger::OnDestroy() {
    LevelElement::OnDestroy();
    if (trigger) {
        trigger->TriggerEnter.UnsubscribeAll(this);
        trigger->TriggerExit.UnsubscribeAll(this);
    }
}

// Only the step from 0 to 1 plays the animation. A vehicle with three colliders brings the count
// to 3, and HandleExit plays it backwards when the third one has left.
void TextTrigger::HandleEnter(Collider& collider) {
    if (collider.Owner().Layer() != vehicleLayer) return;
    if (colliderCount == 0 && fontAnimation) fontAnimation->Play();
    ++colliderCount;
}

void TextTrigger::HandleExit(Collider& collider) {
    if (collider.Owner().Layer() != vehicleLayer) return;
    --colliderCount;
    if (colliderCount == 0 && fontAnimation) fontAnimation->PlayReverse();
}

void TextTrigger::ElementParametersLoaded() {
    LevelElement::ElementParametersLoaded();
    const auto fontPlacement = Parameter<TransformValue>(kFontTransformKey);
    const auto triggerPlacement = Parameter<TransformValue>(kTriggerTransformKey);
    const auto text = Parameter<std::string>(kTextKey);
    // Looked up here as well as in OnFirstFrame, so that loading does not depend on which of the
    // two runs first.
    if (!font) font = Owner().GetInChildren<SpriteFont>();
    if (font) {
        font->text = text;
        // The saved rotation is not applied to the text, only its position and scale.
        Place(font->Owner(), fontPlacement, false);
    }
    if (trigger) Place(trigger->Owner(), triggerPlacement, true);
}

void TextTrigger::ElementParametersSaving() {
    LevelElement::ElementParametersSaving();
    if (font) SetParameter(kFontTransformKey, TransformValue(font->Owner()));
    if (trigger) SetParameter(kTriggerTransformKey, TransformValue(trigger->Owner()));
    // Written even without a font, as an empty text, so that the key is there on loading.
    SetParameter(kTextKey, font ? font->text : std::string());
}

// The count goes back to zero with the animation, so the next vehicle collider to enter plays it
// from the start.
void TextTrigger::ResetObjectState() {
    LevelElement::ResetObjectState();
    if (fontAnimation) fontAnimation->Rewind();
    colliderCount = 0;
}

void TutorialTrigger::OnFirstFrame() {
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.GameRestart.Subscribe(this, &TutorialTrigger::HandleGameRestart);
    });
}

void TutorialTrigger::OnDestroy() {
    LevelElement::OnDestroy();
    if (const Ref<GameManager> session = GameManager::Instance()) session->GameRestart.UnsubscribeAll(this);
}

void TutorialTrigger::OnTriggerEnter(Collider& other) {
    if (triggeredOnce || !IsVehicleCollider(other)) return;
    // Set at once, so that the vehicle's other colliders do not open the page again.
    triggeredOnce = true;
    // The menu is found by name: an index of 3 opens "Tutorial_3".
    MenuManager::Instance().OpenMenu(fmt::format("{}{}", kTutorialMenuPrefix, tutorialIndex));
    if (const Ref<GameManager> session = GameManager::Instance()) session->PauseLevel(true);
}

// Without repeatAfterRestart the flag stays set, and the page is not shown again by this trigger
// after a restart.
void TutorialTrigger::HandleGameRestart() {
    if (repeatAfterRestart) triggeredOnce = false;
}

void TutorialTrigger::ElementParametersSaving() {
    LevelElement::ElementParametersSaving();
    SetParameter("index", tutorialIndex);
    SetParameter("repeat", repeatAfterRestart);
}

void TutorialTrigger::ElementParametersLoaded() {
    LevelElement::ElementParametersLoaded();
    tutorialIndex = Parameter<int>("index");
    repeatAfterRestart = Parameter<bool>("repeat");
}

void FireworksTrigger::OnCreate() {
    LevelElement::OnCreate();
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.LevelLoaded.Subscribe(this, &FireworksTrigger::HandleLevelLoaded);
    });
}

void FireworksTrigger::OnDestroy() {
    LevelElement::OnDestroy();
    if (const Ref<GameManager> session = GameManager::Instance()) session->LevelLoaded.UnsubscribeAll(this);
}

void FireworksTrigger::HandleLevelLoaded() {
    // The count starts afresh with each loaded level, so colliders counted earlier cannot hold
    // back the next fireworks.
    inZone = 0;
    for (const Ref<ParticleSystem>& effect : {fireworksAnim1, fireworksAnim2}) {
        if (!effect) continue;
        effect->Stop();
        // Stopping ends the emission, and clearing also removes the particles already in the air.
        effect->Clear();
    }
}

// Leaves out the colliders of a trailer, recognised by the name of the object exactly two levels
// up. A collider with fewer ancestors counts. Entering and leaving use this same test, which keeps
// the count in step.
bool FireworksTrigger::Counts(const Collider& collider) {
    if (!IsVehicleCollider(collider)) return false;
    const Ref<Object> parent = collider.Owner().Parent();
    const Ref<Object> grandparent = parent ? parent->Parent() : Ref<Object>();
    return !grandparent || grandparent->Name() != kTrailerName;
}

void FireworksTrigger::OnTriggerEnter(Collider& other) {
    if (!Counts(other)) return;
    // Only the first collider in sets off the effects and the sound; the others just raise the
    // count.
    if (inZone == 0) {
        for (const Ref<ParticleSystem>& effect : {fireworksAnim1, fireworksAnim2}) {
            if (effect) effect->Play();
        }
        const Ref<AudioSource> audio = Owner().Get<AudioSource>();
        // The sound list may be empty, and then there is nothing to pick from, so the fireworks
        // stay silent.
        if (audio && !fireworksSounds.empty()) {
            audio->SetClip(fireworksSounds[Random::Range(0, static_cast<int>(fireworksSounds.size()))]);
            audio->Play();
        }
    }
    ++inZone;
}

void FireworksTrigger::OnTriggerExit(Collider& other) {
    // Held at zero because HandleLevelLoaded may have cleared the count while a collider was
    // inside. An exit then leaves 0 and not -1, and the next entry still counts as the first.
    // Leaving does not stop the effects.
    if (Counts(other)) inZone = Max(inZone - 1, 0);
}

void FireworksTrigger::ElementParametersSaving() {
    LevelElement::ElementParametersSaving();
    // Without rootAnim none of the three position keys is written.
    if (!rootAnim) return;
    const Vector3 at = rootAnim->LocalPosition();
    SetParameter("posX", at.x);
    SetParameter("posY", at.y);
    SetParameter("posZ", at.z);
}

void FireworksTrigger::ElementParametersLoaded() {
    LevelElement::ElementParametersLoaded();
    const Vector3 at(Parameter<float>("posX"), Parameter<float>("posY"), Parameter<float>("posZ"));
    if (rootAnim) rootAnim->SetLocalPosition(at);
}

void ToggleObjectInSandboxMode::OnCreate() {
    GameSettings::Instance().loadedLevelSettings.GameModeChanged.Subscribe(this,
                                                                           &ToggleObjectInSandboxMode::SetObjectState);
    // The event reports only later changes, so the present mode is applied here by hand.
    SetObjectState(GameSettings::Instance().loadedLevelSettings.GetGameMode());
}

void ToggleObjectInSandboxMode::OnDestroy() {
    // The settings are shared and outlast this object, so its subscription must not stay behind.
    GameSettings::Instance().loadedLevelSettings.GameModeChanged.UnsubscribeAll(this);
}

// Reads the mode from the settings instead of the argument. The object is active when both sides
// agree: in sandbox mode with ActiveInSandbox set, or in another mode with it unset. As the call
// comes from an event, it can also switch an inactive object back on.
void ToggleObjectInSandboxMode::SetObjectState(GameMode) {
    Owner().SetActive(GameSettings::Instance().loadedLevelSettings.IsModeSandbox() == ActiveInSandbox);
}

REGISTER(TriggerObject, Component) {}
REGISTER(UniversalTrigger, Component) { FIELDS(AnimObject); }
REGISTER(TextTrigger, LevelElement) { FIELDS(trigger).Probe("colliderCount", &TextTrigger::ColliderCount); }
REGISTER(TutorialTrigger, LevelElement) {
    FIELDS(tutorialIndex, repeatAfterRestart).Probe("triggeredOnce", &TutorialTrigger::TriggeredOnce);
}
REGISTER(FireworksTrigger, LevelElement) {
    FIELDS(rootAnim, fireworksAnim1, fireworksAnim2, fireworksSounds).Probe("inZone", &FireworksTrigger::InZone);
}
REGISTER(ToggleObjectInSandboxMode, Component) { FIELDS(ActiveInSandbox); }

}  // namespace game
