/*
 * Opens a window and scrolls its slide list, either at once or after a scene has loaded. The
 * delayed command hands its wish to the single pendingMenu, which waits for the named scene, opens
 * the window and, if an item was asked for, scrolls when the window reports that it has opened.
 */
#include "game/menus/commands/list_commands.h"

#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/ui/lists/slide_list.h"

namespace game {
namespace {

// Does nothing if there is no such window or it holds no slide list.
void ScrollListOf(Ref<MenuWindow> window, int index) {
    const auto list = window ? window->Owner().GetInChildren<SlideList>() : nullptr;
    if (list) list->SetCurrentElement(index);
}

/// The window that is to open after a load. A newer wish replaces the one before.
class PendingMenu : public Referable {
public:
    // Copies the fields, because the command may be gone when the scene has loaded.
    void Await(const OpenMenuAfterLoading& command) {
        sceneName_ = command.sceneName;
        menuName_ = command.menuName;
        itemIndex_ = command.selectItemInSlidelist ? std::optional(command.itemIndex) : std::nullopt;
        // Drops a scroll that an earlier wish is still waiting for, which would otherwise run with
        // the new names and index.
        MenuManager::Instance().MenuOpened.UnsubscribeAll(this);
        KalderSceneManager::LoadSceneFinished->SubscribeUnique(this, &PendingMenu::HandleSceneLoaded);
    }

private:
    void HandleSceneLoaded(const std::string& sceneName) {
        // The wish goes on waiting while other scenes load, and is used up by the first match.
        if (sceneName != sceneName_) return;
        KalderSceneManager::LoadSceneFinished->UnsubscribeAll(this);
        // Before the opening, which for a window without a tween is over inside the call.
        if (itemIndex_) MenuManager::Instance().MenuOpened.Subscribe(this, &PendingMenu::HandleMenuOpened);
        MenuManager::Instance().OpenMenu(menuName_);
    }

    void HandleMenuOpened(MenuWindow& window) {
        // Other windows may open in between, and must not end the wait.
        if (window.Name() != menuName_) return;
        MenuManager::Instance().MenuOpened.UnsubscribeAll(this);
        ScrollListOf(window, itemIndex_.value_or(0));
    }

    std::string sceneName_;
    std::string menuName_;
    std::optional<int> itemIndex_;
};

RunLocal<PendingMenu> pendingMenu;

}  // namespace

void OpenMenuCommandWithSlidelist::HandleButtonUp(Button& released) {
    // The base handles the release first, and the list is then looked up by the menu's name.
    OpenMenuCommand::HandleButtonUp(released);
    ScrollListOf(MenuManager::Instance().GetMenu(menuName), slideListIndex);
}

void OpenMenuAfterLoading::HandleButtonUp(Button& released) {
    ButtonCommand::HandleButtonUp(released);
    pendingMenu->Await(*this);
}

REGISTER(OpenMenuCommandWithSlidelist, OpenMenuCommand) { FIELDS(slideListIndex); }
REGISTER(OpenMenuAfterLoading, ButtonCommand) { FIELDS(sceneName, menuName, selectItemInSlidelist, itemIndex); }

}  // namespace game
