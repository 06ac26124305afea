/*
 * Plays scripted dialogs through a story manager with two line windows and checks which text each
 * window shows, when, and which events are announced. The fixture builds the windows from a JSON
 * template, subscribes to the manager's start and finish events, and gathers them in one list of
 * heard words. A test hangs a story on a level element, starts a dialog and steps the frames until
 * "finished" is heard. That list is shared by the whole test, so a second dialog in the same test
 * needs it emptied first. Other cases cover line timing, row breaks, skipping, saving and the
 * game's own window prefab.
 */
#include "game/races/story/story_line_window.h"
#include "game/races/story/story_manager.h"
#include "game/races/story/story_skip_button_command.h"
#include "platform/sprites/sprite_font.h"
#include "tests/support/gui_test.h"

namespace game {
namespace {

using Story = StoryLevelElement::StoryData;
using Line = StoryLevelElement::LineData;

// A fmt pattern, so a brace that belongs to the JSON is doubled and the single pair takes the
// window's name. The box opens in 0.3 s and the window itself in 0.2 s. The MaxWidth of 1000 keeps
// the short test lines in one row; a break would put a newline into the text that the tests
// compare.
constexpr const char* kWindow = R"({{"name": "{}", "components": {{
        "ObjectAnimation": {{"animationTime": 0.2, "scale": {{"scaleFrom": [0, 0, 1]}}}},
        "StoryLineWindow": {{"showAnimation": ".", "linesBoxAnimation": "Box", "linesFont": "Box/Text"}}}},
    "children": [{{"name": "Box", "components": {{"ObjectAnimation": {{"animationTime": 0.3, "scale": {{"scaleFrom": [0, 0, 1]}}}}}},
        "children": [{{"name": "Text", "components": {{"SpriteFont": {{}}, "SpriteFontLayout": {{"MaxWidth": 1000}}}}}}]}}]}})";

// Keeps the entries as given: a name that occurs twice gives two entries, and an empty list of
// lines still gives one. The tests rely on both.
std::shared_ptr<Story> MakeStory(std::initializer_list<std::pair<const char*, std::vector<std::string>>> entries) {
    auto story = std::make_shared<Story>();
    for (const auto& [name, lines] : entries) story->dialogText.push_back(std::make_shared<Line>(Line{name, lines}));
    return story;
}

class StoryTest : public GuiTest {
public:
    // The names in lineWindows match the two child objects, and their order decides which window
    // is index 0. The subscriptions are made before a test can start a dialog, so the first
    // "started" is not missed.
    StoryTest() {
        Object& root = Spawn(fmt::format(R"({{"name": "Story", "components": {{"StoryManager": {{
                "lineWindows": ["First", "Second"], "endScreenWaitTime": 1}}}}, "children": [{}, {}]}})",
                                         fmt::format(kWindow, "First"), fmt::format(kWindow, "Second")));
        manager = root.Get<StoryManager>();
        first = manager->lineWindows[0];
        second = manager->lineWindows[1];
        manager->DialogStarted.Subscribe(this, [this] { heard.push_back("started"); });
        manager->DialogFinished.Subscribe(this, [this] { heard.push_back("finished"); });
        RunFrames();
    }

    Ref<StoryLevelElement> AddStoryElement() {
        return Spawn(R"({"components": {"StoryLevelElement": {}}})").Get<StoryLevelElement>();
    }

    static std::string Shown(const Ref<StoryLineWindow>& window) { return window->linesFont->Text(); }

    /// Runs until the dialog ends, noting each change of text as "window: text".
    std::vector<std::string> PlayThrough(double seconds = 30) {
        std::vector<std::string> shown;
        std::string last[2];
        RunUntil(
            [&] {
                // Both remembered texts begin empty, so a window that has shown nothing adds no
                // entry. The new text is stored inside the format call. A line equal to the one
                // already in the same window would go unnoticed, so test stories use different
                // neighbouring lines.
                for (int i = 0; i < 2; ++i) {
                    const std::string text = Shown(manager->lineWindows[i]);
                    if (text != last[i]) shown.push_back(fmt::format("{}: {}", i, last[i] = text));
                }
                // The empty check comes first because back() on an empty vector is undefined. Just
                // the last word counts, so a "finished" left from an earlier dialog would end the
                // run at once.
                return !heard.empty() && heard.back() == "finished";
            },
            seconds);
        return shown;
    }

    Ref<StoryManager> manager;
    Ref<StoryLineWindow> first, second;
};

