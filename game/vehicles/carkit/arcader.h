#pragma once

#include "game/vehicles/carkit/car_dynamics.h"

namespace game {

/// Base of what bends a car's physics while its tyres slip sideways. A `slip` is that of the wheel which slips most, 1
/// where it lets go.
class Modifier : public Component {
public:
    float minVelocity = 35;        ///< It works above this many km/h.
    float overallStrength = 0.5f;  ///< 0..1.
    float COGHelperStrength = 1, torqueHelperStrength = 1, gripHelperStrength = 1;

protected:
    virtual void COGHelper(float absSlip, float strength) = 0;
    virtual void TorqueHelper(float absSlip, float slip, float strength) = 0;
    virtual void GripHelper(float absSlip, float strength) = 0;
    virtual void ResetParameters() = 0;

    Ref<RigidBody> body_;
    Ref<CarDynamics> cardynamics_;
    Ref<Axles> axles_;
    float veloKmh_ = 0;

private:
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnDisable() override;
};

/// Makes a car forgiving: as it slips, its centre of mass sinks, its grip grows and it is turned back into line.
class Arcader : public Modifier {
private:
    void COGHelper(float absSlip, float strength) override;
    void TorqueHelper(float absSlip, float slip, float strength) override;
    void GripHelper(float absSlip, float strength) override;
    void ResetParameters() override;
};

}  // namespace game
