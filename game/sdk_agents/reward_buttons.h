#pragma once

#include "game/sdk_agents/video_ad_request.h"

namespace game {

class ConditionalButton;
class Label;
class ObjectAnimation;
class ShowElementWithVideoAdAvailable;

/// Pays one fuel unit for the next video watched to its end after a touch on its button.
class AddFuelForVideo : public Component {
public:
    Ref<ConditionalButton> watchVideo;
    VideoAdRequest::VideoAdVariant videoVariant = VideoAdRequest::VideoAdVariant::CRASH;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void HandleButtonDown();
    void UnsubscribeOutcomes();
};

/// Shows its object only while a fuel video can be offered and the tank has room.
class ShowFuelWatchVideoButton : public Component {
public:
    VideoAdRequest::VideoAdVariant videoAdVariant = VideoAdRequest::VideoAdVariant::CRASH;

    void SetState();

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void Apply(bool videoAvailable);
};

/// On the end screen: each watched video raises the level's coin reward to the next multiplier, until the last.
class MultiplyRewardButton : public Component {
public:
    Ref<ConditionalButton> conditionalButton;  ///< None: the one on this object.
    Ref<WatchVideoAdCondition> videoAdCondition;
    Ref<ShowElementWithVideoAdAvailable> adsAvailableChecker;
    std::vector<int> multipliers;              ///< Remote "VIDEO_AD_REWARD_MULTIPLIERS", else 2, 4, 8.
    int videoAdsCount = 0;                     ///< Videos watched for this level.
    std::vector<Ref<Label>> multiplierValues;  ///< Show what the reward becomes after the next video.

    /// The video of the current step; the fifth and any later step share one.
    VideoAdRequest::VideoAdVariant SelectAdVariant() const;
    /// Every multiplier has been used for this level.
    bool IsAtMax() const { return videoAdsCount >= static_cast<int>(multipliers.size()); }

private:
    void OnCreate() override;
    void OnDestroy() override;

    void AskForEveryStep() const;
    void SetAdsChecker();
    void ResetVideoAdCounter();
    void SetLabel();
    void IncreaseMultiplier();
    void HandleConditionFailed();
    void HandleAvailabilityChange(bool available, VideoAdRequest::VideoAdVariant variant);
};

/// On the city map: a watched video replaces the race set, while the set allows a reroll.
class RerollButton : public Component {
public:
    Ref<ConditionalButton> conditionalButton;  ///< None: the one on this object.
    Ref<WatchVideoAdCondition> videoAdCondition;

    void Enable();

private:
    void OnFirstFrame() override;
    void OnDestroy() override;

    Routine Hookup();
    bool Offerable() const;
    void RerollSet();
    void HandleRaceFinished(const std::string&) { Enable(); }
};

/// Shows its object before a race set is loaded, or only after.
class ShowElementOnMissionsReroll : public Component {
public:
    bool stateAfterReroll = true;  ///< Whether the object is shown after a race set is loaded.
    Ref<ObjectAnimation> anim;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

    void OnRacesLoaded() { Apply(stateAfterReroll); }
    void Apply(bool shown);
};

}  // namespace game
