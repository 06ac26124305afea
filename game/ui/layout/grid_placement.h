#pragma once

#include "game/sdk_agents/remote_param_name.h"
#include "platform/engine.h"

// Components that fill the `Grid` on their object, once. The first entry gives the size of a cell, and inactive ones
// take no slot.

namespace game {

class BoundsObject;

/// Lays out the bounds objects at and below its object, by name, over the area of its box collider.
class PlaceChildrenOnGrid : public Component {
private:
    void OnFirstFrame() override;
};

/// Lays out the bounds objects below its object over the box of its own, once the game has started up. They go by
/// name, unless the remote configuration gives another order.
class PlaceChildrenReorderedOnGrid : public Component {
public:
    /// Names a list of places in the order by name, counted from 1. It counts only when it holds every one.
    RemoteParamName remoteOrderKey = RemoteParamName::GAME_MODE_BUTTONS_ORDER;

    /// The indices of `count` entries in the order that such a list asks for.
    static std::vector<int> ResolveOrder(const std::vector<int>& places, int count);

private:
    void OnFirstFrame() override;
    void LayOut();
};

/// Lays out a given list over a given area.
class PlaceBoundsObjectsOnGrid : public Component {
public:
    Bounds bounds;  ///< Only its size counts.
    std::vector<Ref<BoundsObject>> boundsObjects;

private:
    void OnFirstFrame() override;
};

}  // namespace game
