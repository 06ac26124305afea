#pragma once

#include "game/races/story/story_level_element.h"
#include "platform/engine.h"

namespace platform {
class Material;
class Texture;
}  // namespace platform

namespace game {

class Button;
class StoryLineWindow;

enum class DialogType { Start, End };

/// Plays a level's story: the start dialog before the player drives, the end dialog after a won level, and the fail
/// background after a lost one. The first speakers of a dialog get the line windows in order; each entry plays in
/// its speaker's window, and the dialog ends when every window has closed again.
class StoryManager : public Component {
public:
    static constexpr float kWordsPerSecond = 3.5f;
    static constexpr float kMinimumLineTime = 0.5f;
    static constexpr const char* kStoryMenu = "StoryMenu";
    static constexpr const char* kBackgroundMenu = "BackgroundMenu";
    static constexpr const char* kFailTexture = "Story/fail_universal";
    static constexpr const char* kFailTextureLQ = "Story/fail_universal_LQ";

    std::shared_ptr<Material> backgroundMaterial;
    std::vector<Ref<StoryLineWindow>> lineWindows;  ///< In the order in which speakers take them.
    Ref<Button> skipLineButton;                     ///< None: the button on the manager's own object.
    float worldsPerSecond = kWordsPerSecond;        ///< Words read per second.
    float minimumLineTime = kMinimumLineTime;       ///< Seconds.
    float endScreenWaitTime = 0;                    ///< Real seconds from the fail background to the end screen.

    Event<> DialogStarted;
    Event<> DialogFinished;

    /// Always absent: the session, the HUD and the mission descriptions play their levels without dialogs.
    static Ref<StoryManager> Instance() { return nullptr; }

    DialogType CurrentDialogType() const { return currentDialogType_; }
    const std::shared_ptr<StoryLevelElement::StoryData>& CurrentDialog() const { return currentDialog_; }

    void PlayDialog(DialogType dialogType);
    bool HasStartStory() const;
    bool HasEndStory() const;
    /// Shows the fail background and raises `DialogFinished` after `endScreenWaitTime`.
    void PlayLvlFailedAnimation();
    /// Ends the current line at once.
    void SkipStep();
    /// Closes the dialog's windows; the dialog then ends as usual.
    void SkipDialog();
    /// Plays the entries from the first, without opening windows.
    void PlayDialogLines();
    /// Plays the entries one after another, each for the time that its window gives.
    Routine ShowDialog(std::shared_ptr<StoryLevelElement::StoryData> dialogData);
    void EndOfCutScene() { OnDialogFinished(); }

    void OnDialogStarted() { DialogStarted.Raise(); }
    void OnDialogFinished() { DialogFinished.Raise(); }

    /// Loads the level's story pictures; the session calls it once the vehicle is there.
    void LoadStoryData();

    /// The window that the character speaks in, or none.
    Ref<StoryLineWindow> WindowOf(std::string_view characterName) const;
    /// The number of speakers that have a window.
    int MappedCharacters() const { return static_cast<int>(characterWindowMap_.size()); }
    int CurrentDialogIndex() const { return currentDialogIndex_; }
    Ref<StoryLineWindow> CurrentWindow() const { return currentWindow_; }

private:
    void OnCreate() override;
    void OnDestroy() override;

    void SetUpWindows(const StoryLevelElement::StoryData& data);
    void OpenWindows();
    void FinishDialog();
    /// From `index` on, the first entry whose speaker has a window; the entry count when there is none.
    int NextPlayable(int index) const;
    void PlayEntry(int index);
    void HandleSkipLine(Button&) { SkipStep(); }
    void HandleWindowOpened();
    void HandleWindowDialogFinished();
    void HandleWindowClosed();
    void HandleBlack();
    void HandleDimmerOff();
    void HandleGameFinished() {}
    Routine WaitForEndScreen();
    Ref<StoryLevelElement> StoryElement() const;

    DialogType currentDialogType_ = DialogType::Start;
    std::shared_ptr<StoryLevelElement::StoryData> currentDialog_;
    OrderedMap<std::string, int> characterWindowMap_;  ///< Lower-cased speaker names to window indices.
    int windowsOpened_ = 0;
    Ref<StoryLevelElement> storyLevelElement_;
    int currentDialogIndex_ = 0;
    Ref<StoryLineWindow> currentWindow_;
    std::shared_ptr<Texture> originalBackground_;
    std::shared_ptr<Texture> winTex_, failTex_;
};

}  // namespace game
