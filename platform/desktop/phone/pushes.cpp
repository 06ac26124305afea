// The push service's Android library. A registration always succeeds with the phone's own token; pushes arrive only
// when a test or the player's tools send one to the listener.

#include <fmt/format.h>

#include "platform/desktop/phone/phone.h"
#include "platform/services/java_definition.h"

namespace platform::desktop {
namespace {

constexpr const char* kProxy = "com.arellomobile.android.push.PushwooshProxy";
constexpr const char* kTagValues = "com.arellomobile.android.push.TagValues";
constexpr const char* kService = "Pushes";
constexpr const char* kToken = "simulated-push-token";
constexpr const char* kHardwareId = "simulated-push-hwid";

// Answers by message to the object whose name setListenerName last stored. The name is read now,
// but the message goes through the phone's queue, so the app's call has returned before the answer
// comes.
void Tell(JavaObject self, const char* method, std::string argument) {
    Phone::Instance().PostMessage(self.Get<std::string>("listener"), method, std::move(argument));
}

// An Installer is a plain function pointer, so this lambda captures nothing and gets the phone as
// its argument. The methods defined inside keep a reference to it, and so need the phone to
// outlive them.
const StandIn kPushes("pushes", [](Phone& phone) {
    JavaDefinition::Of(kTagValues)
        .Field("values", std::string())
        .Method("addValue", [](JavaObject self, std::string v) {
            // Values are joined with semicolons and no leading one: adding "a" and then "b" gives
            // "a" and then "a;b". setListTag logs this text.
            const std::string values = self.Get<std::string>("values");
            self.Set("values", values.empty() ? v : values + ";" + v);
        });
    JavaDefinition::Of(kProxy)
        .Field("listener", std::string())
        .StaticField("shared", JavaValue())
        .Static("instance",
                [] {
                    // The first call makes the proxy and keeps it in the static field; later calls
                    // give the same object, so a listener name set through one of them holds for
                    // the others.
                    JavaClass proxy(kProxy);
                    if (proxy.GetStatic<JavaValue>("shared").IsNull()) proxy.SetStatic("shared", proxy.New());
                    return proxy.GetStatic<JavaObject>("shared");
                })
        .Method("setListenerName", [](JavaObject self, std::string name) { self.Set("listener", name); })
        .Method("onPause", [](JavaObject) {})
        .Method("onResume", [](JavaObject) {})
        .Method("registerForPushNotifications",
                [&phone](JavaObject self) {
                    phone.Record(kService, "registerForPushNotifications");
                    // Registering cannot be refused here, and the token is the one that
                    // getPushToken gives.
                    Tell(self, "onRegisteredForPushNotifications", kToken);
                })
        .Method("unregisterFromPushNotifications",
                [&phone](JavaObject self) {
                    phone.Record(kService, "unregisterFromPushNotifications");
                    // The same token goes out under another method name. No registered state is
                    // kept, so either call may come first or be repeated.
                    Tell(self, "onUnRegisteredForPushNotifications", kToken);
                })
        .Method("getPushToken", [](JavaObject) { return std::string(kToken); })
        .Method("getPushwooshHWID", [](JavaObject) { return std::string(kHardwareId); })
        .Method("clearLocalNotifications", [&phone](JavaObject) { phone.Record(kService, "clearLocalNotifications"); })
        .Method("setIntTag",
                [&phone](JavaObject, std::string tag, int value) {
                    phone.Record(kService, "setIntTag", {tag, std::to_string(value)});
                })
        .Method("setStringTag",
                [&phone](JavaObject, std::string tag, std::string value) {
                    phone.Record(kService, "setStringTag", {tag, value});
                })
        .Method("setListTag",
                [&phone](JavaObject, std::string tag, JavaObject values) {
                    // The tag list must be a TagValues object, since its values field is read
                    // here.
                    phone.Record(kService, "setListTag", {tag, values.Get<std::string>("values")});
                })
        .Method("sendLocation",
                [&phone](JavaObject, double latitude, double longitude) {
                    // fmt writes the shortest text that reads back as the same number, so 51.5 is
                    // logged as "51.5" and not as "51.500000".
                    phone.Record(kService, "sendLocation", {fmt::format("{}", latitude), fmt::format("{}", longitude)});
                })
        .Method("scheduleLocalNotification",
                [&phone](JavaObject, std::string message, int seconds, std::string userData) {
                    phone.Record(kService, "scheduleLocalNotification", {message, std::to_string(seconds), userData});
                });
    // The library's settings: the phone only notes them.
    for (const char* method :
         {"startTrackingGeoPushes", "stopTrackingGeoPushes", "setMultiNotificationMode", "setSimpleNotificationMode"}) {
        // The method name is captured by value, as the loop variable is gone when the app calls;
        // the literal that it points to lasts.
        JavaDefinition::Of(kProxy).Method(method, [&phone, method](JavaObject) { phone.Record(kService, method); });
    }
    for (const char* method : {"setSoundNotificationType", "setVibrateNotificationType"}) {
        JavaDefinition::Of(kProxy).Method(
            method, [&phone, method](JavaObject, int type) { phone.Record(kService, method, {std::to_string(type)}); });
    }
    for (const char* method : {"setLightScreenOnNotification", "setEnableLED"}) {
        // The log holds "True" or "False" with a capital, which a comparison with it must match.
        JavaDefinition::Of(kProxy).Method(
            method, [&phone, method](JavaObject, bool on) { phone.Record(kService, method, {on ? "True" : "False"}); });
    }
});

}  // namespace
}  // namespace platform::desktop
