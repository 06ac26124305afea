/*
 * Measures what a play costs in time, drawing and memory, and folds the game's state into one
 * running hash. BeginRun sets marks round the draw phase. BeginFrame and EndFrame must enclose a
 * frame, and EndFrame uses the marks to keep drawing out of the simulation time. BeginRun resets
 * nothing, so the runs of one report add up.
 */
#include "tools/playtest/report.h"

#include <numeric>

#include <sys/resource.h>

#include "platform/core/random.h"
#include "platform/render/graphics.h"
#include "tools/playtest/objects.h"

namespace tools {
namespace {

constexpr int kFramesPerHash = 300;

float Milliseconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<float, std::milli>(duration).count();
}

double Rounded(double value) { return std::round(value * 1000) / 1000; }

double Mean(const std::vector<float>& values) {
    return values.empty() ? 0 : Rounded(std::accumulate(values.begin(), values.end(), 0.0) / values.size());
}

// Sorts its own copy, so the caller's samples keep their order. The index rounds down: 200 values
// give 199 * 99 / 100 = 197, the third largest.
double Percentile99(std::vector<float> values) {
    std::ranges::sort(values);
    return values.empty() ? 0 : Rounded(values[(values.size() - 1) * 99 / 100]);
}

double PeakMemoryMib() {
    rusage usage{};
    // The peak is that of the whole process since it began. On Linux ru_maxrss counts KiB, hence
    // the division.
    getrusage(RUSAGE_SELF, &usage);
    return Rounded(static_cast<double>(usage.ru_maxrss) / 1024);
}

}  // namespace

void Report::BeginRun() {
    Engine::On(Phase::Draw).Subscribe(this, [this] { drawingBegan_ = Clock::now(); });
    Graphics::Instance();  // It joins the draw phase between the two marks.
    Engine::On(Phase::Draw).Subscribe(this, [this] {
        // Finish comes before the mark, so that the time it takes counts as drawing.
        if (Graphics::Instance().IsDrawing()) Graphics::Instance().Finish();
        drawingEnded_ = Clock::now();
    });
}

void Report::BeginFrame() { frameBegan_ = Clock::now(); }

void Report::EndFrame() {
    float milliseconds = Milliseconds(Clock::now() - frameBegan_);
    if (const Graphics& graphics = Graphics::Instance(); graphics.IsDrawing()) {
        drawnFrameMs_.push_back(milliseconds);
        // A drawn frame of 20 ms with 14 ms between the marks adds 20 to the drawn times and 6 to
        // the simulation times. A frame that is not drawn counts whole.
        milliseconds -= Milliseconds(drawingEnded_ - drawingBegan_);
        mostTriangles_ = Max(mostTriangles_, graphics.Stats().triangles);
        mostDraws_ = Max(mostDraws_, graphics.Stats().draws);
    }
    if (simulationMs_.empty()) startMs_ = Milliseconds(Clock::now() - began_);
    simulationMs_.push_back(milliseconds);
    if (Frames() % kFramesPerHash == 0) HashState();
}

void Report::HashState() {
    const auto hashValue = [this](const auto& value) { Hash(std::as_bytes(std::span(&value, 1))); };
    for (const Ref<Object>& object : AllObjects(Include::Inactive)) {
        Hash(std::as_bytes(std::span(object->Name())));
        hashValue(object->IsActive());
        hashValue(object->LocalPosition());
        hashValue(object->LocalRotation());
        hashValue(object->LocalScale());
    }
    // Draws from a temporary stream, so that taking the fingerprint uses up none of the game's own
    // numbers.
    hashValue(RandomStream(Random::Stream()).NextBits());
    hashValue(Time::Now());
}

void Report::Hash(std::span<const std::byte> bytes) {
    for (std::byte byte : bytes) hash_ = (hash_ ^ static_cast<uint8_t>(byte)) * 0x100000001b3;
}

// Adds nothing to the hash: what happened since the last HashState is not in it.
Json Report::ToJson(int faults) const {
    return Json::Object{{"frames", Frames()},
                        {"faults", faults},
                        {"state_hash", StateHash()},
                        {"sim_ms_mean", Mean(simulationMs_)},
                        {"sim_ms_p99", Percentile99(simulationMs_)},
                        {"frame_ms_mean", Mean(drawnFrameMs_)},
                        {"frame_ms_p99", Percentile99(drawnFrameMs_)},
                        {"triangles_max", mostTriangles_},
                        {"draws_max", mostDraws_},
                        {"peak_rss_mib", PeakMemoryMib()},
                        {"start_ms", Rounded(startMs_)}};
}

}  // namespace tools
