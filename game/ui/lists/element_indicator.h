#pragma once

#include "game/ui/controls/switch_button.h"
#include "game/ui/lists/slide_list.h"

namespace game {

/// A row of page dots for a list, between two arrows. The arrows of a list that scrolls freely scroll it while held.
class ElementIndicator : public Component {
public:
    Ref<SlideList> slideList;
    Ref<SwitchButton> indicatorModel;  ///< Copied for each entry; its collider gives the width. None: no dots.
    Ref<Button> buttonNext;            ///< Either arrow may be left out.
    Ref<Button> buttonPrevius;
    float separation = 0.1f;      ///< Between dots.
    float buttonsSeparation = 1;  ///< Between the row and an arrow.

    std::vector<Ref<SwitchButton>> indicators;  ///< In the order of the entries.
    Ref<SwitchButton> currentIndicator;

    void CreateIndicator();
    /// Centres the row on this object, and puts the arrows at its ends.
    void PlaceIndicators();
    void SetIndicatorVisibility(bool visible);

private:
    void OnCreate() override;
    void OnFrame() override;

    bool ScrollsFreely() const;
    void ScrollWhileHeld(const Ref<Button>& arrow, const Ref<Button>& otherArrow, float step);
    void PlaceArrow(const Ref<Button>& arrow, float rowEnd) const;
    void HandleElementAdded();
    void HandleDotReleased(Button& dot);
    void HandleFocusChange(ListElement& element);
    void HandleListCleared();

    float indicatorSize_ = 0;
};

}  // namespace game
