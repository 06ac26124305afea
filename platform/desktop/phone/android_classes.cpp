// The classes of the Android system that the SDK reaches through the Java bridge.

#include "platform/desktop/phone/phone.h"
#include "platform/render/screen.h"
#include "platform/scene/engine_loop.h"
#include "platform/services/device.h"
#include "platform/services/java_definition.h"

namespace platform::desktop {
namespace {

constexpr const char* kActivity = "com.korvane.MainActivity";
constexpr const char* kDisplay = "android.view.Display";
constexpr const char* kFile = "java.io.File";
constexpr const char* kIntent = "android.content.Intent";
constexpr const char* kLocale = "java.util.Locale";
constexpr const char* kPackageManager = "android.content.pm.PackageManager";
constexpr const char* kVibrationEffect = "android.os.VibrationEffect";
constexpr const char* kVibrator = "android.os.Vibrator";
constexpr const char* kWindowManager = "android.view.WindowManager";

JavaObject New(const char* className) { return JavaClass(className).New(); }

JavaObject ObjectWith(const char* className, const char* field, JavaValue value) {
    JavaObject object = New(className);
    object.Set(field, std::move(value));
    return object;
}

JavaObject ProfileFolder(JavaObject) { return ObjectWith(kFile, "path", Engine::Options().profileFolder.string()); }

JavaObject SystemService(JavaObject, std::string name) {
    if (name == "vibrator") return New(kVibrator);
    return name == "notification" ? New("android.app.NotificationManager") : JavaObject();
}

void DefineActivity(Phone& phone) {
    JavaDefinition::Of(kActivity)
        .Method("runOnUiThread", [&phone](JavaObject, JavaObject work) { phone.Post([work] { work.Call("run"); }); })
        .Method("getApplicationContext", [](JavaObject self) { return self; })
        .Method("getPackageName", [](JavaObject) { return Device::Facts().packageName; })
        .Method("getFilesDir", ProfileFolder)
        .Method("getExternalFilesDir", [](JavaObject self, std::string /*type*/) { return ProfileFolder(self); })
        .Method("getWindowManager", [](JavaObject) { return New(kWindowManager); })
        .Method("getPackageManager", [](JavaObject) { return New(kPackageManager); })
        .Method("getSystemService", SystemService)
        .Static("GetAdvertisingID",
                [] {
                    const std::string& id = Device::Facts().advertisingId;
                    return id.empty() ? JavaValue() : JavaValue(id);
                })
        .Static("IsLimitAdTrackingEnabled", [] { return !Device::Facts().adTrackingEnabled; })
        .Static("OnQXReadyEvent", [] {});  // The activity would now pass on the link that launched it; none did.
    JavaDefinition::Of(Java::kPlayerClass).StaticField("currentActivity", New(kActivity));
    JavaDefinition::Of(kFile).Field("path").Method("getPath",
                                                   [](JavaObject self) { return self.Get<std::string>("path"); });
}

void DefineDisplay() {
    JavaDefinition::Of("android.util.DisplayMetrics")
        .Field("xdpi", 0.0)
        .Field("ydpi", 0.0)
        .Field("widthPixels", 0)
        .Field("heightPixels", 0);
    JavaDefinition::Of(kWindowManager).Method("getDefaultDisplay", [](JavaObject) { return New(kDisplay); });
    JavaDefinition::Of(kDisplay).Method("getMetrics", [](JavaObject, JavaObject metrics) {
        metrics.Set("xdpi", Screen::Dpi());
        metrics.Set("ydpi", Screen::Dpi());
        metrics.Set("widthPixels", Screen::Width());
        metrics.Set("heightPixels", Screen::Height());
    });
}

void DefineVibrator() {
    JavaDefinition::Of(kVibrationEffect)
        .Field("milliseconds", 0)
        .Static("createOneShot", [](int64_t milliseconds, int /*amplitude*/) {
            return ObjectWith(kVibrationEffect, "milliseconds", milliseconds);
        });
    JavaDefinition::Of(kVibrator).Method("vibrate", [](JavaObject, JavaValue how) {
        Device::Actions().Vibrate(how.IsObject() ? how.As<JavaObject>().Get<int>("milliseconds") : how.As<int>());
    });
}

void DefineSystemFacts() {
    JavaDefinition::Of("android.os.Build$VERSION").LiveStaticField("SDK_INT", [] { return Device::Facts().apiLevel; });
    JavaDefinition::Of(kLocale).Static("getDefault", [] { return New(kLocale); }).Method("getLanguage", [](JavaObject) {
        return Device::Facts().languageCode;
    });
    JavaDefinition::Of(kIntent);
    JavaDefinition::Of(kPackageManager).Method("getLaunchIntentForPackage", [](JavaObject, std::string package) {
        return Device::Facts().HasApp(package) ? New(kIntent) : JavaObject();
    });
}

const StandIn kAndroidClasses("android classes", [](Phone& phone) {
    DefineActivity(phone);
    DefineDisplay();
    DefineVibrator();
    DefineSystemFacts();
});

}  // namespace
}  // namespace platform::desktop
