#pragma once

#include <array>
#include <optional>

#include "game/rewind/ghosts/ghost_records.h"

namespace game {

/// Moves a ghost car along a recorded drive by the level's elapsed time, blending between records. It follows the
/// session's clock, so it follows its pauses and rewinds too.
class GhostPlayer : public Component {
public:
    enum class State { idle, play, finish };
    static constexpr int kMaxWheels = 4;

    Ref<Object> bodyTrans;
    std::vector<Ref<Object>> wheelsTrans;  ///< At most four are moved.
    State state = State::idle;
    bool play = false;

    Event<> PlaybackStarted;
    Event<> PlaybackEnded;  ///< Once, when the clock passes the last record.

    void Play();
    bool LoadGhostDataFile();
    /// A table that cannot be played is no ghost.
    void LoadGhostData(const GhostRecordsTable& table);
    std::optional<GhostRecordsTable> Load() const;
    bool HasGhost() const { return ghostData_.size() >= 2; }
    int GhostDataIndex() const { return ghostDataIndex_; }
    /// The record at or before `time`, searched from `estimate`: the one before the first that is not earlier, also
    /// past the last record, where the blend towards the last one runs out.
    int GetFrameIndex(float time, int estimate) const;

private:
    void OnCreate() override;
    void OnFrame() override;

    int WheelCount() const { return std::min(static_cast<int>(wheelsTrans.size()), kMaxWheels); }
    void CopyPlayerWheels();
    void LookUp(float time);
    void PlaceAt(const GhostRecord& record);

    std::vector<GhostRecord> ghostData_;
    float tableTime_ = 0;
    bool ghostDataWithoutFrameTime_ = true;
    int ghostDataIndex_ = 0;
    float nextFrameProgress_ = 0;
    Vector3 previousPosition_, nextPosition_;
    Quaternion previousRotation_, nextRotation_;
    std::array<Quaternion, kMaxWheels> previousWheels_{}, nextWheels_{};
};

}  // namespace game
