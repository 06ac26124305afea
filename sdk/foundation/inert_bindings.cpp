/*
 * Registers the notification handler and the package record so both can be reached by name; the
 * handler just logs the message it gets.
 */
#include "sdk/foundation/inert_bindings.h"

namespace sdk {

void FirebaseMessagingManager::FIRNotificationClicked(const std::string& message) {
    Log::Error("==== kalder notification manager: {}", message);
}

REGISTER(FirebaseMessagingManager, Component) { METHODS(FIRNotificationClicked); }

REGISTER(PackageAppInfo, Component) {
    FIELDS(versionName, versionCode, packageName, sharedUserId, sharedUserLabel, lastUpdateTime);
}

}  // namespace sdk
