/*
 * Records a car's motion for rewinding and puts it back. Pose, velocities, wheels, engine and
 * steering go into records taken at intervals, while gears and the controller's gear target are
 * kept as lists of timed changes, since they jump between whole values and cannot be blended.
 * Recording fills both, `SetFrame` restores both for a given time, and `StopRewind` trims the
 * change lists and brings the last-seen values in line with the restored car. The references found
 * on the first frame are shared by all of this, and most may be null.
 */
#include "game/rewind/recorders/kalder_car_state_recorder.h"

#include "game/audio_performance/engine_sound/sound_controller.h"
#include "game/input/driving/gear_stick.h"
#include "game/input/driving/touch_screen_car_controller.h"
#include "game/rewind/game_state_recorder.h"
#include "game/vehicles/car.h"
#include "game/vehicles/carkit/axles.h"
#include "game/vehicles/carkit/drivetrain.h"
#include "game/vehicles/carkit/wheel.h"
#include "game/vehicles/effects/vehicle_effects.h"
#include "platform/physics/rigid_body.h"

namespace game {

// W starts at 1 and the other three parts at 0, which is the identity rotation. A wheel without a
// model therefore keeps a valid rotation in its record.
KalderCarStateRecord::KalderCarStateRecord(size_t wheelCount)
    : wheelsRotationsX(wheelCount),
      wheelsRotationsY(wheelCount),
      wheelsRotationsZ(wheelCount),
      wheelsRotationsW(wheelCount, 1),
      wheelAngularVelocity(wheelCount),
      wheelsPositionsY(wheelCount),
      wheelsRotations(wheelCount) {}

void KalderCarStateRecorder::OnFirstFrame() {
    const Ref<GameStateRecorder> controller = GameStateRecorder::Instance();
    // Without a recorder or with recording switched off, the component stays unregistered and its
    // references stay null.
    if (!controller || !GameStateRecorder::RecordingEnabled()) return;
    Object& owner = Owner();
    drivetrain_ = owner.Get<Drivetrain>();
    controller_ = owner.Get<TouchScreenCarController>();
    axles_ = owner.Get<Axles>();
    car_ = owner.Get<Car>();
    soundController_ = owner.Get<SoundController>();
    vehicleEffects_ = owner.GetInChildren<VehicleEffectsManager>();
    body_ = owner.Get<RigidBody>();
    // Registration comes last, after the references that `InitObject` and `WheelCount` read have
    // been found.
    controller->RegisterRecorder(*this);
}

size_t KalderCarStateRecorder::WheelCount() const { return axles_ ? axles_->allWheels.size() : 0; }

void KalderCarStateRecorder::InitObject(float bufferLengthSeconds) {
    IntervalFrameRecorder::InitObject(bufferLengthSeconds);
    state_ = KalderCarState();
    // Each record gets its wheel arrays at full size here, so recording a frame need not resize
    // them. The axles must know their wheels by now: wheels added later fall outside the arrays
    // and are skipped by the loops below.
    state_.records.assign(static_cast<size_t>(RingLength()), KalderCarStateRecord(WheelCount()));
    if (drivetrain_) {
        lastGearValue_ = drivetrain_->gear;
        state_.gearChanges = ValueChangeTracker<int>(lastGearValue_);
    }
    if (controller_) {
        lastControllerTargerGearValue_ = controller_->inputTargetGear;
        // This list starts from the forward value and not from the current target, which may be
        // the automatic one. Automatic is never stored here but in the separate flag list below.
        state_.targetControllerGearChanges = ValueChangeTracker<int>(controller_->targetForwardValue);
        lastTargerGearAutomaticValue_ = controller_->inputTargetGear == controller_->targetAutomaticValue;
        state_.targetGearAutomaticChanges = ValueChangeTracker<bool>(lastTargerGearAutomaticValue_);
    }
}

void KalderCarStateRecorder::RecordFrame(float time) {
    // `SetRecordValue` uses the axles without a check, so a car without them must stop here.
    if (!axles_) return;
    IntervalFrameRecorder::RecordFrame(time);
    RecordChanges(time);
}

void KalderCarStateRecorder::RecordChanges(float time) {
    // Neutral is passed over and leaves `lastGearValue_` alone. A shift from first through neutral
    // to second adds one change, to second, and a rewind into the neutral moment shows first.
    // Dropping to neutral and back into the same gear adds nothing.
    if (drivetrain_ && drivetrain_->gear != lastGearValue_ && drivetrain_->gear != drivetrain_->neutral) {
        lastGearValue_ = drivetrain_->gear;
        state_.gearChanges.AddChange(time, lastGearValue_);
    }
    if (!controller_) return;
    const int target = controller_->inputTargetGear;
    if (target != lastControllerTargerGearValue_) {
        // The automatic target is left out of the list, yet remembered as the last value below.
        // Going from forward to automatic and back thus adds forward again on the return, while
        // the flag list gets both switches.
        if (target != controller_->targetAutomaticValue) state_.targetControllerGearChanges.AddChange(time, target);
        lastControllerTargerGearValue_ = target;
    }
    const bool automatic = target == controller_->targetAutomaticValue;
    if (automatic != lastTargerGearAutomaticValue_) {
        lastTargerGearAutomaticValue_ = automatic;
        state_.targetGearAutomaticChanges.AddChange(time, automatic);
    }
}

// Needs `axles_`, whose object gives the body's pose. Parts that the car lacks leave their fields
// in the record as they were.
void KalderCarStateRecorder::SetRecordValue(float time, KalderCarStateRecord& record) {
    record.FrameTime = time;
    const Object& body = axles_->Owner();
    const Vector3 position = body.Position();
    const Quaternion rotation = body.Rotation();
    record.bodyPositionX = position.x, record.bodyPositionY = position.y, record.bodyPositionZ = position.z;
    record.bodyRotationX = rotation.x, record.bodyRotationY = rotation.y, record.bodyRotationZ = rotation.z;
    record.bodyRotationW = rotation.w;
    const std::vector<Ref<Wheel>>& wheels = axles_->allWheels;
    // Bounded by both sizes, since the arrays were sized in `InitObject` and the number of wheels
    // may have changed since then.
    for (size_t i = 0; i < wheels.size() && i < record.wheelsRotations.size(); ++i) {
        const Wheel& wheel = *wheels[i];
        if (wheel.model) {
            const Quaternion local = wheel.model->LocalRotation();
            record.wheelsRotationsX[i] = local.x, record.wheelsRotationsY[i] = local.y;
            record.wheelsRotationsZ[i] = local.z, record.wheelsRotationsW[i] = local.w;
            record.wheelsPositionsY[i] = wheel.model->LocalPosition().y;
        }
        record.wheelAngularVelocity[i] = wheel.angularVelocity;
        record.wheelsRotations[i] = wheel.rotation;
    }
    if (body_) {
        const Vector3 velocity = body_->Velocity(), angular = body_->AngularVelocity();
        record.velocityX = velocity.x, record.velocityY = velocity.y, record.velocityZ = velocity.z;
        record.angularVelocityX = angular.x, record.angularVelocityY = angular.y, record.angularVelocityZ = angular.z;
    }
    if (drivetrain_) {
        record.engineAngularVelocity = drivetrain_->engineAngularVelo;
        record.rpm = drivetrain_->rpm;
    }
    if (controller_) record.steer = controller_->steering;
}

// With a `next` record, the body's pose, the steering and the wheels' heights are blended between
// the two by `p`, so the picture moves smoothly between recorded frames. Velocities, wheel
// rotations and engine values come from `record` unblended. Without `next`, everything is taken
// from `record`.
void KalderCarStateRecorder::SetObjectState(const KalderCarStateRecord& record, const KalderCarStateRecord* next,
                                            float p) {
    if (!axles_) return;
    Vector3 position(record.bodyPositionX, record.bodyPositionY, record.bodyPositionZ);
    Quaternion rotation(record.bodyRotationX, record.bodyRotationY, record.bodyRotationZ, record.bodyRotationW);
    float steer = record.steer;
    if (next) {
        position = BlendPosition(position, Vector3(next->bodyPositionX, next->bodyPositionY, next->bodyPositionZ), p);
        rotation = BlendRotation(
            rotation, Quaternion(next->bodyRotationX, next->bodyRotationY, next->bodyRotationZ, next->bodyRotationW),
            p);
        steer = BlendNumber(steer, next->steer, p);
    }
    Object& body = axles_->Owner();
    body.SetPosition(position);
    body.SetRotation(rotation);
    if (body_) {
        body_->SetVelocity(Vector3(record.velocityX, record.velocityY, record.velocityZ));
        body_->SetAngularVelocity(Vector3(record.angularVelocityX, record.angularVelocityY, record.angularVelocityZ));
    }
    const std::vector<Ref<Wheel>>& wheels = axles_->allWheels;
    for (size_t i = 0; i < wheels.size() && i < record.wheelsRotations.size(); ++i) {
        Wheel& wheel = *wheels[i];
        if (wheel.model) {
            // Only the height was recorded, so x and z are read from the model and written back
            // unchanged.
            Vector3 local = wheel.model->LocalPosition();
            local.y = next ? BlendNumber(record.wheelsPositionsY[i], next->wheelsPositionsY[i], p)
                           : record.wheelsPositionsY[i];
            wheel.model->SetLocalPosition(local);
            wheel.model->SetLocalRotation(Quaternion(record.wheelsRotationsX[i], record.wheelsRotationsY[i],
                                                     record.wheelsRotationsZ[i], record.wheelsRotationsW[i]));
        }
        wheel.angularVelocity = record.wheelAngularVelocity[i];
        wheel.rotation = record.wheelsRotations[i];
    }
    if (drivetrain_) {
        drivetrain_->engineAngularVelo = record.engineAngularVelocity;
        drivetrain_->rpm = record.rpm;
    }
    // The physics steps stand still while rewinding, so the speed that the HUD shows follows the restored body here.
    if (car_ && body_) car_->SetVelocity(body_->Velocity().Length());
    if (controller_) controller_->steering = steer;
}

void KalderCarStateRecorder::SetFrame(float time) {
    // The base restores the records first; the gears follow from their own lists, for the same
    // time.
    IntervalFrameRecorder::SetFrame(time);
    SetGears(time);
}

void KalderCarStateRecorder::SetGears(float time) {
    if (drivetrain_) {
        // A gear change under way is called off, so that the restored gear stands as the current
        // one.
        drivetrain_->changingGear = false;
        drivetrain_->gear = state_.gearChanges.GetValue(time);
    }
    if (!controller_) return;
    controller_->inputTargetGear = state_.targetControllerGearChanges.GetValue(time);
    if (const Ref<GearStick> stick = Find::First<GearStick>()) {
        // The stick is moved only when it disagrees with the target: down when the target is
        // reverse and it is above its lowest state, up when the target is forward and it rests
        // there. One call moves it by one step.
        if (controller_->inputTargetGear == controller_->targetReverseValue && stick->State() != stick->minState) {
            stick->DecreaseState();
        } else if (controller_->inputTargetGear == controller_->targetForwardValue &&
                   stick->State() == stick->minState) {
            stick->IncreaseState();
        }
    }
    // This has to come after the stick, which is compared with the stored reverse or forward
    // target. Setting the automatic value earlier would hide that target from it.
    if (state_.targetGearAutomaticChanges.GetValue(time))
        controller_->inputTargetGear = controller_->targetAutomaticValue;
    // True exactly in a reverse gear of an automatic gearbox that reverses by itself, however often it is restored.
    if (drivetrain_) {
        controller_->reverse =
            drivetrain_->gear <= drivetrain_->firstReverse && drivetrain_->automatic && drivetrain_->autoReverse;
    }
}

void KalderCarStateRecorder::StopRewind(float time) {
    // Sound, effects and skidmarks belong to the moment the rewind left, and are cleared so that
    // they do not run on from the restored position.
    if (soundController_) soundController_->ClearAudio();
    if (vehicleEffects_) vehicleEffects_->StopAllEffects();
    if (axles_) {
        for (const Ref<Wheel>& wheel : axles_->allWheels) {
            if (wheel) wheel->ResetSkidmarks();
        }
    }
    IntervalFrameRecorder::StopRewind(time);
    if (drivetrain_) {
        state_.gearChanges.RemoveToTime(time);
        // The last-seen value is taken from the restored gear. If the rewind ended in second, the
        // next recorded frame compares second with second and adds no change; with the old value
        // it would add one that never happened. The controller's two values below are renewed for
        // the same reason.
        lastGearValue_ = drivetrain_->gear;
    }
    if (controller_) {
        lastControllerTargerGearValue_ = controller_->inputTargetGear;
        state_.targetControllerGearChanges.RemoveToTime(time);
        lastTargerGearAutomaticValue_ = controller_->inputTargetGear == controller_->targetAutomaticValue;
        state_.targetGearAutomaticChanges.RemoveToTime(time);
    }
}

REGISTER(KalderCarStateRecorder, Component) { FIELDS(recordIntervalHighPerformance, recordIntervalLowPerformance); }

}  // namespace game
