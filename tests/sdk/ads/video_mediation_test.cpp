#include "sdk/ads/provider_contracts.h"
#include "sdk/ads/qx_free_points_earning.h"
#include "tests/support/engine_test.h"

namespace sdk {
namespace {

/// A video network that answers availability questions from a script, one answer a question.
class ScriptedVideos : public Component, public IProvider, public IVideoAds {
public:
    std::deque<bool> answers;
    int shows = 0;

    void Initialize(Ref<Object>, const StringList&) override {}
    QXVideoAvailability Availability() const override { return QXVideoAvailability::instant; }
    bool IsVideoAvailable() override {
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void CacheVideo(const std::string&) override {}
    void ShowVideoForCoin(const std::string&) override { ++shows; }
};
REGISTER(ScriptedVideos, Component) {}

class VideoMediation : public EngineTest {
protected:
    VideoMediation() {
        providers_ = Object::Create("QXProvidersManager").Add<QXProvidersManager>();
        network_ = Object::Create("Videos").Add<ScriptedVideos>();
        points_ = Object::Create("QXFreePointsEarning").Add<QXFreePointsEarning>();
        providers_->Add("VU", network_);
        points_->Initialize(providers_);
        points_->AddNewProvider("VU", network_);
        points_->AddVideoAdsSequence("default", "VU");
        points_->FailWhileWathchingVideoEvent.Subscribe(this, [this] { ++failures_; });
    }

    Ref<QXProvidersManager> providers_;
    Ref<ScriptedVideos> network_;
    Ref<QXFreePointsEarning> points_;
    int failures_ = 0;
};

TEST_F(VideoMediation, AVideoIsShownOnlyWhenItIsStillThereWhenAskedAgainJustBeforeTheShow) {
    const struct {
        std::deque<bool> answers;
        int shows;
        int failures;
    } cases[] = {{{true, true}, 1, 0}, {{true, false}, 0, 1}, {{false}, 0, 1}};
    for (const auto& c : cases) {
        network_->answers = c.answers;
        network_->shows = failures_ = 0;
        points_->ShowVideoForCoin("default", std::nullopt);
        EXPECT_EQ(network_->shows, c.shows) << c.answers.size();
        EXPECT_EQ(failures_, c.failures) << c.answers.size();
        if (c.shows) network_->VideoWatchedWithSuccessEvent.Raise(1);
    }
}

}  // namespace
}  // namespace sdk
