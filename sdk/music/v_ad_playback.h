#pragma once

#include "platform/audio/audio_source.h"
#include "sdk/music/v_ad_handler.h"
#include "sdk/music/v_music_playback.h"

namespace sdk::music {

/// Plays one audio ad at a time on the object's audio source, and reports its progress to the ad's servers.
class VAdPlayback : public Component {
public:
    Event<> OnPlaybackLoading;
    Event<const std::shared_ptr<VPlayableAd>&> OnPlaybackStarted;
    /// Raised in every frame in which the ad may be skipped while the controller still holds its buttons off.
    Event<> OnPlaybackSkippable;
    /// It has ended or was skipped.
    Event<> OnPlaybackCompleted;
    Event<const std::string&> OnPlaybackError;

    /// Resumes a paused ad, or else asks for one unless that is under way.
    void Play();
    void Pause();
    void Resume();
    /// With no ad, the same as `Play`.
    void Skip();
    /// Silences the ad where it is, without reporting it as ended.
    void Stop();

    void ChangeState(PlayerState state) { m_currentState = state; }

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnApplicationFocus(bool focused) override;

    void HandleAdReady(const std::shared_ptr<VPlayableAd>& ad);
    void HandleAdError(const std::string& message, bool retryable);
    Routine PrepareAd();
    Routine LoadBanner(std::string url);
    void OnLoading();
    void OnSkippable();
    void StartAd(std::shared_ptr<AudioClip> clip);
    /// One network counts an impression when its ad starts, the others when it ends.
    bool CountsImpressionsAtStart() const;
    void CallImpressions() const;
    void Complete();
    void OnError(const std::string& message);
    void Reset();

    Ref<AudioSource> m_audioSource;
    Ref<VAdHandler> m_adHandler;
    std::shared_ptr<VPlayableAd> m_currentAd;
    RoutineHandle bannerDownload_;
    bool m_adRequested = false;
    bool m_isAdPrepared = false;
    bool m_isAdStarted = false;
    bool m_adContainsBanner = false;
    bool m_isBannerTextureLoaded = false;
    PlayerState m_currentState = PlayerState::Standby;  ///< Playing while the ad's audio runs.
};

}  // namespace sdk::music
