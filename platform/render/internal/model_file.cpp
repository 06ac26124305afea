/*
 * Turns one mesh of a binary glTF resource into a Mesh. LoadModelMesh splits the path at '#',
 * takes the parsed file from ParseModel and hands the chosen mesh to a MeshReader. The reader
 * appends the vertices of its primitives to shared lists and makes each primitive a sub-mesh. It
 * reads numbers through an Accessor, which checks its range on construction, before anything is
 * read. A resource that cannot be loaded or a name that is not found gives null, while malformed
 * data goes to Fail.
 */
#include "platform/render/internal/model_file.h"

#include <cstring>
#include <numeric>

#include <tiny_gltf.h>

#include "platform/core/run_local.h"
#include "platform/resources/resources.h"

namespace platform {
namespace {

// Offsets in a model are plain byte counts, so a number may start at an address that its type does
// not allow. Copying the bytes avoids the undefined behaviour of reading through a cast pointer.
template <class T>
T ReadUnaligned(const uint8_t* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof(value));
    return value;
}

/// The numbers behind an accessor, checked to lie inside their buffer.
class Accessor {
public:
    // Keeps a reference and a pointer into the model, which therefore has to outlive the accessor.
    Accessor(const tinygltf::Model& model, int index) : accessor_(At(model.accessors, index)) {
        const tinygltf::BufferView& view = At(model.bufferViews, accessor_.bufferView);
        const std::vector<uint8_t>& buffer = At(model.buffers, view.buffer).data;
        stride_ = accessor_.ByteStride(view);
        width_ = tinygltf::GetComponentSizeInBytes(accessor_.componentType);
        components_ = tinygltf::GetNumComponentsInType(accessor_.type);
        const size_t limit = buffer.size(), start = view.byteOffset + accessor_.byteOffset;
        // Count and offsets are held to the buffer's size before the sum below is relied on, since
        // a huge one could wrap around and seem to fit.
        const bool sane = stride_ > 0 && width_ > 0 && components_ > 0 && Size() > 0 && Size() <= limit &&
                          view.byteOffset <= limit && accessor_.byteOffset <= limit;
        // The last item needs only its own bytes, not a whole stride: 3 items of 3 floats at a
        // stride of 32 take 2 * 32 + 12 = 76 bytes, not 96.
        if (!sane || start + (Size() - 1) * stride_ + width_ * components_ > limit) {
            Fail("accessor {} of a model lies outside its buffer", index);
        }
        bytes_ = buffer.data() + start;
    }

    size_t Size() const { return accessor_.count; }

    /// An item, with 1 for the components that it does not have.
    Vector4 operator[](size_t item) const {
        const auto get = [&](int i) { return i < components_ ? static_cast<float>(Number(item, i)) : 1.0f; };
        return {get(0), get(1), get(2), get(3)};
    }

    // Returns a double because that holds every 32-bit index exactly, which a float does not.
    // Normalized integers are scaled to 0..1, so a byte of 51 becomes 0.2; without the flag a
    // joint number of 7 stays 7.
    double Number(size_t item, int component) const {
        const uint8_t* bytes = bytes_ + item * stride_ + component * width_;
        const bool normalized = accessor_.normalized;
        switch (accessor_.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: return ReadUnaligned<float>(bytes);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return ReadUnaligned<uint32_t>(bytes);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
                return ReadUnaligned<uint16_t>(bytes) / (normalized ? 65535.0 : 1);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return *bytes / (normalized ? 255.0 : 1);
            default: Fail("a model holds numbers of the unsupported type {}", accessor_.componentType);
        }
    }

private:
    const tinygltf::Accessor& accessor_;
    const uint8_t* bytes_;
    int stride_, width_, components_;
};

/// Gathers the primitives of one mesh into sub-meshes.
class MeshReader {
public:
    explicit MeshReader(const tinygltf::Model& model) : model_(model) {}

