/*
 * Decides what the radio plays next and turns the reports of song and ad playback into state
 * changes and events. Play() is the hub: a finished song, a skipped song and a finished or failed
 * ad all come back to it, and it resumes, starts an ad or takes the next song. That choice rests
 * on the shared player state, the current song and playlist, and the flags that say an ad is due.
 * A catalogue must have arrived before anything can play; until then Play() asks for a login.
 */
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
    m_musicPlayback = Owner().Add<VMusicPlayback>();
    m_musicPlayback->OnPlaybackLoading.Subscribe(this, &Self::HandleSongLoading);
    m_musicPlayback->OnPlaybackStarted.Subscribe(this, &Self::HandleSongStarted);
    m_musicPlayback->OnPlaybackStopped.Subscribe(this, &Self::HandleSongStopped);
    m_musicPlayback->OnPlaybackGetNext.Subscribe(this, &Self::HandleSongEnded);
    m_musicPlayback->OnPlaybackTimedOut.Subscribe(this, [this] { HandleSongError(VStrings::TimedOut); });
    m_musicPlayback->OnPlaybackError.Subscribe(
        this, [this](const std::string& text) { HandleSongError("No internet connection: " + text); });

    m_adPlayback = Owner().Add<VAdPlayback>();
    m_adPlayback->OnPlaybackLoading.Subscribe(this, [this] { m_currentState.PlaybackLoading(VStrings::Loading); });
    m_adPlayback->OnPlaybackStarted.Subscribe(this, &Self::HandleAdStarted);
    m_adPlayback->OnPlaybackSkippable.Subscribe(this, [this] { m_currentState.PlayerReady({}); });
    m_adPlayback->OnPlaybackCompleted.Subscribe(this, &Self::HandleAdCompleted);
    m_adPlayback->OnPlaybackError.Subscribe(this, &Self::HandleAdError);
}

void VPlayerController::CatalogueReady() {
    const VCatalogue& catalogue = Player().GetCatalogueInstance();
    m_catalogue = &catalogue;
    m_currentState.CatalogueReady = true;
    // Play stores the id of the playlist it is given, so a later catalogue finds the listener's
    // choice again. An id that is not in the catalogue falls back to the first playlist.
    m_currentPlaylist = catalogue.GetPlaylistByID(StoredSettings::GetInt(VStrings::LAST_PLAYED));
    if (!m_currentPlaylist) m_currentPlaylist = catalogue.GetPlaylistByIndex(0);
    controllerCatalogueReadyEvent.Raise();
}

// A failed login with a catalogue already in hand changes nothing, and the radio goes on with what
// it has.
void VPlayerController::SessionReady(bool isReady) {
    // Without a first catalogue the radio would have nothing to offer: the next play logs in again.
    if (!isReady && !m_catalogue) return m_currentState.PlayerError(VStrings::ErrorPlaylists, true);
    if (isReady && !m_currentState.ButtonsShown) m_currentState.PlayerReady(VStrings::ChooseGenre);
}

void VPlayerController::OnFrame() {
    if (!m_playerSessionActive || Time::RealNow() - m_playerSessionStartTime < Player().settings.dataBundleFrequency)
        return;
    // With a frequency of 30, report 1 goes out after 30 seconds and report 2 about 30 seconds
    // later. Nothing in this class ends the session, so intervals also pass while the radio is
    // paused or stopped.
    VAnalytics::SendSessionDuration(++m_timeCounter);
    m_playerSessionStartTime = Time::RealNow();
}

// ---- The listener's buttons

void VPlayerController::Play(PlaylistPtr playlist) {
    m_currentPlaylist = std::move(playlist);
    Play();
}

