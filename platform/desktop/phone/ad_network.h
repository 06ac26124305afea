#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/ad_networks.h"

namespace platform::desktop {

/// The one ad network behind every network's plug-in. Each ad is idle, loading, ready or showing. A load fills or
/// not, by the network's script; a full-screen ad is a card that the player closes, watches to its end, skips or
/// clicks, and a banner is a strip at the edge of the screen. Every piece of news comes through the phone's queue.
class SimulatedAdNetwork {
public:
    enum class Kind { interstitial, banner, rewarded };
    enum class State { idle, loading, ready, showing };

    /// How a network answers. Tests change it; the player gets the defaults.
    struct Script {
        bool fill = true;
        bool failShows = false;  ///< A show fails at once instead of opening.
        float loadSeconds = 0.5f;
        std::vector<std::string> cappedPlacements;
    };

    // The buttons of a full-screen ad.
    static constexpr const char* kClose = "Close";
    static constexpr const char* kWatchToTheEnd = "Watch to the end";
    static constexpr const char* kSkip = "Skip";
    static constexpr const char* kVisit = "Visit the advertiser";

    static SimulatedAdNetwork& Instance();

    Script& ScriptOf(std::string_view network) { return scripts_[std::string(network)]; }

    int Create(std::string network, Kind kind, std::string placement, AdListener listener);
    void Load(int ad);
    State StateOf(int ad) const;
    const std::string& Placement(int ad) const;
    /// Opens a ready full-screen ad; a banner is placed at the top or the bottom edge. False when it is not ready.
    bool Show(int ad, bool atTop = false);
    /// Takes a banner off the screen; it stays loaded.
    void Hide(int ad);
    bool IsCapped(std::string_view network, std::string_view placement);
    /// Removes the ad and its card; news still on its way is dropped.
    void Dispose(int ad);
    /// Every loaded full-screen ad of the network grows too old to show: it goes back to idle, and says so.
    void Expire(std::string_view network);

    /// What a network has last been told of the player's consent, for tests; absent when nothing.
    void NoteConsent(std::string_view network, bool granted);
    std::optional<bool> ConsentOf(std::string_view network) const;

    /// The ads on screen, for tests.
    int Showing(Kind kind) const;

private:
    struct Ad {
        std::string network;
        Kind kind = Kind::interstitial;
        std::string placement;
        AdListener listener;
        State state = State::idle;
        int card = 0;
        std::vector<std::string> buttons;
        bool atTop = false;
    };

    void Tell(int ad, AdNews news, std::string detail = {}, float delay = 0);
    void Answered(int ad, int button);

    std::map<std::string, Script, std::less<>> scripts_;
    std::map<std::string, bool, std::less<>> consents_;
    std::map<int, Ad> ads_;
    int lastId_ = 0;
};

}  // namespace platform::desktop
