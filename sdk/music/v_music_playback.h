#pragma once

#include "platform/audio/audio_source.h"
#include "sdk/music/v_catalogue.h"

namespace sdk::music {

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
    bool HasBufferedAudioClip() const { return bufferedAudioClip_ != nullptr; }
    void ClearBuffer();

    void Pause();
    void Resume();
    /// Also drops the download of a song that has not started.
    void StopPlayback();

private:
    void OnCreate() override { audioSource_ = Owner().GetOrAdd<AudioSource>(); }
    void OnFrame() override;

    Routine LoadAndStart(Song song);
    void Start(std::shared_ptr<AudioClip> clip);
    /// The source may have been taken over by an ad.
    bool HoldsSource() const { return clip_ && audioSource_->Clip() == clip_; }

    Ref<AudioSource> audioSource_;
    std::shared_ptr<AudioClip> clip_, bufferedAudioClip_;
    std::optional<Song> bufferedSong_;
    RoutineHandle loading_, preloading_;
    bool isPlaying_ = false;
};

}  // namespace sdk::music
