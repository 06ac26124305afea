// Texts that must keep inside their cards and buttons, and clear of what stands beside them, at the longest that
// they get and on the narrowest screen.

#include "game/races/hud/check_point_counter.h"
#include "game/ui/layout/edge_placement.h"
#include "game/ui/layout/placement_manager.h"
#include "game/ui/widgets/label.h"
#include "platform/render/screen.h"
#include "platform/sprites/sprite.h"
#include "platform/sprites/sprite_font.h"
#include "platform/sprites/sprite_plane.h"
#include "tests/game/session/session_test.h"

namespace game {
namespace {

constexpr float kMargin = 1.5f;  ///< Units a text keeps from the edge of what holds it.

/// A session, for the windows that read it, and the GUI's camera.
class LayoutTest : public SessionTest {
public:
    /// The GUI's camera on a screen of that size, ten pixels to the unit across its 720 rows.
    void UseScreen(int width, int height) {
        Open();
        Screen::Resize(width, height);
        Spawn(
            R"({"name": "Gui", "components": {"DragObserver": {"layerMask": ["GUI", "GUIInvisible"], "cam": "Camera"}},
                "children": [{"name": "Camera", "position": [0, 0, -100], "components": {
                "Camera": {"orthographic": true, "orthographicSize": 36, "cullingMask": ["GUI"]}}}]})");
        RunFrames(2);
    }

    static Object& Named(std::string_view path) { return *Find::Named(path, Include::Inactive); }
    static Bounds BoundsOf(std::string_view path) { return Named(path).Get<Renderer>()->WorldBounds(); }
    static void Write(std::string_view path, std::string_view text) { Named(path).Get<Label>()->SetText(text); }

