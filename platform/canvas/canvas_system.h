#pragma once

#include <optional>
#include <vector>

#include "platform/canvas/canvas.h"

namespace platform {
struct Touch;
}

namespace platform::canvas {

/// Runs the enabled canvases: input at the start of a frame, layout and drawing near its end.
class CanvasSystem : public Referable {
public:
    static CanvasSystem& Instance();

    CanvasSystem();

    void Add(Canvas& canvas) { canvases_.emplace_back(canvas); }
    void Remove(const Canvas& canvas);
    Ref<Object> ObjectAt(Vector2 point) const;

private:
    /// The finger that came down on a canvas. Others are ignored until it lifts.
    struct Press {
        int fingerId;
        Vector2 start;
        Ref<PointerHandler> clicked;
        Ref<DragHandler> dragged;
        bool isDrag = false;
    };

    std::vector<Ref<Canvas>> BackToFront() const;
    void ReadInput();
    void BeginPress(const Touch& touch);
    void FollowPress(const Touch& touch);
    void TurnWheel();
    void Navigate(Canvas& canvas);
    void Present();

    std::vector<Ref<Canvas>> canvases_;
    std::optional<Press> press_;
    Vector2 padDirection_;  ///< In the last frame.
};

}  // namespace platform::canvas
