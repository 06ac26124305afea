#pragma once

#include <memory>
#include <vector>

#include "platform/input/pad.h"

namespace platform {

/// The connected pads. It raises the pad events of `Input`.
class PadSet {
public:
    void BeginFrame();
    void Connect(int id, std::string name);
    void Disconnect(int id);
    /// False when the control has already left or reached its rest in this frame and would undo that.
    bool Set(int id, PadControl control, float value);

    bool IsConnected(int id) const { return Find(id) != nullptr; }
    /// The strongest reading of a control on any pad but the keyboard's.
    float RealValue(PadControl control) const;
    const std::vector<std::shared_ptr<const Pad>>& All() const { return pads_; }
    const std::shared_ptr<const Pad>& Active() const { return active_; }

private:
    std::shared_ptr<Pad> Find(int id) const;
    void Activate(std::shared_ptr<const Pad> pad);

    std::vector<std::shared_ptr<const Pad>> pads_;
    std::shared_ptr<const Pad> active_;
};

}  // namespace platform
