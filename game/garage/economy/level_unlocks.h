#pragma once

#include "game/sdk_agents/video_ad_request.h"
#include "game/ui/controls/button_command.h"
#include "platform/sprites/sprite_font.h"

namespace game {

/// What a window that unlocks levels waits for: the result of the purchase it asked for, or of its video.
class LevelUnlockOffer : public Component {
protected:
    using VideoAdVariant = VideoAdRequest::VideoAdVariant;

    /// Only the result for `item` counts.
    void AwaitPurchase(std::string item);
    void AwaitVideo();
    void StopWaiting();
    void OnDestroy() override { StopWaiting(); }

    virtual void HandlePurchased(const std::string& item) = 0;
    virtual void HandleVideoCompleted() = 0;
    virtual void HandleVideoCanceled() = 0;
    virtual void HandleVideoFailed() = 0;

private:
    void StopWaitingForVideo();

    std::string awaited_;
};

/// Opens one locked level early, after a rewarded video, or every level with the all-levels item.
class UnlockLevel : public LevelUnlockOffer {
public:
    Ref<SpriteFont> missionDisplayName;
    Ref<Button> unlockLevel, unlockAllLevels;
    std::string menuName = "UnlockLevel";
    std::string unlockOneText = "UNLOCK MISSION";
    bool autoLoadAfterUnlock = false;

    static Ref<UnlockLevel> Instance();
    int LevelID() const { return levelID_; }
    /// For the level of that number, from 1.
    void OpenMenu(int levelID, bool autoLoad = false);

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void SetLevel(int levelID);
    void HandleUnlockAll(Button&);
    void HandleUnlockOne(Button&);
    void HandlePurchased(const std::string& item) override;
    void HandleVideoCompleted() override { StartRoutine(Unlock({})); }
    void HandleVideoCanceled() override;
    void HandleVideoFailed() override;
    Routine Unlock(std::string item);

    int levelID_ = 1;
};

/// Opens the next level after a rewarded video, or for the skip item.
class SkipLevel : public LevelUnlockOffer {
public:
    Ref<Button> skipLevelIAP, skipLevelWithAd;
    std::string menuName = "SkipLevel";

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void HandlePurchased(const std::string& item) override { StartRoutine(Skip(item)); }
    void HandleVideoCompleted() override;
    void HandleVideoCanceled() override;
    void HandleVideoFailed() override;
    Routine Skip(std::string item);
};

/// Shows its object by whether the next level is open (`state`) or still locked.
class SkipButtonDisabler : public Component {
public:
    bool state = true;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Check();
};

/// Opens the unlock window for the level after this one.
class OpenUnlockLevelMenu : public ButtonCommand {
public:
    bool autoLoadLevel = true;

protected:
    void HandlePressed(Button&) override;
};

/// Spends a skip item on the next level.
class UnlockNextLevelCommand : public ButtonCommand {
protected:
    void OnCreate() override;
    void OnEnable() override { Check(); }
    void OnDestroy() override;
    void HandlePressed(Button&) override;

private:
    void Check();
};

/// Opens every level when the all-levels item is owned.
class UnlockAllLevelsCommand : public ButtonCommand {
protected:
    void HandlePressed(Button&) override;
};

}  // namespace game
