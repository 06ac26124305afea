#pragma once

#include "game/ui/controls/button_command.h"

namespace game {

class Label;
class ObjectAnimation;

/// The map's panel about the race that was picked: its kind, what it asks, and what first place pays in the car that
/// is in the garage.
class MissionPanel : public Component {
public:
    Ref<ObjectAnimation> objectAnimation;  ///< Played forward to open the panel.
    Ref<Label> rewardLabel;
    Ref<Label> levelTypeLabel;
    Ref<Label> description;
    std::vector<Ref<Object>> levelTypeIcons;  ///< Named after the kinds of race.

    bool IsOpen() const { return isOpen_; }
    const std::string& LevelName() const { return levelName_; }
    void SetLevelName(std::string name);
    void OpenPanel();
    void HidePanel();

private:
    void OnFirstFrame() override;

    bool isOpen_ = false;
    std::string levelName_;
};

/// Leaves the map: from a race back to the menu scene, and in the menu to the garage.
class ReturnToGarageCommand : public ButtonCommand {
protected:
    void HandlePressed(Button&) override;
};

}  // namespace game
