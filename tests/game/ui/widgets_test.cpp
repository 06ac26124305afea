/*
 * Runs counters, bars, a timer and the daily missions window frame by frame and checks what they
 * show. Each test builds its widget from a kit or from JSON, sets a target value and lets a chosen
 * number of frames or seconds pass. The widgets move towards the target over time, so checks
 * halfway through matter as much as those at the end. Where events count, they are written to the
 * fixture's list of things heard.
 */
#include "game/garage/store/store_manager.h"
#include "game/ui/widgets/counters.h"
#include "game/ui/widgets/daily_missions_window.h"
#include "game/ui/widgets/elements_bar.h"
#include "game/ui/widgets/progress_bars.h"
#include "platform/sprites/sprite.h"
#include "platform/sprites/sprite_font.h"
#include "tests/support/gui_test.h"

namespace game {
namespace {

using WidgetsTest = GuiTest;

TEST_F(WidgetsTest, ACounterThatIsSwitchedOffWhileCountingComesBackRight) {
    Object& object = SpawnKit("Counter", R"("name": "Coins")");
    const auto counter = object.Get<DisplayItemCount>();
    counter->SetCount(5000);
    RunFrames(4);
    // Proves that the count is under way, with neither the start nor the end on the label;
    // otherwise switching it off would interrupt nothing.
    EXPECT_THAT(counter->label->Text(), testing::Not(testing::AnyOf("0", "5,000")));
    EXPECT_GT(counter->label->Owner().LocalScale().x, 1);
    // The animation stops with the object. On return the final text and the normal scale must be
    // there at once, as no frame runs before the checks.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(counter->label->Text(), "5,000");
    EXPECT_EQ(counter->label->Owner().LocalScale().x, 1);
}

TEST_F(WidgetsTest, ACounterShowsEachFrameTheTimeMeasuredInTheFrameBefore) {
    const auto counter = SpawnKit("Counter", R"("name": "Coins")").Get<DisplayItemCount>();
    Object& text = counter->label->Owner();
    counter->SetCount(60);
    std::vector<std::string> shown;
    std::vector<float> scales;
    for (int frame = 0; frame < 3; ++frame) {
        RunFrames();
        shown.push_back(counter->label->Text());
        scales.push_back(text.LocalScale().x);
    }
    // 60 in 0.5 s is 2 a frame: the first frame still shows the start, the second the first step (a clock kept in
    // float made that 1.99 and showed "1").
    EXPECT_THAT(shown, testing::ElementsAre("0", "2", "5"));
    EXPECT_EQ(scales[0], 1);
    EXPECT_GT(scales[1], 1);
    // Three frames have already passed, so this brings the total to 0.5 s. The label lags by a
    // frame and is therefore still short of 60, with the text still enlarged.
    RunSeconds(0.5 - 3 * kFrameSeconds);
    EXPECT_EQ(counter->label->Text(), "59");
    EXPECT_GT(text.LocalScale().x, 1);
    RunFrames(2);
    EXPECT_EQ(counter->label->Text(), "60");
    EXPECT_EQ(text.LocalScale().x, 1);
}

TEST_F(WidgetsTest, AnItemCounterShowsWhatThePlayerHolds) {
    StoreManager::Instance().AddGameItems(GameItemID::continue_level, 3);
    Object& object = SpawnKit("Counter", R"("components": {"DisplayGameItemCount": {"itemCountDisplay": "."}})");
    RunFrames();
    const auto counter = object.Get<DisplayItemCount>();
    EXPECT_EQ(counter->Count(), 3);
    StoreManager::Instance().UseGameItem(GameItemID::continue_level);
    // Read with no frame in between: Count() follows the store at once and does not wait for the
    // label to count down.
    EXPECT_EQ(counter->Count(), 2);
}

TEST_F(WidgetsTest, ASmoothCountFollowsItsLastTargetWhileTheGameIsPaused) {
    const auto display =
        SpawnKit("Text", R"("components": {"SmoothCountDisplay": {"label": "."}})").Get<SmoothCountDisplay>();
    // A scale of 0 stops scaled time, so the display has to count on real time to get anywhere.
    Time::SetScale(0);
    display->ChangeLabelCount(10);
    // Replaces the first target before a frame has run; 10 must not be what the label ends on.
    display->ChangeLabelCount(123456789);
    RunSeconds(3);
    EXPECT_EQ(display->label->Text(), "123,456,789");
}

TEST_F(WidgetsTest, ABarReportsEachChangeOfZoneAndTakesItsColour) {
    Object& object = SpawnKit("ProgressBar", R"("children": [{"name": "Mark", "components": {"Sprite": {}}}],
        "components": {"BarProgress": {"colorZones": [
            {"changeValue": 0.25, "zoneIndicator": "Mark"}, {"changeValue": 0.75, "color": "#ff0000"}]}})");
    const auto bar = object.Get<BarProgress>();
    EXPECT_NEAR(object.FindChild("Mark")->LocalPosition().x, 10, 0.01);

    bar->ZoneChanged.Subscribe(this, [this](int zone) { heard.push_back(fmt::format("{}", zone)); });
    // A zone begins at its change value, so 0.25 is already zone 1. Moving on to 0.5 and 0.6 stays
    // inside it and reports nothing, 0.8 enters zone 2 and 0.1 falls back to zone 0.
    for (const float progress : {0.25f, 0.5f, 0.6f, 0.8f, 0.1f}) bar->SetProgress(progress);
    EXPECT_THAT(heard, testing::ElementsAre("1", "2", "0"));
    // Progress of 1.2 is past the end: the bar stops at full scale, and the last zone's red leaves
    // no green in the sprite.
    for (int i = 0; i < 100; ++i) bar->SetProgress(1.2f);
    EXPECT_NEAR(bar->bar->LocalScale().x, 1, 0.001);
    EXPECT_NEAR(bar->barSprite->color.g, 0, 0.001);
}

TEST_F(WidgetsTest, ATimerDoesNotCountItsPause) {
    const auto timer = SpawnKit("RoundTimer", R"("name": "Timer")").Get<RoundProgress>();
    timer->TimePassed.Subscribe(this, [this] { heard.push_back("passed"); });
    timer->PlayProgress(2);
    RunSeconds(1);
    timer->PauseProgress();
    // Longer than the whole 2 s of the timer, so a timer that went on counting would have passed
    // by now.
    RunSeconds(3);
    EXPECT_NEAR(timer->Progress(), 0.5, 0.001);
    timer->UnPauseProgress();
    // 1 s before the pause and 0.9 s after it make 1.9 of 2 s; the next 0.2 s take it over the
    // end, once.
    RunSeconds(0.9);
    EXPECT_TRUE(heard.empty());
    RunSeconds(0.2);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(WidgetsTest, ABarOfSpritesStepsEverFasterWhileAButtonIsHeld) {
    Object& object = Spawn(R"({"layer": "GUI", "children": [
        {"name": "Bar", "position": [0, 20], "children": [{"components": {"Sprite": {}}}], "components": {
            "ElementsBar": {"elementCount": 10, "bounds": {"extents": [10, 1, 0]}},
            "ElementsBarSlider": {"buttons": ["Up", "Down"]}}},
        {"name": "Up", "include": "Prefabs/Gui/IconButton"},
        {"name": "Down", "include": "Prefabs/Gui/IconButton", "position": [-20, 0]}]})");
    RunFrames();
    const auto bar = object.GetInChildren<ElementsBar>();
    ASSERT_EQ(bar->elements.size(), 10u);
    // Extents of 10 make the bar 20 wide, so ten elements take 2 each and the first has its centre
    // at -10 + 1 = -9.
    EXPECT_NEAR(bar->elements[0]->Owner().Position().x, -9, 0.001);

