/*
 * Starts the SDK under altered conditions and checks how far the start gets: with entries missing
 * from the local configuration, with its scene unloaded, in the editor and with no engine at all.
 * Configurations are edited as text, written back as resources and picked up by a relaunch before
 * StartQuorix is called. Results are read from the log, the quit request and the ready state. A
 * failed start is expected to end in a quit request and log lines, without a fault.
 */
#include "platform/scene/scenes.h"
#include "sdk/facade/android/android_quorix.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/vibration.h"
#include "tests/support/phone_test.h"

namespace sdk {
namespace {

// The path has no extension, as loading expects; Configure adds .xml when it writes the file.
constexpr const char* kLocalConfig = "Quorix/AndroidParams/androidLocalParameters";

/// The device start-up with a local configuration of the test's own.
class StartUp : public PhoneTest {
protected:
    /// The shipped configuration, with one entry taken out and some put in.
    void Configure(const std::string& removedKey, const std::string& added = {}) {
        // The text is loaded once and kept, because the write below replaces the same resource.
        // Loading it again for the second case would give a text that already lacks the first key.
        if (shipped_.empty()) shipped_ = Resources::LoadText(kLocalConfig).value();
        std::string text = shipped_;
        if (!removedKey.empty()) {
            const size_t at = text.find("<key>" + removedKey + "</key>");
            ASSERT_NE(at, std::string::npos) << removedKey;
            // Erases from the key up to the end of its line, so the value goes too as long as it
            // stands on that same line. The line break itself stays.
            text.erase(at, text.find('\n', at) - at);
        }
        // New entries go in front of the first closing dict tag, which places them inside that
        // dictionary.
        text.insert(text.find("</dict>"), added);
        WriteResource(std::string(kLocalConfig) + ".xml", text);
        Relaunch();
    }

private:
    std::string shipped_;
};

constexpr const char* kFileLine =
    "ERROR parsing local config for Android! Check config: "
    "Assets/Quorix/Quorix/Resources/Quorix/AndroidParams/androidLocalParameters.xml";

TEST_F(StartUp, AnIncompleteLocalConfigurationEndsTheStartWithAQuitAndNoFault) {
    const std::pair<const char*, const char*> cases[] = {
        {"Facebook_appId", "ERROR! Missing value in plist: Facebook_appId"},
        {"GoogleTrackingID", "ERROR! Missing value in plist: GoogleTrackingID"},
        {"appId", "Missing key in plist: 'appId'"},
        {"xmlUrl", "Missing key in plist: 'xmlUrl'"},
    };
    for (const auto& [key, error] : cases) {
        SCOPED_TRACE(key);
        Configure(key);
        // Both counts are compared as differences, so lines logged by earlier rounds of the loop
        // do not disturb the result.
        const int quitsBefore = CountLogged("Application quit!");
        const int namedBefore = CountLogged(kFileLine);
        Quorix::StartQuorix();
        RunFrames(3);
        EXPECT_TRUE(Engine::IsQuitRequested());
        EXPECT_EQ(CountLogged("Application quit!") - quitsBefore, 1);
        EXPECT_EQ(CountLogged(kFileLine) - namedBefore, 1);
        EXPECT_FALSE(Quorix::IsQuorixReady());
        EXPECT_GE(CountLogged(error), 1);
        EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    }
}

TEST_F(StartUp, WithoutTheTrackingIdTheFacebookKeyIsStillKept) {
    Configure("GoogleTrackingID");
    Quorix::StartQuorix();
    RunFrames(1);
    const Ref<AndroidQuorix> manager = Find::First<AndroidQuorix>();
    ASSERT_TRUE(manager);
    // The Facebook key is available although the start failed on the other entry: a missing value
    // does not discard those already read.
    EXPECT_THAT(manager->GetProviderKeys("FB"), testing::ElementsAre("simulated-facebook-app"));
    EXPECT_EQ(CountLogged("ERROR! Missing value in plist: GoogleTrackingID"), 1);
    EXPECT_EQ(CountLogged(kFileLine), 1);
    // The start went no further, so there is nothing to share with, and asking does nothing.
    manager->OpenSharePanel(StringList{"a", "b"});
    manager->OpenSharePanel(StringList{"a"}, "subject", Vector2(1, 1));
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(StartUp, TheNativePauseSignalIsHeardAfterTheSceneOfTheStartHasGone) {
    WriteResource("Scenes/Bare.json", R"({"objects": []})");
    Relaunch();
    // The start is made while Bare is loaded, so that unloading Bare would take along whatever the
    // start had left in that scene.
    Scenes::Load("Bare");
    Quorix::StartQuorix();
    RunFrames(2);
    int pauses = 0;
    Quorix::QuorixMakePauseEvent->Subscribe(this, [&] { ++pauses; });
    Scenes::Unload("Bare");
    RunFrames(2);
    // The message is addressed to an object by its name, so it arrives only if that object has
    // outlived the scene.
    ThePhone().PostMessage("AndroidPauseCollector", "CollectPause");
    RunSeconds(1);
    EXPECT_EQ(pauses, 1);
}

TEST_F(StartUp, WithDebuggingOnTheEditorLogsTheLocalKeysWithoutTheirValues) {
    constexpr const char* kEditorConfig = "Quorix/Editor/editorConfig";
    std::string text = Resources::LoadText(kEditorConfig).value();
    // The 8 is the length of the replaced tag. Only the first occurrence changes, so the result
    // depends on the order of the switches in the file.
    text.replace(text.find("<false/>"), 8, "<true/>");  // The first switch is debugging.
    text.insert(text.find("</dict>"), "<key>PartnerSecret</key><string>s3cr3t</string>");
    WriteResource(std::string(kEditorConfig) + ".xml", text);
    // Set before the relaunch, so that the new engine comes up as the editor.
    options.editor = true;
    Relaunch();
    Quorix::StartQuorix();
    RunFrames(2);
    EXPECT_TRUE(Quorix::IsQuorixReady());
    // The key is logged with stars in place of its value, and the value appears nowhere in the
    // log.
    EXPECT_EQ(CountLogged("PartnerSecret - ***"), 1);
    EXPECT_EQ(CountLogged("s3cr3t"), 0);
}

/// A program's calls while no engine runs: before its device is made, or after it has gone.
void CallWithNoEngine() {
    Quorix::StartQuorix();
    EXPECT_FALSE(Quorix::Instance());
    EXPECT_FALSE(Quorix::IsQuorixReady());
    Quorix::ShowAdIfPossible();
    Quorix::ShowAdWithVariant(AdVariant::main_menu);
    Quorix::ShowVideoForCoin("default");
    Quorix::LogEvent("level_done");
    Quorix::LogGAEvent({"level", "done"}, 1);
    EXPECT_EQ(Quorix::GetRemoteParameter("DELAY_BETWEEN_ADS"), "");
    EXPECT_EQ(Quorix::GetParameter("appId"), "");
    // With no engine to ask, the answers are neutral ones: the version counts as the newest and
    // the game is in its main menu.
    EXPECT_TRUE(Quorix::DoIHaveNewestVersion());
    EXPECT_EQ(Quorix::GetGameState(), QXGameState::main_menu);
    // The value set here is dropped and not kept for a later engine, as the next check shows.
    Quorix::SetIsBackgroundAdActive(true);
    EXPECT_FALSE(Quorix::IsBackgroundAdActive());
    EXPECT_FALSE(Quorix::CopyToClipboard("code"));
    EXPECT_EQ(Quorix::PasteFromClipboard(), "");
    Quorix::ShowPopup("Title", "Text", "OK");
    Quorix::TriggerBackFromBackground();
    Quorix::SetResolution(800, 600, false, 60);
    EXPECT_FALSE(Quorix::IsGoodDevice(false));
    Quorix::Vibrate(VibrationLevel::Medium);
    EXPECT_EQ(Quorix::GetGameCenterID(), "");
    EXPECT_EQ(Quorix::FacebookDeepLinkingMessage(), "");
}

TEST_F(StartUp, WithNoEngineRunningEveryCallDoesNothing) {
    // A normal start comes first, so the calls below also meet whatever state a finished run
    // leaves behind.
    Quorix::StartQuorix();
    RunFrames(2);
    engine.reset();  // as when the device is gone; before the first engine it is the same
    EXPECT_NO_THROW(CallWithNoEngine());
    // Gives the fixture a running engine again before the test ends.
    Relaunch();
}

}  // namespace
}  // namespace sdk
