#pragma once

#include <string>
#include <string_view>

namespace sdk::music {

/// What the radio is doing, for a screen to show. A transition that is given an empty text keeps the one there is.
struct VPlayerState {
    std::string statusText;
    bool buttonsEnabled = true;
    bool catalogueReady = false;
    bool isPaused = false;
    bool isStopped = true;
    bool isError = false;

    void PlayerReady(std::string_view text);
    void RetryingLogin(std::string_view text);
    void PlaybackLoading(std::string_view text) { PlayingAd(text); }
    void PlayingMusic(std::string_view text);
    void PlayingAd(std::string_view text);
    void PlaybackError(std::string_view text);
    void PlaybackSkip() { isPaused = isStopped = false; }
    void MusicPlaybackPause();
    void MusicPlaybackStop(std::string_view text);
    void AdPlaybackStop() { buttonsEnabled = isPaused = isStopped = true; }
    void UpdateStatus(std::string_view text);
};

}  // namespace sdk::music
