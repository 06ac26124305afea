#pragma once

#include "platform/debug_gui/debug_gui.h"
#include "sdk/facade/quorix.h"

namespace example {

using namespace sdk;

/// One tab of the example. Every registered class that derives from it is shown.
class Page : public Component {
public:
    virtual std::string Title() const = 0;
    /// Lays its widgets out, from the top down.
    virtual void Draw() = 0;
    /// Called when the page comes into view and when it leaves it.
    virtual void SetShown(bool /*shown*/) {}
    /// Pixels at the left edge of the window that the page's own widgets take while it is in view.
    virtual float LeftEdge() const { return 0; }
};

}  // namespace example
