/*
 * Checks VPlayerState by applying one transition at a time and writing its five flags as a
 * five-letter text, so that a whole state fits in one table cell. A transition runs on a state
 * with the flags off and on one with them on, which tells the flags it sets from those it leaves
 * alone. A second test covers the starting state and the status text.
 */
#include <gmock/gmock.h>

#include "sdk/music/v_player_state.h"

namespace sdk::music {
namespace {

/// The flags as one text: Shown, Enabled, Paused, Stopped, Error; upper case for true.
std::string Flags(const VPlayerState& state) {
    std::string flags;
    // The first element names std::pair so that the type of the list can be deduced; the braced
    // ones after it convert to that type.
    for (const auto& [flag, letter] : {std::pair(state.ButtonsShown, 's'),
                                       {state.ButtonsEnabled, 'e'},
                                       {state.IsPaused, 'p'},
                                       {state.IsStopped, 't'},
                                       {state.IsError, 'r'}})
        flags += flag ? static_cast<char>(std::toupper(letter)) : letter;
    return flags;
}

// A letter in the same case in both columns is set by the transition, one that differs is kept.
// For "ready", "SEptr" and "SEPTr" mean that shown and enabled become true, error becomes false,
// and paused and stopped stay as they were.
TEST(PlayerState, EachTransitionSetsItsFlagsAndKeepsTheOthers) {
    using Step = void (*)(VPlayerState&);
    // Each is tried from all flags off and from all flags on.
    const std::tuple<const char*, Step, const char*, const char*> cases[] = {
        {"initializing", [](VPlayerState& s) { s.PlayerInitializing("x"); }, "septr", "sePTr"},
        {"ready", [](VPlayerState& s) { s.PlayerReady("x"); }, "SEptr", "SEPTr"},
        {"error", [](VPlayerState& s) { s.PlayerError("x", true); }, "sEptR", "SEPTR"},
        {"error, not retryable", [](VPlayerState& s) { s.PlayerError("x", false); }, "septR", "SePTR"},
        {"retrying", [](VPlayerState& s) { s.RetryingLogin("x"); }, "sePTr", "SePTr"},
        {"music", [](VPlayerState& s) { s.PlayingMusic("x"); }, "sEptr", "SEptr"},
        {"ad", [](VPlayerState& s) { s.PlayingAd("x"); }, "septr", "SeptR"},
        {"loading", [](VPlayerState& s) { s.PlaybackLoading("x"); }, "septr", "SeptR"},
        {"playback error", [](VPlayerState& s) { s.PlaybackError("x"); }, "SEpTR", "SEpTR"},
        {"pause", [](VPlayerState& s) { s.MusicPlaybackPause(); }, "sEPtr", "SEPtR"},
        {"stop", [](VPlayerState& s) { s.MusicPlaybackStop("x"); }, "sepTr", "SEpTR"},
        {"skip", [](VPlayerState& s) { s.PlaybackSkip(); }, "septr", "SEptR"},
        {"ad stopped", [](VPlayerState& s) { s.AdPlaybackStop(); }, "SEPTr", "SEPTR"},
        {"reset", [](VPlayerState& s) { s.Reset(); }, "SEpTr", "SEpTr"},
        {"status", [](VPlayerState& s) { s.UpdateStatus("x"); }, "septr", "SEPTR"},
    };
    for (const auto& [name, step, fromOff, fromOn] : cases) {
        for (const bool on : {false, true}) {
            // CatalogueReady starts with the same value as the flags, so a transition that changed
            // it either way would be noticed in one of the two runs.
            VPlayerState state{.StatusText = "before", .CatalogueReady = on};
            state.ButtonsShown = state.ButtonsEnabled = state.IsPaused = state.IsStopped = state.IsError = on;
            step(state);
            EXPECT_EQ(Flags(state), on ? fromOn : fromOff) << name;
            EXPECT_EQ(state.CatalogueReady, on) << name;
        }
    }
}

TEST(PlayerState, StartsStoppedWithItsButtonsAndKeepsItsTextForAnEmptyOne) {
    VPlayerState state;
    EXPECT_EQ(Flags(state), "SEpTr");
    EXPECT_EQ(state.StatusText, "");
    state.PlayingMusic("Morning: Dew by The Test Tones");
    // The empty text must leave the song's title in place, although the stop itself still takes
    // effect on the flags.
    state.MusicPlaybackStop("");
    EXPECT_EQ(state.StatusText, "Morning: Dew by The Test Tones");
}

}  // namespace
}  // namespace sdk::music
