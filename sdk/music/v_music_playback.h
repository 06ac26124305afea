#pragma once

#include "platform/audio/audio_source.h"
#include "sdk/music/v_catalogue.h"

namespace sdk::music {

/// Whether a song or an ad is being heard and watched.
enum class PlayerState { Standby, Playing };

/// Plays the songs it is given on the object's audio source, and downloads the next one meanwhile.
class VMusicPlayback : public Component {
public:
    Event<> OnPlaybackLoading;
    Event<> OnPlaybackStarted;  ///< Also when a song resumes.
    Event<> OnPlaybackStopped;  ///< Also before each new song.
    Event<> OnPlaybackGetNext;  ///< A song has ended by itself.
    Event<> OnPlaybackTimedOut;
    Event<const std::string&> OnPlaybackError;

    /// Starts inside the call when the song has been preloaded.
    void Play(const Song& song);
    void Preload(const std::optional<Song>& song);
    bool HasBufferedAudioClip() const { return m_bufferedAudioClip != nullptr; }
    void ClearBuffer();

    void Pause();
    void Resume();
    /// Also drops the download of a song that has not started.
    void StopPlayback();
    void ChangeState(PlayerState newState) { m_currentState = newState; }
    /// Raised when a song cannot be had in time.
    void OnTimedOut();

private:
    void OnCreate() override { m_audioSource = Owner().GetOrAdd<AudioSource>(); }
    void OnFrame() override;

    Routine LoadAndStart(Song song);
    void Start(std::shared_ptr<AudioClip> clip);
    /// The source may have been taken over by an ad.
    bool HoldsSource() const { return clip_ && m_audioSource->Clip() == clip_; }

    // Each sets the state, then raises its event, so that a song that a listener starts inside it stays Playing.
    void OnStarted();
    void OnGetNext();
    void OnError(const std::string& text);
    void OnLoading();
    void OnStopped();

    Ref<AudioSource> m_audioSource;
    std::shared_ptr<AudioClip> clip_, m_bufferedAudioClip;
    std::optional<Song> m_currentSong, m_bufferedSong;
    RoutineHandle loading_, preloading_;
    PlayerState m_currentState = PlayerState::Standby;
};

}  // namespace sdk::music
