// Analytics.

#include "sdk/facade/android/android_quorix.h"
#include "sdk/social/social_contracts.h"

namespace sdk {

void AndroidQuorix::LogEvent(Text eventName, const std::optional<StringMap>& parameters) {
    if (facebook_) facebook_->FacebookLogEvent(eventName, parameters);
}

}  // namespace sdk
