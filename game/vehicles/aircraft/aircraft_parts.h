#pragma once

#include "platform/engine.h"
#include "platform/math/key_curve.h"

namespace platform {
class ClipPlayer;
class ParticleSystem;
}  // namespace platform

namespace game {

/// Which control surface a part is, and so which stick axis moves it.
enum class ModelPivotType { PivotLAileron, PivotRAileron, PivotRudder, PivotStabilator };

/// An aileron, rudder or stabilator of an airplane model, deflected with the stick while it is held.
class ControlSurface : public Component {
public:
    float MaxDeflectionDegrees = 30;
    Vector3 ModelRotationAxis{-1, 0, 0};                 ///< In the part's own frame.
    KeyCurve InputCurve = KeyCurve::Linear(0, 0, 1, 1);  ///< From the size of the input to the share of the deflection.
    ModelPivotType modelPivot = ModelPivotType::PivotLAileron;
    bool useFlightManager = true;  ///< The flight manager's axes, or else the two cyclic controls.
    float sensitivity = 4;

    float CurrentDeflection() const { return currentDeflection_; }

protected:
    void OnFirstFrame() override;
    void OnAfterFrame() override;

private:
    Quaternion InitialModelRotation;
    float currentDeflection_ = 0;
    float curveValue = 0, input = 0, inputTemp = 0, horizontal = 0, vertical = 0;
};

enum class LandingGearState { isShow, isHide };

/// Retracts and lowers an airplane model's landing gear through the clips of its keyed animation.
class LandingGearAnimation : public Component {
public:
    Ref<ClipPlayer> LandingGearAnim;

    static Ref<LandingGearAnimation> Instance();
    static void ShowHideLandingGear(LandingGearState state);
    static LandingGearState State() { return *landingGearState; }
    LandingGearState GearState() const { return State(); }
    void ConcordAnim_dziub1();
    void ConcordAnim_dziub2();

protected:
    void OnFirstFrame() override { *landingGearState = LandingGearState::isShow; }

private:
    void showHideLandingGear(LandingGearState state);
    void Play(std::string_view clip);

    static inline RunLocal<LandingGearState> landingGearState;
};

/// A propeller whose blades blur into faster meshes and spin with the arcade airplane's speed.
class Propeller : public Component {
public:
    bool invert = false;
    Ref<Object> SlowPropeller, FastPropeller1, FastPropeller2, FastPropeller3;

    float RotSpeed() const { return rotSpeed; }

protected:
    void OnAfterFrame() override;

private:
    float rotSpeed = 0;
};

/// Loops a wing clip at a speed that follows the throttle.
class WignAnim : public Component {
public:
    float maxSpeedAnim = 1.2f;
    std::string animName = "wing";

    float AnimSpeed() const { return animSpeed; }

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    float animSpeed = 0.5f;
    float thro = 0;
    Ref<ClipPlayer> anim;
};

/// The engines' smoke, lit when play starts and blown back by the arcade airplane's speed.
class ConcordeEngineSmog : public Component {
public:
    Ref<ParticleSystem> smog;
    Ref<ParticleSystem> startEngine;

    static Ref<ConcordeEngineSmog> Instance();
    void StartEngine();
    bool IsShown() const { return isShow; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    void HandleGameStarted();
    Routine StartEngineLater();

    bool isShow = false;
};

/// A part's own axis, or its opposite.
enum class RotationAxis { X, Y, Z, minusX, minusY, minusZ };

/// Spins propellers with the throttle and the brake, and turns rudders with the steering, for models whose parts
/// follow the driver rather than a flight model.
class RuddersAndPropellersRotation : public Component {
public:
    static constexpr float MAX_PROPELLER_ROTATION_ANGLE_PER_SECOND = 720;
    static constexpr float MIN_PROPELLER_ROTATION_ANGLE_PER_SECOND = 90;

    std::vector<Ref<Object>> rudders;
    float maxRudderAngle = 45;
    float rudderRotationAngle = 20;  ///< Degrees a second.
    RotationAxis ruddersRotationAxle = RotationAxis::Y;
    std::vector<Ref<Object>> propellers;
    RotationAxis propellersRotationAxle = RotationAxis::Z;
    float dx = 15;  ///< The change of the propellers' speed a frame.

    float PropellersRotationAngle() const { return propellersRotationAngle; }
    /// The next propeller speed, in degrees a second, for a throttle and a brake.
    float NextPropellerSpeed(float speed, float throttle, float brake) const;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    static Vector3 AxisOf(const Object& part, RotationAxis axis);

    float rudderStartYRotation = 0;
    Vector3 ruddersRotationVector;
    float propellersRotationAngle = 0;
    Vector3 propellersRotationVector;
};

}  // namespace game
