#pragma once

#include "platform/debug_gui/gui_style.h"

namespace platform {

/// Hands out the rectangles of the widgets that are laid out one after the other. It learns what comes later in the
/// same group from the frame before.
class GuiLayout {
public:
    static constexpr float kGap = 4;

    enum class Flow { Column, Row };

    /// What a group learns in one frame for the next.
    struct Measures {
        float fixedWidth = 0;     ///< Of a row's gaps and of its widgets that have a width of their own.
        float flexibleWidth = 0;  ///< What the others would like, in all.
        int flexibleCount = 0;
        float heightAfterFill = 0;  ///< Of what follows the widget that fills a column.
    };

    /// `origin` is what placed widgets are measured from. Unless the group `stretches`, widgets keep their own widths.
    GuiLayout(Flow flow, const Rect& room, Vector2 origin, bool stretches, const Measures& before);

    /// The width that the next widget gets when its content is `natural` wide.
    float TakeWidth(const GuiSize& size, float natural);
    /// The height left for a widget that fills the column. Follow it with `Place`.
    float TakeRemainingHeight();
    Rect Place(Vector2 size);
    void Skip(float pixels);

    /// What is not yet taken.
    Rect Remaining() const;
    Vector2 Origin() const { return origin_; }
    bool Stretches() const { return stretches_; }
    /// Notes a widget that was placed by its own rectangle.
    void Include(const Rect& rect) { end_ = Max(end_, rect.Max()); }
    /// The size of all that has been placed.
    Vector2 Used() const { return end_ - room_.Min(); }
    const Measures& Measured() const { return now_; }

private:
    Flow flow_;
    Rect room_;
    Vector2 origin_;
    bool stretches_;
    Measures before_;
    Measures now_;
    Vector2 cursor_;
    Vector2 end_;
    bool fillsNext_ = false;
};

}  // namespace platform
