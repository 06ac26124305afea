/*
 * Turns a table of records into the motion of a ghost car. Records come from the manager's file or
 * directly from a caller, and are taken only if the table is playable. After Play, each frame asks
 * LookUp for the two records around the session's time and blends body and wheels between them.
 * Since the pose depends on the clock alone, not on the previous frame, jumps in time need no
 * special handling.
 */
#include "game/rewind/ghosts/ghost_player.h"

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

}  // namespace

// LoadGhostData sets the body's rotations but not those of the wheels, so these identities stand
// until the first LookUp.
void GhostPlayer::OnCreate() {
    previousRotation_ = nextRotation_ = Quaternion::Identity();
    previousWheels_.fill(Quaternion::Identity());
    nextWheels_.fill(Quaternion::Identity());
}

std::optional<GhostRecordsTable> GhostPlayer::Load() const {
    const Ref<GhostManager> manager = GhostManager::Instance();
    if (!manager) return std::nullopt;
    const std::optional<Bytes> bytes = manager->LoadFromFile(".bin");
    if (!bytes) return std::nullopt;
    const std::shared_ptr<GhostRecordsTable> table = Serializer::Deserialize<GhostRecordsTable>(*bytes);
    if (!table) {
        // Only this level's ghost is lost: the next run that is recorded replaces its file.
        Log::Warning("The ghost {} is damaged and is not played.", manager->Filename());
        return std::nullopt;
    }
    return *table;
}

// When no table can be read, the records loaded earlier stay; a table that is read but not
// playable clears them.
bool GhostPlayer::LoadGhostDataFile() {
    const std::optional<GhostRecordsTable> table = Load();
    if (!table) return false;
    LoadGhostData(*table);
    return HasGhost();
}

void GhostPlayer::LoadGhostData(const GhostRecordsTable& table) {
    ghostData_.clear();
    if (!table.IsPlayable()) {
        Log::Warning("The ghost's records cannot be played: {} of {}", table.Count, table.Data.size());
        return;
    }
    // Count may be smaller than Data, and the rest is ignored. IsPlayable guarantees at least two
    // records, which the reads of [0] and [1] below rely on.
    ghostData_.assign(table.Data.begin(), table.Data.begin() + table.Count);
    tableTime_ = table.Time;
    // Without a single positive time, LookUp spreads the records evenly over tableTime_ instead of
    // searching by time.
    ghostDataWithoutFrameTime_ = std::ranges::none_of(ghostData_, [](const GhostRecord& r) { return r.FrameTime > 0; });
    ghostDataIndex_ = 0;
    nextFrameProgress_ = 0;
    previousPosition_ = ghostData_[0].BodyPosition();
    previousRotation_ = ghostData_[0].BodyRotation();
    nextPosition_ = ghostData_[1].BodyPosition();
    nextRotation_ = ghostData_[1].BodyRotation();
    PlaceAt(ghostData_[0]);
    CopyPlayerWheels();
}

void GhostPlayer::PlaceAt(const GhostRecord& record) {
    if (!bodyTrans) return;
    bodyTrans->SetPosition(record.BodyPosition());
    bodyTrans->SetRotation(record.BodyRotation());
}

// Takes the rotation of each wheel's first child, the same object the recorder reads. Wheels
// without a counterpart on the player's vehicle keep their rotation.
void GhostPlayer::CopyPlayerWheels() {
    const Ref<Vehicle> vehicle = GameManager::PlayerVehicle();
    const Ref<Axles> axles = vehicle ? vehicle->Owner().Get<Axles>() : Ref<Axles>();
    for (int i = 0; i < WheelCount(); ++i) {
        if (!wheelsTrans[i] || !axles || i >= Count(axles->allWheels)) continue;
        const Object& wheel = axles->allWheels[i]->Owner();
        if (wheel.ChildCount() > 0) wheelsTrans[i]->SetLocalRotation(wheel.Child(0).LocalRotation());
    }
}

// Loads the file if there are no records yet. The starting pose lasts until the next OnFrame,
// which uses the session's clock and not the time since Play: a ghost started at 3 s goes on from
// the records around 3 s.
void GhostPlayer::Play() {
    if (!HasGhost() && !LoadGhostDataFile()) return;
    if (!bodyTrans || !HasGhost()) return;
    PlaceAt(ghostData_[0]);
    CopyPlayerWheels();
    play = true;
    state = State::play;
    PlaybackStarted.Raise();
}

