/*
 * Picks a tip each time the loading menu opens, writes it into the bubble's text and resizes the
 * bubble around it. The menu event and the next-hint button both end in `Show`. The index of the
 * last random pick is kept in `GameSettings`, not in this component, so a tip drawn by one box can
 * be repeated by another.
 */
#include "game/session/hints/hints_box.h"

#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/foundation/settings/game_settings.h"
#include "game/menus/stack/menu_manager.h"
#include "game/session/levels/level_loader.h"
#include "game/session/messages/message_bubble.h"
#include "game/ui/controls/button.h"
#include "platform/sprites/sprite.h"
#include "platform/sprites/sprite_font.h"

namespace game {
namespace {

GameMode ChosenMode() { return GameSettings::Instance().levelSettings.GetGameMode(); }

}  // namespace

void HintsBox::OnCreate() {
    // Filled before the subscriptions, because the handlers dereference it without a check.
    hintDataManager_.emplace();
    MenuManager::Instance().MenuOpened.Subscribe(this, &HintsBox::HandleMenuOpened);
    if (nextHintButton) nextHintButton->ButtonUp.Subscribe(this, &HintsBox::HandleNextHint);
}

void HintsBox::OnDestroy() {
    if (nextHintButton) nextHintButton->ButtonUp.Unsubscribe(this, &HintsBox::HandleNextHint);
}

void HintsBox::HandleMenuOpened(MenuWindow& window) {
    if (window.Name() != LevelLoader::kLoadingMenu) return;
    const bool isStartingUp = KalderSceneManager::CurrentSceneEquals(KalderSceneManager::LoadingSceneName());
    Owner().SetActive(!isStartingUp);
    if (isStartingUp) return;

    // The counter rises on each opening that gets this far. Outside the menu scene the first one
    // tests 0 > 0 and repeats the stored tip; the second tests 1 > 0 and draws a new one.
    if (loadingScreenCounter_++ > 0 || KalderSceneManager::CurrentSceneEquals(KalderSceneManager::MenuSceneName())) {
        ChangeHintToRandom();
    } else {
        // The stored index may come from another mode's set. If it lies outside this one, the
        // error text is shown.
        Show(hintDataManager_->GetHint(ChosenMode(), GameSettings::Instance().currentHint));
    }
}

void HintsBox::ChangeHintToRandom() {
    const Hint hint = hintDataManager_->GetRandomHint(ChosenMode());
    GameSettings::Instance().currentHint = hint.index;
    Show(hint);
}

void HintsBox::Show(const Hint& hint) {
    hintFont->text = TextUtils::ApplyDisplayMode(hint.text, displayMode);
    UpdateVisuals();
}

void HintsBox::UpdateVisuals() { FitBubbleToText(*border, *hintFont, bubblePaddingSize); }

REGISTER(HintsBox, Component) { FIELDS(displayMode, border, hintFont, bubblePaddingSize, nextHintButton); }

}  // namespace game
