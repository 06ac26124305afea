/*
 * Carries a dialog through a chain of events: PlayDialog picks the entries and gives the speakers
 * their windows, the windows open together, and each entry starts when the one before it reports
 * its end. After the last entry the windows close, and DialogFinished goes out when the count of
 * open windows is back at zero. That count, windowsOpened_, rises during opening and falls during
 * closing, so both ends wait for the slowest window. A lost level takes a separate path that shows
 * the fail texture and raises the same DialogFinished after a wait.
 */
#include "game/races/story/story_manager.h"

#include "game/menus/stack/menu_manager.h"
#include "game/races/story/story_line_window.h"
#include "game/session/game_manager.h"
#include "game/ui/controls/button.h"
#include "game/ui/widgets/dimm_manager.h"
#include "platform/core/text.h"
#include "platform/render/material.h"
#include "platform/render/screen.h"

namespace game {
namespace {

bool HasEntries(const std::shared_ptr<StoryLevelElement::StoryData>& data) { return data && !data->dialogText.empty(); }

}  // namespace

void StoryManager::OnCreate() {
    if (!skipLineButton) skipLineButton = Owner().Get<Button>();
    if (skipLineButton) skipLineButton->ButtonUp.Subscribe(this, &StoryManager::HandleSkipLine);
    // Kept because LoadStoryData and PlayLvlFailedAnimation replace the material's texture;
    // OnDestroy puts this one back, as the material can outlive the manager.
    if (backgroundMaterial) originalBackground_ = backgroundMaterial->GetTexture();
    for (const Ref<StoryLineWindow>& window : lineWindows) {
        if (!window) continue;
        window->SetStoryManager(this);
        window->WindowOpened.Subscribe(this, &StoryManager::HandleWindowOpened);
        window->DialogFinished.Subscribe(this, &StoryManager::HandleWindowDialogFinished);
        window->WindowClosed.Subscribe(this, &StoryManager::HandleWindowClosed);
    }
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->VehicleLoaded.Subscribe(this, &StoryManager::LoadStoryData);
        session->GameFinished.Subscribe(this, &StoryManager::HandleGameFinished);
    }
}

void StoryManager::OnDestroy() {
    if (skipLineButton) skipLineButton->ButtonUp.UnsubscribeAll(this);
    for (const Ref<StoryLineWindow>& window : lineWindows) {
        if (!window) continue;
        window->WindowOpened.UnsubscribeAll(this);
        window->DialogFinished.UnsubscribeAll(this);
        window->WindowClosed.UnsubscribeAll(this);
        if (window->avatarMaterial) window->avatarMaterial->SetTexture(nullptr);
    }
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->VehicleLoaded.UnsubscribeAll(this);
        session->GameFinished.UnsubscribeAll(this);
    }
    if (const Ref<DimmManager> dimmers = DimmManager::Instance()) {
        dimmers->DimmerEnabled.UnsubscribeAll(this);
        dimmers->DimmerDisabled.UnsubscribeAll(this);
    }
    if (backgroundMaterial) backgroundMaterial->SetTexture(originalBackground_);
}

Ref<StoryLevelElement> StoryManager::StoryElement() const { return Find::First<StoryLevelElement>(); }

void StoryManager::LoadStoryData() {
    storyLevelElement_ = StoryElement();
    if (!storyLevelElement_) return;
    const int shorter = std::min(Screen::Width(), Screen::Height());
    const int longer = std::max(Screen::Width(), Screen::Height());
    // A screen that fits within 1024 by 768, in either orientation, takes the "_LQ" pictures. A
    // screen of 1280 by 720 does not, because its longer side is above 1024.
    const bool highQuality = shorter > 768 || longer > 1024;
    const auto& end = storyLevelElement_->storyData;
    const bool hasBackground = end && !end->backgroundTexturePath.empty();
    const std::string suffix = highQuality ? "" : "_LQ";
    winTex_ = hasBackground ? Resources::Load<Texture>(end->backgroundTexturePath + suffix) : nullptr;
    failTex_ = Resources::Load<Texture>(highQuality ? kFailTexture : kFailTextureLQ);
    // A level without a background path has a null winTex_, and that null also replaces what the
    // material showed before.
    if (backgroundMaterial) backgroundMaterial->SetTexture(winTex_);
}

// Also answers before LoadStoryData has run, by looking the element up in the scene without
// keeping it.
bool StoryManager::HasStartStory() const {
    const Ref<StoryLevelElement> element = storyLevelElement_ ? storyLevelElement_ : StoryElement();
    return element && HasEntries(element->storyStartData);
}

bool StoryManager::HasEndStory() const {
    const Ref<StoryLevelElement> element = storyLevelElement_ ? storyLevelElement_ : StoryElement();
    return element && HasEntries(element->storyData);
}

