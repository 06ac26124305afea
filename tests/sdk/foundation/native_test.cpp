/*
 * Checks the layer between the SDK and the phone: device facts, identifiers, Java calls, vibration
 * and native popups. Tests set the facts or define Java classes, call the SDK, and then look at
 * its answer, at the calls the phone received or at the log. Setting options.editor and
 * relaunching switches to the editor, where fixed answers replace the phone's. Some answers are
 * cached, so the order of steps within a test matters and a relaunch is used to begin afresh. The
 * popup tests also follow an answer from the pressed button back through the relay's events.
 */
#include "platform/core/digest.h"
#include "platform/render/screen.h"
#include "platform/services/java_definition.h"
#include "sdk/facade/android/android_utilities_manager.h"
#include "sdk/foundation/device_info.h"
#include "sdk/foundation/java_wrapper.h"
#include "sdk/foundation/qx_native_utils.h"
#include "sdk/foundation/qx_popup.h"
#include "sdk/foundation/vibration.h"
#include "tests/support/phone_test.h"

namespace sdk {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using NativeTest = PhoneTest;

TEST_F(NativeTest, FactsComeFromThePhoneOnADeviceAndAreFixedInTheEditor) {
    Device::Facts().appVersion = "2.5.1";
    Device::Facts().languageCode = "de";
    Device::Facts().installedApps = {"com.other"};
    EXPECT_EQ(QXNativeUtils::GetAppVersion(), (Version{2, 5, 1}));
    EXPECT_EQ(QXNativeUtils::GetAppstoreLang(), "de");
    EXPECT_EQ(QXNativeUtils::GetOSVersion(), 27);
    EXPECT_TRUE(QXNativeUtils::HasAppInstalled("com.other") && !QXNativeUtils::HasAppInstalled("com.none"));
    QXNativeUtils::CopyToClipboard("copied");
    EXPECT_EQ(Device::Actions().Clipboard(), "copied");
    // The number is read from the leading major and minor parts: 8.1.0 gives 8.1 and 9 gives 9. A
    // version without digits, such as Q, gives 0 instead of failing.
    for (const auto& [text, number] : {std::pair{"8.1.0", 8.1f}, {"9", 9.0f}, {"Q", 0.0f}}) {
        Device::Facts().osVersion = text;
        EXPECT_EQ(AndroidUtilitiesManager::Instance().GetOSVersion(), number);
    }

    options.editor = true;
    Relaunch();
    Device::Facts().engineVersion = "1.2.3f1";
    // The suffix f1 is cut off, which leaves the plain three-part version.
    EXPECT_EQ(QXNativeUtils::GetOSVersionString(), "1.2.3");
    EXPECT_EQ(QXNativeUtils::GetAdvertisingId(), "ABBA");
    EXPECT_EQ(AndroidUtilitiesManager::Instance().getISOCountry(), "");
    Vibration::Vibrate(VibrationLevel::High);
    // Neither the questions above nor the vibration reached the phone in the editor.
    EXPECT_THAT(ThePhone().Calls(), IsEmpty());
}

TEST_F(NativeTest, TheUserIdIsDerivedOnceFromBundleAndAdvertisingId) {
    // The prefix is the bundle name without its last part, with empty parts skipped, so a..b.c
    // gives a.b as well. A name of one part is used whole.
    for (const auto& [bundle, prefix] : {std::pair{"a.b.c", "a.b"}, {"a..b.c", "a.b"}, {"abc", "abc"}}) {
        // The id is kept once derived, so each bundle needs a fresh engine; otherwise the first
        // bundle's id would come back.
        Relaunch();
        Device::Facts().packageName = bundle;
        Device::Facts().advertisingId = "X";
        // The inner digest covers the full bundle name and the advertising id, for example a.b.cX.
        // The outer one covers a.b followed by that digest.
        const std::string expected = Md5Hex(prefix + Md5Hex(std::string(bundle) + "X"));
        EXPECT_EQ(QXNativeUtils::GetKorvaneId(), expected);
        Device::Facts().advertisingId = "Y";
        // The advertising id is now Y, yet the id stays the one derived from X.
        EXPECT_EQ(QXNativeUtils::GetKorvaneId(), expected);
    }
}

TEST_F(NativeTest, AnAbsentAdvertisingIdEmptiesTheCacheAndAFailureKeepsIt) {
    // The order matters: the last round brings an empty id after X, which clears the cached X
    // before the failure below.
    for (const auto& [given, expected] : {std::pair{"", ""}, {"X", "X"}, {"", ""}}) {
        Device::Facts().advertisingId = given;
        EXPECT_EQ(QXNativeUtils::GetAdvertisingId(), expected);
    }
    // From here on the phone's answer is replaced, first by a failure, then by a value, then by a
    // failure again.
    JavaDefinition::Of("com.korvane.MainActivity").Static("GetAdvertisingID", [] { throw JavaError("no services"); });
    EXPECT_EQ(QXNativeUtils::GetAdvertisingId(), "ABBA") << "after an empty cache the placeholder comes back";
    JavaDefinition::Of("com.korvane.MainActivity").Static("GetAdvertisingID", [] {
        return JavaValue(std::string("Y"));
    });
    EXPECT_EQ(QXNativeUtils::GetAdvertisingId(), "Y");
    JavaDefinition::Of("com.korvane.MainActivity").Static("GetAdvertisingID", [] { throw JavaError("no services"); });
    EXPECT_EQ(QXNativeUtils::GetAdvertisingId(), "Y") << "a failure keeps what was known";
}

TEST_F(NativeTest, TheNativeConfigurationNeedsWholePairsAndLogsNoValues) {
    // The lowest level of logging is on, so that the final check would also catch a value logged
    // at low priority.
    KVLogger::SetLogsToShow(ShowLogs::ALL);
    EXPECT_FALSE(QXNativeUtils::GetPlistDict("Info"));
    // These four fields make two whole pairs, but both have the key a, and a repeated key refuses
    // the entire text.
    EXPECT_FALSE(QXNativeUtils::ParsePlistDict("a<;;;>1<;;;>a<;;;>2"));
    // Spaces around the value are trimmed.
    EXPECT_EQ(QXNativeUtils::ParsePlistDict("appId<;;;> own.id "), (StringTable{{"appId", "own.id"}}));
    // The test lists no installed apps; own.id appears only as the appId parsed above.
    EXPECT_TRUE(QXNativeUtils::HasAppInstalledById("own.id"));
    EXPECT_EQ(CountLogged("own.id"), 0);
}

TEST_F(NativeTest, AJavaWrapperSwallowsFailuresAndTriesAgain) {
    JavaWrapper wrapper;
    wrapper.ClassName = "test.Late";
    wrapper.InstanceGetter = "get";
    // The class does not exist yet. The call is swallowed and the read gives the type's zero
    // value.
    wrapper.Call("anything", 1);
    EXPECT_EQ(wrapper.Get<int>("size"), 0);

    // The same wrapper is used again once the class is defined, so an earlier failure must not be
    // remembered. Its instance comes from the static get named above.
    JavaDefinition::Of("test.Late").Field("size", 1).StaticField("limit", 2).Static("get", [] {
        return JavaClass("test.Late").New();
    });
    wrapper.Set("size", 3);
    wrapper.SetStatic("limit", 4);
    EXPECT_EQ(wrapper.Get<int>("size"), 3);
    EXPECT_EQ(wrapper.GetStatic<int>("limit"), 4);
}

TEST_F(NativeTest, TheDeviceIsMeasuredAndJudged) {
    Screen::SetDpi(320);
    JavaDefinition::Of("android.view.Display").Method("getMetrics", [](JavaObject, JavaObject metrics) {
        metrics.Set("ydpi", 400.0);
    });
    // This is a reference to the shared data, so the memory sizes changed further down are what
    // IsGoodDevice judges.
    DeviceInfoData& data = DeviceInfo::GetDeviceInfoData();
    // The diagonal is about 1469 pixels; divided by the mean of 360 dpi that is 4.08 inches,
    // rounded to 4.1.
    EXPECT_EQ(data.ScreenDiagonal, 4.1f);  // 1280 by 720 at the mean of 320 and 400 dpi.
    EXPECT_EQ(data.DeviceOSShort, "AndroidOS8.1.0");
    EXPECT_EQ(DeviceInfo::GetFontSizeForGUI(), 18);
    DeviceInfo::ShowDeviceFullInfo();
    EXPECT_EQ(CountLogged("[DeviceInfoData 1.5.0]\nDevice name: Simulated phone\n"), 1);

    // The limit belongs to the good side: 200 passes and 199 fails. With true as the argument, the
    // log line below reports system memory against 1500.
    data.GraphicsMemorySize = 200;
    EXPECT_TRUE(DeviceInfo::IsGoodDevice(false));
    data.GraphicsMemorySize = 199;
    EXPECT_FALSE(DeviceInfo::IsGoodDevice(false));
    data.SystemMemorySize = 1499;
    EXPECT_FALSE(DeviceInfo::IsGoodDevice(true));
    EXPECT_EQ(CountLogged("Weak device, has only 1499 memory, good is: 1500. Device: Simulated phone, Handheld"), 1);
}

TEST_F(NativeTest, VibrationUsesEffectsFromApiLevel26) {
    std::vector<int> felt;
    desktop::InstallPhone({.rumble = [&](int milliseconds) { felt.push_back(milliseconds); }});
    Device::Facts().apiLevel = 25;
    Vibration::Vibrate(VibrationLevel::Lowest);
    // At level 25 the phone still shakes, for the 15 in the list below, but without the effect
    // call.
    EXPECT_THAT(ThePhone().CallsTo("createOneShot"), IsEmpty());
    Device::Facts().apiLevel = 26;
    Vibration::Vibrate(VibrationLevel::High);
    EXPECT_EQ(ThePhone().CallsTo("createOneShot").size(), 1u);
    Vibration::DisableVibration();
    Vibration::Vibrate(VibrationLevel::Highest);
    // The two values come from the Lowest and High calls. The Highest one after switching
    // vibration off adds nothing and does not change the selected level either.
    EXPECT_THAT(felt, ElementsAre(15, 75));
    EXPECT_EQ(Vibration::SelectedLevel(), VibrationLevel::High);
}

// Gathers the outcome of popups and prompts in one list, in the order the relay raises them. A
// cancelled prompt is noted as a fixed word.
class PopupTest : public PhoneTest {
protected:
    PopupTest() {
        const auto note = [this](const std::string& text) { answers.push_back(text); };
        relay.NativePopupActionEvent.Subscribe(this, note);
        relay.NativePromtAcceptEvent.Subscribe(this, note);
        relay.NativePromtCancelEvent.Subscribe(this, [note] { note("cancelled"); });
    }

