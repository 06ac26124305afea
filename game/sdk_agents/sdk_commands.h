#pragma once

#include "game/ui/controls/button_command.h"

// The small buttons that put the SDK's social, rating, consent and cloud actions on the game's menus.

namespace game {

class TwitterFollowCommand : public ButtonCommand {
protected:
    void HandlePressed(Button&) override;
};

class FacebookLikeCommand : public ButtonCommand {
protected:
    void HandlePressed(Button&) override;
};

class RateThisAppCommand : public ButtonCommand {
protected:
    void HandlePressed(Button&) override;
};

/// Opens the share panel beside the pressed button.
class SocialShareCommand : public ButtonCommand {
protected:
    void HandlePressed(Button& pressed) override;
};

/// Opens the store's review page of the game. The player is not asked to rate it again.
class OpenAppStorePageCommand : public ButtonCommand {
protected:
    void HandlePressed(Button&) override;
};

class ShowMoreGamesCommand : public ButtonCommand {
protected:
    void HandlePressed(Button&) override;
};

/// Writes the stored settings to disk now.
class SaveToCloudCommand : public ButtonCommand {
protected:
    void HandlePressed(Button&) override;
};

/// Reopens the consent window. Shown only to players in the European Union.
class RodoCommandButton : public ButtonCommand {
protected:
    void OnCreate() override;
    void HandlePressed(Button&) override;
};

/// Tells the player to log in to the social app first.
class OpenTwitterCommand : public ButtonCommand {
public:
    /// Lifts every ad block and shows the banner that fits the screen.
    static void RestoreAds();

protected:
    void HandlePressed(Button&) override;
};

class OpenFacebookCommand : public ButtonCommand {};

}  // namespace game
