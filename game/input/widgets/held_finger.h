#pragma once

#include "platform/engine.h"

namespace game {

/// The finger that holds a lever or a stick, which is followed wherever on the screen it goes.
class HeldFinger : public Referable {
public:
    Event<> Grabbed;
    Event<> Released;

    /// Takes each finger that lands on the touch collider of an object.
    void Watch(const Object& object);
    void Forget() { fingerId_.reset(); }

    bool IsDown() const { return fingerId_.has_value(); }
    /// Where the GUI camera sees it now, or saw it last.
    Vector2 WorldPosition();

private:
    void Release();

    std::optional<int> fingerId_;
    Vector2 position_;
};

}  // namespace game
