#pragma once

#include <chrono>

#include "platform/core/json.h"
#include "tools/playtest/words.h"

namespace tools {

/// What a play script's run cost, and a fingerprint of what happened in it.
class Report : public Referable {
public:
    /// Joins the frames of an engine that has just been made.
    void BeginRun();
    void BeginFrame();
    void EndFrame();
    /// Adds every object's name, activity and pose, and the state of the random numbers, to the fingerprint.
    void HashState();

    int Frames() const { return Count(simulationMs_); }
    std::string StateHash() const { return fmt::format("{:016x}", hash_); }
    Json ToJson(int faults) const;

private:
    using Clock = std::chrono::steady_clock;

    void Hash(std::span<const std::byte> bytes);

    const Clock::time_point began_ = Clock::now();
    Clock::time_point frameBegan_, drawingBegan_, drawingEnded_;
    std::vector<float> simulationMs_;  ///< Of every frame, without its drawing.
    std::vector<float> drawnFrameMs_;  ///< Of the frames that were drawn, with it.
    float startMs_ = 0;
    int mostTriangles_ = 0, mostDraws_ = 0;
    uint64_t hash_ = 0xcbf29ce484222325;  ///< FNV-1a.
};

}  // namespace tools
