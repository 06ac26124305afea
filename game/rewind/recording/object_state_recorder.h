#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine.h"

namespace game {

/// What a recorder keeps of its object: the ring of records and the change lists.
class IObjectState {
public:
    virtual ~IObjectState() = default;
};

/// One sample of an object. A `FrameTime` of -1 marks a slot that was never written.
class IFrameRecord {
public:
    float FrameTime = -1;  ///< Game seconds of the level session.
};

/// The record of a recorder that keeps only change lists.
class EmptyStateRecord : public IFrameRecord {};

/// What every object that travels back in time carries. The rewind controller samples it after each frame while
/// recording, and asks it to pose its object at a game time while rewinding. All times are the session's clock.
class IObjectStateRecorder {
public:
    virtual ~IObjectStateRecorder() = default;
    virtual IObjectState* ObjectState() = 0;
    virtual float BufferLengthSeconds() const = 0;
    /// At registration: size the storage for this many seconds of history.
    virtual void InitObject(float bufferLengthSeconds) = 0;
    /// The rewind begins; `time` is now, the end of the window.
    virtual void StartRewind(float time) = 0;
    /// The rewind ends at `time`, the moment rewound to.
    virtual void StopRewind(float time) = 0;
    virtual void RecordFrame(float time) = 0;
    virtual void SetFrame(float time) = 0;
    /// A level was loaded anew: forget what was recorded.
    virtual void Reset() = 0;
};

/// Linear blend with the progress clamped to [0, 1].
inline float BlendNumber(float a, float b, float p) { return a + (b - a) * std::clamp(p, 0.0f, 1.0f); }
inline Vector3 BlendPosition(Vector3 a, Vector3 b, float p) { return a + (b - a) * std::clamp(p, 0.0f, 1.0f); }
/// Component-wise blend the short way round, then normalised.
inline Quaternion BlendRotation(Quaternion a, Quaternion b, float p) { return Lerp(a, b, p); }

/// Registers `recorder` with the scene's rewind controller, when there is one that may record.
void RegisterWithRewind(IObjectStateRecorder& recorder);
void DeregisterFromRewind(IObjectStateRecorder& recorder);
/// Whether the device is slow enough to record less often.
bool RewindRunsInLowPerformanceMode();

/// The ring-buffer recorder of a moving object. `T` is its record, an `IFrameRecord`. Records are made once, with
/// the state holder, and overwritten in place, so recording allocates nothing per frame.
template <class T>
class IntervalFrameRecorder : public Component, public IObjectStateRecorder {
public:
    float recordIntervalHighPerformance = 0.1f;  ///< Seconds between records on a device that is not slow.
    float recordIntervalLowPerformance = 0.3f;   ///< On a slow one.

    float recordInterval = 0.1f;  ///< The one in use.
    float nextRecordTime = 0;
    int currentRecordIndex = 0;  ///< The slot that the next record goes into.
    int recordedFrames = 0;      ///< The slot of the newest record, not a count.
    float recordingTime = 0;     ///< Of the newest record; 0: nothing recorded.

    float BufferLengthSeconds() const override { return bufferLengthSeconds_; }

    void InitObject(float bufferLengthSeconds) override {
        recordInterval =
            RewindRunsInLowPerformanceMode() ? recordIntervalLowPerformance : recordIntervalHighPerformance;
        bufferLengthSeconds_ = bufferLengthSeconds;
    }
    void RecordFrame(float time) override { RecordFrameAtInterval(time, false); }
    void StartRewind(float time) override { RecordObjectState(time); }
    void StopRewind(float) override {}
    void Reset() override { nextRecordTime = 0, currentRecordIndex = 0, recordedFrames = 0, recordingTime = 0; }

    void SetFrame(float time) override {
        std::vector<T>& records = Records();
        if (recordingTime == 0 || records.empty()) return;
        const float divisor = recordingTime / static_cast<float>(recordedFrames);
        // Outside the ring the hint is a fault: the controller never asks for a time after the newest record.
        const int hint = std::isfinite(divisor) && divisor > 0 ? static_cast<int>(time / divisor) : 0;
        int slot = GetFrameIndex(time, hint);
        // A time before an object's first record: its oldest real record serves, never an empty slot.
        if (records[slot].FrameTime < 0) slot = OldestRecordIndex(slot);
        if (slot < 0) return;
        const T& record = records[slot];
        currentRecordIndex = IncrementIndex(slot);
        nextRecordTime = record.FrameTime + recordInterval;
        const T& next = records[IncrementIndex(slot)];
        if (next.FrameTime > record.FrameTime) {
            SetObjectState(record, &next, (time - record.FrameTime) / (next.FrameTime - record.FrameTime));
        } else {
            SetObjectState(record, nullptr, 0);
        }
    }

protected:
    virtual std::vector<T>& Records() = 0;
    virtual void SetObjectState(const T& record, const T* recordNext, float interpolationProgress) = 0;
    virtual void SetRecordValue(float time, T& record) = 0;

