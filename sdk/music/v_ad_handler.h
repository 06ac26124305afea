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
    /// Drops the attempt that is under way.
    void Reset() { StopAllRoutines(); }
    /// Tells the service that the last network's ad was heard to its end.
    void NotifyBackend() const;

private:
    /// What one network's documents have given so far.
    struct Turn {
        bool m_isMidRoll = false;
        std::string nextUrl;
        std::vector<VWrapper> m_wrapperList;
        std::shared_ptr<VPlayableAd> m_playableAd;
        std::string failure;

        bool IsOver() const { return m_playableAd || !failure.empty(); }
    };

    Routine DoAdRequest();
    Routine AskNetwork(Turn* turn);
    void CheckVast(const std::string& response, Turn& turn);
    void BuildAdFromVast(const XmlElement& document, Turn& turn);
    static void ReportWrapperError(const Turn& turn);
    std::string ProviderName() const { return m_currentProvider ? m_currentProvider->GetProviderName() : ""; }

    std::shared_ptr<SonvaraIAdProvider> m_currentProvider;
};

}  // namespace sdk::music
