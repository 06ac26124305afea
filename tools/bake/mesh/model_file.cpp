/*
 * Collects meshes in a glTF model in memory and writes it as one binary file. ModelFile::Add sorts
 * the triangles of a shape by material into Primitives, which merge like corners and then append
 * their arrays to the model's single buffer. Indices tie the parts together: nodes name meshes,
 * primitives name accessors, and accessors name views of the buffer, so the order of appending
 * matters throughout. The functions at the end shape JSON for scenes.
 */
#include "tools/bake/mesh/model_file.h"

#include <map>
#include <sstream>

#include <tiny_gltf.h>

namespace tools {
namespace {

/// The triangles of one material, sharing the corners that are alike.
class Primitive {
public:
    // Adds one index for every corner, but a vertex only for a new one. Three calls in a row make
    // a triangle.
    void Add(const Corner& corner) {
        const Vector3 p = corner.position, n = corner.normal;
        const Color c = corner.color;
        // Corners are alike if their rounded values agree: x of 0.50001 and 0.50004 both give
        // 5000, while 0.50006 gives 5001. The first corner is stored unrounded and stands for the
        // later ones.
        const Key key = {Step(p.x),  Step(p.y),  Step(p.z),  Shade(n.x), Shade(n.y),        Shade(n.z),
                         Shade(c.r), Shade(c.g), Shade(c.b), Shade(c.a), Step(corner.uv.x), Step(corner.uv.y)};
        // The size before the push is the number the new vertex will have; for a known key emplace
        // changes nothing and gives the old number.
        const auto [known, isNew] = indexOf_.emplace(key, positions_.size());
        indices_.push_back(known->second);
        if (!isNew) return;
        positions_.push_back(p);
        normals_.push_back(n);
        colors_.emplace_back(Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a));
        uvs_.push_back(corner.uv);
    }

    // Needs at least one corner, since the bounds start from the first position.
    tinygltf::Primitive AppendTo(tinygltf::Model& model) const {
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.indices = Append(model, indices_, TINYGLTF_TYPE_SCALAR);
        primitive.attributes["NORMAL"] = Append(model, normals_, TINYGLTF_TYPE_VEC3);
        primitive.attributes["COLOR_0"] = Append(model, colors_, TINYGLTF_TYPE_VEC4);
        primitive.attributes["TEXCOORD_0"] = Append(model, uvs_, TINYGLTF_TYPE_VEC2);
        // Positions go last, because the bounds below are set on the last accessor; glTF demands
        // them for positions.
        primitive.attributes["POSITION"] = Append(model, positions_, TINYGLTF_TYPE_VEC3);

        Vector3 least = positions_[0], most = least;
        for (const Vector3 position : positions_) least = Min(least, position), most = Max(most, position);
        model.accessors.back().minValues = {least.x, least.y, least.z};
        model.accessors.back().maxValues = {most.x, most.y, most.z};
        return primitive;
    }

private:
    using Key = std::array<int, 12>;

    // In tenths of a millimetre; texture coordinates use the same step of 0.0001.
    static int Step(float metres) { return RoundToInt(metres * 1e4); }
    static int Shade(float fraction) { return RoundToInt(fraction * 255); }

    /// Gives the accessor's number.
    template <class T>
    static int Append(tinygltf::Model& model, const std::vector<T>& values, int type) {
        constexpr bool kAreIndices = std::is_integral_v<T>;
        std::vector<unsigned char>& bytes = model.buffers[0].data;

        tinygltf::BufferView& view = model.bufferViews.emplace_back();
        view.buffer = 0;
        // Must be read before the bytes are inserted. Indices and floats both take 4 bytes, so
        // each view starts at a multiple of 4, as glTF requires.
        view.byteOffset = bytes.size();
        view.byteLength = values.size() * sizeof(T);
        view.target = kAreIndices ? TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER : TINYGLTF_TARGET_ARRAY_BUFFER;
        // Copies the values as they lie in memory, so T must hold nothing but the components that
        // `type` names, without padding.
        const auto* first = reinterpret_cast<const unsigned char*>(values.data());
        bytes.insert(bytes.end(), first, first + view.byteLength);

        tinygltf::Accessor& accessor = model.accessors.emplace_back();
        accessor.bufferView = Count(model.bufferViews) - 1;
        accessor.componentType = kAreIndices ? TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT : TINYGLTF_COMPONENT_TYPE_FLOAT;
        accessor.count = values.size();
        accessor.type = type;
        return Count(model.accessors) - 1;
    }

