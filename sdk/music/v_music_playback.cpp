#include "sdk/music/v_music_playback.h"

#include "platform/core/text.h"
#include "sdk/music/v_network.h"
#include "sdk/music/v_settings.h"
#include "sdk/music/v_strings.h"

namespace sdk::music {
namespace {

/// Asks the service where a song's audio is, and downloads it.
Routine FetchSong(Song song, std::shared_ptr<AudioClip>* clip, bool* timedOut) {
    std::string reply;
    const std::string url =
        VNetwork::ServiceUrl(fmt::format("{}genres/{}/musics/{}", VStrings::APIV2, song.playlist, UrlEscape(song.id)));
    co_await VNetwork::GetText(url, &reply);
    const auto root = Serializables::MusicRoot::Read(Json::TryParse(reply).value_or(Json()));
    co_await VNetwork::GetAudioClip(root.source, clip, timedOut);
}

}  // namespace

void VMusicPlayback::Play(const Song& song) {
    StopPlayback();
    m_currentSong = song;
    // A clip is used only for the song it was fetched for: the controller matches only the playlist, so another
    // song's audio would play under this song's title.
    const std::shared_ptr<AudioClip> preloaded = m_bufferedSong == song ? m_bufferedAudioClip : nullptr;
    ClearBuffer();
    if (preloaded) return Start(preloaded);
    if (song.id.empty()) return OnError("No song specified");
    OnLoading();
    loading_ = StartRoutine(LoadAndStart(song));
}

Routine VMusicPlayback::LoadAndStart(Song song) {
    std::shared_ptr<AudioClip> clip;
    bool timedOut = false;
    co_await FetchSong(song, &clip, &timedOut);
    if (clip) co_return Start(clip);
    timedOut ? OnTimedOut() : OnError("Could not get audio clip");
}

void VMusicPlayback::Start(std::shared_ptr<AudioClip> clip) {
    clip_ = std::move(clip);
    m_audioSource->SetClip(clip_);
    m_audioSource->Play();
    OnStarted();
}

void VMusicPlayback::Preload(const std::optional<Song>& song) {
    ClearBuffer();
    m_bufferedSong = song;
    if (!song) return;
    Log::Info("Buffering... {}", song->title);
    preloading_ = StartRoutine(FetchSong(*song, &m_bufferedAudioClip, nullptr));
}

void VMusicPlayback::ClearBuffer() {
    preloading_.Stop();
    m_bufferedSong.reset();
    m_bufferedAudioClip = nullptr;
}

void VMusicPlayback::OnFrame() {
    if (m_currentState == PlayerState::Playing && !m_audioSource->IsPlaying()) OnGetNext();
}

void VMusicPlayback::Pause() {
    if (m_currentState != PlayerState::Playing) return;
    ChangeState(PlayerState::Standby);
    m_audioSource->Pause();
}

void VMusicPlayback::Resume() {
    if (!m_currentSong || !HoldsSource() || m_currentState == PlayerState::Playing) return;
    m_audioSource->Resume();
    OnStarted();
}

void VMusicPlayback::StopPlayback() {
    loading_.Stop();
    if (HoldsSource()) m_audioSource->Stop();
    // The clip goes with the stop: a pause and play while the next song loads would otherwise start this one again.
    clip_ = nullptr;
    OnStopped();
}

// The state is set before each event, so that what a listener starts inside it keeps its own.
void VMusicPlayback::OnStarted() {
    ChangeState(PlayerState::Playing);
    OnPlaybackStarted.Raise();
}

void VMusicPlayback::OnGetNext() {
    ChangeState(PlayerState::Standby);
    OnPlaybackGetNext.Raise();
}

void VMusicPlayback::OnError(const std::string& text) {
    ChangeState(PlayerState::Standby);
    OnPlaybackError.Raise(text);
}

void VMusicPlayback::OnLoading() {
    ChangeState(PlayerState::Standby);
    OnPlaybackLoading.Raise();
}

void VMusicPlayback::OnStopped() {
    ChangeState(PlayerState::Standby);
    OnPlaybackStopped.Raise();
}

void VMusicPlayback::OnTimedOut() {
    ChangeState(PlayerState::Standby);
    OnPlaybackTimedOut.Raise();
}

REGISTER(VMusicPlayback, Component) {}

}  // namespace sdk::music
