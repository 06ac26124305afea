/*
 * Runs one speaker's window in two parts: the show animation opens or closes the window, and a
 * routine times the lines while it stands open. Each wait of that routine goes through waitTime,
 * so clearing the field ends just the wait now running. StoryManager starts the steps and hears of
 * their ends through WindowOpened, DialogFinished and WindowClosed. Opening and closing share one
 * AnimationFinished event, so the old handler is dropped before the new one subscribes.
 */
#include "game/races/story/story_line_window.h"

#include "game/races/story/story_manager.h"
#include "platform/sprites/sprite_font.h"

namespace game {

void StoryLineWindow::ShowWindow() {
    if (!showAnimation) return;
    DropShowSubscriptions();
    showAnimation->AnimationFinished.Subscribe(this, &StoryLineWindow::HandleOpened);
    isAnimating_ = true;
    showAnimation->Play();
}

void StoryLineWindow::HideWindow() {
    if (!showAnimation) return;
    // Ends ShowLines before its last step, so a window closed early raises no DialogFinished that
    // would start the next entry.
    StopAllRoutines();
    DropShowSubscriptions();
    showAnimation->AnimationFinished.Subscribe(this, &StoryLineWindow::HandleClosed);
    isAnimating_ = true;
    if (linesBoxAnimation) {
        linesBoxAnimation->Stop();
        linesBoxAnimation->Rewind();
    }
    showAnimation->PlayReverse();
}

void StoryLineWindow::HandleOpened(ObjectAnimation&) {
    isAnimating_ = false;
    DropShowSubscriptions();
    OnWindowOpened();
}

void StoryLineWindow::HandleClosed(ObjectAnimation&) {
    isAnimating_ = false;
    DropShowSubscriptions();
    OnWindowClosed();
}

void StoryLineWindow::DropShowSubscriptions() {
    if (showAnimation) showAnimation->AnimationFinished.UnsubscribeAll(this);
}

float StoryLineWindow::BoxTime() const { return linesBoxAnimation ? linesBoxAnimation->animationTime : 0; }

// A run of white space counts once, at its first character. At 3.5 words per second with a minimum
// of 0.5, "Wait for me" has 2 runs and takes 3 / 3.5 = 0.86 seconds; a single word or an empty
// line comes to 0.29 and gets 0.5.
float StoryLineWindow::LineTime(std::string_view line, float wordsPerSecond, float minimumTime) {
    int runs = 0;
    bool inRun = false;
    for (const char c : line) {
        const bool space = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (space && !inRun) ++runs;
        inRun = space;
    }
    return std::max(minimumTime, static_cast<float>(runs + 1) / wordsPerSecond);
}

float StoryLineWindow::TimeOf(std::string_view line) const {
    if (!storyManager_) return LineTime(line, StoryManager::kWordsPerSecond, StoryManager::kMinimumLineTime);
    return LineTime(line, storyManager_->worldsPerSecond, storyManager_->minimumLineTime);
}

float StoryLineWindow::PlayMessage(const StoryLevelElement::LineData& line) {
    const std::vector<std::string>& lines = line.lines;
    if (linesBoxAnimation) {
        linesBoxAnimation->Stop();
        linesBoxAnimation->Rewind();
        linesBoxAnimation->Play();
    }
    if (!lines.empty()) DisplayText(TextUtils::ApplyDisplayMode(lines.front(), textDisplayMode));

    float total = BoxTime();
    for (const std::string& shown : lines) total += TimeOf(shown);
    StopAllRoutines();
    StartRoutine(ShowLines(lines));
    return total;
}

Routine StoryLineWindow::WaitFor(float seconds) {
    waitTime = seconds;
    const double start = Time::RealNowExact();
    while (waitTime != 0 && static_cast<float>(Time::RealNowExact() - start) < waitTime) co_await NextFrame();
}

Routine StoryLineWindow::ShowLines(std::vector<std::string> lines) {
    co_await WaitFor(BoxTime());
    // Zero means that the opening was skipped or takes no time: the box jumps to its open state
    // and the lines begin.
    if (waitTime == 0 && linesBoxAnimation) {
        linesBoxAnimation->Stop();
        linesBoxAnimation->SetLastFrame();
    }
    for (const std::string& line : lines) {
        DisplayText(TextUtils::ApplyDisplayMode(line, textDisplayMode));
        co_await WaitFor(TimeOf(line));
    }
    // The box starts to close before the event goes out, because a listener may call PlayMessage
    // on this same window, which rewinds the box and plays it forward. In the other order the box
    // would close over the new entry.
    HideMessage();
    OnMessageFinished();
}

void StoryLineWindow::DisplayText(std::string_view text) {
    if (linesFont) linesFont->SetText(text);
}

void StoryLineWindow::HideMessage() {
    if (linesBoxAnimation) linesBoxAnimation->PlayReverse();
}

REGISTER(StoryLineWindow, Component) {
    FIELDS(avatarMaterial, avatarObject, linesFont, textDisplayMode, showAnimation, linesBoxAnimation)
        .Named("RevuzurAdiz.Story.StoryLineWindow")
        .Probe("IsAnimating", &StoryLineWindow::IsAnimating);
}

}  // namespace game
