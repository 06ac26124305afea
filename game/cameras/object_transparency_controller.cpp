/*
 * Makes a set of objects see-through and gives them their own look back. Init gathers the
 * materials, SetTransparency swaps shader and color while noting the originals in the same list,
 * and Forget restores and empties it. The session's preload, restart and finish events lead to
 * Forget, so after them Init has to run again before transparency has any effect.
 */
#include "game/cameras/object_transparency_controller.h"

#include "game/foundation/utils/util.h"
#include "game/session/game_manager.h"
#include "platform/render/renderer.h"

namespace game {
namespace {

constexpr std::string_view kTransparentShader = "Transparent/Diffuse";
constexpr Color kTransparentColor{0, 0, 0, 0.3f};

}  // namespace

void ObjectTransparencyController::OnCreate() {
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.LevelPreload.Subscribe(this, &ObjectTransparencyController::Forget);
        session.GameRestart.Subscribe(this, &ObjectTransparencyController::Forget);
        session.GameFinished.Subscribe(this, &ObjectTransparencyController::Forget);
    });
}

void ObjectTransparencyController::Init(const std::vector<Ref<Object>>& materialObjects) {
    Forget();
    for (const Ref<Object>& object : materialObjects) {
        for (const Ref<Renderer>& renderer : object->GetAllInChildren<Renderer>()) {
            for (const std::shared_ptr<Material>& material : renderer->materials) {
                // Renderers may share a material, and it must be listed once. A second entry would
                // note the transparent look as the original, and put it back last on restoring.
                if (material && std::ranges::count(materials_, material, &Original::material) == 0) {
                    materials_.push_back({material, nullptr, {}});
                }
            }
        }
    }
}

void ObjectTransparencyController::SetTransparency(bool transparencyState) {
    // Repeating a state has to do nothing: a second switch to transparent would overwrite the
    // noted originals with the transparent shader and color.
    if (materials_.empty() || transparencyState == currentTransparencyState_) return;
    currentTransparencyState_ = transparencyState;
    for (auto& [material, shader, color] : materials_) {
        if (transparencyState) {
            // Noted only now, because the vehicle may have been painted since it was loaded.
            shader = material->GetShader();
            color = material->GetColor();
            material->SetShader(Shader::Find(kTransparentShader));
            material->SetColor(kTransparentColor);
        } else {
            material->SetShader(shader);
            material->SetColor(color);
            Util::setBackStandardShaderRenderQueue(*material);
        }
    }
}

void ObjectTransparencyController::Forget() {
    // Restores before clearing, since the list holds the only record of the original look.
    SetTransparency(false);
    materials_.clear();
}

REGISTER(ObjectTransparencyController, Component) {
    type.Probe("isTransparent", &ObjectTransparencyController::IsTransparent);
}

}  // namespace game
