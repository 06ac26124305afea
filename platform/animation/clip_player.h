#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/pose_blender.h"
#include "platform/core/ordered_map.h"
#include "platform/scene/component.h"

namespace platform {

/// How one clip of a `ClipPlayer` is being played. Game code may change its time, speed and wrap mode.
struct ClipState {
    std::string name;
    std::shared_ptr<KeyedClip> clip;
    float time = 0;  ///< Seconds it has run, before wrapping.
    float speed = 1;
    WrapMode wrap = WrapMode::Once;  ///< At first the clip's own.

    bool playing = false;
    float weight = 0;    ///< Its share of the pose, 0..1.
    float fadeRate = 0;  ///< Change of the weight per second.
};

/// Plays named clips on its object and those below it, on game time. Asking for a name it does not have does nothing.
class ClipPlayer : public Component {
public:
    OrderedMap<std::string, std::shared_ptr<KeyedClip>> clips;  ///< The first is the default one.
    bool playOnEnable = false;                                  ///< Whether enabling plays the default clip.

    /// One for each clip, in their order.
    const std::vector<std::shared_ptr<ClipState>>& States();
    /// Null when there is no such clip.
    std::shared_ptr<ClipState> State(std::string_view name);
    /// Sets the wrap mode of every state.
    void SetWrapMode(WrapMode wrap);

    /// Plays a clip and stops the others; false when there is no such clip. One that plays already goes on.
    bool Play(std::string_view name);
    /// Plays the default clip.
    bool Play();
    /// Fades a clip in and the others out.
    void CrossFade(std::string_view name, float seconds);
    /// Plays a clip when all that play, and all that were queued before, have ended.
    void PlayQueued(std::string_view name);
    /// Stops and rewinds every clip, and empties the queue. The pose stays as it is.
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;

    /// Writes the pose of the playing clips now, as each frame does.
    void Sample();

private:
    void OnEnable() override;
    void OnDisable() override;

    void Animate();
    void Advance(float seconds);

    std::vector<std::shared_ptr<ClipState>> states_;
    std::deque<std::string> queue_;
    PoseBlender blender_;
};

}  // namespace platform