// The order of the checks matters. An error leads to a login before anything else, and an offline
// press returns before the session starts or the playlist is stored.
void VPlayerController::Play() {
    if (m_currentState.IsError) return TryRelogin();
    if (!Device::IsOnline()) return;
    if (!std::exchange(m_playerSessionActive, true)) m_playerSessionStartTime = Time::RealNow();
    if (m_currentPlaylist) StoredSettings::SetInt(VStrings::LAST_PLAYED, m_currentPlaylist->id);
    if (!m_catalogue || m_catalogue->GetAllPlaylists().empty()) return Player().RetryLogin();
    if (!m_currentPlaylist) m_currentPlaylist = m_catalogue->GetPlaylistByIndex(0);

    // Resuming needs a paused song from the chosen playlist. If a song of playlist 3 is paused and
    // the listener picks playlist 5, the condition fails and a new song or an ad starts.
    if (m_currentState.IsPaused && !m_currentState.IsStopped && m_currentSong &&
        m_currentSong->playlist == m_currentPlaylist->id) {
        m_musicPlayback->Resume();
        // This must come after the playback's own report of a start, because VPlayer takes one
        // song off its count here.
        controllerPlaybackResumedEvent.Raise();
    } else if (!Player().settings.isPreRollAdPlayed || m_playAdNext) {
        // During an ad, this class changes neither flag before StopAdPlayback, so Play on a paused
        // ad returns to ad playback and not to a song.
        StartAdPlayback();
    } else {
        PlayNextSong();
    }
}

void VPlayerController::Pause() {
    // Stop leaves an ad running, so an ad can be paused even when the state says stopped.
    if (!isInAd_ && m_currentState.IsStopped) return;
    isInAd_ ? m_adPlayback->Pause() : m_musicPlayback->Pause();
    m_currentState.MusicPlaybackPause();
}

void VPlayerController::Skip() {
    if (m_currentState.IsStopped) return Play();
    VAnalytics::SendSongState(m_currentSong, true);
    // The state changes before Play, which reads it to choose between resuming and moving on.
    m_currentState.PlaybackSkip();
    // A skipped ad does not call Play here; the radio moves on when ad playback reports completion
    // or an error.
    isInAd_ ? m_adPlayback->Skip() : Play();
}

void VPlayerController::Stop() {
    m_musicPlayback->StopPlayback();
    // Set after StopPlayback, so that a stopped report raised during that call, which passes an
    // empty text, does not have the last word.
    m_currentState.MusicPlaybackStop(VStrings::SonvaraPlayer);
    // A song that was loading never comes, so nothing else would switch the buttons on again.
    m_currentState.ButtonsEnabled |= !isInAd_;
}

void VPlayerController::TryRelogin() {
    Player().RetryLogin();
    m_currentState.RetryingLogin(VStrings::Retrying);
}

void VPlayerController::OpenURL() {
    // Asking the ad for its page also reports the click, so it is done once for each tap.
    std::string url = m_currentAd ? m_currentAd->GetClickUrlForStatus() : m_currentSong ? m_currentSong->site : "";
    if (m_currentAd && !url.empty()) m_adPlayback->Pause();
    // Stop keeps m_currentSong, so without this line a tap on the stopped radio would still lead
    // to the last song's page.
    if (m_currentState.StatusText == VStrings::SonvaraPlayer) url = ServiceSetting("musicSite");
    // Addresses come from ads and songs; an empty one or one with another scheme is ignored.
    if (ToLower(url).starts_with("http://") || ToLower(url).starts_with("https://")) Device::OpenUrl(url);
}

// ---- Songs

