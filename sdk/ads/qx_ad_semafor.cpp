/*
 * Counts failures by provider tag and answers whether a tag is banned. A ban starts when the count
 * reaches the limit and runs from the last counted failure; the first question after it expires
 * erases the record.
 */
#include "sdk/ads/qx_ad_semafor.h"

#include "sdk/facade/quorix.h"
#include "sdk/foundation/qx_providers_manager.h"
#include "sdk/foundation/service_settings.h"

namespace sdk {

QXAdSemafor::QXAdSemafor(std::string adType) : adType_(std::move(adType)) {
    if (Quorix::IsQuorixReady()) SetConfiguration();
    IMediationHost::ConfigurationWasChangedEvent->Subscribe(this, &QXAdSemafor::SetConfiguration);
}

QXAdSemafor::QXAdSemafor(std::string adType, int adMaxTry) : QXAdSemafor(std::move(adType)) { adBanMaxTry_ = adMaxTry; }

void QXAdSemafor::SetConfiguration() {
    ReadRemoteNumber("QX_" + adType_ + "_BAN_TRY", adBanMaxTry_, kDefaultTries);
    ReadRemoteNumber("QX_" + adType_ + "_BAN_TIME", adBanMaxTime_, kDefaultSeconds);
}

void QXAdSemafor::BanAd(std::string_view tag) {
    Failures& failures = adFailCounter_[tag];
    failures = {failures.count + 1, Time::RealNow()};
}

// With limits 2 and 15, after one failure the first question counts as the second and answers
// false; further ones answer true until more than 15 seconds have passed.
bool QXAdSemafor::IsAdBanned(std::string_view tag) {
    const Failures* failures = adFailCounter_.Find(tag);
    if (!failures) return false;
    if (failures->count < adBanMaxTry_) {
        BanAd(tag);
        return false;
    }
    if (Time::RealNow() - failures->lastTime <= adBanMaxTime_) return true;
    UnBanAd(tag);
    return false;
}

}  // namespace sdk
