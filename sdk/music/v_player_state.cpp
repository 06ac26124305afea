#include "sdk/music/v_player_state.h"

namespace sdk::music {

void VPlayerState::UpdateStatus(std::string_view text) {
    if (!text.empty()) statusText = text;
}

void VPlayerState::PlayerReady(std::string_view text) {
    UpdateStatus(text);
    buttonsEnabled = true;
    isError = false;
}

void VPlayerState::RetryingLogin(std::string_view text) {
    UpdateStatus(text);
    isPaused = isStopped = true;
    buttonsEnabled = isError = false;
}

void VPlayerState::PlayingMusic(std::string_view text) {
    UpdateStatus(text);
    buttonsEnabled = true;
    isPaused = isStopped = isError = false;
}

void VPlayerState::PlayingAd(std::string_view text) {
    UpdateStatus(text);
    buttonsEnabled = isPaused = isStopped = false;
}

void VPlayerState::PlaybackError(std::string_view text) {
    UpdateStatus(text);
    buttonsEnabled = isStopped = isError = true;
    isPaused = false;
}

void VPlayerState::MusicPlaybackStop(std::string_view text) {
    UpdateStatus(text);
    isStopped = true;
    isPaused = false;
}

void VPlayerState::MusicPlaybackPause() {
    buttonsEnabled = isPaused = true;
    isStopped = false;
}

}  // namespace sdk::music
