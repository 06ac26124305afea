/*
 * Shows one page at a time: at a press TabPanel closes them all, and the pressed TabButton opens
 * its own.
 */
#include "game/ui/controls/tabs.h"

namespace game {

void TabButton::OnButtonDown() {
    // The base goes first, so that TabPanel's CloseAll, which closes this tab too, runs before
    // OpenPanel; in the other order the press would leave no page open.
    Button::OnButtonDown();
    OpenPanel();
}

void TabButton::ShowPanel(bool open) {
    EnableState(open);
    if (panel) panel->SetActive(open);
}

void TabPanel::OnFirstFrame() {
    for (const auto& tab : panelButtons) {
        tab == panelButtons.front() ? tab->OpenPanel() : tab->ClosePanel();
        tab->ButtonDown.Subscribe(this, &TabPanel::CloseAll);
    }
}

void TabPanel::CloseAll() {
    for (const auto& tab : panelButtons) {
        if (tab) tab->ClosePanel();
    }
}

REGISTER(TabButton, Button) { FIELDS(panel); }
REGISTER(TabPanel, Component) { FIELDS(panelButtons); }

}  // namespace game