void StoryManager::PlayDialog(DialogType dialogType) {
    // Set before DialogStarted goes out, so a listener can read it; HandleWindowClosed uses it
    // later to tell the two endings apart.
    currentDialogType_ = dialogType;
    OnDialogStarted();
    const Ref<StoryLevelElement> element = storyLevelElement_ ? storyLevelElement_ : StoryElement();
    if (dialogType == DialogType::Start && HasStartStory()) {
        currentDialog_ = element->storyStartData;
        MenuManager::Instance().OpenMenu(kStoryMenu, false);
        if (const Ref<GameManager> session = GameManager::Instance()) session->PauseLevel(false);
        SetUpWindows(*currentDialog_);
        OpenWindows();
    } else if (dialogType == DialogType::End && HasEndStory()) {
        currentDialog_ = element->storyData;
        SetUpWindows(*currentDialog_);
        const Ref<DimmManager> dimmers = DimmManager::Instance();
        if (!dimmers) {
            MenuManager::Instance().OpenMenu(kBackgroundMenu, false);
            MenuManager::Instance().OpenMenu(kStoryMenu, false);
            return OpenWindows();
        }
        // The menus change behind a black screen: HandleBlack opens them once the dimmer is on,
        // and HandleDimmerOff opens the windows once it is off again. Subscribing comes before
        // EnableDimm, so an event raised inside that call is not missed.
        dimmers->DimmerEnabled.Subscribe(this, &StoryManager::HandleBlack);
        dimmers->EnableDimm(true, DimmLayer::TotalBlack);
    }
}

void StoryManager::HandleBlack() {
    const Ref<DimmManager> dimmers = DimmManager::Instance();
    // Dropped at once, because a later use of the dimmer would otherwise open the story menus
    // again.
    dimmers->DimmerEnabled.UnsubscribeAll(this);
    MenuManager::Instance().OpenMenu(kBackgroundMenu, false);
    MenuManager::Instance().OpenMenu(kStoryMenu, false);
    dimmers->DimmerDisabled.Subscribe(this, &StoryManager::HandleDimmerOff);
    dimmers->DisableDimm(true, DimmLayer::TotalBlack);
}

void StoryManager::HandleDimmerOff() {
    DimmManager::Instance()->DimmerDisabled.UnsubscribeAll(this);
    OpenWindows();
}

// Gives windows out in the order in which speakers first appear. With two windows and the speakers
// Ann, Bob, ANN and Cid, the map becomes ann to 0 and bob to 1; ANN is known already, and Cid
// finds next at 2 and ends the loop, so NextPlayable later passes over Cid's entries. Entries
// without lines claim no window.
void StoryManager::SetUpWindows(const StoryLevelElement::StoryData& data) {
    characterWindowMap_.clear();
    size_t next = 0;
    for (const auto& entry : data.dialogText) {
        if (!entry || entry->lines.empty()) continue;
        const std::string name = ToLower(entry->characterName);
        if (characterWindowMap_.contains(name)) continue;
        if (next >= lineWindows.size()) break;
        characterWindowMap_.Set(name, static_cast<int>(next));
        if (const Ref<StoryLineWindow> window = lineWindows[next]) {
            if (!data.avatars.empty()) {
                const auto avatar = std::find_if(data.avatars.begin(), data.avatars.end(), [&](const auto& record) {
                    return record && record->characterName == entry->characterName;
                });
                if (avatar != data.avatars.end()) {
                    if (window->avatarObject) window->avatarObject->SetActive(true);
                    if (window->avatarMaterial) {
                        window->avatarMaterial->SetTexture(Resources::Load<Texture>((*avatar)->avatarTexturePath));
                    }
                }
            } else if (window->avatarObject) {
                // The windows serve one dialog after another, so a dialog without avatar records
                // has to hide the picture that an earlier one may have shown.
                window->avatarObject->SetActive(false);
            }
        }
        ++next;
    }
}

Ref<StoryLineWindow> StoryManager::WindowOf(std::string_view characterName) const {
    const int* index = characterWindowMap_.Find(ToLower(characterName));
    return index ? lineWindows[*index] : Ref<StoryLineWindow>();
}

void StoryManager::OpenWindows() {
    windowsOpened_ = 0;
    for (const auto& [name, index] : characterWindowMap_) {
        if (lineWindows[index]) lineWindows[index]->ShowWindow();
    }
}

void StoryManager::HandleWindowOpened() {
    // The lines wait for the last window: with two speakers the first event makes the count 1, and
    // the second makes it 2 and starts the first playable entry.
    if (++windowsOpened_ == MappedCharacters()) PlayDialogLines();
}

