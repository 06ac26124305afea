#pragma once

#include "game/ui/animation/object_animation.h"
#include "game/ui/touch/touch_surface.h"

namespace game {

/// Takes a part of the HUD out of view for the end of a level and for story dialogs. Its tween starts at the place on
/// the screen and ends out of view.
class HUDElementAnimationController : public Component {
public:
    Ref<ObjectAnimation> objectAnimation;    ///< None: the one on this object, if any.
    bool placeOnScreenAtEndGame = true;      ///< It is back when the end screen is due.
    std::vector<Ref<GUIMember>> guiMembers;  ///< Initialised on the first frame.

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDisable() override;

    void HandleAnimationStarted();
    void HandleGameFinished();
    void HandleDialogStarted();
    void HandleDialogFinished();
};

}  // namespace game
