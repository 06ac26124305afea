/*
 * Plays the maker's own songs in a ring, keeping the next one downloaded ahead of time. VPlayer
 * decides when one is played and hears of its start, extras, resume and end through events.
 * Starting a song hands its clip to the audio source, which frees the download slot for the song
 * after it.
 */
#include "sdk/music/v_player_crosspromo.h"

#include "platform/core/text.h"
#include "sdk/facade/quorix.h"
#include "sdk/music/v_network.h"

namespace sdk::music {

void VPlayerCrosspromo::OnFirstFrame() {
    // A missing or unreadable frequency becomes 0, which means that no promotion is ever due.
    crosspromoFrequency_ = TryParseInt(Quorix::GetParameter("SONVARA_CP_FREQUENCY")).value_or(0);
    CreateCrosspromoAudioSource(Owner());
    for (const QXCrossPromoMusicData& data : *QXCrossPromoMusicDataCollection::musicData) {
        crosspromoPlaylist.songs.push_back({.id = Count(crosspromoPlaylist.songs),
                                            .songUrl = data.songUrl,
                                            .title = data.title,
                                            .artist = data.artist,
                                            .additionalLinks = data.additionalLinks,
                                            .bannerUrl = data.bannerUrl});
    }
    // LoadNext indexes the list, so it must not run on an empty one.
    if (!crosspromoPlaylist.songs.empty()) LoadNext();
}

void VPlayerCrosspromo::LoadNext() {
    // A banner that is still on its way belongs to the song before.
    StopAllRoutines();
    LoadNextAudio(crosspromoPlaylist.songs[currentCrosspromoId_].songUrl);
    // The banner loads in its own routine, so a slow picture does not hold up the audio.
    LoadNextBanner(crosspromoPlaylist.songs[currentCrosspromoId_].bannerUrl);
}

void VPlayerCrosspromo::LoadNextAudio(std::string url) {
    StartRoutine(VNetwork::GetAudioClip(std::move(url), &audioClip_));
}

void VPlayerCrosspromo::LoadNextBanner(std::string url) {
    StartRoutine(VNetwork::GetTexture(std::move(url), &banner_));
}

bool VPlayerCrosspromo::CheckCrosspromo(int songCounter) const {
    // Zero is excluded on both sides: a count of 0 would pass as a multiple before any song had
    // played, and a frequency of 0 would divide by zero. With a frequency of 3, the counts 3, 6
    // and 9 qualify.
    return songCounter != 0 && crosspromoFrequency_ != 0 && songCounter % crosspromoFrequency_ == 0;
}

void VPlayerCrosspromo::PlayCrosspromo() {
    if (!NextSongReady()) return;
    const CrosspromoSongInfo song = crosspromoPlaylist.songs[currentCrosspromoId_];
    audioSource_->SetClip(audioClip_);
    audioSource_->Play();
    playing_ = true;
    paused_ = false;
    // The start is told before the extras, because VPlayer clears the old links and banner when it
    // hears of a start.
    CpPlaybackStartedEvent.Raise(song.title, song.artist);
    CpAdditionalSongInfoEvent.Raise(song.additionalLinks, banner_);
    // Only once its start has been told does the song leave the queue for the next one's downloads.
    audioClip_ = nullptr;
    banner_ = nullptr;
    // Three songs play as 0, 1, 2 and 0 again; a single song is downloaded anew each time.
    currentCrosspromoId_ = (currentCrosspromoId_ + 1) % crosspromoPlaylist.songs.size();
    LoadNext();
}

// Raises no ended event, so VPlayer does not start the radio by itself; the caller decides what
// comes next. A paused song dropped here is not taken up again, since the queue has already moved
// on.
void VPlayerCrosspromo::StopCrosspromo() {
    if (std::exchange(playing_, false)) audioSource_->Stop();
    paused_ = false;
}

// Works as a toggle, and playing_ stays true while the song is paused.
void VPlayerCrosspromo::PauseCrosspromo() {
    if (!paused_) {
        audioSource_->Pause();
        paused_ = true;
        return;
    }
    // Those who hear of the resume still see the song paused.
    CpPlaybackResumedEvent.Raise();
    audioSource_->Resume();
    paused_ = false;
}

void VPlayerCrosspromo::OnFrame() {
    // Without the check for a pause, a paused source that no longer reports playing would be taken
    // for a finished song.
    if (playing_ && !paused_ && !audioSource_->IsPlaying()) CrosspromoEnd();
}

void VPlayerCrosspromo::CrosspromoEnd() {
    // Cleared before the event, because VPlayer answers it with Play, which would otherwise find a
    // song to stop.
    playing_ = false;
    CpPlaybackEndedEvent.Raise();
}

REGISTER(VPlayerCrosspromo, Component) {}

}  // namespace sdk::music
