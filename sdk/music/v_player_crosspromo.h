#pragma once

#include "platform/audio/audio_source.h"
#include "sdk/crosspromo/qx_cross_promo_music_data.h"

namespace sdk::music {

/// Plays the maker's own songs in turn, on an audio source of its own, and keeps the next one downloaded.
class VPlayerCrosspromo : public Component {
public:
    Event<const std::string& /*song*/, const std::string& /*artist*/> CpPlaybackStartedEvent;
    /// The banner is null when it has not arrived.
    Event<const StringMap& /*links*/, TexturePtr /*banner*/> CpAdditionalSongInfoEvent;
    Event<> CpPlaybackResumedEvent;
    Event<> CpPlaybackEndedEvent;

    /// Whether one is due after that many songs.
    bool CheckCrosspromo(int songCounter) const;
    bool NextSongReady() const { return audioClip_ != nullptr; }
    /// Does nothing unless the next song is ready.
    void PlayCrosspromo();
    void StopCrosspromo();
    /// Pauses, or resumes when paused.
    void PauseCrosspromo();

    /// Also while it is paused.
    bool Playing() const { return playing_; }
    bool Paused() const { return paused_; }

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void LoadNext();

    int crosspromoFrequency_ = 0;
    std::vector<QXCrossPromoMusicData> songs_;
    size_t currentCrosspromoId_ = 0;  ///< The song that plays next.
    Ref<AudioSource> audioSource_;
    std::shared_ptr<AudioClip> audioClip_;
    TexturePtr banner_;
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace sdk::music
