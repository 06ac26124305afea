#include "sdk/music/v_player_controller.h"

#include "platform/core/text.h"
#include "platform/services/device.h"
#include "platform/storage/stored_settings.h"
#include "sdk/foundation/service_settings.h"
#include "sdk/music/sonvara_player.h"
#include "sdk/music/v_analytics.h"
#include "sdk/music/v_strings.h"

namespace sdk::music {
namespace {

SonvaraPlayer& Player() { return *SonvaraPlayer::Instance(); }

}  // namespace

void VPlayerController::OnCreate() {
    using Self = VPlayerController;
    musicPlayback_ = Owner().Add<VMusicPlayback>();
    musicPlayback_->OnPlaybackLoading.Subscribe(this, &Self::HandleSongLoading);
    musicPlayback_->OnPlaybackStarted.Subscribe(this, &Self::HandleSongStarted);
    musicPlayback_->OnPlaybackStopped.Subscribe(this, &Self::HandleSongStopped);
    musicPlayback_->OnPlaybackGetNext.Subscribe(this, &Self::HandleSongEnded);
    musicPlayback_->OnPlaybackTimedOut.Subscribe(this, [this] { HandleSongError(VStrings::TimedOut); });
    musicPlayback_->OnPlaybackError.Subscribe(this, [this](const std::string& text) {
        HandleSongError(fmt::format("{}: {}", VStrings::InternetConnectionError, text));
    });

    adPlayback_ = Owner().Add<VAdPlayback>();
    adPlayback_->OnPlaybackLoading.Subscribe(this, [this] { state_.PlaybackLoading(VStrings::Loading); });
    adPlayback_->OnPlaybackStarted.Subscribe(this, &Self::HandleAdStarted);
    adPlayback_->OnPlaybackSkippable.Subscribe(this, [this] { state_.PlayerReady({}); });
    adPlayback_->OnPlaybackCompleted.Subscribe(this, &Self::HandleAdCompleted);
    adPlayback_->OnPlaybackError.Subscribe(this, &Self::HandleAdError);
}

void VPlayerController::CatalogueReady() {
    const VCatalogue& catalogue = Player().catalogue;
    state_.catalogueReady = true;
    currentPlaylist_ = catalogue.GetPlaylistByID(StoredSettings::GetInt(VStrings::LAST_PLAYED));
    if (!currentPlaylist_) currentPlaylist_ = catalogue.GetPlaylistByIndex(0);
    controllerCatalogueReadyEvent.Raise();
}

Routine VPlayerController::ReportListeningTime() {
    for (int intervals = 1;; ++intervals) {
        co_await RealSeconds(Player().settings.dataBundleFrequency);
        VAnalytics::SendSessionDuration(intervals);
    }
}

// ---- The listener's buttons

void VPlayerController::Play(PlaylistPtr playlist) {
    currentPlaylist_ = std::move(playlist);
    Play();
}

void VPlayerController::Play() {
    if (state_.isError) return TryRelogin();
    if (!Device::IsOnline()) return;
    if (!std::exchange(playerSessionActive_, true)) StartRoutine(ReportListeningTime());
    if (currentPlaylist_) StoredSettings::SetInt(VStrings::LAST_PLAYED, currentPlaylist_->id);
    if (Player().catalogue.GetAllPlaylists().empty()) return Player().RetryLogin();
    if (!currentPlaylist_) currentPlaylist_ = Player().catalogue.GetPlaylistByIndex(0);

    if (state_.isPaused && !state_.isStopped && currentSong_ && currentSong_->playlist == currentPlaylist_->id) {
        musicPlayback_->Resume();
        controllerPlaybackResumedEvent.Raise();
    } else if (!Player().settings.isPreRollAdPlayed || playAdNext_) {
        StartAdPlayback();
    } else {
        PlayNextSong();
    }
}

void VPlayerController::Pause() {
    if (!isInAd_ && state_.isStopped) return;
    isInAd_ ? adPlayback_->Pause() : musicPlayback_->Pause();
    state_.MusicPlaybackPause();
}

void VPlayerController::Skip() {
    if (state_.isStopped) return Play();
    VAnalytics::SendSongState(currentSong_, true);
    state_.PlaybackSkip();
    isInAd_ ? adPlayback_->Skip() : Play();
}

void VPlayerController::Stop() {
    musicPlayback_->StopPlayback();
    state_.MusicPlaybackStop(VStrings::SonvaraPlayer);
    // A song that was loading never comes, so nothing else would switch the buttons on again.
    state_.buttonsEnabled |= !isInAd_;
}

void VPlayerController::TryRelogin() {
    Player().RetryLogin();
    state_.RetryingLogin(VStrings::Retrying);
}

void VPlayerController::OpenURL() {
    std::string url = currentAd_ ? currentAd_->GetClickUrlForStatus() : currentSong_ ? currentSong_->site : "";
    if (currentAd_ && !url.empty()) adPlayback_->Pause();
    if (state_.statusText == VStrings::SonvaraPlayer) url = ServiceSetting("musicSite");
    if (ToLower(url).starts_with("http://") || ToLower(url).starts_with("https://")) Device::OpenUrl(url);
}

// ---- Songs

void VPlayerController::PlayNextSong() {
    const bool isPreloaded =
        musicPlayback_->HasBufferedAudioClip() && bufferNextSong_ && bufferNextSong_->playlist == currentPlaylist_->id;
    currentSong_ = isPreloaded ? bufferNextSong_ : currentPlaylist_->GetNextSong();
    bufferNextSong_ = currentPlaylist_->GetNextSong();
    if (!currentSong_) return;

    const int adFrequency = Player().settings.adFrequency;
    playAdNext_ = ++songCounter_ >= adFrequency && adFrequency >= 1;
    musicPlayback_->Play(Song(*currentSong_));
    musicPlayback_->Preload(bufferNextSong_);
}

void VPlayerController::HandleSongLoading() {
    isSongLoading_ = true;
    state_.PlaybackLoading(VStrings::Loading);
    controllerLoadingStartEvent.Raise();
}

void VPlayerController::EndLoading() {
    if (std::exchange(isSongLoading_, false)) controllerLoadingEndEvent.Raise();
}

void VPlayerController::HandleSongStarted() {
    const Song song = *currentSong_;
    state_.PlayingMusic(
        fmt::format("{}: {} by {}", currentPlaylist_ ? currentPlaylist_->title : "", song.title, song.artist));
    EndLoading();
    controllerPlaybackStartedEvent.Raise(song.title, song.artist);
}

void VPlayerController::HandleSongEnded() {
    VAnalytics::SendSongState(currentSong_, false);
    Play();
}

void VPlayerController::HandleSongStopped() {
    EndLoading();
    if (isInAd_) return;
    state_.MusicPlaybackStop({});
    controllerPlaybackStoppedEvent.Raise();
}

void VPlayerController::HandleSongError(const std::string& message) {
    state_.PlaybackError(message);
    EndLoading();
    controllerErrorEvent.Raise(message);
}

// ---- Ads

void VPlayerController::StartAdPlayback() {
    isInAd_ = true;
    currentSong_.reset();
    musicPlayback_->StopPlayback();
    adPlayback_->Play();
    state_.PlayingAd({});
}

void VPlayerController::HandleAdStarted(const std::shared_ptr<VPlayableAd>& ad) {
    currentAd_ = ad;
    state_.PlayingAd(VStrings::AdvertisementBuff);
    controllerAdStartedEvent.Raise();
}

void VPlayerController::HandleAdCompleted() {
    state_.PlayerReady(VStrings::SonvaraPlayer);
    StopAdPlayback();
    controllerAdFinishedEvent.Raise();
}

void VPlayerController::HandleAdError(const std::string& message) {
    controllerErrorEvent.Raise(message);
    StopAdPlayback();
}

void VPlayerController::StopAdPlayback() {
    state_.AdPlaybackStop();
    currentAd_ = nullptr;
    Player().settings.isPreRollAdPlayed = true;
    isInAd_ = playAdNext_ = false;
    songCounter_ = 0;
    Play();
}

REGISTER(VPlayerController, Component) {}

}  // namespace sdk::music