    /// Whether `inner` lies within `outer` with `margin` to spare on the left and the right.
    static testing::AssertionResult Holds(const Bounds& outer, const Bounds& inner, float margin) {
        const float left = inner.Min().x - outer.Min().x;
        const float right = outer.Max().x - inner.Max().x;
        if (left >= margin && right >= margin) return testing::AssertionSuccess();
        return testing::AssertionFailure() << left << " units to spare on the left and " << right << " on the right";
    }
};

/// The relative luminance of a colour given in sRGB.
float Luminance(Color color) {
    const auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(color.r) + 0.7152f * linear(color.g) + 0.0722f * linear(color.b);
}

/// How far apart two colours read, from 1 (the same) to 21 (black on white).
float Contrast(Color a, Color b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

/// A colour seen over an opaque ground.
Color Over(Color top, Color ground) {
    return {top.r * top.a + ground.r * (1 - top.a), top.g * top.a + ground.g * (1 - top.a),
            top.b * top.a + ground.b * (1 - top.a)};
}

struct Fit {
    std::string_view window;
    std::string_view text;       ///< Below the window.
    std::string_view longest;    ///< What it says at its longest.
    std::string_view container;  ///< Below the window: what it must keep inside.
};

// The store's line under its continue, and what takes its place once some are held; the end screen's video button
// with the most that its last step pays (a tier-4 car, a hard race, eight times).
TEST_F(LayoutTest, TextsKeepInsideWhatHoldsThem) {
    const Fit cases[] = {
        {"Prefabs/Windows/CurrencyStore", "Frame/Top/BuyContinue/Use", "goes on after a crash or time-out", "Card"},
        {"Prefabs/Windows/CurrencyStore", "Frame/Top/BuyContinue/Held", "12 held, for a crash or time-out", "Card"},
        {"Prefabs/Windows/EndScreen", "Card/Multiply/Face/Amount", "120000", "Card/Multiply/Face"},
    };
    UseScreen(1024, 768);
    for (const Fit& fit : cases) {
        SCOPED_TRACE(fmt::format("{} {}", fit.window, fit.text));
        Object& window = Templates::Require(fit.window).Clone();
        RunFrames(2);
        const std::string name(window.Name());
        Write(name + "/" + std::string(fit.text), fit.longest);
        EXPECT_TRUE(Holds(BoundsOf(name + "/" + std::string(fit.container)),
                          BoundsOf(name + "/" + std::string(fit.text)), kMargin));
        window.Destroy();
        RunFrames(1);
    }
}

// The store's continue line and the restore button beside it on the same row.
TEST_F(LayoutTest, TheStoresContinueLineClearsTheRestoreButton) {
    UseScreen(1280, 720);
    Templates::Require("Prefabs/Windows/CurrencyStore").Clone();
    RunFrames(2);
    for (const std::string_view line : {"Use", "Text"}) {
        SCOPED_TRACE(line);
        EXPECT_LT(BoundsOf(fmt::format("CurrencyStore/Frame/Top/BuyContinue/{}", line)).Max().x + 1,
                  BoundsOf("CurrencyStore/Frame/Top/RestoreButton/Restore").Min().x);
    }
}

// The main menu's counters stand over the 3D view, whose walls may be light: the dim tank size of the fuel, and the
// white figures, read on their pills as large text must (3 to 1), over the palest wall of the city as over a dark one.
TEST_F(LayoutTest, TheMenuCountersReadOverALightWall) {
    UseScreen(1280, 720);
    Object& bar = Templates::Require("Prefabs/Gui/GarageBar").Clone();
    RunFrames(2);
    for (const Color wall : {*Color::FromHex("#f4f3ee"), *Color::FromHex("#363b45")}) {
        for (const std::string_view counter : {"Fuel", "Coins", "Crystals"}) {
            SCOPED_TRACE(counter);
            Object& pillObject = *bar.FindChild(counter);
            const Color pill = Over(pillObject.Get<Sprite>()->color, wall);
            for (const Ref<SpriteFont>& text : pillObject.GetAllInChildren<SpriteFont>()) {
                if (text->Owner().Name() == "Minutes" || text->text.empty()) continue;
                EXPECT_GE(Contrast(Over(text->GetColor(), pill), pill), 3) << text->Owner().Name() << " " << text->text;
            }
        }
    }
}

// The warning that a drift race needs a drift car comes over the city map, not over the race panel beside it, which
// hangs from the right edge of the screen.
TEST_F(LayoutTest, TheDriftCarWarningStandsClearOfTheRacePanel) {
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        UseScreen(width, height);
        Templates::Require("Prefabs/Windows/Map").Clone();
        Object& warning = Templates::Require("Prefabs/Windows/VehicleSpecialityWarrning").Clone();
        RunFrames(2);
        Object& panel = Named("Map/Panel");
        const float panelLeft = PlacementManager::Instance().ScreenWorldSize().x / 2 -
                                panel.Get<CorneredElement>()->margin.x -
                                panel.FindChild("Card")->Get<SpriteBorder>()->size.x / 20;
        // Closed, a window waits beside the screen; it opens at the middle.
        const float cardRight = BoundsOf("VehicleSpecialityWarrning/Card").Max().x - warning.Position().x;
        EXPECT_LT(cardRight + 0.5f, panelLeft);
        const Bounds title = BoundsOf("VehicleSpecialityWarrning/Frame/Top/Title");
        EXPECT_TRUE(Holds(BoundsOf("VehicleSpecialityWarrning/Card"), title, 3));
        EXPECT_LT(
            title.Max().x,
            Named("VehicleSpecialityWarrning/Frame/Corner/Close").GetInChildren<Renderer>()->WorldBounds().Min().x);
    }
}

// A speed camera's figure stands in mid-screen at the height of the race standings and the route's progress, which
// hang from the left edge: at 4:3 as at 16:9 it keeps clear of them. A count-down's digit keeps its full size.
TEST_F(LayoutTest, TheCheckpointMessageClearsTheStandingsAndTheProgress) {
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        UseScreen(width, height);
        Templates::Require("Prefabs/Hud/Route").Clone();
        Object& standings = Templates::Require("Prefabs/Hud/Standings").Clone();
        RunFrames(2);
        standings.SetActive(true);  // As in a race.
        RunFrames(1);
        CheckPointCounter& counter = *Named("CheckPointCounter").Get<CheckPointCounter>();
        SpriteFont& count = *Named("CheckPointCounter/Face/Count").Get<SpriteFont>();

        counter.SetMessage(Color::Green(), "3", 1.5f);
        RunFrames(1);
        const float digitHeight = count.WorldBounds().Size().y;
        EXPECT_GT(digitHeight, 9) << "a count-down's digit, 130 pixels high";

        counter.SetMessage(Color::Green(), "182.84KM/H", 1.5f);
        RunFrames(1);
        const Bounds message = count.WorldBounds();
        const Bounds progress = Named("Standings/Progress").GetInChildren<Renderer>()->WorldBounds();
        EXPECT_GT(message.Min().x, progress.Max().x + 1) << "the progress bar ends at " << progress.Max().x;
        EXPECT_GT(message.Size().y, 3) << "still a banner";

        // The next count-down is back at full size.
        counter.SetMessage(Color::Green(), "2", 1.5f);
        RunFrames(1);
        EXPECT_NEAR(count.WorldBounds().Size().y, digitHeight, 0.5f);
    }
}

// The missions' count hangs from the top left under the title, and the stars with their caption from the top right: at
// its longest, on a 4:3 screen as on 16:9, the count keeps clear of both.
TEST_F(LayoutTest, TheMissionCountKeepsClearOfTheStars) {
    const auto apart = [](const Bounds& a, const Bounds& b) {
        return a.Max().x < b.Min().x || b.Max().x < a.Min().x || a.Max().y < b.Min().y || b.Max().y < a.Min().y;
    };
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        UseScreen(width, height);
        Object& window = Templates::Require("Prefabs/Windows/Levels").Clone();
        RunFrames(2);
        Write("Levels/Passed/Count", "19/19 WON AT THIS DIFFICULTY");
        RunFrames(1);
        const Bounds count = BoundsOf("Levels/Passed/Count");
        for (const Ref<Renderer>& star : Named("Levels/Progress").GetAllInChildren<Renderer>(Include::Inactive)) {
            EXPECT_TRUE(apart(count, star->WorldBounds())) << star->Owner().Name();
        }
        window.Destroy();
        RunFrames(1);
    }
}

}  // namespace
}  // namespace game
