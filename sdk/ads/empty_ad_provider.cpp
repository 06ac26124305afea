/*
 * Accepts an ad or a banner without showing anything, then reports its end through a routine at
 * the end of the frame. The caller thus has its answer before the end event arrives.
 */
#include "sdk/ads/empty_ad_provider.h"

#include "sdk/foundation/kv_logger.h"

namespace sdk {

void EmptyAdProvider::Initialize(Ref<Object> parent, const StringList& /*ids*/) {
    if (parent) Owner().SetParent(parent);
}

bool EmptyAdProvider::ShowAd(const std::string& /*variant*/) {
    StartRoutine(WaitBeforeEndOfAd());
    KVLogger::Info("SHOW EMPTY AD HELL YEAH");
    return true;
}

bool EmptyAdProvider::HideBanner() {
    StartRoutine(WaitBeforeEndOfBanner());
    // The flag drops at once; only the event waits.
    isBannerShowed_ = false;
    return true;
}

Routine EmptyAdProvider::WaitBeforeEndOfAd() {
    co_await EndOfFrame();
    EndOfAdEvent.Raise();
}

Routine EmptyAdProvider::WaitBeforeEndOfBanner() {
    co_await EndOfFrame();
    BannerHideEvent.Raise();
}

REGISTER(EmptyAdProvider, Component) {}

}  // namespace sdk
