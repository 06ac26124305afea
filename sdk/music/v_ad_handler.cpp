#include "sdk/music/v_ad_handler.h"

#include "platform/core/text.h"
#include "sdk/music/sonvara_player.h"
#include "sdk/music/v_analytics.h"
#include "sdk/music/v_network.h"

namespace sdk::music {
namespace {

/// A document reached through more wrappers than this is refused unread.
constexpr size_t kMaxWrappers = 5;

}  // namespace

void VAdHandler::NotifyBackend() const { VAnalytics::AdCompleted(ProviderName()); }

void VAdHandler::Reset() {
    StopAllRoutines();
    m_playableAd = nullptr;
    m_wrapperList.clear();
    m_wrapperCount = 0;
    m_isMidRoll = false;
    failure_.clear();
}

Routine VAdHandler::DoAdRequest() {
    SonvaraPlayer& player = *SonvaraPlayer::Instance();
    // The controller finishes its own step before it hears of a failure that needs no request.
    co_await NextFrame();
    for (;;) {
        std::string url;
        if (m_wrapperList.empty()) {
            m_currentProvider = player.GetAdManager().GetNextProvider();
            m_isMidRoll = player.settings.isPreRollAdPlayed;
            if (m_currentProvider)
                url = m_currentProvider->GetRequestUrl(m_isMidRoll ? AdType::Midroll : AdType::Preroll);
        } else {
            url = m_wrapperList.back().vastAdTagURI;
        }

        if (url.empty()) {
            failure_ = "No ad providers";
        } else {
            VAnalytics::AdRequested(ProviderName(), m_isMidRoll);
            std::string response;
            co_await VNetwork::GetText(url, &response);
            AdRequestCallback(response);
        }

        if (!failure_.empty()) {
            if (!Error(std::exchange(failure_, {}), true)) co_return;
        } else if (m_playableAd) {
            co_return Success();
        }
    }
}

void VAdHandler::AdRequestCallback(const std::string& response) { CheckVast(response); }

void VAdHandler::CheckVast(const std::string& response) {
    if (!Contains(response, "VAST")) {
        failure_ = "Response text is null or error";
    } else if (m_wrapperList.size() > kMaxWrappers) {
        ReportWrapperError();
        failure_ = "Infinite loop in wrappers";
    } else if (const XmlParser parser(response); parser.GetVAST()) {
        BuildAdFromVast(*parser.GetVAST());
    } else {
        failure_ = "Could not parse VAST";
    }
}

void VAdHandler::BuildAdFromVast(const VAST& document) {
    if (document.Error) {
        failure_ = "VAST error";
        return VNetwork::Get(*document.Error);
    }
    if (document.Ads.empty() && m_wrapperCount > 0) {
        failure_ = "Could not find ads where previous wrapper redirected";
        return ReportWrapperError();
    }

    for (const Ad& ad : document.Ads) {
        if (!ad.Id.empty()) m_currentProvider->AddCompletedAdId(ad.Id);
        for (const InLine& inLine : ad.InLines) {
            m_playableAd = std::make_shared<VPlayableAd>(VPlayableAd::ParseInline(inLine, m_isMidRoll));
            m_playableAd->wrappers = std::exchange(m_wrapperList, {});
        }
        if (!ad.Wrappers.empty()) return ExtractWrapper(ad.Wrappers.front());
    }
    if (!m_playableAd) failure_ = "No ads in VAST or parsing failed";
}

void VAdHandler::ExtractWrapper(const Wrapper& wrapper) {
    // What the wrapper leads to replaces an ad found beside it.
    m_playableAd = nullptr;
    m_wrapperList.push_back(VWrapper::ExtractWrapper(wrapper));
    ++m_wrapperCount;
}

void VAdHandler::ReportWrapperError() const {
    for (const VWrapper& wrapper : m_wrapperList) VNetwork::Get(wrapper.errorURI);
}

void VAdHandler::Success() {
    m_playableAd->SetLinkText();
    m_playableAd->UpdateEventTimeValues();
    OnAdReady.Raise(m_playableAd);
}

bool VAdHandler::TryNext() const {
    return !m_playableAd && !SonvaraPlayer::Instance()->GetAdManager().IsLastProvider();
}

bool VAdHandler::Error(const std::string& message, bool retryable) {
    OnAdError.Raise(fmt::format("{} retrying: {}", message, retryable ? "True" : "False"), retryable);
    VAnalytics::AdError(ProviderName(), message);
    if (retryable && TryNext()) {
        m_wrapperList.clear();
        m_wrapperCount = 0;
        return true;
    }
    OnAdError.Raise(message, false);
    return false;
}

REGISTER(VAdHandler, Component) {}

}  // namespace sdk::music
