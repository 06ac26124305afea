#pragma once

#include <memory>
#include <string>

#include "platform/render/mesh.h"

namespace platform {

/// Reads "Models/Van" or "Models/Van#Body" from a .glb resource. Null when there is no such file or mesh.
std::shared_ptr<Mesh> LoadModelMesh(const std::string& path);

}  // namespace platform
