/*
 * Keeps the connected pads, their readings and the active one, and announces changes to these.
 * BeginFrame must run before the frame's Set calls, which compare against the readings it saves. A
 * pad becomes active when it connects or when one of its controls leaves rest.
 */
#include "platform/input/internal/pad_set.h"

#include "platform/input/input.h"
#include "platform/scene/engine_loop.h"

namespace platform {
namespace {

void Announce(StaticEvent<const std::shared_ptr<const Pad>&>& event, std::shared_ptr<const Pad> pad) {
    // The pad is held by value, so a handler that changes the active pad does not change what is
    // being raised.
    Engine::Guard("a pad event", [&] { event->Raise(pad); });
}

}  // namespace

void PadSet::BeginFrame() {
    for (const auto& pad : pads_) const_cast<Pad&>(*pad).previous_ = pad->values_;
}

void PadSet::Connect(int id, std::string name) {
    if (IsConnected(id)) return;
    const auto pad = std::make_shared<Pad>(id, std::move(name));
    pads_.push_back(pad);
    Activate(pad);
    Announce(Input::PadConnected, pad);
}

void PadSet::Disconnect(int id) {
    const std::shared_ptr<Pad> pad = Find(id);
    if (!pad) return;
    // Whoever still holds the pad reads it at rest from now on.
    pad->values_ = {};
    std::erase(pads_, pad);
    if (active_ == pad) Activate(pads_.empty() ? nullptr : pads_.back());
    Announce(Input::PadDisconnected, pad);
}

bool PadSet::Set(int id, PadControl control, float value) {
    const std::shared_ptr<Pad> pad = Find(id);
    // A reading for an unknown pad counts as done; false would hold up the reports behind it.
    if (!pad) return true;
    const bool wasAtRest = pad->Previous(control) == 0;
    const bool isAtRest = pad->Value(control) == 0;
    // From 0 last frame to 0.5 now, a 0 has to wait, while 0.8 is taken.
    if (wasAtRest != isAtRest && isAtRest != (value == 0)) return false;
    pad->values_[static_cast<int>(control)] = value;
    if (isAtRest && value != 0) Activate(pad);
    return true;
}

float PadSet::RealValue(PadControl control) const {
    float strongest = 0;
    for (const auto& pad : pads_) {
        // Compares sizes but keeps the sign: -0.9 beats 0.5.
        if (!pad->IsKeyboard() && std::abs(pad->Value(control)) > std::abs(strongest)) strongest = pad->Value(control);
    }
    return strongest;
}

std::shared_ptr<Pad> PadSet::Find(int id) const {
    for (const auto& pad : pads_) {
        if (pad->Id() == id) return std::const_pointer_cast<Pad>(pad);
    }
    return nullptr;
}

void PadSet::Activate(std::shared_ptr<const Pad> pad) {
    if (pad == active_) return;
    active_ = std::move(pad);
    Announce(Input::ActivePadChanged, active_);
}

}  // namespace platform