    virtual void RecordObjectState(float time) {
        std::vector<T>& records = Records();
        if (records.empty()) return;
        recordingTime = time;
        recordedFrames = currentRecordIndex;
        nextRecordTime = time + recordInterval;
        SetRecordValue(time, records[currentRecordIndex]);
        currentRecordIndex = IncrementIndex(currentRecordIndex);
    }

    void RecordFrameAtInterval(float time, bool force) {
        if (time >= nextRecordTime || force) RecordObjectState(time);
    }

    /// N = ceil(buffer / interval), in single precision.
    int RingLength() const { return std::max(1, static_cast<int>(std::ceil(bufferLengthSeconds_ / recordInterval))); }
    int RecordCount() { return static_cast<int>(Records().size()); }
    int IncrementIndex(int index) { return (index + 1) % RecordCount(); }
    int DecrementIndex(int index) { return (index + RecordCount() - 1) % RecordCount(); }

    int GetFrameIndex(float frameTime, int aproximateFrameIndex) {
        std::vector<T>& records = Records();
        const int n = RecordCount();
        const auto at = [&](int i) { return At(records, i).FrameTime; };
        const int h = aproximateFrameIndex;
        if (at(h) == frameTime) return h;
        int c = h, best = h, steps = 0;
        if (at(h) > frameTime) {
            while (at(c) != -1 && at(c) > frameTime) {
                c = DecrementIndex(c);
                if (std::abs(frameTime - at(best)) > std::abs(frameTime - at(c))) best = c;
                if (++steps > n) return best;
            }
            return c;
        }
        while (at(c) != -1 && at(c) < frameTime) {
            c = IncrementIndex(c);
            if (std::abs(frameTime - at(best)) > std::abs(frameTime - at(c))) best = c;
            if (++steps > n) return best;
        }
        return steps < n ? DecrementIndex(c) : c;
    }

    /// Registers on creation; classes that must find their parts first, or that follow being enabled, say no.
    virtual bool RegistersOnCreate() const { return true; }
    void OnCreate() override {
        if (RegistersOnCreate()) RegisterWithRewind(*this);
    }
    void OnDestroy() override { DeregisterFromRewind(*this); }

private:
    /// Walks forward from an empty slot to the first written one; -1 when there is none.
    int OldestRecordIndex(int from) {
        int slot = from;
        for (int steps = 0; steps < RecordCount(); ++steps, slot = IncrementIndex(slot)) {
            if (Records()[slot].FrameTime >= 0) return slot;
        }
        return -1;
    }

    float bufferLengthSeconds_ = 0;
};

/// Sits on a pool slot, whose first child is the pooled object, and follows the slot being enabled. Its history, a
/// `State` with its ring of records and its change lists, survives the object's despawn, so that a rewind brings back
/// what had gone and removes what came later.
template <class Record, class State>
class PoolSlotRecorder : public IntervalFrameRecorder<Record> {
public:
    IObjectState* ObjectState() override { return &state_; }

    void InitObject(float bufferLengthSeconds) override {
        if (state_.madeForBufferLength == bufferLengthSeconds) return;
        IntervalFrameRecorder<Record>::InitObject(bufferLengthSeconds);
        state_ = State();
        state_.records.resize(static_cast<size_t>(this->RingLength()));
        state_.madeForBufferLength = bufferLengthSeconds;
    }

    /// Forgets the whole history.
    void RestartClear() {
        this->Reset();
        state_.RemoveToTime(-1);
        for (Record& record : state_.records) record.FrameTime = -1;
    }

protected:
    std::vector<Record>& Records() override { return state_.records; }
    bool RegistersOnCreate() const override { return false; }
    void OnEnable() override { RegisterWithRewind(*this); }
    void OnDisable() override {
        DeregisterFromRewind(*this);
        RestartClear();
    }

    State state_;
};

}  // namespace game