    // Gives a vertex's place in the four arrays below `indices_`, which grow together and keep
    // equal lengths.
    std::map<Key, uint32_t> indexOf_;
    std::vector<uint32_t> indices_;
    std::vector<Vector3> positions_, normals_;
    std::vector<Color> colors_;
    std::vector<Vector2> uvs_;
};

}  // namespace

// Creates the one buffer and the one scene that Append and Add reach by index 0.
ModelFile::ModelFile(std::string resource)
    : resource_(std::move(resource)), model_(std::make_unique<tinygltf::Model>()) {
    model_->asset.version = "2.0";
    model_->buffers.emplace_back();
    model_->scenes.emplace_back();
}

// Defined here because the header only declares tinygltf::Model, and unique_ptr needs the whole
// type to delete it.
ModelFile::~ModelFile() = default;

Json ModelFile::Add(const std::string& name, const Shape& shape) {
    // Also ensures that each Primitive below has corners, as one comes into being only with a
    // triangle.
    if (shape.IsEmpty()) Fail("the mesh \"{}\" has no triangles", name);
    OrderedMap<std::string, Primitive> primitives;
    for (const Triangle& triangle : shape.triangles) {
        Primitive& primitive = primitives[triangle.material];
        for (const Corner& corner : triangle.corners) primitive.Add(corner);
    }

    // A mesh "Seat" in "Models/Bench" is named "Models/Bench#Seat".
    Json renderer = Json::Object{{"mesh", resource_ + '#' + name}};
    tinygltf::Mesh mesh;
    mesh.name = name;
    for (const auto& [material, primitive] : primitives) {
        mesh.primitives.push_back(primitive.AppendTo(*model_));
        // Pushed in the same loop as the primitives, so material i belongs to primitive i.
        renderer["materials"].Push(material);
    }

    // The game needs no nodes, but model viewers show nothing without them.
    model_->scenes[0].nodes.push_back(Count(model_->nodes));
    tinygltf::Node& node = model_->nodes.emplace_back();
    node.name = name;
    node.mesh = Count(model_->meshes);
    model_->meshes.push_back(std::move(mesh));
    return renderer;
}

// Leaves the model unchanged, and holds just the meshes added so far.
void ModelFile::Write(Job& job) const {
    std::ostringstream bytes;
    constexpr bool kPretty = false, kBinary = true;
    if (!tinygltf::TinyGLTF().WriteGltfSceneToStream(model_.get(), bytes, kPretty, kBinary)) {
        Fail("cannot encode {}", resource_);
    }
    job.Write(resource_ + ".glb", bytes.str());
}

Json ToJson(Vector3 vector) {
    // Dividing as a double gives the nearest double to the short decimal: the float 0.1 becomes
    // 1000 / 1e4 and is not written with the float's stray digits.
    const auto rounded = [](float metres) { return RoundToInt(metres * 1e4) / 1e4; };
    return Json::Array{rounded(vector.x), rounded(vector.y), rounded(vector.z)};
}

Json ObjectWith(const std::string& name, const std::string& component, Json fields) {
    return Json::Object{{"name", name}, {"components", Json::Object{{component, std::move(fields)}}}};
}

void WriteJson(Job& job, const std::string& resource, const Json& json) {
    job.Write(resource + ".json", json.Dump(1) + '\n');
}

}  // namespace tools
