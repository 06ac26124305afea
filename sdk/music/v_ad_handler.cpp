#include "sdk/music/v_ad_handler.h"

#include "platform/core/text.h"
#include "sdk/music/sonvara_player.h"
#include "sdk/music/v_analytics.h"
#include "sdk/music/v_network.h"
#include "sdk/music/v_utils.h"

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
        m_currentProvider = player.GetAdManager().GetNextProvider();
        Turn turn{.m_isMidRoll = player.settings.isPreRollAdPlayed};
        if (m_currentProvider)
            turn.nextUrl = m_currentProvider->GetRequestUrl(turn.m_isMidRoll ? AdType::Midroll : AdType::Preroll);
        co_await AskNetwork(&turn);
        if (turn.m_playableAd) co_return OnAdReady.Raise(turn.m_playableAd);

        OnAdError.Raise(turn.failure + " retrying: True", true);
        VAnalytics::AdError(ProviderName(), turn.failure);
        if (player.GetAdManager().IsLastProvider()) co_return OnAdError.Raise(turn.failure, false);
    }
}

Routine VAdHandler::AskNetwork(Turn* turn) {
    while (!turn->IsOver()) {
        if (turn->nextUrl.empty()) {
            turn->failure = "No ad providers";
            co_return;
        }
        VAnalytics::AdRequested(ProviderName(), turn->m_isMidRoll);
        std::string response;
        co_await VNetwork::GetText(turn->nextUrl, &response);
        CheckVast(response, *turn);
    }
}

void VAdHandler::CheckVast(const std::string& response, Turn& turn) {
    if (!Contains(response, "VAST")) {
        turn.failure = "Response text is null or error";
    } else if (turn.m_wrapperList.size() > kMaxWrappers) {
        ReportWrapperError(turn);
        turn.failure = "Infinite loop in wrappers";
    } else if (const auto document = VUtils::Deserialize(response); document && document->name == "VAST") {
        BuildAdFromVast(*document, turn);
    } else {
        turn.failure = "Could not parse VAST";
    }
}

void VAdHandler::BuildAdFromVast(const XmlElement& document, Turn& turn) {
    if (const XmlElement* error = document.Child("Error")) {
        turn.failure = "VAST error";
        return VNetwork::Get(Trim(error->text));
    }
    if (!document.Child("Ad") && !turn.m_wrapperList.empty()) {
        turn.failure = "Could not find ads where previous wrapper redirected";
        return ReportWrapperError(turn);
    }

    for (const XmlElement* element : document.Children("Ad")) {
        if (const std::string id = element->attributes.GetOr("id"); !id.empty())
            m_currentProvider->AddCompletedAdId(id);
        for (const XmlElement* inLine : element->Children("InLine")) {
            turn.m_playableAd = std::make_shared<VPlayableAd>(VPlayableAd::ParseInline(*inLine, turn.m_isMidRoll));
            turn.m_playableAd->wrappers = std::exchange(turn.m_wrapperList, {});
        }
        if (const XmlElement* wrapper = element->Child("Wrapper")) {
            turn.m_playableAd = nullptr;
            turn.nextUrl = turn.m_wrapperList.emplace_back(VWrapper::ExtractWrapper(*wrapper)).vastAdTagURI;
            return;
        }
    }
    if (!turn.m_playableAd) turn.failure = "No ads in VAST or parsing failed";
}

void VAdHandler::ReportWrapperError(const Turn& turn) {
    for (const VWrapper& wrapper : turn.m_wrapperList) VNetwork::Get(wrapper.errorURI);
}

REGISTER(VAdHandler, Component) {}

}  // namespace sdk::music
