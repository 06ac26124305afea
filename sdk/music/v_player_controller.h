#pragma once

#include "sdk/music/v_ad_playback.h"
#include "sdk/music/v_music_playback.h"
#include "sdk/music/v_player_state.h"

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
    void AdBannerClicked() { adPlayback_->Pause(); }

    /// Picks the playlist that was played last. The session calls it for each catalogue.
    void CatalogueReady();

    const VPlayerState& State() const { return state_; }
    bool IsInteractable() const { return state_.buttonsEnabled; }
    /// An ad is being fetched or played.
    bool IsInAd() const { return isInAd_; }
    const PlaylistPtr& CurrentPlaylist() const { return currentPlaylist_; }
    std::shared_ptr<Texture> AdBanner() const { return adPlayback_->Banner(); }

private:
    void OnCreate() override;
    Routine ReportListeningTime();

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

    Ref<VMusicPlayback> musicPlayback_;
    Ref<VAdPlayback> adPlayback_;
    VPlayerState state_;
    PlaylistPtr currentPlaylist_;
    std::optional<Song> currentSong_, bufferNextSong_;
    std::shared_ptr<VPlayableAd> currentAd_;
    int songCounter_ = 0;  ///< Songs started since the last ad.
    bool playAdNext_ = false;
    bool isInAd_ = false;
    bool isSongLoading_ = false;
    bool playerSessionActive_ = false;
};

}  // namespace sdk::music
