/*
 * Moves the radio's display state from one situation to the next by setting flags and, where a
 * text is given, the status line. A transition writes only the flags it has a say in and leaves
 * the rest standing, so what a screen shows can depend on the calls before.
 */
#include "sdk/music/v_player_state.h"

namespace sdk::music {

void VPlayerState::UpdateStatus(std::string_view text) {
    if (!text.empty()) StatusText = text;
}

void VPlayerState::PlayerInitializing(std::string_view text) {
    UpdateStatus(text);
    ButtonsShown = ButtonsEnabled = IsError = false;
}

void VPlayerState::PlayerReady(std::string_view text) {
    UpdateStatus(text);
    ButtonsShown = ButtonsEnabled = true;
    IsError = false;
}

void VPlayerState::PlayerError(std::string_view text, bool retryable) {
    UpdateStatus(text);
    ButtonsEnabled = retryable;
    IsError = true;
}

void VPlayerState::RetryingLogin(std::string_view text) {
    UpdateStatus(text);
    // Paused and stopped both hold during a new login, and the buttons stay off until a later
    // transition turns them on.
    IsPaused = IsStopped = true;
    ButtonsEnabled = IsError = false;
}

void VPlayerState::PlayingMusic(std::string_view text) {
    UpdateStatus(text);
    ButtonsEnabled = true;
    IsPaused = IsStopped = IsError = false;
}

void VPlayerState::PlayingAd(std::string_view text) {
    UpdateStatus(text);
    ButtonsEnabled = IsPaused = IsStopped = false;
}

void VPlayerState::PlaybackError(std::string_view text) {
    UpdateStatus(text);
    ButtonsShown = ButtonsEnabled = IsStopped = IsError = true;
    IsPaused = false;
}

void VPlayerState::MusicPlaybackStop(std::string_view text) {
    UpdateStatus(text);
    IsStopped = true;
    IsPaused = false;
}

void VPlayerState::Reset() {
    // The status text and CatalogueReady survive a reset.
    ButtonsShown = ButtonsEnabled = IsStopped = true;
    IsPaused = IsError = false;
}

void VPlayerState::MusicPlaybackPause() {
    ButtonsEnabled = IsPaused = true;
    IsStopped = false;
}

}  // namespace sdk::music
