#pragma once

#include "platform/audio/audio_source.h"
#include "sdk/crosspromo/qx_cross_promo_music_data.h"

namespace sdk::music {

/// One of the maker's songs, as the radio plays it.
struct CrosspromoSongInfo {
    int id = 0;  ///< Its place in the list.
    std::string songUrl, title, artist;
    StringMap additionalLinks;
    std::string bannerUrl;
};

struct CrosspromoPlaylist {
    std::vector<CrosspromoSongInfo> songs;
};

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
    /// The song that plays has ended: the radio goes on.
    void CrosspromoEnd();
    /// Taken from the cross-promotion configuration on the first frame, and not refreshed.
    const CrosspromoPlaylist& GetCrosspromoPlaylist() const { return crosspromoPlaylist; }
    /// Pauses, or resumes when paused.
    void PauseCrosspromo();

    /// Also while it is paused.
    bool Playing() const { return playing_; }
    bool Paused() const { return paused_; }

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void CreateCrosspromoAudioSource(Object& object) { audioSource_ = object.Add<AudioSource>(); }
    void LoadNext();
    void LoadNextAudio(std::string url);
    void LoadNextBanner(std::string url);

    int crosspromoFrequency_ = 0;
    CrosspromoPlaylist crosspromoPlaylist;
    size_t currentCrosspromoId_ = 0;  ///< The song that plays next.
    Ref<AudioSource> audioSource_;
    std::shared_ptr<AudioClip> audioClip_;
    TexturePtr banner_;
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace sdk::music
