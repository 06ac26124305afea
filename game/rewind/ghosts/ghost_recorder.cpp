/*
 * Samples the pose of the player's vehicle into preallocated slots and hands the filled part to
 * the manager as a file. Record starts the sampling, OnAfterFrame paces it, and Save takes a last
 * sample, ends it and writes. ghostDataIndex marks how many slots count; what lies behind it is
 * filler or left over from before a rewind.
 */
#include "game/rewind/ghosts/ghost_recorder.h"

#include "game/foundation/storage/serializer.h"
#include "game/rewind/ghosts/ghost_manager.h"
#include "game/session/game_manager.h"
#include "game/vehicles/carkit/axles.h"
#include "game/vehicles/carkit/wheel.h"
#include "game/vehicles/vehicle.h"

namespace game {

namespace {

float Elapsed() {
    const Ref<GameManager> session = GameManager::Instance();
    return session ? session->ElapsedTime() : 0;
}

Quaternion LocalRotationOf(const std::vector<Ref<Object>>& wheels, size_t index) {
    return index < wheels.size() && wheels[index] ? wheels[index]->LocalRotation() : Quaternion::Identity();
}

}  // namespace

// Without a player vehicle bodyTrans stays empty, and then neither OnAfterFrame nor Save does
// anything.
void GhostRecorder::OnCreate() {
    recordsToSave.reset();
    ghostData.assign(kSlots,
                     GhostRecord(Vector3(), Quaternion::Identity(), Quaternion::Identity(), Quaternion::Identity(), 0));
    Log::Info("ghostData.Length = {}, name = {}", ghostData.size(), Owner().Name());
    state = State::idle;
    const Ref<Vehicle> vehicle = GameManager::PlayerVehicle();
    if (!vehicle) return;
    bodyTrans = &vehicle->Owner();
    if (const Ref<Axles> axles = vehicle->Owner().Get<Axles>()) {
        for (const Ref<Wheel>& wheel : axles->allWheels) {
            if (wheel && wheel->Owner().ChildCount() > 0) wheelsTrans.emplace_back(&wheel->Owner().Child(0));
        }
    }
}

void GhostRecorder::OnAfterFrame() {
    if (!bodyTrans || nextUpdateTime >= Time::Now()) return;
    // Counted from the current frame, so steps stretch to whole frames: at 0.04 s per frame a
    // record comes every 0.12 s.
    nextUpdateTime = Time::Now() + stepDeltaTime;
    if (state == State::record) AddRecord();
}

// If records exist at 5.0, 5.1 and 5.2 and the clock is back at 5.05, the last two are dropped and
// the new one follows 5.0. This keeps the times in the order that IsPlayable demands.
void GhostRecorder::AddRecord() {
    const float now = Elapsed();
    // After a rewind the clock runs again from an earlier time: the records of the abandoned future go.
    while (ghostDataIndex > 0 && ghostData[ghostDataIndex - 1].FrameTime > now) --ghostDataIndex;
    // Once the slots are full the start of the drive is kept and the rest goes unrecorded.
    if (ghostDataIndex >= static_cast<int>(ghostData.size())) return;
    ghostData[ghostDataIndex] = GhostRecord(bodyTrans->Position(), bodyTrans->Rotation(),
                                            LocalRotationOf(wheelsTrans, 0), LocalRotationOf(wheelsTrans, 2), now);
    ++ghostDataIndex;
}

void GhostRecorder::Cancel() {
    if (state == State::record) state = State::idle;
}

void GhostRecorder::Save(bool saveOnServer) {
    if (state != State::record || !bodyTrans) return;
    // Leaving the record state makes a second Save do nothing. The extra record catches the final
    // pose without waiting for the next step.
    state = State::end_record;
    AddRecord();
    SaveToFile(ghostData, ghostDataIndex, saveOnServer);
}

GhostRecordsTable GhostRecorder::GetGhostSavedData() const {
    const Ref<GameManager> session = GameManager::Instance();
    // Penalty time is included here but not in SaveToFile.
    const float time = session ? session->ElapsedTime() + session->PenaltyTime() : 0;
    return GhostRecordsTable(ghostDataIndex, ghostData, time);
}

// If serializing fails the manager is not called, so the ghost saved earlier remains.
void GhostRecorder::SaveToFile(const std::vector<GhostRecord>& data, int count, bool saveOnServer) {
    recordsToSave = GhostRecordsTable(count, data, Elapsed());
    const Ref<GhostManager> manager = GhostManager::Instance();
    if (!manager) return;
    if (const std::optional<Bytes> bytes = Serializer::Serialize(*recordsToSave)) {
        manager->Save(*bytes, ".bin", saveOnServer);
    }
}

REGISTER(GhostRecorder, Component) {}

}  // namespace game
