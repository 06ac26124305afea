#pragma once

#include "platform/engine.h"
#include "platform/render/material.h"

namespace game {

/// Turns objects into smoked glass and back. It changes their shared materials, so whatever else uses those changes
/// with them. It gives the materials back, and forgets them, when the level ends, restarts or is replaced.
class ObjectTransparencyController : public Component {
public:
    /// Takes the materials of the objects and of all below them, as they are now.
    void Init(const std::vector<Ref<Object>>& materialObjects);
    void SetTransparency(bool transparencyState);
    bool IsTransparent() const { return currentTransparencyState_; }

private:
    struct Original {
        std::shared_ptr<Material> material;
        std::shared_ptr<Shader> shader;
        Color color;
    };

    void OnCreate() override;
    void OnDestroy() override { Forget(); }
    void Forget();

    std::vector<Original> materials_;
    bool currentTransparencyState_ = false;
};

}  // namespace game
