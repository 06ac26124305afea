#pragma once

#include <memory>
#include <vector>

#include "platform/engine.h"

namespace game {

/// One moment of a recorded drive: the body's world pose and the local rotations of two wheels, the first and the
/// third of the vehicle.
struct GhostRecord {
    float BodyPosition_x = 0, BodyPosition_y = 0, BodyPosition_z = 0;
    float BodyRotation_x = 0, BodyRotation_y = 0, BodyRotation_z = 0, BodyRotation_w = 1;
    std::vector<float> WheelsRotations_x{0}, WheelsRotations_y{0}, WheelsRotations_z{0}, WheelsRotations_w{0};
    float FrameTime = 0;  ///< The session's elapsed time when it was taken; 0 in data without times.

    GhostRecord() = default;
    GhostRecord(Vector3 bodyPosition, Quaternion bodyRotation, Quaternion firstWheel, Quaternion secondWheel,
                float frameTime);

    Vector3 BodyPosition() const { return {BodyPosition_x, BodyPosition_y, BodyPosition_z}; }
    Quaternion BodyRotation() const { return {BodyRotation_x, BodyRotation_y, BodyRotation_z, BodyRotation_w}; }
    /// Element 0 or 1; the identity where the record holds none.
    Quaternion WheelRotation(size_t element) const;
};

/// A whole drive.
struct GhostRecordsTable {
    std::vector<GhostRecord> Data;  ///< In time order.
    int Count = 0;
    float Time = 0;  ///< Length of the drive, seconds.

    GhostRecordsTable() = default;
    /// Keeps exactly the first `count` records of `data`.
    GhostRecordsTable(int count, const std::vector<GhostRecord>& data, float time = 0);

    /// Whether it can be played: at least two records, `Count` within `Data`, and frame times that never go back.
    bool IsPlayable() const;
};

}  // namespace game
