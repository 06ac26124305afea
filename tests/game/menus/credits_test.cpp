#include "game/menus/end_screen/credits.h"

#include "platform/sprites/sprite_font.h"
#include "tests/support/engine_test.h"

namespace game {
namespace {

using CreditTest = EngineTest;

// A block stacks its names under the title with the spacing between the edges of neighbouring lines, and its bounds
// hold every line.
TEST_F(CreditTest, StacksNamesEdgeToEdgeAndBoundsTheBlock) {
    Object& block = Spawn(R"({"components": {"Credit": {"person": "Prefabs/Gui/Text", "lineSpacing": 0.5}},
        "children": [{"name": "Title", "include": "Prefabs/Gui/Text", "params": {"text": "CARS"}}]})");
    Credit& credit = *block.Get<Credit>();
    credit.title = block.FindChild("Title")->Get<SpriteFont>();
    credit.SetData({"CARS", {"Ana", "Bo"}});

    ASSERT_EQ(credit.Lines().size(), 3u);
    for (size_t i = 1; i < credit.Lines().size(); ++i) {
        const Bounds above = credit.Lines()[i - 1]->WorldBounds();
        const Bounds below = credit.Lines()[i]->WorldBounds();
        EXPECT_GT(below.extents.y, 0);
        EXPECT_NEAR(above.Min().y - below.Max().y, 0.5f, 1e-4) << "line " << i;
    }
    const Bounds all = credit.GetBounds();
    EXPECT_NEAR(all.Max().y, credit.Lines().front()->WorldBounds().Max().y, 1e-4);
    EXPECT_NEAR(all.Min().y, credit.Lines().back()->WorldBounds().Min().y, 1e-4);
}

}  // namespace
}  // namespace game
