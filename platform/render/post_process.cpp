/*
 * Keeps the stage's list of volumes in the order they were enabled: each goes to the back when
 * enabled and is erased when disabled.
 */
#include "platform/render/post_process.h"

#include "platform/reflect/register.h"
#include "platform/render/internal/stage.h"

namespace platform {

void PostProcessVolume::OnEnable() { Stage::Instance().volumes.push_back(this); }

void PostProcessVolume::OnDisable() { std::erase(Stage::Instance().volumes, this); }

REGISTER(PostProcessProfile) { FIELDS(colorFilter, contrast, saturation, vignette); }
REGISTER(PostProcessVolume, Component) { FIELDS(sharedProfile); }

}  // namespace platform
