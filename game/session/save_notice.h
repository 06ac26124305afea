#pragma once

#include "platform/engine.h"

namespace game {

class Label;

/// Tells the player in a pop-up when progress could not be saved, or when a damaged save was replaced by its last good
/// copy or could not be. Each trouble is told once, in the menus, never while a level is on.
class SaveNotice : public Component {
public:
    std::string menuName = "SaveNotice";
    Ref<Label> message;  ///< Where the pop-up's text goes, one line to a trouble.

private:
    void OnFrame() override;

    void Collect();
    void Add(std::string line);
    /// In the menus, with no pop-up open and nothing moving.
    bool CanTell() const;

    std::vector<std::string> waiting_;
};

}  // namespace game