void GhostPlayer::OnFrame() {
    if (!play || !HasGhost() || !bodyTrans) return;
    const float now = Elapsed();
    LookUp(now);
    bodyTrans->SetPosition(Lerp(previousPosition_, nextPosition_, nextFrameProgress_));
    bodyTrans->SetRotation(Lerp(previousRotation_, nextRotation_, nextFrameProgress_));
    for (int i = 0; i < WheelCount(); ++i) {
        if (wheelsTrans[i])
            wheelsTrans[i]->SetLocalRotation(Lerp(previousWheels_[i], nextWheels_[i], nextFrameProgress_));
    }
    // The drive is over once the clock has passed its last record: the ghost holds its last pose from then on.
    const float end = ghostDataWithoutFrameTime_ ? tableTime_ : ghostData_.back().FrameTime;
    // Only the state changes here; play stays true, so the car keeps following the clock. The
    // state test keeps PlaybackEnded from being raised again on later frames.
    if (state == State::play && now > end) {
        state = State::finish;
        Log::Warning("-----> GHOST STOPPED <-----");
        PlaybackEnded.Raise();
    }
}

// Without frame times, 5 records over 10 s and a time of 3 s give 0.3 * 5 = 1.5: record 1, blended
// halfway to record 2. With frame times this is only the estimate from which GetFrameIndex
// searches.
void GhostPlayer::LookUp(float time) {
    const int n = static_cast<int>(ghostData_.size());
    int index = 0;
    if (tableTime_ > 0) {
        const float u = time / tableTime_;
        if (u >= 1) {
            index = n - 1;
        } else {
            index = std::max(0, static_cast<int>(u * static_cast<float>(n)));
            nextFrameProgress_ = u * static_cast<float>(n) - static_cast<float>(index);
        }
    } else {
        nextFrameProgress_ = 0;
    }
    if (!ghostDataWithoutFrameTime_) index = GetFrameIndex(time, index);
    index = std::clamp(index, 0, n - 1);
    ghostDataIndex_ = index;
    const GhostRecord& current = ghostData_[index];
    const GhostRecord* next = index + 1 < n ? &ghostData_[index + 1] : nullptr;
    if (next && !ghostDataWithoutFrameTime_) {
        const float span = next->FrameTime - current.FrameTime;
        // Records at 1.0 and 1.1 and a time of 1.05 give 0.5. Two records may share a time, and
        // the test on span avoids dividing by zero.
        nextFrameProgress_ = span > 0 ? (time - current.FrameTime) / span : 0;
    } else if (!next) {
        nextFrameProgress_ = 0;
    }
    const int wheels = WheelCount();
    previousPosition_ = current.BodyPosition();
    previousRotation_ = current.BodyRotation();
    // A record holds two wheel rotations: wheels 0 and 1 share the first, 2 and 3 the second.
    for (int i = 0; i < wheels; ++i) previousWheels_[i] = current.WheelRotation(i < 2 ? 0 : 1);
    if (!next) {
        // At the last record both ends are the same, so the blend has nowhere to move.
        nextPosition_ = previousPosition_;
        nextRotation_ = previousRotation_;
        nextWheels_ = previousWheels_;
        return;
    }
    nextPosition_ = next->BodyPosition();
    nextRotation_ = next->BodyRotation();
    for (int i = 0; i < wheels; ++i) nextWheels_[i] = next->WheelRotation(i < 2 ? 0 : 1);
}

// With times 0, 0.1, 0.2, 0.3 and a time of 0.25, estimate 1 climbs to index 3 and steps back to
// 2; for 0.15, estimate 3 walks down to 1. A time before the first record gives 0. Times must not
// decrease, as IsPlayable ensures.
int GhostPlayer::GetFrameIndex(float time, int estimate) const {
    const int n = static_cast<int>(ghostData_.size());
    if (estimate >= n) return n - 1;
    int k = std::max(0, estimate);
    if (ghostData_[k].FrameTime == time) return k;
    if (ghostData_[k].FrameTime < time) {
        while (k < n - 1 && ghostData_[k].FrameTime < time) ++k;
        return std::max(0, k - 1);
    }
    while (k > 0 && ghostData_[k].FrameTime > time) --k;
    return k;
}

REGISTER(GhostPlayer, Component) { FIELDS(bodyTrans, wheelsTrans); }

}  // namespace game
