/*
 * Defines the stored form of a ghost: single records of body pose, two wheel rotations and a time,
 * and the table that holds them. The table's constructor cuts a recorder's slots down to those in
 * use, and IsPlayable checks a table before playback, since one read from a file did not pass
 * through that constructor. The registrations give the names under which both are stored.
 */
#include "game/rewind/ghosts/ghost_records.h"

#include <cmath>

namespace game {

// In each wheel list, element 0 belongs to the first wheel and element 1 to the second;
// WheelRotation puts them together again.
GhostRecord::GhostRecord(Vector3 bodyPosition, Quaternion bodyRotation, Quaternion firstWheel, Quaternion secondWheel,
                         float frameTime)
    : BodyPosition_x(bodyPosition.x),
      BodyPosition_y(bodyPosition.y),
      BodyPosition_z(bodyPosition.z),
      BodyRotation_x(bodyRotation.x),
      BodyRotation_y(bodyRotation.y),
      BodyRotation_z(bodyRotation.z),
      BodyRotation_w(bodyRotation.w),
      WheelsRotations_x{firstWheel.x, secondWheel.x},
      WheelsRotations_y{firstWheel.y, secondWheel.y},
      WheelsRotations_z{firstWheel.z, secondWheel.z},
      WheelsRotations_w{firstWheel.w, secondWheel.w},
      FrameTime(frameTime) {}

// The four lists are stored separately, so each length is checked; an element missing from one of
// them gives no rotation at all.
Quaternion GhostRecord::WheelRotation(size_t element) const {
    if (element >= WheelsRotations_x.size() || element >= WheelsRotations_y.size() ||
        element >= WheelsRotations_z.size() || element >= WheelsRotations_w.size()) {
        return Quaternion::Identity();
    }
    return {WheelsRotations_x[element], WheelsRotations_y[element], WheelsRotations_z[element],
            WheelsRotations_w[element]};
}

// A count of 10 for 4 records becomes 4, and a negative one 0. Count is taken from Data, so Data
// must stay declared before it: members are initialized in the order of their declaration.
GhostRecordsTable::GhostRecordsTable(int count, const std::vector<GhostRecord>& data, float time)
    : Data(data.begin(), data.begin() + std::clamp(count, 0, static_cast<int>(data.size()))),
      Count(static_cast<int>(Data.size())),
      Time(time) {}

// Times 0, 0.1, 0.1 pass, while 0, 0.2, 0.1 do not, since the player's search needs times that
// never go back. All times at 0 pass too and are played evenly spaced.
bool GhostRecordsTable::IsPlayable() const {
    if (Count < 2 || Count > static_cast<int>(Data.size()) || !std::isfinite(Time) || Time < 0) return false;
    for (int i = 0; i < Count; ++i) {
        const GhostRecord& record = Data[i];
        if (!std::isfinite(record.FrameTime) || (i > 0 && record.FrameTime < Data[i - 1].FrameTime)) return false;
    }
    return true;
}

// The ghost file names its types as the ghosts shipped with the game do.
REGISTER(GhostRecord) {
    type.Named("YarvoGhost.GhostRecord")
        .Storable()
        .Stored("BodyPosition_x", &GhostRecord::BodyPosition_x)
        .Stored("BodyPosition_y", &GhostRecord::BodyPosition_y)
        .Stored("BodyPosition_z", &GhostRecord::BodyPosition_z)
        .Stored("BodyRotation_x", &GhostRecord::BodyRotation_x)
        .Stored("BodyRotation_y", &GhostRecord::BodyRotation_y)
        .Stored("BodyRotation_z", &GhostRecord::BodyRotation_z)
        .Stored("BodyRotation_w", &GhostRecord::BodyRotation_w)
        .Stored("WheelsRotations_x", &GhostRecord::WheelsRotations_x)
        .Stored("WheelsRotations_y", &GhostRecord::WheelsRotations_y)
        .Stored("WheelsRotations_z", &GhostRecord::WheelsRotations_z)
        .Stored("WheelsRotations_w", &GhostRecord::WheelsRotations_w)
        .Stored("FrameTime", &GhostRecord::FrameTime);
}

REGISTER(GhostRecordsTable) {
    type.Named("YarvoGhost.GhostRecordsTable")
        .Storable()
        .Stored("Data", &GhostRecordsTable::Data)
        .Stored("Count", &GhostRecordsTable::Count)
        .Stored("Time", &GhostRecordsTable::Time);
}

}  // namespace game
