#pragma once

// The campaigns of the cross-promotion configuration: per location, the promoted apps and how the next is chosen.

#include "sdk/crosspromo/qx_cross_promo_application.h"
#include "sdk/crosspromo/qx_cross_promo_playable_data.h"

namespace platform {
class Json;
}

namespace sdk {

class QXCrossPromoCampaign {
public:
    /// Reads the app entries. An entry that fails ends the reading of this campaign: the apps before it stay.
    QXCrossPromoCampaign(std::string name, const platform::Json& applications, std::string_view domainName,
                         std::string_view trackerDomain);

    const std::string& Name() const { return name_; }
    IQXCrossPromoLogic& Logic() { return *logic_; }

    ApplicationPtr GetNextCrossPromo() { return logic_->GetNextApp(); }
    ApplicationPtr GetNextCrossPromoWithBanner(const QXCrossPromoApplication* lastApp) {
        return logic_->GetNextAppWithBanner(lastApp);
    }
    ApplicationPtr GetNextCrossPromoWithScreenAd() { return logic_->GetNextAppWithScreenAd(); }
    ApplicationPtr GetNextCrossPromoWithVideo() { return logic_->GetNextAppWithVideoAd(); }
    ApplicationPtr GetNextCrossPromoWithInterstitialVideo() { return logic_->GetNextAppWithInterstitialVideoAd(); }
    void CrossPromoWasClicked(const QXCrossPromoApplication& app) { logic_->CrossPromoWasClicked(app); }
    /// Not installed, and still one of this campaign's apps.
    bool CanShowApp(const QXCrossPromoApplication& app) const;

private:
    void ParseApplicationsConfig(const platform::Json& applications, std::string_view domainName,
                                 std::string_view trackerDomain);

    std::string name_;
    std::unique_ptr<IQXCrossPromoLogic> logic_;
};

using CampaignPtr = std::shared_ptr<QXCrossPromoCampaign>;

}  // namespace sdk
