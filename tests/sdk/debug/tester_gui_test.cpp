#include "sdk/debug/tester_gui.h"

#include <set>

#include "platform/debug_gui/debug_gui.h"
#include "platform/input/input_feed.h"
#include "platform/storage/stored_settings.h"
#include "sdk/debug/button_arranger.h"
#include "sdk/debug/config_editor_gui.h"
#include "sdk/debug/counters.h"
#include "sdk/debug/providers_gui.h"
#include "sdk/debug/text_display_gui.h"
#include "sdk/debug/xml_downloader.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "tests/support/phone_test.h"

namespace sdk {
namespace {

/// The SDK with the tester screen switched on.
class Tester : public PhoneTest {
protected:
    void Start(const std::string& sequence = "TL;TR;BL;TL;BR", const std::string& settings = "") {
        WriteResource("Bundled/configs/config.xml",
                      "<config><ACTUAL_VERSION_ON_APPSTORE>1.0.0</ACTUAL_VERSION_ON_APPSTORE>"
                      "<QX_CONSENT_OFF>TRUE</QX_CONSENT_OFF><QX_TESTER_GUI_ON>TRUE</QX_TESTER_GUI_ON>" +
                          settings + "</config>");
        WriteResource("Quorix/TesterGUI.json",
                      R"({"name": "TesterGUI", "components": {"TesterGUI": {"Sequence": ")" + sequence + R"("}}})");
        Relaunch();
        Quorix::StartQuorix();
        ASSERT_TRUE(RunUntil(&Quorix::IsQuorixReady));
        RunFrames(2);
        ASSERT_TRUE(TesterGUI::Instance());
    }
    static TesterGUI& Screen() { return *TesterGUI::Instance(); }

    /// Moves one finger, held down, through the corners; "." is the middle of the screen.
    void Trace(const std::vector<std::string>& corners) {
        const Vector2 size = platform::Screen::Size();
        const auto at = [&](const std::string& corner) -> Vector2 {
            if (corner == ".") return size * 0.5f;
            return {corner[1] == 'L' ? 0.1f * size.x : 0.9f * size.x, corner[0] == 'T' ? 0.9f * size.y : 0.1f * size.y};
        };
        InputFeed::MoveMouse(at("."));
        InputFeed::SetKey(Key::MouseLeft, true);
        RunFrames(1);
        for (const std::string& corner : corners) {
            InputFeed::MoveMouse(at(corner));
            RunFrames(1);
        }
        InputFeed::SetKey(Key::MouseLeft, false);
        RunFrames(1);
    }

