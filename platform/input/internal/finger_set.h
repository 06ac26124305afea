#pragma once

#include <cstdint>
#include <vector>

#include "platform/input/touch.h"

namespace platform {

/// The fingers on the screen, by the numbers of their sources. A finger makes one change of phase a frame: a call that
/// would make a second one answers false, and is to be made again in the next frame.
class FingerSet {
public:
    /// Drops the fingers that have lifted and lets the others rest.
    void BeginFrame();
    /// A new finger that is `hidden` is followed but never listed.
    bool Place(int64_t source, Vector2 position, bool hidden = false);
    bool Lift(int64_t source, TouchPhase phase = TouchPhase::Ended);
    bool CancelAll();
    /// Makes the list of this frame.
    void EndFrame();

    bool IsDown(int64_t source) const;
    const std::vector<Touch>& Touches() const { return touches_; }

    bool multiTouchEnabled = true;

private:
    struct Finger {
        int64_t source = 0;
        bool hidden = false;
        Touch touch;
    };

    int FreeFingerId() const;

    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
};

}  // namespace platform
