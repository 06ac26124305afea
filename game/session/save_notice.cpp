/*
 * Gathers storage troubles on each frame and tells them together in one pop-up once the menus are
 * at rest. Settings notices and reports of damaged documents both end as lines in waiting_, where
 * a line that is already there is not added again. Collecting goes on while a level runs, so lines
 * wait there until it is over, and the list is emptied just before the pop-up opens.
 */
#include "game/session/save_notice.h"

#include "game/foundation/storage/data_managers.h"
#include "game/menus/stack/menu_manager.h"
#include "game/session/game_manager.h"
#include "game/ui/widgets/label.h"
#include "platform/core/text.h"
#include "platform/storage/stored_settings.h"

namespace game {
namespace {

using Notice = SettingsFile::Notice;

/// What a document holds, in the player's words, by the folder of its path.
std::string_view WhatIsIn(std::string_view path) {
    // Matched by the start of the path: one that begins with "Garage/" is told as "garage", and
    // one outside these folders as plain "progress".
    constexpr std::pair<std::string_view, std::string_view> kContents[] = {
        {"Store/", "coins and purchases"},     {"Scores/", "scores"},
        {"Statistics/", "statistics"},         {"Garage/", "garage"},
        {"Customization/", "paint and parts"}, {"VehicleUpgradeState/", "upgrades"},
    };
    for (const auto& [folder, contents] : kContents) {
        if (path.starts_with(folder)) return contents;
    }
    return "progress";
}

std::string_view Told(Notice notice) {
    switch (notice) {
        case Notice::DiskFull: return "Your progress could not be saved: the disk is full.";
        case Notice::NotSaved: return "Your progress could not be saved to the disk.";
        case Notice::Restored: return "A damaged save was replaced by the last good copy.";
        case Notice::Lost: return "A damaged save could not be restored: the game starts afresh.";
    }
    return {};
}

}  // namespace

void SaveNotice::OnFrame() {
    Collect();
    // Lines that cannot be told yet stay in the list and are tried again on the next frame.
    if (waiting_.empty() || !CanTell()) return;
    if (message) message->SetText(Join(waiting_, "\n"));
    waiting_.clear();
    MenuManager::Instance().OpenMenu(menuName);
}

void SaveNotice::Collect() {
    for (const Notice notice : StoredSettings::TakeNotices()) Add(std::string(Told(notice)));
    for (const DocsDataManager::Damage& damage : DocsDataManager::TakeDamages()) {
        const std::string_view what = WhatIsIn(damage.path);
        Add(damage.restored ? fmt::format("A damaged save of your {} was replaced by the last good copy.", what)
                            : fmt::format("A damaged save of your {} could not be restored.", what));
    }
}

void SaveNotice::Add(std::string line) {
    // Two damaged documents from the same folder with the same outcome give the same sentence, so
    // the player reads it once. Only waiting lines are compared: after a pop-up the same sentence
    // can be queued again.
    if (std::ranges::find(waiting_, line) == waiting_.end()) waiting_.push_back(std::move(line));
}

bool SaveNotice::CanTell() const {
    const MenuManager& menus = MenuManager::Instance();
    const Ref<MenuWindow> window = menus.GetMenu(menuName);
    // Testing the notice's own window keeps a text that is being read from being replaced by the
    // next batch. An existing GameManager is taken to mean that a level is on.
    return window && !window->IsOpenOrOpening() && !GameManager::Instance() && menus.CurrentMenu() &&
           menus.OpenPopups() == 0 && !menus.IsAnimating();
}

REGISTER(SaveNotice, Component) { FIELDS(menuName, message); }

}  // namespace game
