#pragma once

#include <memory>

#include "tools/bake/core/job.h"
#include "tools/bake/mesh/shape.h"

namespace tinygltf {
class Model;
}

namespace tools {

/// A binary glTF file of named meshes. It holds our own left-handed coordinates unchanged, and one primitive for each
/// material of a mesh, in the order in which the shape first uses them.
class ModelFile {
public:
    /// `resource` is like "Models/Bench".
    explicit ModelFile(std::string resource);
    ~ModelFile();

    /// Adds a mesh, and gives the fields of a `MeshRenderer` that draws it.
    Json Add(const std::string& name, const Shape& shape);
    void Write(Job& job) const;

private:
    std::string resource_;
    std::unique_ptr<tinygltf::Model> model_;
};

/// A vector as scenes write it, to a tenth of a millimetre.
Json ToJson(Vector3 vector);
/// An object of a scene or template with one component.
Json ObjectWith(const std::string& name, const std::string& component, Json fields);
/// Writes `<resource>.json`, laid out for reading.
void WriteJson(Job& job, const std::string& resource, const Json& json);

}  // namespace tools
