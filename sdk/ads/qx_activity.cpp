/*
 * Stamps each activity with a type and the next number of one shared counter, so activities of
 * different types never get the same id.
 */
#include "sdk/ads/qx_activity.h"

#include "platform/engine.h"

namespace sdk {
namespace {

RunLocal<int> idEmitter;

}  // namespace

QXActivity::QXActivity(QXActivityType activityType) : activityType_(activityType), activityId_((*idEmitter)++) {}

std::string QXActivity::ToString() const { return EnumName(activityType_); }

REGISTER_ENUM(QXActivityType, init_provider, show_interstitial, show_banner, show_video, cache_interstitial,
              cache_banner, cache_video);

}  // namespace sdk
