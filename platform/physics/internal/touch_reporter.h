#pragma once

#include "platform/physics/collision.h"
#include "platform/physics/internal/shape_pairs.h"

namespace platform::physics {

/// Turns the touching pairs of each step into the components' trigger and collision hooks.
class TouchReporter {
public:
    /// Calls the hooks: triggers before collisions, exits after the rest, and otherwise oldest first.
    void Report(ShapePairs& pairs, int step);

private:
    enum class Change { Enter, Stay, Exit };

    /// Two shapes that overlap, or two bodies that touch.
    struct Touch {
        Ref<Shape> a, b;  ///< Of a collision, the first pair that touches.
        int seenInStep = -1;
        bool isNew = true;
        bool isAwake = false;
        Collision collision;  ///< As `a` sees it.
    };
    using Touches = std::map<ShapePairs::Key, Touch>;

    /// One call to make to both sides.
    struct Notice {
        Change change;
        bool isTrigger;
        Ref<Shape> a, b;
        Collision collision;
    };

    void NoteTrigger(const ShapePairs::Key& key, const ShapePair& pair, int step);
    void NoteCollision(const ShapePair& pair, int step);
    static void Collect(Touches& touches, bool areTriggers, int step, std::vector<Notice>& notices);
    static void Deliver(Notice& notice);

    Touches triggers_;
    Touches collisions_;
};

}  // namespace platform::physics