TEST(StoryLineTimeTest, AWordIsARunOfNonSpaceAndALineIsShownAtLeastTheMinimum) {
    const std::pair<const char*, float> cases[] = {
        {"Go", 0.5f},                                 // one word: the minimum
        {"one two three four five six seven", 2.0f},  // seven words at 3.5 a second
        {"one   two \t  three", 3 / 3.5f},            // runs of white space count once
        {" one two three", 4 / 3.5f},                 // a leading space is one more run
        {"", 0.5f},
    };
    // The time is the word count divided by 3.5, raised to 0.5 s where it falls below: "Go" gives
    // 1 / 3.5 = 0.29 and so becomes 0.5, while seven words give 2.0.
    for (const auto& [line, seconds] : cases) {
        EXPECT_NEAR(StoryLineWindow::LineTime(line, 3.5f, 0.5f), seconds, 1e-4f) << '"' << line << '"';
    }
}

TEST_F(StoryTest, TheFirstSpeakersTakeTheWindowsInOrderAndTheirLinesPlayInTurn) {
    const Ref<StoryLevelElement> element = AddStoryElement();
    // Two windows serve the first two speakers, Ann and Bob. Cid finds none left and his line is
    // passed over, and an entry without lines holds nothing up. "ANN" differs from "Ann" only in
    // case and returns to window 0.
    element->storyStartData = MakeStory({{"Ann", {"Hello there", "Ready?"}},
                                         {"Bob", {"Always"}},
                                         {"Cid", {"I am never heard"}},
                                         {"Nobody", {}},
                                         {"ANN", {"Then drive"}}});
    ASSERT_TRUE(manager->HasStartStory());
    EXPECT_FALSE(manager->HasEndStory());

    manager->PlayDialog(DialogType::Start);
    EXPECT_EQ(manager->CurrentDialogType(), DialogType::Start);
    EXPECT_EQ(manager->MappedCharacters(), 2);
    EXPECT_EQ(manager->WindowOf("ann"), first);
    EXPECT_EQ(manager->WindowOf("Bob"), second);
    EXPECT_FALSE(manager->WindowOf("Cid"));
    EXPECT_TRUE(first->IsAnimating());

    // There is no empty text in this list, which shows that a window keeps its last line when the
    // other speaker takes over.
    EXPECT_EQ(PlayThrough(), (std::vector<std::string>{"0: Hello there", "0: Ready?", "1: Always", "0: Then drive"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"started", "finished"}));
    EXPECT_FALSE(first->IsAnimating());
    EXPECT_FALSE(second->IsAnimating());
}

TEST_F(StoryTest, SkippingALineDuringTheBoxOpeningShowsTheFirstLineAndSkippingTheDialogClosesIt) {
    const Ref<StoryLevelElement> element = AddStoryElement();
    element->storyStartData = MakeStory({{"Ann", {"one two three four five six seven", "second line here"}}});
    manager->PlayDialog(DialogType::Start);
    // A window becomes current before its first line is shown, so the skip below falls into the
    // opening of the box.
    RunUntil([&] { return static_cast<bool>(manager->CurrentWindow()); });
    RunFrames();
    const float opened = Time::RealNow();
    manager->SkipStep();
    RunFrames(2);
    EXPECT_EQ(Shown(first), "one two three four five six seven");
    // The first line now runs its full two seconds; a skip moves on to the second at once.
    RunSeconds(1);
    EXPECT_EQ(Shown(first), "one two three four five six seven");
    manager->SkipStep();
    RunFrames(2);
    EXPECT_EQ(Shown(first), "second line here");
    // Left alone, the first line would last 7 / 3.5 = 2 s. Seeing the second within 1.5 s proves
    // that the skip brought it, not the timer.
    EXPECT_LT(Time::RealNow() - opened, 1.5f);

    // The window starts its closing animation in the same call, but "finished" is heard later, so
    // the test has to run frames for it.
    manager->SkipDialog();
    EXPECT_TRUE(first->IsAnimating());
    EXPECT_TRUE(RunUntil([&] { return !heard.empty() && heard.back() == "finished"; }, 2));
    EXPECT_EQ(Shown(first), "second line here");  // no further line follows the skip
}

TEST_F(StoryTest, ALineWiderThanTheBoxIsShownInRowsBetweenItsWords) {
    first->linesFont->MaxWidth = 150;
    first->DisplayText("één two three");
    // The break goes after the space, so the first row keeps its trailing blank and no word is
    // cut.
    EXPECT_EQ(Shown(first), "één two \nthree");
    EXPECT_EQ(first->linesFont->Rows(), 2);
}

TEST_F(StoryTest, TheEndDialogPlaysBehindTheBlackVeilAndAFailShowsTheBackgroundUntilTheEndScreen) {
    const Ref<StoryLevelElement> element = AddStoryElement();
    // The end dialog reads storyData, while the start dialog reads storyStartData.
    element->storyData = MakeStory({{"Bob", {"Well driven"}}});
    manager->PlayDialog(DialogType::End);
    EXPECT_EQ(PlayThrough(), (std::vector<std::string>{"0: Well driven"}));
    EXPECT_EQ(TakeHeard(), (std::vector<std::string>{"started", "finished"}));

    // The fixture sets endScreenWaitTime to 1: nothing is heard after 0.8 s, and "finished" is
    // heard by 1.2 s.
    manager->PlayLvlFailedAnimation();
    RunSeconds(0.8);
    EXPECT_TRUE(heard.empty());
    RunSeconds(0.4);
    EXPECT_EQ(TakeHeard(), (std::vector<std::string>{"finished"}));

    // No frame runs between this call and the check, so the event must be raised inside the call.
    manager->EndOfCutScene();
    EXPECT_EQ(TakeHeard(), (std::vector<std::string>{"finished"}));
}