    /// Presses a button, or the back key for the empty text.
    void Choose(std::string_view button) {
        // A frame is run first so that the popup is on screen before its button is pressed, and
        // two more afterwards let the answer travel back.
        RunFrames();
        EXPECT_TRUE(button.empty() ? ThePhone().Dismiss() : ThePhone().Press(button)) << button;
        RunFrames(2);
    }

    QXPopupManager& relay = Object::Create("QXNativePopupManager").Add<QXPopupManager>();
    std::vector<std::string> answers;
};

TEST_F(PopupTest, PopupsReportTheirButtonOnPhonesAndTelevisions) {
    for (const bool television : {false, true}) {
        Device::Facts().isTelevision = television;
        QXPopup::ShowNativePopup("Title", "Text", {});
        QXPopup::ShowNativePopup("Title", "Text", {"1", "2", "3"});
        QXPopup::ShowNativePopup("Title", "Text", {"OK"});
        // Of the three popups asked for, those with no buttons and with three show nothing, so
        // this back key meets the one with OK.
        Choose("");
        for (const char* button : {"Yes", "No", ""}) {
            QXPopup::ShowNativePopup("Title", "Text", {"Yes", "No"});
            Choose(button);
        }
        // The back key counts as OK on a popup with one button and as No on one with two, which
        // explains the first and last answers.
        EXPECT_THAT(std::exchange(answers, {}), ElementsAre("OK", "Yes", "No", "No"));
        EXPECT_THAT(ThePhone().Cards(), IsEmpty());
    }
    Device::Facts().isTelevision = false;
    QXPopup::ShowNativePopup("Title", "Box", {"OK"});
    QXPopup::ShowNativePopup("Title", "Dialog", {"Yes", "No"});
    // A message box and a dialog are tracked separately, so both can be open at once and be told
    // apart.
    const desktop::Card* box = ThePhone().Find(*QXPopup::androidMessage);
    const desktop::Card* dialog = ThePhone().Find(*QXPopup::androidDialog);
    ASSERT_TRUE(box && dialog);
    EXPECT_EQ(box->text + dialog->text, "BoxDialog");
    // A subscriber that throws must not break the relay: the exception is caught there and ends as
    // one log line.
    relay.NativePopupActionEvent.Subscribe(this, [] { Fail("bad handler"); });
    relay.NativePopupAction("OK");
    EXPECT_EQ(CountLogged("Native popup exception: bad handler"), 1);
}

TEST_F(PopupTest, APromptGivesItsOneFieldAndNeverLogsIt) {
    // An answer that holds the native side's field separator is not one field, and is not reported.
    const std::pair<const char*, const char*> cases[] = {
        {"secret 2", "OK"}, {"secretYarvoAndroidNative2", "OK"}, {"secretYarvoAndroidNative", "OK"}, {"secret 2", "NO"},
        {"secret 2", ""},
    };
    for (const auto& [typed, button] : cases) {
        QXPopup::ShowNativePromt("Code", "Enter it", "code");
        RunFrames();
        EXPECT_TRUE(ThePhone().Type(typed));
        Choose(button);
    }
    // Five prompts give three answers: the plain text, then one cancellation by NO and one by the
    // back key. The two texts with the separator leave no trace in the list.
    EXPECT_THAT(answers, ElementsAre("secret 2", "cancelled", "cancelled"));
    EXPECT_EQ(CountLogged("secret"), 0);
}

}  // namespace
}  // namespace sdk
