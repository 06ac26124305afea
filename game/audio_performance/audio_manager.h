#pragma once

#include <map>

#include "game/foundation/settings/pref_names.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"

namespace game {

/// The effects that can be asked for by name.
enum class Sound {
    Default,  ///< Plays nothing.
    Button,
    Proximity,
    Star1,
    Star2,
    Star3,
    Star4,
    Fail,
    Highscore,
    Unlock,
    EngineStart,
    EngineStop,
    Bong,
    Lowscore,
    MineExplode,
    Vroom,
    Cheering,
};

/// Plays the music and the one-shot effects, holds the player's two volumes, and pauses all sound with a short fade.
///
/// The first audio source on its object plays the music; the others play effects in turn. The effects volume is the
/// master volume, so it also governs vehicles and the world. The music has its own.
class AudioManager : public Component {
public:
    static constexpr float defaultSoundVolume = 1;
    static constexpr float defaultMusicVolume = 0.6f;

    std::vector<std::shared_ptr<AudioClip>> music;  ///< Played one after the other, picked at random.
    float pauseFadeTime = 0.5f;                     ///< Real seconds.

    /// The scene's manager; absent when it has none.
    static Ref<AudioManager> Instance();

    /// 0..1. Writing a volume does not store it; the volume controls do that.
    float SoundVolume() const { return soundVolume_; }
    void SetSoundVolume(float volume);
    float MusicVolume() const { return musicVolume_; }
    void SetMusicVolume(float volume);
    /// Sets the volume that a preference stands for, if any.
    void ChangeVolume(PrefNames pref, float value);

    /// Whether sound is paused, which it is only once the fade is over.
    bool Pause() const { return pause_; }
    /// Fades out and pauses, or resumes at once.
    void SetPause(bool pause);
    void PauseImmediate();

    // Effects. They are dropped while the effects volume is 0. With `ignorePause` they are heard during a pause;
    // without it they wait for its end.
    void Play(Sound sound, bool ignorePause = true);
    void Play(std::string_view resourcePath, bool ignorePause = true);
    void Play(const std::shared_ptr<AudioClip>& clip, bool ignorePause = true);
    void Play(AudioSource& source, bool ignorePause = true);
    void PlayOneShot(Sound sound) { Play(sound); }
    /// Moves on to the next effect source.
    void ChangeSourceIndex();
    /// The clip at a path, kept for the manager's life; null when there is none.
    const std::shared_ptr<AudioClip>& LoadAudioResource(std::string_view resourcePath);

    /// Starts a random track, and another whenever one ends.
    void PlayMusic();
    void StopMusic();
    /// Applies the music volume: 0 stops the music, and more starts it if it is silent.
    void UpdateMusicVolume();

private:
    void OnCreate() override;
    void OnFirstFrame() override;

    AudioSource& MusicSource() const { return *At(sources_, 0); }
    void PauseListener();
    void StopFade();
    Routine PauseAudio();
    Routine LoadAndPalyMusic();
    Routine WaitAndPlayNextMusic();

    float soundVolume_ = defaultSoundVolume;
    float musicVolume_ = defaultMusicVolume;
    std::vector<Ref<AudioSource>> sources_;
    int last_ = 1;  ///< The source that plays the next effect.
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> resources_;

    std::shared_ptr<AudioClip> nextMusic_;
    RoutineHandle musicState_;

    bool isPausing_ = false;  ///< The fade is running.
    bool isPaused_ = false;   ///< A pause has been asked for.
    bool pause_ = false;      ///< The listener has been paused.
};

}  // namespace game
