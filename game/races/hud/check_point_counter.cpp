#include "game/races/hud/check_point_counter.h"

#include "game/foundation/startup/component_singleton.h"
#include "game/session/game_manager.h"
#include "game/ui/widgets/label.h"
#include "platform/sprites/sprite_font.h"

namespace game {

Ref<CheckPointCounter> CheckPointCounter::Instance() { return SceneSingleton<CheckPointCounter>(); }

void CheckPointCounter::OnFirstFrame() {
    if (!font) font = Owner().Get<SpriteFont>();
    Restart();
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.LevelLoaded.Subscribe(this, &CheckPointCounter::Restart);
        session.GameRestart.Subscribe(this, &CheckPointCounter::Restart);
    });
}

bool CheckPointCounter::GetFontActive() const { return font->Owner().IsActiveSelf(); }
void CheckPointCounter::SetFontActive(bool active) { font->Owner().SetActive(active); }
const std::string& CheckPointCounter::GetText() const { return font->text; }
void CheckPointCounter::SetText(std::string_view text) {
    // Through the font's label when it has one, which shrinks a long message (a speed camera's figure) into the room
    // the HUD leaves it, while a count-down's digit keeps its full size.
    if (const Ref<Label> label = font->Owner().Get<Label>()) return label->SetText(text);
    font->text = text;
}

void CheckPointCounter::SetColors(Color top, Color bottom) {
    font->topColor = top;
    font->bottomColor = bottom;
}

void CheckPointCounter::SetMessage(Color top, Color bottom, std::string_view text, std::optional<float> time) {
    // Shown before the text is set, so that a shown text is what gets measured.
    if (time) SetFontActive(true);
    SetColors(top, bottom);
    SetText(text);
    if (time) CallAfter(*time, [this] { SetFontActive(false); });
}

REGISTER(CheckPointCounter, Component) { FIELDS(font); }

}  // namespace game
