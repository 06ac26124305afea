#pragma once

#include "sdk/music/v_ad_playback.h"
#include "sdk/music/v_music_playback.h"
#include "sdk/music/v_player_state.h"
#include "sdk/music/v_strings.h"

namespace sdk::music {

/// Sequences the radio: an ad before the first song, then songs with one preloaded, and an ad after every few.
class VPlayerController : public Component {
public:
    Event<> controllerCatalogueReadyEvent;
    Event<> controllerLoadingStartEvent;
    Event<> controllerLoadingEndEvent;  ///< A song that had to be waited for has come, or has failed to.
    Event<> controllerAdStartedEvent;
    Event<> controllerAdFinishedEvent;
    Event<const std::string& /*song*/, const std::string& /*artist*/> controllerPlaybackStartedEvent;
    Event<> controllerPlaybackResumedEvent;  ///< Follows a second report that the song has started.
    Event<> controllerPlaybackStoppedEvent;
    Event<const std::string&> controllerErrorEvent;

    /// Resumes what is paused, or plays what is due. After an error it logs in again instead.
    void Play();
    void Play(PlaylistPtr playlist);
    void Pause();
    void Skip();
    /// Does not stop an ad.
    void Stop();
    void TryRelogin();
    /// Opens the page of the ad or the song, or the service's own.
    void OpenURL();
    void AdBannerClicked() { m_adPlayback->Pause(); }

    // What an ad gives a screen to show beside the radio. Ad playback sets them.
    void SetAdBannerActive(bool enable) { adBannerActive_ = enable; }
    void SetTextureForAdBanner(std::shared_ptr<Texture> texture) { adBanner_ = std::move(texture); }
    void SetURLForBannerClick(std::string url) { adBannerUrl_ = std::move(url); }
    void SetSplashActive(bool enable) { splashActive_ = enable; }

    /// Picks the playlist that was played last. The session calls it for each catalogue.
    void CatalogueReady();
    /// The player calls these two around its first login.
    void SetInitializing() { m_currentState.PlayerInitializing(VStrings::Authorizing); }
    void SessionReady(bool isReady);

    const VPlayerState& State() const { return m_currentState; }
    bool IsInteractable() const { return m_currentState.ButtonsEnabled; }
    bool IsPaused() const { return m_currentState.IsPaused; }
    bool IsStopped() const { return m_currentState.IsStopped; }
    /// An ad is being fetched or played.
    bool IsInAd() const { return isInAd_; }
    const PlaylistPtr& CurrentPlaylist() const { return m_currentPlaylist; }
    /// The companion banner of the ad that is playing; null when it has none, or it came too late.
    std::shared_ptr<Texture> AdBanner() const { return adBannerActive_ ? adBanner_ : nullptr; }
    /// Where a tap on the banner leads.
    const std::string& AdBannerUrl() const { return adBannerUrl_; }
    /// An ad is being looked for, and nothing can be heard yet.
    bool IsSplashActive() const { return splashActive_; }

private:
    void OnCreate() override;
    void OnFrame() override;

    void PlayNextSong();
    void HandleSongStarted();
    void HandleSongEnded();
    void HandleSongStopped();
    void HandleSongLoading();
    void HandleSongError(const std::string& message);
    void EndLoading();

    void StartAdPlayback();
    void StopAdPlayback();
    void HandleAdStarted(const std::shared_ptr<VPlayableAd>& ad);
    void HandleAdCompleted();
    void HandleAdError(const std::string& message);

    Ref<VMusicPlayback> m_musicPlayback;
    Ref<VAdPlayback> m_adPlayback;
    const VCatalogue* m_catalogue = nullptr;  ///< Null until the first catalogue has come.
    VPlayerState m_currentState;
    PlaylistPtr m_currentPlaylist;
    std::optional<Song> m_currentSong, m_bufferNextSong;
    std::shared_ptr<VPlayableAd> m_currentAd;
    int m_songCounter = 0;  ///< Songs started since the last ad.
    bool m_playAdNext = false;
    bool isInAd_ = false;
    bool isSongLoading_ = false;
    bool m_playerSessionActive = false;
    int m_timeCounter = 0;               ///< Listening-time intervals reported so far.
    float m_playerSessionStartTime = 0;  ///< Real seconds at which the current interval began.
    std::shared_ptr<Texture> adBanner_;
    std::string adBannerUrl_;
    bool adBannerActive_ = false;
    bool splashActive_ = false;
};

}  // namespace sdk::music
