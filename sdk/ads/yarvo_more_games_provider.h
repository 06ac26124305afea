#pragma once

// The provider behind "MG": more-games requests open the SDK's own more-games window.

#include "sdk/ads/provider_contracts.h"

namespace sdk {

class YMMoreGamesProvider : public Component, public IProvider, public IAdsProvider, public ITouchesDisablingPossible {
public:
    Event<> StartOfMoreGamesEvent;

    /// The provider initialised last.
    static Ref<YMMoreGamesProvider> Instance();
    static bool IsShowed();
    static void EndOfMoreGames();

    void Initialize(Ref<Object> parent, const StringList& ids) override;
    /// Without a parent.
    void Initialize(const StringList& ids) { Initialize(nullptr, ids); }
    /// The window is open or being opened, until the end of the frame in which it closes or fails.
    bool IsAdShowed() const override { return isMoreGamesShowed; }
    bool IsBannerShowed() const { return false; }
    bool ShowAd(const std::string&) override { return false; }
    bool ShowMoreGames(const std::string& variant) override;

    /// Warns while debugging, then raises `AdFailEvent`.
    void OnAdFail();
    // The others raise the event of their name. The provider's own flows report the window's end as the end of an ad.
    void OnEndOfAd() { EndOfAdEvent.Raise(); }
    void OnFalseBackFromBackground() { FalseBackFromBackgroundEvent.Raise(); }
    void OnStartOfMoreGames() { StartOfMoreGamesEvent.Raise(); }
    void OnEndOfMoreGames() { EndOfMoreGamesEvent.Raise(); }
    void OnTouchesEnable() { TouchesEnableEvent.Raise(); }
    void OnTouchesDisable() { TouchesDisableEvent.Raise(); }

private:
    void OnWindowClosed();
    void OnWindowFailed();
    Routine EndAtEndOfFrame(bool failed);

    bool isMoreGamesShowed = false;
};

}  // namespace sdk
