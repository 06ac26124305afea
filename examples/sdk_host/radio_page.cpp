/*
 * Draws a small radio player from the state that the SDK's player and controller hold. The page
 * keeps no state of its own: each draw reads theirs again, and the buttons pass their commands on.
 */
#include "examples/sdk_host/page.h"
#include "sdk/music/sonvara_player.h"
#include "sdk/music/v_player.h"
#include "sdk/music/v_player_controller.h"
#include "sdk/music/v_strings.h"

namespace example {

using namespace sdk::music;

/// A plain player for the radio.
class RadioPage : public Page {
public:
    std::string Title() const override { return "Radio"; }

    void Draw() override {
        VPlayer& radio = VPlayer::Instance();
        // Two cases end here: a player that exists but is not ready yet, and no player at all.
        if (!radio.Available()) {
            return DebugGui::Label(SonvaraPlayer::Instance()
                                       ? VStrings::PlayerInitializing
                                       : "The radio starts where the configuration offers it: try --server.");
        }
        VPlayerController& controller = *SonvaraPlayer::Instance()->Controller();
        const VPlayerState& state = controller.State();
        // Paused wins over the status text unless the radio is also stopped; an empty status
        // becomes the prompt to choose a genre.
        DebugGui::Label(state.IsPaused && !state.IsStopped ? VStrings::Paused
                        : state.StatusText.empty()         ? VStrings::ChooseGenre
                                                           : state.StatusText);
        DebugGui::Row([&] {
            for (const PlaylistPtr& playlist : radio.Playlists()) {
                if (DebugGui::Button(playlist->title)) radio.ChangePlaylist(playlist);
            }
        });
        DebugGui::Row([&] {
            if (DebugGui::Button("Play")) radio.Play();
            if (DebugGui::Button("Pause")) radio.Pause();
            // The button stands on the left of the && so that it is drawn in every state; a press
            // counts only while the controller is interactable.
            if (DebugGui::Button("Next") && controller.IsInteractable()) radio.Next();
            if (DebugGui::Button("Stop")) radio.Stop();
            if (DebugGui::Button("Open page")) controller.OpenURL();
        });
        if (const TexturePtr banner = controller.AdBanner())
            DebugGui::Picture(banner, GuiSize{.width = 300, .height = 250});
    }
};

REGISTER(RadioPage, Page) {}

}  // namespace example
