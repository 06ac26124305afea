#pragma once

#include "platform/engine.h"

namespace game {

/// Announces the dialogs of a level's story.
class StoryManager : public Component {
public:
    Event<> DialogStarted;
    Event<> DialogFinished;

    /// Always absent: this game plays its levels without dialogs.
    static Ref<StoryManager> Instance() { return nullptr; }

    void OnDialogStarted() { DialogStarted.Raise(); }
    void OnDialogFinished() { DialogFinished.Raise(); }
};

}  // namespace game
