#include "sdk/music/v_ad_handler.h"

#include "platform/core/text.h"
#include "sdk/music/sonvara_player.h"
#include "sdk/music/v_analytics.h"
#include "sdk/music/v_network.h"

namespace sdk::music {
namespace {

constexpr size_t kMaxWrappers = 5;

}  // namespace

void VAdHandler::NotifyBackend() const { VAnalytics::AdCompleted(ProviderName()); }

Routine VAdHandler::DoAdRequest() {
    SonvaraPlayer& player = *SonvaraPlayer::Instance();
    // The controller finishes its own step before it hears of a failure that needs no request.
    co_await NextFrame();
    for (;;) {
        currentProvider_ = player.adManager.GetNextProvider();
        Turn turn{.isMidRoll = player.settings.isPreRollAdPlayed};
        if (currentProvider_)
            turn.nextUrl = currentProvider_->GetRequestUrl(turn.isMidRoll ? AdType::Midroll : AdType::Preroll);
        co_await AskNetwork(&turn);
        if (turn.ad) co_return OnAdReady.Raise(turn.ad);

        OnAdError.Raise(turn.failure + " retrying: True", true);
        VAnalytics::AdError(ProviderName(), turn.failure);
        if (player.adManager.IsLastProvider()) co_return OnAdError.Raise(turn.failure, false);
    }
}

Routine VAdHandler::AskNetwork(Turn* turn) {
    while (!turn->IsOver()) {
        if (turn->nextUrl.empty()) {
            turn->failure = "No ad providers";
            co_return;
        }
        VAnalytics::AdRequested(ProviderName(), turn->isMidRoll);
        std::string response;
        co_await VNetwork::GetText(turn->nextUrl, &response);
        CheckVast(response, *turn);
    }
}

void VAdHandler::CheckVast(const std::string& response, Turn& turn) {
    if (!Contains(response, "VAST")) {
        turn.failure = "Response text is null or error";
    } else if (turn.wrappers.size() > kMaxWrappers) {
        ReportWrapperError(turn);
        turn.failure = "Infinite loop in wrappers";
    } else if (const auto document = XmlElement::TryParse(response); document && document->name == "VAST") {
        BuildAdFromVast(*document, turn);
    } else {
        Log::Info("EXC: the ad document cannot be read");
        turn.failure = "Could not parse VAST";
    }
}

void VAdHandler::BuildAdFromVast(const XmlElement& document, Turn& turn) {
    if (const XmlElement* error = document.Child("Error")) {
        turn.failure = "VAST error";
        return VNetwork::Get(Trim(error->text));
    }
    if (!document.Child("Ad") && !turn.wrappers.empty()) {
        turn.failure = "Could not find ads where previous wrapper redirected";
        return ReportWrapperError(turn);
    }

    for (const XmlElement* element : document.Children("Ad")) {
        if (const std::string id = element->attributes.GetOr("id"); !id.empty()) currentProvider_->AddCompletedAdId(id);
        for (const XmlElement* inLine : element->Children("InLine")) {
            turn.ad = std::make_shared<VPlayableAd>(VPlayableAd::ParseInline(*inLine, turn.isMidRoll));
            turn.ad->wrappers = std::exchange(turn.wrappers, {});
        }
        if (const XmlElement* wrapper = element->Child("Wrapper")) {
            turn.ad = nullptr;
            turn.nextUrl = turn.wrappers.emplace_back(VWrapper::Extract(*wrapper)).vastAdTagURI;
            return;
        }
    }
    if (!turn.ad) turn.failure = "No ads in VAST or parsing failed";
}

void VAdHandler::ReportWrapperError(const Turn& turn) {
    for (const VWrapper& wrapper : turn.wrappers) VNetwork::Get(wrapper.errorURI);
}

REGISTER(VAdHandler, Component) {}

}  // namespace sdk::music
