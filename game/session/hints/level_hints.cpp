/*
 * Carries a hint zone's number and radius to and from its element parameters, and registers the
 * fields of the hint types.
 */
#include "game/session/hints/level_hints.h"

#include "platform/audio/audio_clip.h"
#include "platform/physics/collider.h"

namespace game {

void HintsTrigger::ElementParametersSaving() {
    SetParameter("hintNumber", hintNumber);
    // The radius lives in the collider and not in a field, so it is read from there. The object
    // must have a `SphereCollider`.
    SetParameter("triggerRadius", Owner().Get<SphereCollider>()->Radius());
}

void HintsTrigger::ElementParametersLoaded() {
    SphereCollider& zone = *Owner().Get<SphereCollider>();
    // Set on each load, whatever the template says, so that the zone does not act as a solid body.
    zone.SetTrigger(true);
    hintNumber = Parameter<int>("hintNumber");
    zone.SetRadius(Parameter<float>("triggerRadius"));
}

REGISTER_ENUM(LevelHint::HintType, None, Info);
REGISTER(LevelHint::Entry) { FIELDS(hint_text, hint_id, hintType); }
REGISTER(LevelHint) { FIELDS(levelName, hints); }
REGISTER(LevelHintAsset, SettingsAsset) { FIELDS(levelHints); }
REGISTER(HintsManager, Component) { FIELDS(levelHints, maxLettersPerLine, hintIcons, hintSounds); }
REGISTER(HintsTrigger, LevelElement) { FIELDS(hintNumber); }

}  // namespace game
