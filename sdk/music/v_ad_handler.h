#pragma once

#include "sdk/music/v_ad_manager.h"
#include "sdk/music/v_playable_ad.h"

namespace sdk::music {

/// Finds an audio ad: asks the networks in turn, as far as the last, and follows their wrappers.
class VAdHandler : public Component {
public:
    Event<const std::shared_ptr<VPlayableAd>&> OnAdReady;
    /// Raised for each network that fails; last of all, when none is left, as not retryable.
    Event<const std::string& /*message*/, bool /*retryable*/> OnAdError;

    void RequestAd() { StartRoutine(DoAdRequest(true)); }
    /// Drops the attempt that is under way: no ad, no wrappers, not a mid-roll.
    void Reset();
    /// Tells the service that the last network's ad was heard to its end.
    void NotifyBackend() const;

private:
    /// Sends the attempt's next document request: a network's own, or the one the last wrapper points to.
    Routine DoAdRequest(bool startsAttempt);
    Routine FetchDocument(std::string url);
    void AdRequestCallback(std::string response);
    Routine CheckVast(std::string response);
    Routine BuildAdFromVast(std::optional<VAST> document);
    /// Adds a wrapper to the chain, and asks for the document it points to.
    void ExtractWrapper(const Wrapper& wrapper);
    /// Runs on the player, so that it ends even when the attempt moves on to the next network.
    void ReportWrapperError() const;
    void Success();
    /// Reports a failed step, and goes on with the next network while one is left.
    void Error(const std::string& message, bool retryable);
    bool TryNext() const;
    std::string ProviderName() const { return m_currentProvider ? m_currentProvider->GetProviderName() : ""; }

    std::shared_ptr<VPlayableAd> m_playableAd;
    std::vector<VWrapper> m_wrapperList;  ///< The last is the one whose document is asked for next.
    int m_wrapperCount = 0;               ///< Wrappers followed with this network.
    bool m_isMidRoll = false;
    std::shared_ptr<SonvaraIAdProvider> m_currentProvider;
};

}  // namespace sdk::music
