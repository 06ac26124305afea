#pragma once

#include "game/sdk_agents/video_ad_request.h"
#include "game/ui/controls/button_command.h"
#include "platform/sprites/sprite_font.h"

namespace game {

/// What a window that unlocks levels waits for: the next purchase result, and the result of its video.
class LevelUnlockOffer : public Component {
protected:
    using VideoAdVariant = VideoAdRequest::VideoAdVariant;
    /// Until the next purchase result of any item, which detaches both handlers; a success hands on its item.
    void AttachPurchaseHandlers();
    /// Shows a rewarded video; its first result detaches the three video handlers.
    void AwaitVideo();
    void StopWaiting();
    void OnDestroy() override { StopWaiting(); }

    virtual void HandlePurchased(const std::string& item) = 0;
    virtual void HandleVideoCompleted() = 0;
    virtual void HandleVideoCanceled() = 0;
    virtual void HandleVideoFailed() = 0;

private:
    void DetachPurchaseHandlers();
    void StopWaitingForVideo();
    void HandlePurchaseSuccess(const std::string& item);
    void HandlePurchaseFail(const std::string&) { DetachPurchaseHandlers(); }
    void HandleCompleted(VideoAdVariant);
    void HandleCanceled(VideoAdVariant);
    void HandleFailed(VideoAdVariant);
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
