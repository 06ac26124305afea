/*
 * Plays named clips side by side, each with its own time, weight and fade rate. Both forms of
 * `Play` go through `CrossFade`, which sets weights and rates, and the animation phase then moves
 * them on, samples the pose, rewinds what has ended and starts the next clip in the queue. The
 * states are made from the clips on first need and kept, so later changes to the clip list do not
 * reach them.
 */
#include "platform/animation/clip_player.h"

#include "platform/engine.h"

namespace platform {
namespace {

void Rewind(ClipState& state) {
    state.playing = false;
    state.time = state.weight = state.fadeRate = 0;
}

bool HasEnded(const ClipState& state) {
    // The rate has to be negative too, as a clip that is fading in also starts at weight 0.
    if (state.fadeRate < 0 && state.weight <= 0) return true;
    const bool playsOnce = state.wrap == WrapMode::Once || state.wrap == WrapMode::Default;
    // Running backwards ends below 0. Other wrap modes end only by fading out or being stopped.
    return playsOnce && (state.time > state.clip->Length() || state.time < 0);
}

}  // namespace

const std::vector<std::shared_ptr<ClipState>>& ClipPlayer::States() {
    if (states_.empty()) {
        for (const auto& [name, clip] : clips) {
            // The state gets its own copy of the wrap mode, so `SetWrapMode` leaves the clip as it
            // is.
            if (clip) states_.push_back(std::make_shared<ClipState>(ClipState{name, clip, 0, 1, clip->wrap}));
        }
    }
    return states_;
}

std::shared_ptr<ClipState> ClipPlayer::State(std::string_view name) {
    const auto found = std::ranges::find(States(), name, &ClipState::name);
    return found == states_.end() ? nullptr : *found;
}

void ClipPlayer::SetWrapMode(WrapMode wrap) {
    for (const auto& state : States()) state->wrap = wrap;
}

bool ClipPlayer::Play(std::string_view name) {
    CrossFade(name, 0);
    return IsPlaying(name);
}

bool ClipPlayer::Play() { return !States().empty() && Play(states_[0]->name); }

void ClipPlayer::CrossFade(std::string_view name, float seconds) {
    const std::shared_ptr<ClipState> chosen = State(name);
    // An unknown name changes nothing: what plays goes on and the queue is kept.
    if (!chosen) return;
    queue_.clear();
    // Set before the loop, which skips idle states. The time is left alone, so a clip that is
    // already playing carries on from where it is.
    chosen->playing = true;
    for (const auto& state : states_) {
        if (!state->playing) continue;
        if (seconds > 0) {
            // Over 0.5 s the rates are 2 and -2 a second, so a clip already at weight 0.3 is full
            // after 0.35 s.
            state->fadeRate = (state == chosen ? 1 : -1) / seconds;
        } else if (state == chosen) {
            state->weight = 1;
            state->fadeRate = 0;
        } else {
            Rewind(*state);
        }
    }
}

void ClipPlayer::PlayQueued(std::string_view name) {
    if (!IsPlaying()) {
        Play(name);
    } else if (State(name)) {
        queue_.emplace_back(name);
    }
}

void ClipPlayer::Stop() {
    for (const auto& state : states_) Rewind(*state);
    queue_.clear();
}

void ClipPlayer::Stop(std::string_view name) {
    if (const auto state = State(name)) Rewind(*state);
}

bool ClipPlayer::IsPlaying() const { return std::ranges::any_of(states_, &ClipState::playing); }

bool ClipPlayer::IsPlaying(std::string_view name) const {
    return std::ranges::any_of(states_, [&](const auto& state) { return state->playing && state->name == name; });
}

void ClipPlayer::Sample() {
    for (const auto& state : states_) {
        if (state->playing)
            blender_.Add(Owner(), state->clip, state->clip->Wrap(state->time, state->wrap), state->weight);
    }
    blender_.Apply(PoseBlender::Unused::Stays);
}

void ClipPlayer::OnEnable() {
    Engine::On(Phase::Animate).Subscribe(this, &ClipPlayer::Animate);
    // A clip that was started before enabling is not replaced.
    if (playOnEnable && !IsPlaying()) Play();
}

void ClipPlayer::OnDisable() {
    Engine::On(Phase::Animate).Unsubscribe(this, &ClipPlayer::Animate);
    Stop();
}

void ClipPlayer::Animate() {
    if (IsPlaying() && !Engine::Guard(Owner().Name(), [&] { Advance(Time::Delta()); })) Stop();
}

void ClipPlayer::Advance(float seconds) {
    std::vector<std::string> messages;
    for (const auto& state : states_) {
        if (!state->playing) continue;
        const float before = std::exchange(state->time, state->time + state->speed * seconds);
        state->weight = Clamp01(state->weight + state->fadeRate * seconds);
        std::ranges::move(state->clip->EventsBetween(before, state->time, state->wrap), std::back_inserter(messages));
    }
    // Sampled before the ended clips are rewound: a 1 s clip that goes from 0.95 to 1.05 still
    // gives its last pose in this frame.
    Sample();
    for (const auto& state : states_) {
        if (state->playing && HasEnded(*state)) Rewind(*state);
    }
    // Waits until no clip plays, so a looping clip holds the queue up until it fades out. The next
    // clip shows from the following frame.
    if (!IsPlaying() && !queue_.empty()) {
        const std::shared_ptr<ClipState> next = State(queue_.front());
        queue_.pop_front();
        next->playing = true;
        next->weight = 1;
    }
    // Last, since whoever gets them may play, stop or destroy.
    for (const std::string& method : messages) Owner().Send(method);
}

REGISTER(ClipPlayer, Component) {
    type.CreatedFirst();
    FIELDS(clips, playOnEnable);
}

}  // namespace platform
