/*
 * Builds blocks of credit lines and rolls them through a visible area. Credit clones a template
 * for each name and stacks the clones under the title. Credits collects the text lines below it
 * once, moves their common parent each frame while playing, and lets UpdateColors set each line's
 * opacity from its height. UpdateColors also detects the end of the roll by clearing isPlaying_,
 * on which OnFrame closes the window.
 */
#include "game/menus/end_screen/credits.h"

#include "game/menus/stack/menu_manager.h"
#include "game/menus/stack/menu_window.h"
#include "platform/sprites/sprite_font.h"

namespace game {

void Credit::SetData(CreditData data) {
    data_ = std::move(data);
    // Only the cloned name lines are destroyed; the title belongs to the block and is used again.
    for (const Ref<SpriteFont>& line : people_) {
        if (line) line->Owner().Destroy();
    }
    people_.clear();
    lines_.clear();
    if (!title) return;
    title->text = data_.title;
    lines_.push_back(title);
    // Each line sits under the one above it: the spacing plus the two lines' half heights between their centres.
    float centre = title->Owner().LocalPosition().y;
    float halfAbove = title->WorldBounds().extents.y;
    for (const std::string& name : data_.people) {
        const Ref<SpriteFont> line = Templates::Require(person).Clone(&Owner()).Get<SpriteFont>();
        if (!line) continue;
        line->text = name;
        const float half = line->WorldBounds().extents.y;
        // With a spacing of 1, a title half height of 2 and name half heights of 1, the first name
        // is centred 4 below the title and the second 3 below the first.
        centre -= lineSpacing + halfAbove + half;
        halfAbove = half;
        line->Owner().SetLocalPosition({title->Owner().LocalPosition().x, centre, 0});
        people_.push_back(line);
        lines_.push_back(line);
    }
}

Bounds Credit::GetBounds() const {
    Bounds bounds;
    bool first = true;
    for (const Ref<SpriteFont>& line : lines_) {
        if (!line) continue;
        // The first line replaces the default bounds instead of joining them, so the union covers
        // nothing but lines. Without any line the default is returned.
        if (first) {
            bounds = line->WorldBounds();
            first = false;
        } else {
            bounds.Encapsulate(line->WorldBounds());
        }
    }
    return bounds;
}

void Credits::OnFirstFrame() {
    MenuManager::Instance().MenuOpened.Subscribe(this, &Credits::HandleMenuOpened);
    MenuManager::Instance().MenuClosed.Subscribe(this, &Credits::HandleMenuClosed);
    lines_ = Owner().GetAllInChildren<SpriteFont>(Include::Inactive);
    // From top to bottom, because UpdateColors takes the last entry for the lowest line, the one
    // whose leaving ends the roll.
    std::ranges::sort(lines_, [](const Ref<SpriteFont>& a, const Ref<SpriteFont>& b) {
        return a->Owner().Position().y > b->Owner().Position().y;
    });
    ResetPosition();
    UpdateColors();
}

void Credits::OnDestroy() {
    MenuManager::Instance().MenuOpened.UnsubscribeAll(this);
    MenuManager::Instance().MenuClosed.UnsubscribeAll(this);
}

void Credits::StartCredits() {
    ResetPosition();
    isPlaying_ = true;
}

void Credits::HandleMenuOpened(MenuWindow& window) {
    if (window.Name() != kWindow) return;
    Log::Info("STARTING CREDITS ROLL");
    StartCredits();
}

void Credits::HandleMenuClosed(MenuWindow&) {
    isPlaying_ = false;
    ResetPosition();
    UpdateColors();
}

void Credits::ResetPosition() {
    if (!parent) return;
    const float z = parent->LocalPosition().z;
    // The parent starts on the lower edge of the area: a height of 50 puts it at -25.
    parent->SetLocalPosition({0, -visibleArea.y / 2, z});
}

void Credits::OnFrame() {
    if (!isPlaying_ || !parent) return;
    parent->SetLocalPosition(parent->LocalPosition() + Vector3(0, creditsSpeed * Time::Delta(), 0));
    // Can clear isPlaying_, which is why the flag is tested again below. The check at the top then
    // stops later frames from closing the window again.
    UpdateColors();
    // Once the last line has left, the window goes back to the settings rather than stand empty.
    if (!isPlaying_) MenuManager::Instance().CloseMenu(kWindow);
}

// Fades by a line's top edge at the upper border and by its bottom edge at the lower one. With the
// area centred on 0, a height of 50 and a hiding distance of 6, a top edge at 22 gives 3 / 6 =
// 0.5, and a bottom edge at -22 also gives 0.5; in between the line is opaque.
void Credits::UpdateColors() {
    const float areaTop = Owner().Position().y + visibleArea.y / 2;
    const float areaBottom = Owner().Position().y - visibleArea.y / 2;
    const float d = hidingDistance;
    const auto fade = [d](float distance) { return d > 0 ? std::abs(distance) / d : 0.0f; };
    for (int i = 0; i < Count(lines_); ++i) {
        const Ref<SpriteFont>& line = At(lines_, i);
        if (!line) continue;
        const float y = line->Owner().Position().y;
        const float half = line->WorldBounds().extents.y;
        const float top = y + half, bottom = y - half;
        float alpha = 0;
        if (top > areaTop) {
            // The lines above the last one have left already, as they all move together.
            if (i == Count(lines_) - 1) isPlaying_ = false;
        } else if (top > areaTop - d) {
            alpha = fade(top - areaTop);
        } else if (bottom > areaBottom + d) {
            alpha = 1;
        } else if (bottom > areaBottom) {
            alpha = fade(bottom - areaBottom);
        }
        if (line->topColor.a != alpha) line->topColor.a = alpha;
        if (line->bottomColor.a != alpha) line->bottomColor.a = alpha;
    }
}

REGISTER(CreditData) { FIELDS(title, people); }
REGISTER(Credit, Component) { FIELDS(title, person, lineSpacing); }
REGISTER(Credits, Component) {
    FIELDS(parent, visibleArea, hidingDistance, creditsSpeed).Probe("isPlaying", &Credits::IsPlaying);
}

}  // namespace game
