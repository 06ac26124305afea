/*
 * Adds colour tweens, playback control and events to the transform tween it builds on. Each start
 * of a play builds the animations for its direction, shows the opening pose and then hands over to
 * the player routine. Start colours are recorded per sprite and text, and the containers blend
 * between ends worked out from those records and the authored data. Pausing ends the routine but
 * keeps the time reached, from which a new routine can go on.
 */
#include "game/ui/animation/object_animation.h"

#include "game/ui/layout/placement_manager.h"
#include "platform/sprites/sprite.h"
#include "platform/sprites/sprite_font.h"

namespace game {
namespace {

class SpriteColorAnimation : public AnimationContainer {
public:
    SpriteColorAnimation(Sprite& sprite, Color from, Color to, float animationTime, Ease ease)
        : AnimationContainer(sprite.Owner(), animationTime, ease), sprite_(sprite), from_(from), change_(to - from) {}

    bool MoveTo(float elapsedTime) override {
        sprite_->color = Sample(elapsedTime, from_, change_);
        return IsWithin(elapsedTime);
    }

private:
    Ref<Sprite> sprite_;
    Color from_;
    Color change_;
};

// Gives the log a plain vector of the four channels.
Vector4 Channels(Color color) { return {color.r, color.g, color.b, color.a}; }

Color Tinted(Color recorded, TweenData::ColorType type, Color value) {
    return type == TweenData::ColorType::CurrentColor ? recorded : value;
}

// Replaces only the alpha. A recorded (1, 0.5, 0, 0.8) with alpha 0 becomes (1, 0.5, 0, 0); with
// another alpha type it comes back unchanged.
Color Faded(Color recorded, TweenData::AlphaType type, float alpha) {
    if (type == TweenData::AlphaType::Alpha) recorded.a = alpha;
    return recorded;
}

}  // namespace

// Nested in ObjectAnimation, and not in the unnamed namespace above, because it needs the private
// Gradient.
class ObjectAnimation::FontColorAnimation : public AnimationContainer {
public:
    FontColorAnimation(SpriteFont& font, Gradient from, Gradient to, float animationTime, Ease ease)
        : AnimationContainer(font.Owner(), animationTime, ease),
          font_(font),
          from_(from),
          change_{to.top - from.top, to.bottom - from.bottom} {}