void VPlayerController::PlayNextSong() {
    // The preloaded song is used only if its clip has arrived and it belongs to the current
    // playlist. The first play draws A and B, plays A and preloads B; the next plays B and
    // preloads C. After a change of playlist, two new songs are drawn from the new one.
    const bool isPreloaded = m_musicPlayback->HasBufferedAudioClip() && m_bufferNextSong &&
                             m_bufferNextSong->playlist == m_currentPlaylist->id;
    m_currentSong = isPreloaded ? m_bufferNextSong : m_currentPlaylist->GetNextSong();
    m_bufferNextSong = m_currentPlaylist->GetNextSong();
    if (!m_currentSong) return;

    const int adFrequency = Player().settings.adFrequency;
    // With a frequency of 3, the third song sets the flag and the ad follows it. A frequency below
    // 1 means no ads between songs. Comparing with >= still works if the setting drops below the
    // count.
    m_playAdNext = ++m_songCounter >= adFrequency && adFrequency >= 1;
    // The playback gets a copy, so a handler that changes or clears m_currentSong does not touch
    // the song being started.
    m_musicPlayback->Play(Song(*m_currentSong));
    m_musicPlayback->Preload(m_bufferNextSong);
}

void VPlayerController::HandleSongLoading() {
    isSongLoading_ = true;
    m_currentState.PlaybackLoading(VStrings::Loading);
    controllerLoadingStartEvent.Raise();
}

void VPlayerController::EndLoading() {
    // Started, stopped and failed songs all come through here, and the flag keeps one end for each
    // wait. A song that never reported loading raises none.
    if (std::exchange(isSongLoading_, false)) controllerLoadingEndEvent.Raise();
}

void VPlayerController::HandleSongStarted() {
    // Copied because listeners receive references to its strings and may change the current song
    // while the event runs.
    const Song song = *m_currentSong;
    m_currentState.PlayingMusic(
        fmt::format("{}: {} by {}", m_currentPlaylist ? m_currentPlaylist->title : "", song.title, song.artist));
    EndLoading();
    controllerPlaybackStartedEvent.Raise(song.title, song.artist);
}

void VPlayerController::HandleSongEnded() {
    VAnalytics::SendSongState(m_currentSong, false);
    Play();
}

void VPlayerController::HandleSongStopped() {
    EndLoading();
    // When an ad takes over, the music stops too, but the radio has not, so listeners are not told
    // of a stop.
    if (isInAd_) return;
    m_currentState.MusicPlaybackStop({});
    controllerPlaybackStoppedEvent.Raise();
}

void VPlayerController::HandleSongError(const std::string& message) {
    m_currentState.PlaybackError(message);
    EndLoading();
    controllerErrorEvent.Raise(message);
}

// ---- Ads

void VPlayerController::StartAdPlayback() {
    // Set before the music is stopped, because HandleSongStopped checks it.
    isInAd_ = true;
    // Without a current song, Play cannot resume the interrupted one after the ad. The preloaded
    // song is kept and can follow if its clip is still buffered.
    m_currentSong.reset();
    m_musicPlayback->StopPlayback();
    m_adPlayback->Play();
    m_currentState.PlayingAd({});
}

void VPlayerController::HandleAdStarted(const std::shared_ptr<VPlayableAd>& ad) {
    m_currentAd = ad;
    controllerAdStartedEvent.Raise();
    m_currentState.PlayingAd(VStrings::AdvertisementBuff);
}

void VPlayerController::HandleAdCompleted() {
    m_currentState.PlayerReady(VStrings::SonvaraPlayer);
    // This already asks for the next song, so by the time listeners hear that the ad has finished,
    // IsInAd() is false unless another ad has begun.
    StopAdPlayback();
    controllerAdFinishedEvent.Raise();
}

// Listeners get the error and no finished event, and the music goes on.
void VPlayerController::HandleAdError(const std::string& message) {
    controllerErrorEvent.Raise(message);
    StopAdPlayback();
}

void VPlayerController::StopAdPlayback() {
    m_currentState.AdPlaybackStop();
    m_currentAd = nullptr;
    // A failed ad counts as played too. Otherwise the Play below would start another ad at once,
    // and could do so without end when none is to be had. The flags and the count must therefore
    // be reset before that call.
    Player().settings.isPreRollAdPlayed = true;
    isInAd_ = m_playAdNext = false;
    m_songCounter = 0;
    Play();
}

REGISTER(VPlayerController, Component) {}

}  // namespace sdk::music
