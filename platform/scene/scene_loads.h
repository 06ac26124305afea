#pragma once

namespace platform {

/// Carries out the oldest of the scene loads that are waiting. The engine calls it once a frame.
void RunNextSceneLoad();

}  // namespace platform
