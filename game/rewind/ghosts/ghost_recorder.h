#pragma once

#include <array>
#include <optional>

#include "game/rewind/ghosts/ghost_records.h"

namespace game {

/// Records the player's drive ten times a second of game time, into slots made once.
class GhostRecorder : public Component {
public:
    enum class State { idle, record, end_record };
    static constexpr int kSlots = 6000;           ///< Ten minutes.
    static constexpr float stepDeltaTime = 0.1f;  ///< Seconds of game time between records.

    Ref<Object> bodyTrans;
    std::vector<Ref<Object>> wheelsTrans;  ///< The visuals of the vehicle's wheels, in the axles' order.
    std::vector<GhostRecord> ghostData;
    int ghostDataIndex = 0;  ///< Records taken.
    State state = State::idle;
    float nextUpdateTime = 0;
    std::optional<GhostRecordsTable> recordsToSave;

    void Record() { state = State::record; }
    void Cancel();
    /// Ends the recording and saves it as the level's ghost.
    void Save(bool saveOnServer = false);
    GhostRecordsTable GetGhostSavedData() const;
    void SaveToFile(const std::vector<GhostRecord>& data, int count, bool saveOnServer);

private:
    void OnCreate() override;
    void OnAfterFrame() override;
    void AddRecord();
};

}  // namespace game
