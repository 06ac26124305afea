#pragma once

#include "platform/canvas/element.h"

namespace platform::canvas {

/// Base of what places the active elements directly below it, from its own top left, once a frame.
class Layout : public Component {
public:
    Vector2 padding;
    Vector2 spacing;
    bool fitsContent = true;  ///< Makes its own element just long enough for them.

    /// Arranges every layout in and below an object, the innermost first.
    static void ArrangeAll(const Object& root);

private:
    virtual void Arrange(Element& own, const std::vector<Ref<Element>>& children) = 0;
};

/// Puts elements one below the other or side by side, and stretches them across.
class Stack : public Layout {
public:
    bool horizontal = false;

private:
    void Arrange(Element& own, const std::vector<Ref<Element>>& children) override;
};

/// Puts elements into rows of equal cells, centred across its width.
class Grid : public Layout {
public:
    int columns = 3;
    Vector2 cellSize{100, 100};

private:
    void Arrange(Element& own, const std::vector<Ref<Element>>& children) override;
};

}  // namespace platform::canvas