    /// Clicks the frontmost widget with this text.
    void Click(std::string_view text) {
        const std::optional<Rect> rect = DebugGui::FindWidget(text);
        ASSERT_TRUE(rect) << text;
        InputFeed::MoveMouse({rect->x + rect->width / 2, platform::Screen::Height() - (rect->y + rect->height / 2)});
        InputFeed::SetKey(Key::MouseLeft, true);
        RunFrames(1);
        InputFeed::SetKey(Key::MouseLeft, false);
        RunFrames(2);
    }
};

TEST_F(Tester, TheArrangerRowsWrapAfterTheirCountAndAFullScreenStartsAgainNarrower) {
    platform::Screen::Resize(1200, 800);
    ButtonArranger six(6, TesterGUI::buttonHeightRatio, {}, 0);
    six.SkipButton();
    six.SkipButton();
    EXPECT_EQ(six.GetNextButtonRect().x, 600) << "the third of six starts at half the width";
    for (int i = 0; i < 2; ++i) six.SkipButton();
    const Rect seventh = six.GetNextButtonRect();
    EXPECT_EQ(seventh.x, 0);
    EXPECT_EQ(seventh.y, 60) << "0.075 of the height";

    ButtonArranger five(5, 0.5f, {}, 0);
    for (int i = 0; i < 9; ++i) five.SkipButton();
    EXPECT_EQ(five.GetNextPosRatio(), Vector2(0, 1));
    const Rect top = five.GetNextButtonRect();
    EXPECT_EQ(top.x, 0);
    EXPECT_EQ(top.y, 0);
    EXPECT_EQ(five.ButtonsInRow(), 6);
}

TEST_F(Tester, TheTableViewerPagesEveryHundredKeys) {
    XmlDisplayGUI& viewer = Object::Create("Viewer").Add<XmlDisplayGUI>();
    StringMap table;
    for (int i = 0; i < 250; ++i) table.Set(fmt::format("key{:03}", i), "v");
    viewer.Show(&table);
    const std::pair<bool, bool> pages[] = {{false, true}, {true, true}, {true, false}};
    for (const auto& [previous, next] : pages) {
        EXPECT_EQ(viewer.HasPreviousPage(), previous) << viewer.PageStart();
        EXPECT_EQ(viewer.HasNextPage(), next) << viewer.PageStart();
        viewer.ShowNextPage();
    }
    table.erase("key000");
    for (int i = 100; i < 250; ++i) table.erase(fmt::format("key{:03}", i));
    table.Set("xmlUrl", "http://bundled.invalid");
    viewer.Show(&table);
    EXPECT_FALSE(viewer.HasNextPage()) << "exactly a hundred keys";
    EXPECT_TRUE(XmlDisplayGUI::IsDoubleRow("xmlUrl"));
    EXPECT_FALSE(XmlDisplayGUI::IsDoubleRow("appId"));
}

TEST_F(Tester, TablesListTheirKeysAsWordsAndAnElementReadsAllItsTextInOrder) {
    XmlDisplayGUI& viewer = Object::Create("Viewer").Add<XmlDisplayGUI>();
    StringMap table;
    for (const char* key : {"xmlUrl", "QX_BANNER_ON", "group", "Ad_Freq"}) table.Set(key, "v");
    viewer.Show(&table);
    EXPECT_EQ(viewer.Keys(), (StringList{"Ad_Freq", "group", "QX_BANNER_ON", "xmlUrl"}));

    const struct {
        const char* document;
        StringMap table;
    } documents[] = {
        {"<c><a>x<b>y</b>z</a></c>", {{"a", "xyz"}}},
        {"<c><n k='1'>v</n><a>1</a><a>2</a></c>", {{"n", "v"}, {"a", "2"}}},
        {"<c><a>2</a><n>v</n></c>", {{"a", "2"}, {"n", "v"}}},
    };
    for (const auto& [document, expected] : documents) {
        const StringMap read = XmlDownloader::GetDictionaryFromXml(XmlElement::Parse(document));
        EXPECT_EQ(read.size(), expected.size()) << document;
        for (const auto& [key, value] : expected) {
            EXPECT_TRUE(read.Find(key) && *read.Find(key) == value) << document << " " << key;
        }
    }
}

TEST_F(Tester, TheTraceOpensAndClosesAndOnlyItsTailCounts) {
    Start();
    EXPECT_TRUE(Screen().IsHidden());
    Trace({"BR", "TL", "TR", "BL", "TL", "BR"});
    EXPECT_FALSE(Screen().IsHidden()) << "corners before the sequence do not spoil it";
    EXPECT_TRUE(TesterGUI::WasShown());
    Trace({"TL", "TR", "BL", "TL", "BR"});
    EXPECT_TRUE(Screen().IsHidden());

    for (const char* corner : {"TL", "TR", "BL", "TL", "BR"}) Trace({corner});
    EXPECT_TRUE(Screen().IsHidden()) << "each new touch starts afresh";
    Trace({"TL", ".", "TL", "TR", "BL", "TL", "BR"});
    EXPECT_FALSE(Screen().IsHidden());
}

TEST_F(Tester, EachCornerEnteredIsNotedOnceAndLoggedByItsName) {
    Start();
    KVLogger::EnableDebug();
    KVLogger::SetLogsToShow(ShowLogs::ALL);
    Trace({"TL", "TL", "TR", ".", "TR", "BR"});
    EXPECT_EQ(Screen().InputSequence(), (StringList{"TL", "TR", "TR", "BR"})) << "a corner held counts once";
    EXPECT_EQ(CountLogged("AddToInputSequence: TopLeft"), 1);
    EXPECT_EQ(CountLogged("AddToInputSequence: TopRight"), 2);
    EXPECT_EQ(CountLogged("AddToInputSequence: BottomRight"), 1);
    EXPECT_EQ(CountLogged("AddToInputSequence: TL"), 0);
}

TEST_F(Tester, InTheEditorAMouseHeldStillInACornerCountsItButOnThePhoneOnlyAMoveDoes) {
    for (const bool editor : {true, false}) {
        SCOPED_TRACE(editor);
        options.editor = editor;
        Start();
        const Vector2 size = platform::Screen::Size();
        InputFeed::MoveMouse({0.1f * size.x, 0.9f * size.y});
        InputFeed::SetKey(Key::MouseLeft, true);
        RunFrames(3);
        EXPECT_EQ(Screen().InputSequence(), editor ? StringList{"TL"} : StringList{});
        InputFeed::SetKey(Key::MouseLeft, false);
        RunFrames(1);
    }
}

TEST_F(Tester, TheSwitchButtonsBeginTheBarsSecondRowAndLeadToTheOtherScreens) {
    Start();
    const float row = TesterGUI::buttonHeightRatio * platform::Screen::Height();
    Trace({"TL", "TR", "BL", "TL", "BR"});
    ASSERT_TRUE(DebugGui::FindWidget("FORCE DEBUG LOG")) << "offered while the debug log is off";
    KVLogger::EnableDebug();
    RunFrames(1);
    EXPECT_FALSE(DebugGui::FindWidget("FORCE DEBUG LOG"));
    ASSERT_TRUE(DebugGui::FindWidget("Show Providers"));
    EXPECT_EQ(DebugGui::FindWidget("Show Providers")->x, 0);
    EXPECT_NEAR(DebugGui::FindWidget("Show Providers")->y, row, 1) << "its slot stays empty";
    EXPECT_TRUE(DebugGui::FindWidget("Show Plist"));

    Click("Show Providers");
    EXPECT_FALSE(DebugGui::FindWidget("Show Providers"));
    ASSERT_TRUE(DebugGui::FindWidget("Show Config Editor"));
    EXPECT_EQ(DebugGui::FindWidget("Show Config Editor")->x, 0);
    EXPECT_TRUE(DebugGui::FindWidget("Show Plist"));
    Click("Show Plist");
    EXPECT_EQ(Screen().CurrentScreen(), TesterGUI::DisplayScreen::Plist);
    EXPECT_TRUE(DebugGui::FindWidget("Show Config Editor"));
    EXPECT_TRUE(DebugGui::FindWidget("Show Providers"));
}

TEST_F(Tester, ClosingItWhileTheFpsCounterIsShownResetsTheMinimumThreeTimes) {
    Start("TL;TR;BL;TL;BR", "<QX_SHOW_FPS>TRUE</QX_SHOW_FPS>");
    KVLogger::EnableDebug();
    Trace({"TL", "TR", "BL", "TL", "BR"});
    Trace({"TL", "TR", "BL", "TL", "BR"});
    ASSERT_TRUE(Screen().IsHidden());
    ASSERT_TRUE(FPSCounter::IsFpsShown());
    RunSeconds(1.4);
    EXPECT_EQ(CountLogged("ResetMinFPS delayed 1.5s"), 0);
    RunSeconds(3.3);
    for (const char* line : {"ResetMinFPS delayed 1.5s", "ResetMinFPS delayed 3s", "ResetMinFPS delayed 4.5s"}) {
        EXPECT_EQ(CountLogged(line), 1) << line;
    }
}

TEST_F(Tester, ATapOnTheCustomAddressFieldEmptiesItsPrompt) {
    Start();
    Trace({"TL", "TR", "BL", "TL", "BR"});
    ConfigEditorGUI& editor = *Screen().Owner().Get<ConfigEditorGUI>();
    ASSERT_TRUE(RunUntil([&] { return editor.haveConfig(); }));
    editor.customConfigUrlText = ConfigEditorGUI::customConfigUrlDefault;
    RunFrames(1);
    Click(ConfigEditorGUI::customConfigUrlDefault);
    EXPECT_EQ(editor.customConfigUrlText, "");
}

TEST_F(Tester, TheNextLaunchTakesTheCurrentAddressOnceOrAlwaysUntilItIsReset) {
    Start();
    Trace({"TL", "TR", "BL", "TL", "BR"});
    ConfigEditorGUI& editor = *Screen().Owner().Get<ConfigEditorGUI>();
    ASSERT_TRUE(RunUntil([&] { return editor.haveConfig(); }));
    ASSERT_FALSE(editor.CurrentConfigUrl().empty());
    const std::pair<const char*, const char*> choices[] = {
        {ConfigEditorGUI::stringOnce, "QX_NEW_SINGLE_START_CNF_FOR_TEST"},
        {ConfigEditorGUI::stringAlways, "QX_NEW_START_CNF_FOR_TEST"}};
    for (const auto& [answer, key] : choices) {
        Click(ConfigEditorGUI::loadThisUrlButtonTitle);
        Click(answer);
        EXPECT_EQ(StoredSettings::GetText(key), editor.CurrentConfigUrl()) << answer;
        Click("OK");
    }
    Click(ConfigEditorGUI::resetSavedUrlButtonTitle);
    for (const auto& [answer, key] : choices) EXPECT_FALSE(StoredSettings::Has(key)) << key;
}

TEST_F(Tester, TheEditorSavesItsTableToAFileAndLoadsItBackButAMissingFileLeavesNoDocument) {
    Start();
    KVLogger::EnableDebug();
    Trace({"TL", "TR", "BL", "TL", "BR"});
    ConfigEditorGUI& editor = *Screen().Owner().Get<ConfigEditorGUI>();
    ASSERT_TRUE(RunUntil([&] { return editor.haveConfig(); }));

    editor.LoadConfigFromFile();
    EXPECT_EQ(CountLogged("Config file NOT FOUND! Download the config and save first. "), 1);
    EXPECT_FALSE(editor.haveConfig());
    editor.AddToConfig("QX_AFTER", "x");
    EXPECT_FALSE(editor.ApplyChanges());
    editor.SaveConfigToFile();
    EXPECT_EQ(CountLogged("Download config first!"), 2);

    editor.SwitchConfig(ConfigEditorGUI::ConfigType::Production);
    ASSERT_TRUE(RunUntil([&] { return editor.haveConfig(); }));
    editor.AddToConfig("QX_SAVED", "kept");
    editor.SaveConfigToFile();
    EXPECT_EQ(CountLogged("Config saved to file SUCCESSFULLY: "), 1);
    editor.AddToConfig("QX_SAVED", "changed");
    editor.LoadConfigFromFile();
    EXPECT_EQ(CountLogged("Config loaded from file SUCCESSFULLY: "), 1);
    EXPECT_EQ(editor.ConfigTable().at("QX_SAVED"), "kept");
    RunFrames(2);
    EXPECT_EQ(Quorix::GetRemoteParameter("QX_SAVED"), "kept") << "a loaded file is applied";
}

TEST_F(Tester, ARecalculationLaysOutTheOpenSubScreenForTheNewSize) {
    Start();
    ASSERT_EQ(platform::Screen::Size(), Vector2(1280, 720));
    Trace({"TL", "TR", "BL", "TL", "BR"});
    Click("Show Providers");
    ASSERT_EQ(Screen().CurrentScreen(), TesterGUI::DisplayScreen::ProvidersList);
    ASSERT_EQ(DebugGui::FindWidget(ProvidersGUI::ProviderColumnTitle)->width, 140) << "0.11 of the width";

    platform::Screen::Resize(1600, 900);
    TesterGUI::RecalculateScreenSize();
    RunFrames(4);
    EXPECT_EQ(DebugGui::FindWidget(ProvidersGUI::ProviderColumnTitle)->width, 176);
}

TEST_F(Tester, OldCodesInLowerCaseWithoutTheLastSemicolonStillOpenIt) {
    Start("ul;ur;dl;ul;dr");
    Trace({"TL", "TR", "BL", "TL", "BR"});
    EXPECT_FALSE(Screen().IsHidden());
}

TEST_F(Tester, AnInvalidSequenceNeverOpensIt) {
    Start("TL;XX;BR;");
    Trace({"TL", "BR"});
    Trace({"TL", "TR", "BL", "TL", "BR"});
    EXPECT_TRUE(Screen().IsHidden());
}

TEST_F(Tester, TheEditorLoadsTheRunningConfigAndAppliesAnEditedKeyButNoKeyThatStartsWithANumber) {
    Start("TL;TR;BL;TL;BR", "<xmlUrl>u</xmlUrl><QX_NOTE>x<i>y</i>z</QX_NOTE><group>g</group><Ad_Freq>3</Ad_Freq>");
    Trace({"TL", "TR", "BL", "TL", "BR"});
    ConfigEditorGUI& editor = *Screen().Owner().Get<ConfigEditorGUI>();
    ASSERT_FALSE(editor.IsHidden());
    ASSERT_TRUE(RunUntil([&] { return editor.haveConfig(); }));
    EXPECT_EQ(editor.ConfigTable().at("QX_TESTER_GUI_ON"), "TRUE");
    EXPECT_EQ(editor.ConfigTable().at("QX_NOTE"), "xyz");
    StringList listed;
    for (const auto& [key, value] : editor.ConfigTable()) {
        if (std::set<std::string>{"xmlUrl", "QX_NOTE", "group", "Ad_Freq"}.contains(key)) listed.push_back(key);
    }
    EXPECT_EQ(listed, (StringList{"Ad_Freq", "group", "QX_NOTE", "xmlUrl"}));

    editor.AddToConfig("QX_TRY_KEY", "edited");
    EXPECT_EQ(Quorix::GetRemoteParameter("QX_TRY_KEY"), "") << "edits wait for Apply changes";
    ASSERT_TRUE(editor.ApplyChanges());
    RunFrames(2);
    EXPECT_EQ(Quorix::GetRemoteParameter("QX_TRY_KEY"), "edited");
    EXPECT_NE(editor.GetConfigXML().find(R"(<QX_TRY_KEY type="Standard">edited</QX_TRY_KEY>)"), std::string::npos);

    for (const char* key : {"2nd_key", "\u2163_roman"}) {
        editor.AddToConfig(key, "x");
        EXPECT_FALSE(editor.ApplyChanges()) << key;
        editor.PopupButtonClicked(ConfigEditorGUI::stringRemove);
        editor.RemoveConfirm(key);
        editor.PopupButtonClicked(ConfigEditorGUI::stringRemove);
        RunFrames(1);
        EXPECT_FALSE(editor.ConfigTable().contains(key)) << "removed after the list is drawn";
    }
    EXPECT_TRUE(editor.ApplyChanges());
    editor.AddToConfig("", "x");
    EXPECT_FALSE(editor.ApplyChanges()) << "an empty key";
}

TEST_F(Tester, TheProvidersListShowsOneProvidersAdAndIsDrawnAgainWhenItEnds) {
    Start();
    Trace({"TL", "TR", "BL", "TL", "BR"});
    ProvidersGUI& list = *Screen().Owner().Get<ProvidersGUI>();
    list.ShowProvidersGUI();
    ASSERT_TRUE(list.IsInitialized());
    ASSERT_FALSE(list.Providers().empty());
    for (const auto& [tag, provider] : list.Providers()) EXPECT_NE(tag, "empty");

    const auto& [tag, provider] = *list.Providers().begin();
    EXPECT_FALSE(list.ShowAd(tag, *provider, QXAdType::moreGames)) << "not a kind this screen shows";
    EXPECT_FALSE(list.AdIsCurrentlyDisplayed());
    ASSERT_TRUE(list.ShowAd(tag, *provider, QXAdType::interstitial));
    EXPECT_TRUE(list.AdIsCurrentlyDisplayed());
    Quorix::EndOfAdEvent->Raise();
    EXPECT_FALSE(list.AdIsCurrentlyDisplayed());

    list.LoadProvidersConfig(PlatformEnum::Android);
    EXPECT_TRUE(list.ShowsProvidersConfig());
    list.RefreshProviders();
    EXPECT_FALSE(list.ShowsProvidersConfig());
    list.HideProvidersGUI();
    EXPECT_TRUE(list.IsHidden());
}

TEST_F(Tester, TheTextViewerCutsPiecesAndHandsTheEditorTheAddressAsOneQueryValue) {
    TextDisplayGUI& viewer = Object::Create("Text").Add<TextDisplayGUI>();
    const std::pair<size_t, std::vector<size_t>> cases[] = {
        {8191, {8191}}, {8192, {8192, 0}}, {20000, {8192, 8192, 3616}}, {0, {0}}};
    for (const auto& [length, pieces] : cases) {
        viewer.Show("Cross Promo Config", "http://cp.invalid/c.json", std::string(length, 'x'));
        std::vector<size_t> lengths;
        for (const std::string& piece : viewer.Pieces()) lengths.push_back(piece.size());
        EXPECT_EQ(lengths, pieces) << length;
    }
    std::string accented;
    for (int i = 0; i < 8192; ++i) accented += "\u00e9";
    viewer.Show("Cross Promo Config", "http://cp.invalid/c.json", accented);
    ASSERT_EQ(viewer.Pieces().size(), 2u) << "pieces are counted in characters";
    EXPECT_EQ(viewer.Pieces()[0], accented);
    viewer.jsonEditorUrl = "https://editor.invalid/";
    viewer.Show("Cross Promo Config", "http://cp.invalid/c.json?v=2&lang=en#top", "{}");
    EXPECT_EQ(viewer.JsonEditorAddress(),
              "https://editor.invalid/?url=http%3A%2F%2Fcp.invalid%2Fc.json%3Fv%3D2%26lang%3Den%23top");
}

TEST(ConfigEditor, CampaignValuesBecomeAddressesUnderTheBaseUnlessTheyAreWebAddresses) {
    const struct {
        const char* value;
        const char* base;
        const char* address;
    } cases[] = {
        {"http://cdn.example.invalid/c.xml", "http://ftp.invalid/a", "http://cdn.example.invalid/c.xml"},
        {"https://cdn.example.invalid/c.xml", "http://ftp.invalid/a",
         "http://ftp.invalid/a/https://cdn.example.invalid/c.xml"},
        {"/camp/c.xml", "http://ftp.invalid/a/", "http://ftp.invalid/a/camp/c.xml"},
        {"../../c.xml", "http://ftp.invalid/a/b/F", "http://ftp.invalid/a/c.xml"},
        {"c.xml", "", "c.xml"},
    };
    for (const auto& [value, base, address] : cases) {
        EXPECT_EQ(ConfigEditorGUI::CampaignAddress(value, base), address) << value;
    }
}

}  // namespace
}  // namespace sdk
