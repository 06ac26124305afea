#pragma once

#include "common/animation_containers.h"
#include "common/layout_bounds.h"
#include "common/tween_data.h"

namespace common {

/// What a tween does when it passes an end. Only `None` ever finishes.
enum class AnimationWrapMode { None, Loop, PingPong };

/// What the game's `ObjectAnimation` and the SDK's `ObjectAnimationQXGUI` share: finding the ends of a move, a scale
/// and a turn, and running the time. When a play may start, and what it reports, is theirs.
class TransformTween : public Component {
public:
    using AnimationType = TweenData::AnimationType;

    float animationTime = 0.5f;  ///< Seconds at speed 1.
    float startDelay = 0;        ///< Waited once at each start, never between cycles.
    AnimationWrapMode wrapMode = AnimationWrapMode::None;
    Ref<LayoutBounds> boundsObject;  ///< The box that is put at a screen edge; without one, the object's position.
    TimeMode timeMode = TimeMode::RealTime;

    /// The tween time last applied. After a play has finished, the seconds that it took.
    float CurrentTime() const { return currentTime_; }
    /// Stays set when deactivation cuts a play short.
    bool IsPlaying() const { return isPlaying_; }
    /// Read when a play starts. A negative one runs from the end to the start.
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    /// Takes the object's present state as what the "current" kinds mean, and clears `IsPlaying`.
    void InitStartValues();
    bool StartValuesInitialized() const { return startValuesInitialized_; }

    // Jumps to the source pose (the first and last) or the target pose. They do not stop a play.
    void Rewind() { Jump(false, 0); }
    void RewindReversed() { Jump(true, 0); }
    void SetLastFrame() { Jump(false, animationTime); }
    void SetLastFrameReversed() { Jump(true, animationTime); }

    /// Shows a time of the last play or jump, leaving `CurrentTime` alone. True when it lies outside the tween.
    bool SetAnimationTime(float targetTime);
    bool IsTypeDefined(AnimationType type) { return FindData(type) != nullptr; }

protected:
    template <class Value>
    struct Ends {
        Value from;
        Value to;
    };

    void OnCreate() override;
    virtual void RecordStartValues();
    /// Appends the containers of the defined kinds.
    virtual void AddContainers();

    /// Builds the containers afresh from the records, running from the target to the source when `reversed`.
    void InitAnimations(bool reversed);
    bool IsReversed() const { return isReversed_; }
    /// Waits out the delay and runs the time on from `offset` clock seconds, as `wrapMode` says.
    Routine AnimationPlayer(float offset);

    template <class Container, class Target, class Value>
    void AddContainer(Target& target, Ends<Value> ends, Ease ease) {
        if (isReversed_) std::swap(ends.from, ends.to);
        animations_.push_back(std::make_unique<Container>(target, ends.from, ends.to, animationTime, ease));
    }

    float currentTime_ = 0;
    bool isPlaying_ = false;

private:
    /// One end of a move.
    struct Place {
        TweenData::PositionType type;
        Vector3 value;
        ScreenEdgePosition edge;
        Vector2 margin;
    };

    /// The record of a kind, or null when it is missing or unused.
    virtual const TweenData* FindData(AnimationType type) = 0;
    virtual Vector3 FromCameraSpace(Vector3 point) const = 0;
    virtual Vector3 EdgePosition(ScreenEdgePosition edge, Vector3 origin, const Bounds& bounds, Vector2 margin,
                                 bool localPosition, bool insideScreen) const = 0;
    virtual void ReportFinished() = 0;

    void Jump(bool reversed, float time);
    Ends<Vector3> RotationEnds(const TweenData& data) const;
    Ends<Vector3> ScaleEnds(const TweenData& data) const;
    Ends<Vector3> PositionEnds(const TweenData& data) const;
    Vector3 Resolve(const Place& place, bool compensate, Vector3 origin, Vector3 otherEnd) const;

    std::vector<std::unique_ptr<AnimationContainer>> animations_;
    Vector3 startLocalPosition_;
    Vector3 startPosition_;
    Vector3 startLocalScale_;
    Vector3 startLocalRotation_;
    float speed_ = 1;
    bool startValuesInitialized_ = false;
    bool isReversed_ = false;
};

/// A tween with its list of records.
template <class Data>
class TweenOf : public TransformTween {
public:
    /// The record at place i describes the `AnimationType` i. Changes count from the next play or jump.
    std::vector<Data> animationData;

    bool IsDefined() const { return !animationData.empty(); }
    /// Null when the record is missing or unused.
    Data* GetDataOfType(AnimationType type) {
        const auto place = static_cast<size_t>(type);
        return place < animationData.size() && animationData[place].isUsed ? &animationData[place] : nullptr;
    }
    /// The record of a kind, made if need be and marked as used.
    Data& Define(AnimationType type) {
        const auto place = static_cast<size_t>(type);
        if (animationData.size() <= place) animationData.resize(place + 1);
        animationData[place].animationType = type;
        animationData[place].isUsed = true;
        return animationData[place];
    }

    /// Lets content write the record of a kind under a name of its own, without counting places.
    template <AnimationType Kind, class Builder>
    static void AuthorAs(Builder& type, const char* name) {
        type.Property(name, &TweenOf::Record<Kind>, &TweenOf::SetRecord<Kind>);
    }

private:
    const TweenData* FindData(AnimationType type) final { return GetDataOfType(type); }

    template <AnimationType Kind>
    std::optional<Data> Record() {
        const Data* data = GetDataOfType(Kind);
        return data ? std::optional(*data) : std::nullopt;
    }

    template <AnimationType Kind>
    void SetRecord(const std::optional<Data>& data) {
        if (!data) return;
        Define(Kind) = *data;
        Define(Kind);
    }
};

}  // namespace common
