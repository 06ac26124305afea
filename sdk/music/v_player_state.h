#pragma once

#include <string>
#include <string_view>

namespace sdk::music {

/// What the radio is doing, for a screen to show. A transition that is given an empty text keeps the one there is.
struct VPlayerState {
    std::string StatusText;
    bool ButtonsShown = true;
    bool ButtonsEnabled = true;
    bool CatalogueReady = false;
    bool IsPaused = false;
    bool IsStopped = true;
    bool IsError = false;

    void PlayerInitializing(std::string_view text);
    void PlayerReady(std::string_view text);
    /// `retryable` leaves the buttons on, so that the listener can ask again.
    void PlayerError(std::string_view text, bool retryable);
    void RetryingLogin(std::string_view text);
    void PlaybackLoading(std::string_view text) { PlayingAd(text); }
    void PlayingMusic(std::string_view text);
    void PlayingAd(std::string_view text);
    void PlaybackError(std::string_view text);
    void PlaybackSkip() { IsPaused = IsStopped = false; }
    void MusicPlaybackPause();
    void MusicPlaybackStop(std::string_view text);
    void AdPlaybackStop() { ButtonsShown = ButtonsEnabled = IsPaused = IsStopped = true; }
    /// Back to a stopped player that can be used.
    void Reset();
    void UpdateStatus(std::string_view text);
};

}  // namespace sdk::music
