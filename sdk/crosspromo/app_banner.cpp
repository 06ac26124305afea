#include "sdk/crosspromo/app_banner.h"

#include "platform/core/text.h"
#include "platform/sprites/sprite.h"
#include "sdk/ads/qx_activity_tracker.h"
#include "sdk/crosspromo/qx_new_resource_manager.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/gui/anim_master.h"

namespace sdk {

float AppBanner::bannerRefreshRate() {
    // A rate that does not read would change the banners every frame, each change counting an impression.
    const std::optional<float> rate = TryParseFloat(Trim(Quorix::GetRemoteParameter("QX_MG_REFRESH_RATE")));
    return rate && *rate > 0 ? *rate : kDefaultRefreshRate;
}

void AppBanner::StartBannerSequence(std::vector<QXMGAppInfo> banners) {
    StopBannerSequence();
    banners_ = std::move(banners);
    Owner().SetActive(!banners_.empty());
    if (banners_.empty()) return;
    QXNewResourceManager::ResourceLoadedEvent->Subscribe(this, &AppBanner::OnBannerLoaded);
    QXNewResourceManager::FailToLoadResourceEvent->Subscribe(this, &AppBanner::OnBannerFailed);
    StartRoutine(Cycle(), "Cycle");
}

void AppBanner::StopBannerSequence() {
    StopRoutine("Cycle");
    QXNewResourceManager::ResourceLoadedEvent->Unsubscribe(this, &AppBanner::OnBannerLoaded);
    QXNewResourceManager::FailToLoadResourceEvent->Unsubscribe(this, &AppBanner::OnBannerFailed);
    if (bannerImgRoot) bannerImgRoot->picture = nullptr;
    for (const std::string& tag : registeredResources) QXNewResourceManager::Instance()->ReleaseResource(tag);
    registeredResources.clear();
    loaded_.clear();
    currentBanner_ = requested_ = -1;
}

void AppBanner::RequestBannerResource(int index) {
    requested_ = index;
    KVLogger::Info("Start waiting for BANNER to load: " + banners_[index].iconInResources, LogPriority::Low);
    QXNewResourceManager::Instance()->LoadResource(banners_[index].iconInResources, true);
}

void AppBanner::OnBannerLoaded(const std::string& tag, const TexturePtr& texture) {
    if (requested_ < 0 || tag != banners_[requested_].iconInResources) return;
    KVLogger::Info("OnBannerLoaded: " + tag, LogPriority::Low);
    // One use a request: a tag already held gives its extra use back at once.
    if (!registeredResources.insert(tag).second) QXNewResourceManager::Instance()->ReleaseResource(tag);
    loaded_[requested_] = texture;
    requested_ = -1;
}

void AppBanner::OnBannerFailed(const std::string& tag) {
    if (requested_ < 0 || tag != banners_[requested_].iconInResources) return;
    KVLogger::Info("FAILED to load banner: " + tag);
    requested_ = -1;
}

void AppBanner::SetBannerTexture(int index) {
    const auto found = loaded_.find(index);
    if (found == loaded_.end() || !bannerImgRoot)
        return KVLogger::Info("SetBannerTexture - NO MORE TEXTURES! Not changing texture.");
    currentBanner_ = index;
    bannerImgRoot->picture = Picture::Of(found->second);
    const float aspect =
        static_cast<float>(found->second->Width()) / static_cast<float>(Max(found->second->Height(), 1));
    bannerImgRoot->size = {bannerTargetHeight * aspect, bannerTargetHeight};
    QXActivityTracker::TrackAppImpression(banners_[index].appId, QXImpressionType::more_games_banner);
    isSetUp = true;
    AnimMaster::ScaleFromTo(bannerImgRoot->Owner(), {1, 0, 1}, {1, 1, 1}, kSlideSeconds);
}

Routine AppBanner::Cycle() {
    for (int next = 0;; next = (next + 1) % static_cast<int>(banners_.size())) {
        RequestBannerResource(next);
        while (requested_ >= 0) co_await NextFrame();
        SetBannerTexture(next);
        co_await RealSeconds(bannerRefreshRate());
    }
}

REGISTER(AppBanner, AppButton) {
    type.Field("bannerImgRoot", &AppBanner::bannerImgRoot).Field("bannerTargetHeight", &AppBanner::bannerTargetHeight);
}

}  // namespace sdk
