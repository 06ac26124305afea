#pragma once

#include "game/ui/controls/button.h"

namespace game {

/// One tab of a `TabPanel`. It opens its page as soon as a finger lands on it.
class TabButton : public Button {
public:
    Ref<Object> panel;  ///< The page.

    void OpenPanel() { ShowPanel(true); }
    void ClosePanel() { ShowPanel(false); }

protected:
    void OnButtonDown() override;

    void AnimateDown() override {}
    void AnimateUp() override {}
    void AnimateCancel() override {}

private:
    void ShowPanel(bool open);
};

/// Keeps one of its tabs open, at first the first.
class TabPanel : public Component {
public:
    std::vector<Ref<TabButton>> panelButtons;

private:
    void OnFirstFrame() override;
    void CloseAll();
};

}  // namespace game