void StoryManager::PlayDialogLines() {
    currentDialogIndex_ = NextPlayable(0);
    PlayEntry(currentDialogIndex_);
}

// Passes over null entries and speakers without a window. With three entries of which entry 1 has
// no window, NextPlayable(1) gives 2; NextPlayable(3) gives 3, the entry count, which PlayEntry
// takes as the end. An absent dialog counts as zero entries.
int StoryManager::NextPlayable(int index) const {
    const int count = currentDialog_ ? static_cast<int>(currentDialog_->dialogText.size()) : 0;
    while (index < count) {
        const auto& entry = currentDialog_->dialogText[index];
        if (entry && WindowOf(entry->characterName)) break;
        ++index;
    }
    return index;
}

void StoryManager::PlayEntry(int index) {
    if (!currentDialog_ || index >= static_cast<int>(currentDialog_->dialogText.size())) return FinishDialog();
    const auto& entry = currentDialog_->dialogText[index];
    // The window is used without a check, so an index below the entry count must come from
    // NextPlayable, which stops just at entries that have one.
    currentWindow_ = WindowOf(entry->characterName);
    currentWindow_->PlayMessage(*entry);
}

void StoryManager::HandleWindowDialogFinished() {
    currentDialogIndex_ = NextPlayable(currentDialogIndex_ + 1);
    PlayEntry(currentDialogIndex_);
}

void StoryManager::FinishDialog() {
    // Cleared first, so a SkipStep during the closing animation does nothing.
    currentWindow_ = nullptr;
    for (const auto& [name, index] : characterWindowMap_) {
        if (lineWindows[index]) lineWindows[index]->HideWindow();
    }
}

void StoryManager::HandleWindowClosed() {
    // With two windows the first close brings the count from 2 to 1 and returns; the second brings
    // it to 0 and ends the dialog once for both.
    if (--windowsOpened_ != 0) return;
    if (currentDialogType_ == DialogType::Start) {
        if (const Ref<GameManager> session = GameManager::Instance()) session->PauseLevel(false);
    }
    MenuManager::Instance().CloseMenu(kStoryMenu, false);
    OnDialogFinished();
}

void StoryManager::SkipStep() {
    if (currentWindow_) currentWindow_->SkipStep();
}

// Hiding a window stops its line routine, so the entry cut short does not start the next one.
// DialogFinished still comes from HandleWindowClosed, after the closing animations.
void StoryManager::SkipDialog() {
    StopAllRoutines();
    FinishDialog();
}

Routine StoryManager::ShowDialog(std::shared_ptr<StoryLevelElement::StoryData> dialogData) {
    currentDialog_ = std::move(dialogData);
    const int count = currentDialog_ ? static_cast<int>(currentDialog_->dialogText.size()) : 0;
    for (currentDialogIndex_ = 0; currentDialogIndex_ < count; ++currentDialogIndex_) {
        const auto& entry = currentDialog_->dialogText[currentDialogIndex_];
        if (!entry) continue;
        currentWindow_ = WindowOf(entry->characterName);
        if (!currentWindow_) continue;
        const float seconds = currentWindow_->PlayMessage(*entry);
        const double start = Time::RealNowExact();
        while (static_cast<float>(Time::RealNowExact() - start) < seconds) co_await NextFrame();
    }
    FinishDialog();
}

void StoryManager::PlayLvlFailedAnimation() {
    if (backgroundMaterial) backgroundMaterial->SetTexture(failTex_);
    MenuManager::Instance().OpenMenu(kBackgroundMenu, false);
    // The name lets a second call replace a wait that still runs; two waits would raise
    // DialogFinished twice.
    StopRoutine("EndScreenWait");
    StartRoutine(WaitForEndScreen(), "EndScreenWait");
}

Routine StoryManager::WaitForEndScreen() {
    // Measured in real time, so a paused or slowed level does not stretch the wait. At an
    // endScreenWaitTime of 0 the loop is not entered and the event goes out without a frame
    // between.
    const double start = Time::RealNowExact();
    while (static_cast<float>(Time::RealNowExact() - start) < endScreenWaitTime) co_await NextFrame();
    OnDialogFinished();
}

REGISTER_ENUM(DialogType, Start, End);

REGISTER(StoryManager, Component) {
    FIELDS(backgroundMaterial, lineWindows, skipLineButton, worldsPerSecond, minimumLineTime, endScreenWaitTime)
        .Named("RevuzurAdiz.Story.StoryManager")
        .Probe("CurrentDialogType", &StoryManager::CurrentDialogType)
        .Probe("CurrentDialogIndex", &StoryManager::CurrentDialogIndex);
    METHODS(SkipStep, SkipDialog, EndOfCutScene);
}

}  // namespace game
