/*
 * Connects the buttons under the child "List" to one handler, which feeds the press count to the
 * kit's widgets. The subscriptions are made on the first frame, so buttons added later are not
 * heard.
 */
#include "game/ui/controls/button.h"
#include "game/ui/widgets/counters.h"
#include "game/ui/widgets/progress_bars.h"

namespace game {

/// Counts the presses of the buttons of lists.json, and shows the count on the kit's widgets.
class ListBench : public Component {
public:
    int presses = 0;
    std::string lastPressed;

private:
    void OnFirstFrame() override {
        for (const auto& button : Owner().FindChild("List")->GetAllInChildren<Button>()) {
            button->ButtonUp.Subscribe(this, &ListBench::HandlePress);
        }
    }

    // Three presses fill the bar.
    void OnFrame() override { Owner().GetInChildren<BarProgress>()->SetProgress(static_cast<float>(presses) / 3); }

    void HandlePress(Button& button) {
        lastPressed = button.Owner().Parent()->Name();
        // The medal takes the count before the press, the lines below the count after it: the
        // first press plays medal 0 and shows 1250 items and 1 star.
        At(Owner().GetInChildren<StarsVisualization>()->medals, presses++)->Play();
        Owner().GetInChildren<DisplayItemCount>()->SetCount(presses * 1250);
        Owner().GetInChildren<StarDisplay>()->SetStarMax(3);
        Owner().GetInChildren<StarDisplay>()->SetStarCount(presses);
        Owner().GetInChildren<RoundProgress>()->ResetProgress();
        Owner().GetInChildren<RoundProgress>()->PlayProgress(3);
    }
};

REGISTER(ListBench, Component) { FIELDS(presses, lastPressed); }

}  // namespace game
