#pragma once

#include "game/rewind/recording/object_state_recorder.h"
#include "game/rewind/recording/value_change_tracker.h"

namespace platform {
class RigidBody;
}

namespace game {

class Axles;
class Car;
class Drivetrain;
class SoundController;
class TouchScreenCarController;
class VehicleEffectsManager;

/// One sample of the player's car. The wheel arrays have one entry per wheel, in the axles' order.
class KalderCarStateRecord : public IFrameRecord {
public:
    float bodyPositionX = 0, bodyPositionY = 0, bodyPositionZ = 0;
    float bodyRotationX = 0, bodyRotationY = 0, bodyRotationZ = 0, bodyRotationW = 1;
    std::vector<float> wheelsRotationsX, wheelsRotationsY, wheelsRotationsZ, wheelsRotationsW;
    std::vector<float> wheelAngularVelocity;
    std::vector<float> wheelsPositionsY;
    std::vector<float> wheelsRotations;  ///< Each wheel's accumulated spin, radians.
    float velocityX = 0, velocityY = 0, velocityZ = 0;
    float angularVelocityX = 0, angularVelocityY = 0, angularVelocityZ = 0;
    float engineAngularVelocity = 0;
    float rpm = 0;
    float steer = 0;

    explicit KalderCarStateRecord(size_t wheelCount = 0);
};

class KalderCarState : public IObjectState {
public:
    ValueChangeTracker<int> gearChanges;
    ValueChangeTracker<int> targetControllerGearChanges;  ///< The gear the player chose, never the automatic value.
    ValueChangeTracker<bool> targetGearAutomaticChanges;
    std::vector<KalderCarStateRecord> records;
};

/// Records the player's car: its body and wheels, velocities, engine and steering, and in change lists its gears, so
/// that a rewind also puts the gearbox and the gear stick back. When a rewind ends, nothing of the abandoned future
/// (crash sounds, collision effects, skid marks) lingers.
class KalderCarStateRecorder : public IntervalFrameRecorder<KalderCarStateRecord> {
public:
    IObjectState* ObjectState() override { return &state_; }
    void InitObject(float bufferLengthSeconds) override;
    void RecordFrame(float time) override;
    void SetFrame(float time) override;
    void StopRewind(float time) override;

protected:
    std::vector<KalderCarStateRecord>& Records() override { return state_.records; }
    void SetRecordValue(float time, KalderCarStateRecord& record) override;
    void SetObjectState(const KalderCarStateRecord& record, const KalderCarStateRecord* next, float p) override;
    bool RegistersOnCreate() const override { return false; }

private:
    void OnFirstFrame() override;
    size_t WheelCount() const;
    void RecordChanges(float time);
    void SetGears(float time);

    KalderCarState state_;
    Ref<Car> car_;
    Ref<Axles> axles_;
    Ref<Drivetrain> drivetrain_;
    Ref<TouchScreenCarController> controller_;
    Ref<SoundController> soundController_;
    Ref<VehicleEffectsManager> vehicleEffects_;
    Ref<RigidBody> body_;
    int lastGearValue_ = 0;
    int lastControllerTargerGearValue_ = 0;
    bool lastTargerGearAutomaticValue_ = false;
};

}  // namespace game