TEST_F(StoryTest, ALevelWithoutAStoryPlaysNothingAndTheGameHasNoManagerToSkip) {
    EXPECT_FALSE(manager->HasStartStory());
    EXPECT_FALSE(manager->HasEndStory());
    manager->PlayDialog(DialogType::Start);
    manager->PlayDialog(DialogType::End);
    RunSeconds(1);
    // A dialog without a story still announces its start, and no finish follows within the second.
    // Code that waits for the finish should ask HasStartStory or HasEndStory first.
    EXPECT_EQ(TakeHeard(), (std::vector<std::string>{"started", "started"}));
    EXPECT_FALSE(first->IsAnimating());

    // An element whose dialogs have no entries is no story either.
    const Ref<StoryLevelElement> element = AddStoryElement();
    element->storyStartData = std::make_shared<Story>();
    EXPECT_FALSE(manager->HasStartStory());

    // The fixture's manager exists, yet Instance() gives none here, so the button has nothing to
    // skip and the tap must pass quietly.
    EXPECT_FALSE(StoryManager::Instance());
    Object& button = SpawnKit("Button", R"("components": {"StorySkipButtonCommand": {}})");
    Tap(button);
    RunSeconds(0.5);
    EXPECT_TRUE(heard.empty());
}

TEST_F(StoryTest, TheStoryElementWritesBothDialogsAndReadsThemBack) {
    const Ref<StoryLevelElement> element = AddStoryElement();
    element->storyStartData = MakeStory({{"Ann", {"Hi", "Bye"}}});
    element->storyStartData->avatars.push_back(
        std::make_shared<StoryLevelElement::AvatarTextures>(StoryLevelElement::AvatarTextures{"Ann", "Story/ann"}));
    const auto record = element->ElementSerializable();
    ASSERT_TRUE(record->elementParameters->contains(Any("dialogData")));
    // The unset end dialog is written as a key without a value. Reading it back must give a null
    // pointer, not an empty story.
    EXPECT_FALSE(record->elementParameters->At(Any("dialogData")).HasValue());

    const Ref<StoryLevelElement> loaded = AddStoryElement();
    loaded->SetElementSerializable(record);
    EXPECT_FALSE(loaded->storyData);
    ASSERT_TRUE(loaded->storyStartData);
    EXPECT_EQ(loaded->storyStartData->dialogText.at(0)->lines, (std::vector<std::string>{"Hi", "Bye"}));
    EXPECT_EQ(loaded->storyStartData->avatars.at(0)->avatarTexturePath, "Story/ann");
    // The registered name is pinned as text and differs from the C++ name, so renaming the C++
    // type must leave it unchanged.
    EXPECT_EQ(TypeOf<Story>().name, "RevuzurAdiz.Story.StoryLevelElement+StoryData");
}

TEST_F(StoryTest, TheGamesStoryWindowsTellADialogAndShowTheFailPicture) {
    Spawn(R"({"include": "Prefabs/Windows/Story"})");
    RunFrames(2);
    Ref<StoryManager> scene;
    for (const Ref<StoryManager>& found : Find::All<StoryManager>()) {
        // Two managers are alive now, the fixture's and the prefab's; the one that is not the
        // fixture's is wanted.
        if (found != manager) scene = found;
    }
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->lineWindows.size(), 2u);
    manager->Owner().SetActive(false);
    // PlayThrough reads its windows through this member, so swapping it points the helper at the
    // prefab. The members first and second still refer to the fixture's windows.
    manager = scene;
    manager->DialogFinished.Subscribe(this, [this] { heard.push_back("finished"); });

    const Ref<StoryLevelElement> element = AddStoryElement();
    element->storyStartData = MakeStory({{"Ann", {"Welcome to the city"}}, {"Bob", {"Mind the traffic"}}});
    // The mode is set on window 1 alone, so Bob's line turns to capitals and Ann's stays as
    // written.
    manager->lineWindows[1]->textDisplayMode = TextDisplayMode::Uppercase;
    manager->PlayDialog(DialogType::Start);
    EXPECT_EQ(PlayThrough(), (std::vector<std::string>{"0: Welcome to the city", "1: MIND THE TRAFFIC"}));

    manager->LoadStoryData();
    manager->PlayLvlFailedAnimation();
    EXPECT_TRUE(manager->backgroundMaterial->GetTexture());
}

}  // namespace
}  // namespace game
