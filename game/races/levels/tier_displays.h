#pragma once

#include "game/foundation/settings/game_types.h"
#include "platform/engine.h"

namespace platform {
class Sprite;
}

namespace game {

class Label;

/// How many races have been finished with cars of a tier, against the number that opens the tier above: "3/5".
class DisplayFinishedTierRaces : public Component {
public:
    CarTier tier = CarTier::T1;
    Ref<Label> label;  ///< None: the one on this object.

private:
    void OnFirstFrame() override;
};

/// Tints sprites with the colour of the tier of the car in the level.
class SetTierColor : public Component {
public:
    std::vector<Ref<Sprite>> sprites;

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;
    virtual void HandleVehicleLoaded();
};

}  // namespace game
