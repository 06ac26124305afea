#include "sdk/ads/empty_ad_provider.h"

#include "sdk/foundation/kv_logger.h"

namespace sdk {

void EmptyAdProvider::Initialize(Ref<Object> parent, const StringList& /*ids*/) {
    if (parent) Owner().SetParent(parent);
}

bool EmptyAdProvider::ShowAd(const std::string& /*variant*/) {
    StartRoutine(RaiseAtEndOfFrame(&EndOfAdEvent));
    KVLogger::Info("SHOW EMPTY AD HELL YEAH");
    return true;
}

bool EmptyAdProvider::HideBanner() {
    StartRoutine(RaiseAtEndOfFrame(&BannerHideEvent));
    isBannerShowed_ = false;
    return true;
}

Routine EmptyAdProvider::RaiseAtEndOfFrame(Event<>* event) {
    co_await EndOfFrame();
    event->Raise();
}

REGISTER(EmptyAdProvider, Component) {}

}  // namespace sdk
