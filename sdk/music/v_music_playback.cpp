#include "sdk/music/v_music_playback.h"

#include "platform/core/text.h"
#include "sdk/music/v_network.h"
#include "sdk/music/v_strings.h"

namespace sdk::music {
namespace {

/// Asks the service where a song's audio is, and downloads it.
Routine FetchSong(Song song, std::shared_ptr<AudioClip>* clip, bool* timedOut) {
    std::string reply;
    const std::string url =
        VNetwork::ServiceUrl(fmt::format("{}genres/{}/musics/{}", VStrings::APIV2, song.playlist, UrlEscape(song.id)));
    co_await VNetwork::GetText(url, &reply);
    const Json root = Json::TryParse(reply).value_or(Json());
    co_await VNetwork::GetAudioClip(root["music"]["source"].TextOr(""), clip, timedOut);
}

}  // namespace

void VMusicPlayback::Play(const Song& song) {
    StopPlayback();
    const std::shared_ptr<AudioClip> preloaded = bufferedSong_ == song ? bufferedAudioClip_ : nullptr;
    ClearBuffer();
    if (preloaded) return Start(preloaded);
    loading_ = StartRoutine(LoadAndStart(song));
    OnPlaybackLoading.Raise();
}

Routine VMusicPlayback::LoadAndStart(Song song) {
    std::shared_ptr<AudioClip> clip;
    bool timedOut = false;
    co_await FetchSong(song, &clip, &timedOut);
    if (clip) co_return Start(clip);
    timedOut ? OnPlaybackTimedOut.Raise() : OnPlaybackError.Raise("Could not get audio clip");
}

void VMusicPlayback::Start(std::shared_ptr<AudioClip> clip) {
    clip_ = std::move(clip);
    audioSource_->SetClip(clip_);
    audioSource_->Play();
    isPlaying_ = true;
    OnPlaybackStarted.Raise();
}

void VMusicPlayback::Preload(const std::optional<Song>& song) {
    ClearBuffer();
    bufferedSong_ = song;
    if (!song) return;
    Log::Info("Buffering... {}", song->title);
    preloading_ = StartRoutine(FetchSong(*song, &bufferedAudioClip_, nullptr));
}

void VMusicPlayback::ClearBuffer() {
    preloading_.Stop();
    bufferedSong_.reset();
    bufferedAudioClip_ = nullptr;
}

void VMusicPlayback::OnFrame() {
    if (!isPlaying_ || audioSource_->IsPlaying()) return;
    isPlaying_ = false;
    OnPlaybackGetNext.Raise();
}

void VMusicPlayback::Pause() {
    if (std::exchange(isPlaying_, false)) audioSource_->Pause();
}

void VMusicPlayback::Resume() {
    if (!HoldsSource() || std::exchange(isPlaying_, true)) return;
    audioSource_->Resume();
    OnPlaybackStarted.Raise();
}

void VMusicPlayback::StopPlayback() {
    loading_.Stop();
    if (HoldsSource()) audioSource_->Stop();
    clip_ = nullptr;
    isPlaying_ = false;
    OnPlaybackStopped.Raise();
}

REGISTER(VMusicPlayback, Component) {}

}  // namespace sdk::music
