/*
 * Registers the components that receive messages from the native side, listing for each class the
 * methods a message may call by name, and turns the notification message into an event.
 */
#include "sdk/facade/android/native_listeners.h"

#include "sdk/foundation/kv_logger.h"

namespace sdk {

void FBNotificationObserver::LaunchedAfterFBNotif(const std::string& /*text*/) {
    KVLogger::Info("FBNotificationObserver : LaunchedAfterFBNotif");
    LaunchedAfterFBNotifcationEvent.Raise();
}

REGISTER(AndroidPauseCollector, Component) { METHODS(CollectPause); }
REGISTER(IOSPauseCollector, AndroidPauseCollector) {}
REGISTER(FBNotificationObserver, Component) { METHODS(LaunchedAfterFBNotif); }
REGISTER(KalderFacebookSDKPlugin, Component) { METHODS(Init); }

}  // namespace sdk
