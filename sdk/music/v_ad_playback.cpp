/*
 * Takes one audio ad from the request to its end. Play asks the handler for an ad, HandleAdReady
 * receives it and starts one routine for the banner and one for the audio, and StartAd begins
 * playback once the audio is there. OnFrame then follows the progress by the clock until the
 * source falls silent. m_currentAd is set from HandleAdReady until Reset, and the flags beside it
 * tell how far that ad has come. Complete and OnError both reset first and raise their event last.
 */
#include "sdk/music/v_ad_playback.h"

#include "platform/core/text.h"
#include "sdk/music/v_network.h"
#include "sdk/music/v_player_controller.h"
#include "sdk/music/v_strings.h"

namespace sdk::music {
namespace {

VPlayerController& Controller(const Component& playback) { return *playback.Owner().Get<VPlayerController>(); }

}  // namespace

// GetOrAdd shares the object's audio source with other components that use it, such as the music
// playback, so Reset must leave it empty.
void VAdPlayback::OnCreate() {
    m_audioSource = Owner().GetOrAdd<AudioSource>();
    m_adHandler = Owner().Add<VAdHandler>();
    m_adHandler->OnAdReady.Subscribe(this, &VAdPlayback::HandleAdReady);
    m_adHandler->OnAdError.Subscribe(this, &VAdPlayback::HandleAdError);
}

void VAdPlayback::Play() {
    if (m_currentAd) return Resume();
    // The exchange sets the flag and tells whether it was set before, so a second Play during a
    // request does nothing. Reset clears it.
    if (std::exchange(m_adRequested, true)) return;
    OnLoading();
    m_adHandler->RequestAd();
}

void VAdPlayback::OnLoading() {
    ChangeState(PlayerState::Standby);
    OnPlaybackLoading.Raise();
}

void VAdPlayback::HandleAdReady(const std::shared_ptr<VPlayableAd>& ad) {
    Controller(*this).SetSplashActive(false);
    if (!ad) return OnError("Current ad is null");
    m_currentAd = ad;
    // From here on a change of focus counts, but Resume still does nothing until StartAd has set
    // m_isAdStarted.
    m_isAdPrepared = true;
    const std::string bannerUrl = ad->GetBannerImageUrl();
    m_adContainsBanner = !bannerUrl.empty();
    if (m_adContainsBanner) bannerDownload_ = StartRoutine(LoadBanner(bannerUrl));
    if (ad->GetMediaUrl().empty()) return OnError("Ad URL is empty");
    StartRoutine(PrepareAd());
}

void VAdPlayback::HandleAdError(const std::string& message, bool retryable) {
    // After a retryable error m_adRequested stays set: the request counts as still under way, and
    // Play sends no second one.
    if (!retryable) OnError(message);
}

Routine VAdPlayback::LoadBanner(std::string url) {
    std::shared_ptr<Texture> banner;
    co_await VNetwork::GetTexture(std::move(url), &banner);
    m_isBannerTextureLoaded = true;
    if (!banner) co_return;
    Controller(*this).SetTextureForAdBanner(std::move(banner));
    // m_currentAd is still there after the wait, because Reset, which clears it, also stops this
    // routine.
    Controller(*this).SetURLForBannerClick(m_currentAd->GetBannerClickUrl());
}

Routine VAdPlayback::PrepareAd() {
    std::shared_ptr<AudioClip> clip;
    co_await VNetwork::GetAudioClip(m_currentAd->GetMediaUrl(), &clip);
    clip ? StartAd(clip) : OnError("Could not get audio clip");
}

void VAdPlayback::StartAd(std::shared_ptr<AudioClip> clip) {
    // A banner that comes after the audio is neither shown nor reported as seen.
    bannerDownload_.Stop();
    if (m_isBannerTextureLoaded) Controller(*this).SetAdBannerActive(true);
    if (m_adContainsBanner && m_isBannerTextureLoaded) m_currentAd->DoEventTracking(VStrings::Ad_CreativeView);
    m_currentAd->DoEventTracking(VStrings::Ad_Start);
    // An ad without any impression address is not played: the error resets it before the source
    // gets its clip.
    if (m_currentAd->GetImpressionUrls().empty()) return OnError("Error calling impressions!");
    if (CountsImpressionsAtStart()) CallImpressions();

    // Set before the event, so that a listener that skips the ad at once has the skip reported.
    m_isAdStarted = true;
    m_audioSource->SetClip(std::move(clip));
    m_audioSource->Play();
    OnPlaybackStarted.Raise(m_currentAd);
    // A listener of the event may have ended the ad, and Reset has then cleared it.
    if (!m_currentAd) return;
    m_currentAd->StartTime = Time::RealNow();
    m_currentAd->UpdateEventTimeValues();
    ChangeState(PlayerState::Playing);
}

void VAdPlayback::OnFrame() {
    // A paused ad must not get past this line, or its silent source would be taken for the end.
    if (m_currentState != PlayerState::Playing) return;
    const std::shared_ptr<VPlayableAd> ad = m_currentAd;
    // Duration is what was left at the last start or resume. An ad of 30 seconds paused at 10
    // keeps 20; 5 seconds after the resume TimeLeft is 15 and the position 30 - 15 = 15.
    ad->TimeLeft = ad->Duration - (Time::RealNow() - ad->StartTime);
    ad->CurrentTimePosition = ad->TotalDuration - ad->TimeLeft;
    // Once the controller has switched its buttons on again, there is nothing more to tell it.
    if (!Controller(*this).IsInteractable() && ad->CurrentTimePosition > ad->SkipTime) OnSkippable();
    for (const auto& [time, event] : {std::pair(ad->FirstQuartile, VStrings::Ad_FirstQuartile),
                                      {ad->Midpoint, VStrings::Ad_Midpoint},
                                      {ad->ThirdQuartile, VStrings::Ad_ThirdQuartile}}) {
        // True in every frame after the mark, but DoEventTracking sends an event once per ad.
        if (ad->CurrentTimePosition > time) ad->DoEventTracking(event);
    }
    if (!m_audioSource->IsPlaying()) Complete();
}

void VAdPlayback::OnSkippable() {
    if (m_currentAd && m_currentAd->Skippable) OnPlaybackSkippable.Raise();
}

void VAdPlayback::Pause() {
    if (m_currentState != PlayerState::Playing) return;
    ChangeState(PlayerState::Standby);
    m_currentAd->DoEventTracking(VStrings::Ad_Pause);
    m_currentAd->Duration = m_currentAd->TimeLeft;
    m_audioSource->Pause();
}

void VAdPlayback::Resume() {
    if (!m_currentAd) return Log::Warning("Could not resume ad playback");
    if (!m_isAdStarted || m_currentState == PlayerState::Playing) return;
    m_currentAd->StartTime = Time::RealNow();
    ChangeState(PlayerState::Playing);
    m_audioSource->Resume();
    m_currentAd->DoEventTracking(VStrings::Ad_Resume);
}

void VAdPlayback::OnApplicationFocus(bool focused) {
    // Only a loss of focus pauses: coming back leaves a playing ad alone, and resumes a paused one.
    if (m_isAdPrepared) focused ? Resume() : Pause();
}

void VAdPlayback::Skip() {
    if (!m_currentAd) return Play();
    if (m_isAdStarted) m_currentAd->DoEventTracking(VStrings::Ad_Skip);
    // A skipped ad ends like one that has played out, so listeners hear OnPlaybackCompleted for
    // both.
    Complete();
}

void VAdPlayback::Stop() {
    m_audioSource->Stop();
    // Standby keeps OnFrame from taking the silence for the end of the ad, which stays current.
    ChangeState(PlayerState::Standby);
}

// StartAd and Complete both ask this of the same media address, so the impressions are counted at
// one of the two moments and not at both. It reads m_currentAd and must be asked before Reset.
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
    // The reports above need m_currentAd, so they come before Reset. The event comes after it, so
    // that a listener that calls Play finds no ad and sends a new request.
    Reset();
    OnPlaybackCompleted.Raise();
}

void VAdPlayback::OnError(const std::string& message) {
    Reset();
    OnPlaybackError.Raise(message);
}

void VAdPlayback::Reset() {
    // Downloads of this ad that are still on their way are dropped with it.
    StopAllRoutines();
    m_adHandler->Reset();
    m_audioSource->Stop();
    m_audioSource->SetClip(nullptr);
    Controller(*this).SetAdBannerActive(false);
    m_currentAd = nullptr;
    m_adRequested = m_isAdPrepared = m_isAdStarted = m_adContainsBanner = m_isBannerTextureLoaded = false;
    ChangeState(PlayerState::Standby);
}

REGISTER(VAdPlayback, Component) {}

}  // namespace sdk::music
