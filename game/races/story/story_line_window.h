#pragma once

#include "game/races/story/story_level_element.h"
#include "game/ui/animation/object_animation.h"
#include "game/ui/widgets/label.h"
#include "game/ui/widgets/text_utils.h"

namespace platform {
class Material;
}

namespace game {

class StoryManager;

/// One speaker's window in a dialog: it opens and closes with its show animation, and shows the speaker's lines one
/// after another in its text box, each for a time that grows with its words. All waits are in real time, so a dialog
/// also runs while the level is paused.
class StoryLineWindow : public Component {
public:
    std::shared_ptr<Material> avatarMaterial;
    Ref<Object> avatarObject;         ///< May be absent.
    Ref<SpriteFontLayout> linesFont;  ///< Breaks each line into rows that fit the text box.
    TextDisplayMode textDisplayMode = TextDisplayMode::Default;
    Ref<ObjectAnimation> showAnimation;      ///< Opens and closes the window. Without it the window never opens.
    Ref<ObjectAnimation> linesBoxAnimation;  ///< Opens and closes the text box.

    /// The wait now running, in seconds; 0 ends it.
    float waitTime = 0;

    Event<> WindowOpened, WindowClosed;
    Event<> DialogFinished;  ///< This window's entry has shown all its lines.

    /// True while the window opens or closes.
    bool IsAnimating() const { return isAnimating_; }

    void ShowWindow();
    void HideWindow();
    /// Shows an entry's lines; answers the seconds that it takes.
    float PlayMessage(const StoryLevelElement::LineData& line);
    /// Ends the line shown now.
    void SkipStep() { waitTime = 0; }
    /// Shows the text as it is given.
    void DisplayText(std::string_view text);
    void HideMessage();

    void OnWindowOpened() { WindowOpened.Raise(); }
    void OnWindowClosed() { WindowClosed.Raise(); }
    void OnMessageFinished() { DialogFinished.Raise(); }

    /// Seconds that a line is shown: one word more than its runs of white space, read at `wordsPerSecond`, and never
    /// less than `minimumTime`.
    static float LineTime(std::string_view line, float wordsPerSecond, float minimumTime);

    /// The manager whose timing the lines follow; without one the defaults hold.
    void SetStoryManager(Ref<StoryManager> manager) { storyManager_ = manager; }

private:
    void HandleOpened(ObjectAnimation&);
    void HandleClosed(ObjectAnimation&);
    void DropShowSubscriptions();
    float BoxTime() const;
    /// A line's time with the timing of the manager that plays it.
    float TimeOf(std::string_view line) const;
    Routine ShowLines(std::vector<std::string> lines);
    Routine WaitFor(float seconds);

    Ref<StoryManager> storyManager_;
    bool isAnimating_ = false;
};

}  // namespace game