    Place({0, 0});
    EXPECT_EQ(bar->ValueInt(), 0);
    // The press steps once in its first frame. Nothing follows for 0.4 s, and then four steps fall
    // within 0.6 s.
    RunFrames(1);
    EXPECT_EQ(bar->ValueInt(), 1);
    RunSeconds(0.4);
    EXPECT_EQ(bar->ValueInt(), 1);
    RunSeconds(0.6);
    Lift();
    // After the lift the value must stand still, even with a second to go on.
    RunSeconds(1);
    EXPECT_EQ(bar->ValueInt(), 5);
    Place({-20, 0});
    RunFrames();
    Lift();
    // One step down from 5 leaves 4, so the elements at 0 to 3 are lit and the one at 4 is not.
    EXPECT_TRUE(bar->elements[3]->IsEnabled());
    EXPECT_FALSE(bar->elements[4]->IsEnabled());
}

TEST_F(WidgetsTest, TheDailyMissionsWindowListsThreeAtEachOpening) {
    Object& object = SpawnKit("List", R"("components": {"ObjectAnimation": {},
        "DailyMissionsWindow": {"animationObject": ".", "slideList": "."}})");
    const auto window = object.Get<DailyMissionsWindow>();
    for (int i = 0; i < 5; ++i) {
        // Every reference is ".", the panel itself, so the scale of its progress bar can be read
        // from the panel's own object.
        window->dailyMissionPanels.push_back(Spawn(R"({"components": {"Sprite": {}, "SpriteFont": {}, "ListElement": {},
            "DailyMissionPanel": {"progressbar": ".", "progressLabel": ".", "descriptionLabel": "."}}})")
                                                 .Get<DailyMissionPanel>());
    }
    window->animationObject->Play();
    // Playing twice stands for two openings. The list has to be filled afresh, as adding to the
    // old one would give 6.
    window->animationObject->Play();
    EXPECT_EQ(window->slideList->elements.size(), 3u);
    EXPECT_FALSE(window->dailyMissionPanels[3]->Owner().IsActive());

    DailyMissionPanel& panel = *window->dailyMissionPanels[0];
    // A goal of 0 must not end in a division by zero: the bar gets width 0 and the label still
    // shows both numbers.
    panel.UpdatePanel(2, 0, "Park twice");
    EXPECT_EQ(panel.Owner().LocalScale(), Vector3(0, 1, 1));
    EXPECT_EQ(panel.progressLabel->text, "2 | 0");
}

}  // namespace
}  // namespace game
