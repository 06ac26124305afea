#include "sdk/music/v_ad_playback.h"

#include "platform/core/text.h"
#include "sdk/music/v_network.h"
#include "sdk/music/v_strings.h"

namespace sdk::music {

void VAdPlayback::OnCreate() {
    audioSource_ = Owner().GetOrAdd<AudioSource>();
    adHandler_ = Owner().Add<VAdHandler>();
    adHandler_->OnAdReady.Subscribe(this, &VAdPlayback::HandleAdReady);
    adHandler_->OnAdError.Subscribe(this, &VAdPlayback::HandleAdError);
}

void VAdPlayback::Play() {
    if (currentAd_) return Resume();
    if (std::exchange(adRequested_, true)) return;
    OnPlaybackLoading.Raise();
    adHandler_->RequestAd();
}

void VAdPlayback::HandleAdReady(const std::shared_ptr<VPlayableAd>& ad) {
    currentAd_ = ad;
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
    co_await VNetwork::GetAudioClip(currentAd_->GetMediaUrl(), &clip);
    clip ? StartAd(clip) : OnError("Could not get audio clip");
}

void VAdPlayback::StartAd(std::shared_ptr<AudioClip> clip) {
    bannerDownload_.Stop();
    if (banner_) currentAd_->DoEventTracking(VStrings::Ad_CreativeView);
    currentAd_->DoEventTracking(VStrings::Ad_Start);
    if (currentAd_->GetImpressionUrls().empty()) return OnError("Error calling impressions!");
    if (CountsImpressionsAtStart()) CallImpressions();

    audioSource_->SetClip(std::move(clip));
    audioSource_->Play();
    isAdStarted_ = isPlaying_ = true;
    OnPlaybackStarted.Raise(currentAd_);
}

void VAdPlayback::OnFrame() {
    if (!isPlaying_) return;
    const std::shared_ptr<VPlayableAd> ad = currentAd_;
    const bool hasEnded = !audioSource_->IsPlaying();
    const float position = hasEnded ? audioSource_->Clip()->Length() : audioSource_->PlaybackTime();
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
    currentAd_->DoEventTracking(VStrings::Ad_Pause);
    audioSource_->Pause();
}

void VAdPlayback::Resume() {
    if (!currentAd_) return Log::Warning("Could not resume ad playback");
    if (!isAdStarted_ || std::exchange(isPlaying_, true)) return;
    audioSource_->Resume();
    currentAd_->DoEventTracking(VStrings::Ad_Resume);
}

void VAdPlayback::OnApplicationFocus(bool focused) {
    if (currentAd_) focused ? Resume() : Pause();
}

void VAdPlayback::Skip() {
    if (!currentAd_) return Play();
    if (isAdStarted_) currentAd_->DoEventTracking(VStrings::Ad_Skip);
    Complete();
}

bool VAdPlayback::CountsImpressionsAtStart() const { return Contains(currentAd_->GetMediaUrl(), "adswizz"); }

void VAdPlayback::CallImpressions() const {
    for (const std::string& url : currentAd_->GetImpressionUrls()) VNetwork::Get(url);
}

void VAdPlayback::Complete() {
    // An ad that nobody has heard is not reported as heard.
    if (isAdStarted_) {
        if (!CountsImpressionsAtStart()) CallImpressions();
        currentAd_->DoEventTracking(VStrings::Ad_Complete);
        adHandler_->NotifyBackend();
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
    adHandler_->Reset();
    audioSource_->Stop();
    audioSource_->SetClip(nullptr);
    currentAd_ = nullptr;
    banner_ = nullptr;
    adRequested_ = isAdStarted_ = isPlaying_ = false;
}

REGISTER(VAdPlayback, Component) {}

}  // namespace sdk::music
