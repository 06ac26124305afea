#include "game/audio_performance/audio_manager.h"

#include "game/foundation/startup/component_singleton.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "game/ui/layout/placement_manager.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"

namespace game {
namespace {

constexpr float kMusicStartDelay = 0.5f;
constexpr std::string_view kFadeRoutine = "PauseAudio";

constexpr std::pair<Sound, std::string_view> kResourcePaths[] = {
    {Sound::Button, "Audio/Sound/GUI/button"},
    {Sound::Proximity, "Audio/Sound/HUD/proximityBeep"},
    {Sound::Star1, "Audio/Sound/GUI/star1"},
    {Sound::Star2, "Audio/Sound/GUI/star2"},
    {Sound::Star3, "Audio/Sound/GUI/star3"},
    {Sound::Star4, "Audio/Sound/GUI/star4"},
    {Sound::Fail, "Audio/Sound/GUI/fail"},
    {Sound::Highscore, "Audio/Sound/GUI/highscore"},
    {Sound::Unlock, "Audio/Sound/GUI/unlock"},
    {Sound::EngineStart, "Audio/Sound/Car/engine-start"},
    {Sound::EngineStop, "Audio/Sound/Car/engine-stop"},
    {Sound::Bong, "Audio/Sound/GUI/bong"},
    {Sound::Lowscore, "Audio/Sound/GUI/score"},
    {Sound::MineExplode, "Audio/Sound/Mine/explosion"},
    {Sound::Vroom, "Audio/Sound/GUI/vroom"},
    {Sound::Cheering, "Audio/Sound/GUI/crowd_cheering"},
};

}  // namespace

Ref<AudioManager> AudioManager::Instance() { return SceneSingleton<AudioManager>(); }

void AudioManager::OnCreate() {
    AudioListener::SetPaused(false);
    // The listener takes it at the first write, resume or immediate pause, not here.
    soundVolume_ = RemotePrefsAgent::GetFloat(PrefKey(PrefNames::Sound), defaultSoundVolume);
    musicVolume_ = RemotePrefsAgent::GetFloat(PrefKey(PrefNames::Music), defaultMusicVolume);
    sources_ = Owner().GetAll<AudioSource>();
    MusicSource().ignoreListenerVolume = true;
    // Otherwise the first tracks would play at the source's own volume, not at the player's, until a volume control
    // applied it.
    MusicSource().SetVolume(musicVolume_);
    PlacementManager::Instance().WhenCameraLoaded(
        this, [this] { Owner().SetPosition(PlacementManager::Instance().Cam()->Owner().Position()); });
}

void AudioManager::OnFirstFrame() {
    CallAfter(kMusicStartDelay, [this] {
        if (musicVolume_ > 0) PlayMusic();
    });
}

// ---- Volumes

void AudioManager::SetSoundVolume(float volume) {
    AudioListener::SetVolume(volume);
    soundVolume_ = AudioListener::Volume();
}

void AudioManager::SetMusicVolume(float volume) {
    musicVolume_ = volume;
    UpdateMusicVolume();
}

void AudioManager::ChangeVolume(PrefNames pref, float value) {
    if (pref == PrefNames::Sound) SetSoundVolume(value);
    if (pref == PrefNames::Music) SetMusicVolume(value);
}

// ---- Pause

void AudioManager::SetPause(bool pause) {
    if (!pause) {
        StopFade();
        AudioListener::SetVolume(soundVolume_);
        AudioListener::SetPaused(false);
        isPaused_ = pause_ = false;
        return;
    }
    if (isPaused_ || isPausing_) return;
    isPaused_ = true;
    if (soundVolume_ > 0) {
        isPausing_ = true;
        StartRoutine(PauseAudio(), kFadeRoutine);
    } else {
        pause_ = true;
        AudioListener::SetPaused(true);
    }
}

void AudioManager::PauseImmediate() {
    StopFade();
    PauseListener();
}

void AudioManager::PauseListener() {
    pause_ = true;
    AudioListener::SetPaused(true);
    AudioListener::SetVolume(soundVolume_);  // For the effects that play through the pause.
}

void AudioManager::StopFade() {
    StopRoutine(kFadeRoutine);
    isPausing_ = false;
}

Routine AudioManager::PauseAudio() {
    const double start = Time::RealNowExact();
    for (float elapsed = 0; elapsed < pauseFadeTime;) {
        elapsed = static_cast<float>(Time::RealNowExact() - start);
        AudioListener::SetVolume(Lerp(AudioListener::Volume(), 0, elapsed / pauseFadeTime));
        co_await NextFrame();
    }
    AudioListener::SetVolume(0);
    AudioListener::SetPaused(true);
    co_await NextFrame();
    PauseListener();
    isPausing_ = false;
}

// ---- Effects

void AudioManager::Play(Sound sound, bool ignorePause) {
    for (const auto& [listed, path] : kResourcePaths) {
        if (listed == sound) Play(path, ignorePause);
    }
}

void AudioManager::Play(std::string_view resourcePath, bool ignorePause) {
    Play(LoadAudioResource(resourcePath), ignorePause);
}

void AudioManager::Play(const std::shared_ptr<AudioClip>& clip, bool ignorePause) {
    if (!clip || soundVolume_ == 0 || last_ >= Count(sources_)) return;
    // The master volume applies too, so an effect sounds at the square of the setting. The mix is tuned to that.
    AudioSource& source = *sources_[last_];
    source.SetVolume(soundVolume_);
    source.SetClip(clip);
    Play(source, ignorePause);
    ChangeSourceIndex();
}

void AudioManager::Play(AudioSource& source, bool ignorePause) {
    if (soundVolume_ == 0) return;
    source.ignoreListenerPause = ignorePause;
    source.Play();
}

void AudioManager::ChangeSourceIndex() { last_ = last_ + 1 < Count(sources_) ? last_ + 1 : 1; }

const std::shared_ptr<AudioClip>& AudioManager::LoadAudioResource(std::string_view resourcePath) {
    if (const auto known = resources_.find(resourcePath); known != resources_.end()) return known->second;
    return resources_[std::string(resourcePath)] = Resources::Load<AudioClip>(resourcePath);
}

// ---- Music

void AudioManager::PlayMusic() {
    if (music.empty()) return;
    if (const auto& last = MusicSource().Clip()) last->UnloadAudioData();
    musicState_.Stop();
    musicState_ = StartRoutine(LoadAndPalyMusic());
}

Routine AudioManager::LoadAndPalyMusic() {
    // A track that fails to load gives way to another pick, one a frame, since all of them may fail.
    for (;;) {
        nextMusic_ = Random::Stream().Pick(music);
        if (nextMusic_ && nextMusic_->LoadAudioData()) break;
        co_await NextFrame();
    }
    MusicSource().SetClip(nextMusic_);
    MusicSource().Play();
    co_await WaitAndPlayNextMusic();
}

Routine AudioManager::WaitAndPlayNextMusic() {
    co_await Seconds(nextMusic_->Length());
    PlayMusic();
}

void AudioManager::StopMusic() {
    AudioSource& source = MusicSource();
    source.Stop();
    if (source.Clip()) source.Clip()->UnloadAudioData();
    source.SetClip(nullptr);
    std::exchange(musicState_, {}).Stop();
}

void AudioManager::UpdateMusicVolume() {
    MusicSource().SetVolume(musicVolume_);
    if (musicVolume_ <= 0) {
        StopMusic();
    } else if (!MusicSource().IsPlaying()) {
        PlayMusic();
    }
}

REGISTER_ENUM(Sound, Default, Button, Proximity, Star1, Star2, Star3, Star4, Fail, Highscore, Unlock, EngineStart,
              EngineStop, Bong, Lowscore, MineExplode, Vroom, Cheering);

REGISTER(AudioManager, Component) {
    FIELDS(music, pauseFadeTime);
    type.Probe("soundVolume", &AudioManager::SoundVolume)
        .Probe("musicVolume", &AudioManager::MusicVolume)
        .Probe("pause", &AudioManager::Pause);
}

}  // namespace game