    // Moves the gathered data out, so a reader serves for one mesh only.
    MeshData Read(const tinygltf::Mesh& mesh) {
        for (const tinygltf::Primitive& primitive : mesh.primitives) {
            // Primitives may all index one set of vertices.
            if (primitive.attributes != attributes_) AddVertices(primitive.attributes);
            AddIndices(primitive.indices);
        }
        return std::move(data_);
    }

private:
    // Positions set the number of vertices, and Add relies on `attributes_`, `first_` and `count_`
    // being set before it runs.
    void AddVertices(const std::map<std::string, int>& attributes) {
        attributes_ = attributes;
        if (!attributes.contains("POSITION")) Fail("a model has a primitive without positions");
        first_ = data_.positions.size();
        count_ = Accessor(model_, attributes.at("POSITION")).Size();
        Add("POSITION", data_.positions, {}, [](Vector3& to, Vector4 v) { to = v.XYZ(); });
        Add("NORMAL", data_.normals, Vector3::Up(), [](Vector3& to, Vector4 v) { to = v.XYZ(); });
        Add("TEXCOORD_0", data_.uvs, {}, [](Vector2& to, Vector4 v) { to = v.XY(); });
        Add("TEXCOORD_1", data_.uvs2, {}, [](Vector2& to, Vector4 v) { to = v.XY(); });
        Add("COLOR_0", data_.colors, Color::White(), [](Color32& to, Vector4 v) { to = Color(v.x, v.y, v.z, v.w); });
        // Weights and joints fill the same list. Whichever comes first sizes it, and the resize
        // for the other changes nothing.
        Add("WEIGHTS_0", data_.boneWeights, {}, [](BoneWeights& to, Vector4 v) { to.weights = {v.x, v.y, v.z, v.w}; });
        Add("JOINTS_0", data_.boneWeights, {}, [](BoneWeights& to, Vector4 v) {
            for (int i = 0; i < 4; ++i) to.bones[i] = static_cast<uint16_t>(TruncateToInt(v[i]));
        });
    }

    /// Extends a list that this or an earlier primitive has, with `filler` where one of them lacks it.
    template <class T, class Store>
    void Add(const char* attribute, std::vector<T>& list, std::type_identity_t<T> filler, Store store) {
        // If 100 vertices without normals are followed by 50 with them, the list grows from 0 to
        // 150 and the first 100 get the filler. This keeps every list that is in use as long as
        // the positions.
        const auto found = attributes_.find(attribute);
        if (found != attributes_.end() || !list.empty()) list.resize(first_ + count_, filler);
        if (found == attributes_.end()) return;
        const Accessor values(model_, found->second);
        if (values.Size() != count_) Fail("a model has {} of {} for {} vertices", values.Size(), attribute, count_);
        for (size_t i = 0; i < count_; ++i) store(list[first_ + i], values[i]);
    }

    void AddIndices(int accessor) {
        std::vector<uint32_t>& indices = data_.subMeshes.emplace_back();
        // A negative accessor means that the primitive has no indices, so its vertices are taken
        // in order: with `first_` 100 and 3 vertices, 100, 101, 102.
        if (accessor < 0) {
            indices.resize(count_);
            std::iota(indices.begin(), indices.end(), first_);
            return;
        }
        const Accessor values(model_, accessor);
        // Indices in the file count from the primitive's own first vertex, so 5 becomes 105 when
        // 100 vertices came before.
        for (size_t i = 0; i < values.Size(); ++i) indices.push_back(first_ + TruncateToInt(values.Number(i, 0)));
    }

    const tinygltf::Model& model_;
    std::map<std::string, int> attributes_;
    size_t first_ = 0, count_ = 0;  ///< The vertices that `attributes_` gave.
    MeshData data_;
};

/// The file that was parsed last: the meshes of one file are asked for one after the other.
struct LastModel {
    std::string path;
    tinygltf::Model model;
};

// The result points into the single slot and holds only until another path is parsed. Parsing
// fills a local model first, so the slot is not touched before that is done.
const tinygltf::Model* ParseModel(const std::string& path) {
    static RunLocal<LastModel> last;
    if (last->path == path) return &last->model;
    const auto bytes = Resources::LoadBytes(path, ".glb");
    if (!bytes) return nullptr;
    tinygltf::Model model;
    std::string error, warning;
    if (!tinygltf::TinyGLTF().LoadBinaryFromMemory(&model, &error, &warning, bytes->data(), bytes->size())) {
        Fail("{}.glb: {}", path, error);
    }
    *last = {path, std::move(model)};
    return &last->model;
}

}  // namespace

// Without a '#', `mark` is npos: the whole path names the file and its first mesh is taken. If
// several meshes share the name, the first one wins.
std::shared_ptr<Mesh> LoadModelMesh(const std::string& path) {
    const size_t mark = path.find('#');
    const tinygltf::Model* model = ParseModel(path.substr(0, mark));
    if (!model) return nullptr;
    for (const tinygltf::Mesh& source : model->meshes) {
        if (mark != std::string::npos && source.name != path.substr(mark + 1)) continue;
        auto mesh = std::make_shared<Mesh>(MeshReader(*model).Read(source));
        mesh->name = source.name;
        mesh->Validate();
        // Normals are worked out only if no primitive had them; otherwise Add has already filled
        // the gaps.
        if (mesh->Data().normals.empty()) mesh->RecalculateNormals();
        return mesh;
    }
    return nullptr;
}

}  // namespace platform
