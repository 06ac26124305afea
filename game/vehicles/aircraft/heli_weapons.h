#pragma once

#include "platform/engine.h"

namespace game {

/// The helicopter's gun and rockets, on a child of its body. Each shot is a ray along its barrel; what it strikes is
/// pushed a moment later, when the shot would have got there, and a rocket also blows away what stands round.
class HeliWeapons : public Component {
public:
    std::vector<Ref<Object>>
        WeaponsPivot;  ///< The gun, then the right and the left rocket launcher, each with a sound.
    int Rockets = 8;
    int Bullets = 200;
    float RocketReloadTime = 1;  ///< Seconds.
    float BulletReloadTime = 0.1f;

    int RocketsLeft() const { return Rockets; }
    int BulletsLeft() const { return Bullets; }

protected:
    void OnCreate() override { _heli = Owner().Parent(); }
    void OnFrame() override;

private:
    void FireGun();
    void FireRocket();
    Routine Strike(Ref<Object> shooter, Vector3 from, float secondsPerMetre, float push, bool explodes);
    static void Sound(Object& launcher, float lowestPitch, float highestPitch);

    float _curRocketReload = 0;
    float _curBulletReload = 0;
    bool _rightRocketSide = true;
    Ref<Object> _heli;
};

}  // namespace game
