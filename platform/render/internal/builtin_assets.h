#pragma once

#include <memory>
#include <string_view>

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace platform {

/// Resources under this name are computed rather than read.
inline constexpr std::string_view kBuiltinFolder = "Builtin/";

/// Both are null for a path that names nothing.
std::shared_ptr<Mesh> MakeBuiltinMesh(std::string_view path);
std::shared_ptr<Texture> MakeBuiltinTexture(std::string_view path);

/// A seamless tile of billowing noise, from which the sky cuts its clouds.
Texture MakeCloudNoise();

}  // namespace platform
