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

    void RequestAd() { StartRoutine(DoAdRequest()); }
    /// Drops the attempt that is under way: no ad, no wrappers, not a mid-roll.
    void Reset();
    /// Tells the service that the last network's ad was heard to its end.
    void NotifyBackend() const;

private:
    /// Asks one network after another until one gives an ad or none is left.
    Routine DoAdRequest();
    void AdRequestCallback(const std::string& response);
    void CheckVast(const std::string& response);
    void BuildAdFromVast(const VAST& document);
    /// Adds a wrapper to the chain; the next request fetches the document it points to.
    void ExtractWrapper(const Wrapper& wrapper);
    void ReportWrapperError() const;
    void Success();
    /// Reports a failed step. True when the attempt goes on with the next network.
    bool Error(const std::string& message, bool retryable);
    bool TryNext() const;
    std::string ProviderName() const { return m_currentProvider ? m_currentProvider->GetProviderName() : ""; }

    std::shared_ptr<VPlayableAd> m_playableAd;
    std::vector<VWrapper> m_wrapperList;  ///< The last is the one whose document is asked for next.
    int m_wrapperCount = 0;               ///< Wrappers followed with this network.
    bool m_isMidRoll = false;
    std::shared_ptr<SonvaraIAdProvider> m_currentProvider;
    std::string failure_;  ///< Why the last step failed; empty while it has not.
};

}  // namespace sdk::music