    bool MoveTo(float elapsedTime) override {
        font_->topColor = Sample(elapsedTime, from_.top, change_.top);
        font_->bottomColor = Sample(elapsedTime, from_.bottom, change_.bottom);
        return IsWithin(elapsedTime);
    }

private:
    Ref<SpriteFont> font_;
    Gradient from_;
    Gradient change_;
};

void ObjectAnimation::OnFirstFrame() {
    if (actionOnCreation == ActionOnCreation::Play) Play();
    if (actionOnCreation == ActionOnCreation::Rewind) Rewind();
}

void ObjectAnimation::Play(float startTime) {
    // The same number serves as the pose to show first and as the player's offset. The event
    // follows, so listeners find the tween already marked as playing.
    StartAnimationRoutine(false, startTime, startTime);
    AnimationStarted.Raise(*this);
}

void ObjectAnimation::PlayReverse() {
    // Starts at 0 and pays no heed to animationStartTime, which applies to forward plays.
    PlayReverse(0);
    AnimationReverseStarted.Raise(*this);
}

void ObjectAnimation::PlayReverse(float startTime) { StartAnimationRoutine(true, startTime, startTime); }

void ObjectAnimation::Stop() {
    // The pose stays wherever the last frame left it. The event is raised even if nothing was
    // playing, so listeners cannot take it as proof that a play was cut short.
    StopAllRoutines();
    isPlaying_ = false;
    isPaused_ = false;
    AnimationStopped.Raise(*this);
}

void ObjectAnimation::Pause() {
    // isPlaying_ is left as it was, so a tween paused in mid-play is still marked as playing.
    // currentTime_ is kept for UnPause.
    StopAllRoutines();
    isPaused_ = true;
}

void ObjectAnimation::UnPause() {
    if (!isPaused_) return;
    isPaused_ = false;
    // The player counts in clock seconds, which it multiplies by the speed.
    const float covered = Speed() < 0 ? currentTime_ - animationTime : currentTime_;
    // Turns tween time back into clock seconds. With animationTime 2, speed 2 and currentTime_ 1,
    // the offset is 0.5. At a negative speed time runs down from the end: at speed -1 and
    // currentTime_ 1.5, it is (1.5 - 2) / -1 = 0.5. A speed of 0 gets offset 0, which avoids
    // dividing by zero.
    StartAnimationRoutine(IsReversed(), currentTime_, Speed() == 0 ? 0 : covered / Speed());
}

void ObjectAnimation::StartAnimationRoutine(bool reversed, float shownTime, float offset) {
    isPlaying_ = true;
    // The containers must exist for this direction before the routine sets its first pose.
    InitAnimations(reversed);
    StartRoutine(ShowAndPlay(shownTime, offset));
}

Routine ObjectAnimation::ShowAndPlay(float shownTime, float offset) {
    // The opening pose is written before the player is awaited, so the object does not show its
    // old pose during a start delay. shownTime is a time within the tween, whereas the offset
    // counts in clock seconds.
    SetAnimationTime(shownTime);
    // Whoever pauses or turns the tween during its delay must not find the time of the play before.
    if (Speed() != 0) currentTime_ = shownTime;
    co_await AnimationPlayer(offset);
}

void ObjectAnimation::RecordStartValues() {
    TransformTween::RecordStartValues();
    // Lost sprites are removed before any colour is read, so that startColor_[i] belongs to
    // sprites[i]. The Add methods rely on this matching order.
    std::erase_if(sprites, [](const Ref<Sprite>& sprite) { return !sprite; });
    // The lists are emptied first, so that recording again replaces the old colours and does not
    // append to them.
    startColor_.clear();
    for (const Ref<Sprite>& sprite : sprites) startColor_.push_back(sprite->color);
    startFontColor_.clear();
    for (const Ref<SpriteFont>& font : spriteFonts) startFontColor_.push_back({font->topColor, font->bottomColor});
}

void ObjectAnimation::AddContainers() {
    TransformTween::AddContainers();
    // The later container of a sprite or text wins, so an alpha tween hides a colour tween.
    if (const AnimationData* data = GetDataOfType(AnimationType::SpriteColor)) AddSpriteColors(*data);
    if (const AnimationData* data = GetDataOfType(AnimationType::SpriteAlpha)) AddSpriteAlphas(*data);
    if (const AnimationData* data = GetDataOfType(AnimationType::SpriteFontColor)) AddFontColors(*data);
    if (const AnimationData* data = GetDataOfType(AnimationType::SpriteFontAlpha)) AddFontAlphas(*data);
}

// Each sprite gets ends of its own, since an end of type CurrentColor takes the colour recorded
// for that sprite. From CurrentColor to red, a white sprite runs from white to red and a blue one
// from blue to red. The ends are given in forward order.
void ObjectAnimation::AddSpriteColors(const AnimationData& data) {
    for (int i = 0; i < std::ssize(sprites); ++i) {
        const Color start = At(startColor_, i);
        const Ends<Color> ends{Tinted(start, data.colorFromType, data.colorFrom),
                               Tinted(start, data.colorToType, data.colorTo)};
        AddContainer<SpriteColorAnimation>(*sprites[i], ends, data.ease);
    }
}

// These containers write the whole colour, with red, green and blue from the record. With a
// recorded alpha of 0.8, a from type other than Alpha and alphaTo 0, the sprite fades from 0.8 to
// 0 in its recorded tint.
void ObjectAnimation::AddSpriteAlphas(const AnimationData& data) {
    for (int i = 0; i < std::ssize(sprites); ++i) {
        const Color start = At(startColor_, i);
        const Ends<Color> ends{Faded(start, data.alphaFromType, data.alphaFrom),
                               Faded(start, data.alphaToType, data.alphaTo)};
        AddContainer<SpriteColorAnimation>(*sprites[i], ends, data.ease);
    }
}

void ObjectAnimation::AddFontColors(const AnimationData& data) {
    for (int i = 0; i < std::ssize(spriteFonts); ++i) {
        const auto [top, bottom] = At(startFontColor_, i);
        // Top and bottom are resolved separately but share one type per end, so a text cannot keep
        // its current colour at the top and take an authored one at the bottom.
        const Ends<Gradient> ends{{Tinted(top, data.colorFromType, data.fontColorFromTop),
                                   Tinted(bottom, data.colorFromType, data.fontColorFromBot)},
                                  {Tinted(top, data.colorToType, data.fontColorToTop),
                                   Tinted(bottom, data.colorToType, data.fontColorToBot)}};
        Log::Info("{}:{}:{}:{}:{}", i, Channels(ends.from.top), Channels(ends.from.bottom), Channels(ends.to.top),
                  Channels(ends.to.bottom));
        AddContainer<FontColorAnimation>(*spriteFonts[i], ends, data.ease);
    }
    Log::Info("{}:ADDING FONT COLORS {}", Owner().Name(), spriteFonts.size());
}

// As with sprites, the tint comes from the record and only the alpha moves, here with separate
// values for top and bottom.
void ObjectAnimation::AddFontAlphas(const AnimationData& data) {
    for (int i = 0; i < std::ssize(spriteFonts); ++i) {
        const auto [top, bottom] = At(startFontColor_, i);
        const Ends<Gradient> ends{
            {Faded(top, data.alphaFromType, data.fontAlphaFromTop),
             Faded(bottom, data.alphaFromType, data.fontAlphaFromBot)},
            {Faded(top, data.alphaToType, data.fontAlphaToTop), Faded(bottom, data.alphaToType, data.fontAlphaToBot)}};
        AddContainer<FontColorAnimation>(*spriteFonts[i], ends, data.ease);
    }
}

// This and EdgePosition give the base tween its view of the screen layout by asking the
// PlacementManager.
Vector3 ObjectAnimation::FromCameraSpace(Vector3 point) const {
    return PlacementManager::Instance().TransformPoint(point);
}

Vector3 ObjectAnimation::EdgePosition(ScreenEdgePosition edge, Vector3 origin, const Bounds& bounds, Vector2 margin,
                                      bool localPosition, bool insideScreen) const {
    return PlacementManager::Instance().GetScreenEdgePosition(edge, Owner(), origin, bounds, margin, localPosition,
                                                              insideScreen);
}

REGISTER(AnimationData, TweenData) {
    FIELDS(fontColorFromTop, fontColorFromBot, fontColorToTop, fontColorToBot, fontAlphaFromTop, fontAlphaFromBot,
           fontAlphaToTop, fontAlphaToBot);
}

REGISTER_ENUM(ObjectAnimation::ActionOnCreation, None, Play, Rewind);

REGISTER(ObjectAnimation, TransformTween) {
    FIELDS(animationStartTime, actionOnCreation, sprites, spriteFonts, animationData);
    using enum TweenData::AnimationType;
    // Content refers to the records by these strings, so changing one means changing the content
    // that uses it.
    ObjectAnimation::AuthorAs<Move>(type, "move");
    ObjectAnimation::AuthorAs<Scale>(type, "scale");
    ObjectAnimation::AuthorAs<Rotate>(type, "rotate");
    ObjectAnimation::AuthorAs<SpriteColor>(type, "color");
    ObjectAnimation::AuthorAs<SpriteAlpha>(type, "alpha");
    ObjectAnimation::AuthorAs<SpriteFontColor>(type, "fontColor");
    ObjectAnimation::AuthorAs<SpriteFontAlpha>(type, "fontAlpha");
}

}  // namespace game
