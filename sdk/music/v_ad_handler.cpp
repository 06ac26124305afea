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
}

Routine VAdHandler::DoAdRequest(bool startsAttempt) {
    SonvaraPlayer& player = *SonvaraPlayer::Instance();
    // The controller finishes its own step before it hears of a failure that needs no request.
    if (startsAttempt) co_await NextFrame();
    std::string url;
    if (m_wrapperList.empty()) {
        m_currentProvider = player.GetAdManager().GetNextProvider();
        m_isMidRoll = player.settings.isPreRollAdPlayed;
        if (m_currentProvider) url = m_currentProvider->GetRequestUrl(m_isMidRoll ? AdType::Midroll : AdType::Preroll);
    } else {
        url = m_wrapperList.back().vastAdTagURI;
    }
    if (url.empty()) co_return Error("No ad providers", true);

    // On the handler, so that an attempt that is dropped hears nothing of the documents it asked for.
    StartRoutine(FetchDocument(std::move(url)));
    VAnalytics::AdRequested(ProviderName(), m_isMidRoll);
    co_await NextFrame();
}

Routine VAdHandler::FetchDocument(std::string url) {
    std::string response;
    co_await VNetwork::GetText(std::move(url), &response);
    AdRequestCallback(std::move(response));
}

void VAdHandler::AdRequestCallback(std::string response) { StartRoutine(CheckVast(std::move(response))); }

Routine VAdHandler::CheckVast(std::string response) {
    if (!Contains(response, "VAST")) co_return Error("Response text is null or error", true);
    if (m_wrapperList.size() > kMaxWrappers) {
        ReportWrapperError();
        co_return Error("Infinite loop in wrappers", true);
    }
    const XmlParser parser(response);
    StartRoutine(BuildAdFromVast(parser.GetVAST()));
}

Routine VAdHandler::BuildAdFromVast(std::optional<VAST> document) {
    if (!document) co_return Error("Could not parse VAST", true);
    if (document->Error) {
        Error("VAST error", true);
        co_return VNetwork::Get(*document->Error);
    }
    if (document->Ads.empty()) {
        if (m_wrapperCount == 0) co_return Error("No ads in VAST or parsing failed", true);
        ReportWrapperError();
        co_return Error("Could not find ads where previous wrapper redirected", true);
    }

    for (const Ad& ad : document->Ads) {
        if (!ad.Id.empty()) m_currentProvider->AddCompletedAdId(ad.Id);
        for (const InLine& inLine : ad.InLines) {
            m_playableAd = std::make_shared<VPlayableAd>(VPlayableAd::ParseInline(inLine, m_isMidRoll));
            m_playableAd->wrappers = std::exchange(m_wrapperList, {});
            co_await NextFrame();
        }
        if (!ad.Wrappers.empty()) co_return ExtractWrapper(ad.Wrappers.front());
    }
    m_playableAd ? Success() : Error("No ads in VAST or parsing failed", true);
}

void VAdHandler::ExtractWrapper(const Wrapper& wrapper) {
    m_wrapperList.push_back(VWrapper::ExtractWrapper(wrapper));
    ++m_wrapperCount;
    StartRoutine(DoAdRequest(false));
}

namespace {

/// One wrapper's error address in each frame, from the first wrapper of the chain to the last.
Routine RequestEachAtFrameEnd(StringList urls) {
    for (size_t i = 0; i < urls.size(); ++i) {
        if (i > 0) co_await EndOfFrame();
        VNetwork::Get(urls[i]);
    }
}

}  // namespace

void VAdHandler::ReportWrapperError() const {
    StringList urls;
    for (const VWrapper& wrapper : m_wrapperList) urls.push_back(wrapper.errorURI);
    SonvaraPlayer::Instance()->StartRoutine(RequestEachAtFrameEnd(std::move(urls)));
}

void VAdHandler::Success() {
    m_playableAd->SetLinkText();
    m_playableAd->UpdateEventTimeValues();
    OnAdReady.Raise(m_playableAd);
}

bool VAdHandler::TryNext() const {
    return !m_playableAd && !SonvaraPlayer::Instance()->GetAdManager().IsLastProvider();
}

void VAdHandler::Error(const std::string& message, bool retryable) {
    // Nobody waits for this attempt.
    if (!OnAdError.HasHandlers()) return;
    OnAdError.Raise(fmt::format("{} retrying: {}", message, retryable ? "True" : "False"), retryable);
    VAnalytics::AdError(ProviderName(), message);
    if (retryable && TryNext()) {
        // A step that stops itself runs on to its next wait, and each one ends right after calling this.
        StopAllRoutines();
        m_wrapperList.clear();
        m_wrapperCount = 0;
        StartRoutine(DoAdRequest(false));
        return;
    }
    if (!retryable) StopAllRoutines();
    OnAdError.Raise(message, false);
}

REGISTER(VAdHandler, Component) {}

}  // namespace sdk::music
