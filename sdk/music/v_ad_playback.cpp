#include "sdk/music/v_ad_playback.h"

#include "platform/core/text.h"
#include "sdk/music/v_network.h"
#include "sdk/music/v_strings.h"

namespace sdk::music {

void VAdPlayback::OnCreate() {
    m_audioSource = Owner().GetOrAdd<AudioSource>();
    m_adHandler = Owner().Add<VAdHandler>();
    m_adHandler->OnAdReady.Subscribe(this, &VAdPlayback::HandleAdReady);
    m_adHandler->OnAdError.Subscribe(this, &VAdPlayback::HandleAdError);
}

void VAdPlayback::Play() {
    if (m_currentAd) return Resume();
    if (std::exchange(m_adRequested, true)) return;
    OnPlaybackLoading.Raise();
    m_adHandler->RequestAd();
}

void VAdPlayback::HandleAdReady(const std::shared_ptr<VPlayableAd>& ad) {
    m_currentAd = ad;
    if (ad->GetMediaUrl().empty()) return OnError("Ad URL is empty");
    if (!ad->GetBannerImageUrl().empty()) bannerDownload_ = StartRoutine(LoadBanner(ad->GetBannerImageUrl()));
    StartRoutine(PrepareAd());
}

void VAdPlayback::HandleAdError(const std::string& message, bool retryable) {
    if (!retryable) OnError(message);
}

Routine VAdPlayback::LoadBanner(std::string url) { co_await VNetwork::GetTexture(std::move(url), &banner_); }

Routine VAdPlayback::PrepareAd() {
    std::shared_ptr<AudioClip> clip;
    co_await VNetwork::GetAudioClip(m_currentAd->GetMediaUrl(), &clip);
    clip ? StartAd(clip) : OnError("Could not get audio clip");
}

void VAdPlayback::StartAd(std::shared_ptr<AudioClip> clip) {
    bannerDownload_.Stop();
    if (banner_) m_currentAd->DoEventTracking(VStrings::Ad_CreativeView);
    m_currentAd->DoEventTracking(VStrings::Ad_Start);
    if (m_currentAd->GetImpressionUrls().empty()) return OnError("Error calling impressions!");
    if (CountsImpressionsAtStart()) CallImpressions();

    m_audioSource->SetClip(std::move(clip));
    m_audioSource->Play();
    m_isAdStarted = isPlaying_ = true;
    OnPlaybackStarted.Raise(m_currentAd);
}

void VAdPlayback::OnFrame() {
    if (!isPlaying_) return;
    const std::shared_ptr<VPlayableAd> ad = m_currentAd;
    const bool hasEnded = !m_audioSource->IsPlaying();
    const float position = hasEnded ? m_audioSource->Clip()->Length() : m_audioSource->PlaybackTime();
    for (const auto& [share, event] : {std::pair(0.25f, VStrings::Ad_FirstQuartile),
                                       {0.5f, VStrings::Ad_Midpoint},
                                       {0.75f, VStrings::Ad_ThirdQuartile}}) {
        if (position > share * ad->TotalDuration()) ad->DoEventTracking(event);
    }
    if (hasEnded) return Complete();
    if (position > ad->SkipTime().value_or(kInfinity)) OnPlaybackSkippable.Raise();
}

void VAdPlayback::Pause() {
    if (!std::exchange(isPlaying_, false)) return;
    m_currentAd->DoEventTracking(VStrings::Ad_Pause);
    m_audioSource->Pause();
}

void VAdPlayback::Resume() {
    if (!m_currentAd) return Log::Warning("Could not resume ad playback");
    if (!m_isAdStarted || std::exchange(isPlaying_, true)) return;
    m_audioSource->Resume();
    m_currentAd->DoEventTracking(VStrings::Ad_Resume);
}

void VAdPlayback::OnApplicationFocus(bool focused) {
    if (m_currentAd) focused ? Resume() : Pause();
}

void VAdPlayback::Skip() {
    if (!m_currentAd) return Play();
    if (m_isAdStarted) m_currentAd->DoEventTracking(VStrings::Ad_Skip);
    Complete();
}

bool VAdPlayback::CountsImpressionsAtStart() const { return Contains(m_currentAd->GetMediaUrl(), "adswizz"); }

void VAdPlayback::CallImpressions() const {
    for (const std::string& url : m_currentAd->GetImpressionUrls()) VNetwork::Get(url);
}

void VAdPlayback::Complete() {
    // An ad that nobody has heard is not reported as heard.
    if (m_isAdStarted) {
        if (!CountsImpressionsAtStart()) CallImpressions();
        m_currentAd->DoEventTracking(VStrings::Ad_Complete);
        m_adHandler->NotifyBackend();
    }
    Reset();
    OnPlaybackCompleted.Raise();
}

void VAdPlayback::OnError(const std::string& message) {
    Reset();
    OnPlaybackError.Raise(message);
}

void VAdPlayback::Reset() {
    StopAllRoutines();
    m_adHandler->Reset();
    m_audioSource->Stop();
    m_audioSource->SetClip(nullptr);
    m_currentAd = nullptr;
    banner_ = nullptr;
    m_adRequested = m_isAdStarted = isPlaying_ = false;
}

REGISTER(VAdPlayback, Component) {}

}  // namespace sdk::music
