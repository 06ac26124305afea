#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/render/graphics.h"
#include "platform/render/internal/view_block.h"
#include "platform/render/mesh.h"

namespace platform {

/// Owns one OpenGL object. It may outlast its context, and then holds nothing.
class GlObject {
public:
    enum class Kind : uint8_t { Buffer, VertexArray, Texture, Renderbuffer, Framebuffer, Program };

    GlObject() = default;
    GlObject(Kind kind, std::weak_ptr<void> context);
    GlObject(GlObject&& other) noexcept { *this = std::move(other); }
    GlObject& operator=(GlObject&& other) noexcept;
    ~GlObject();

    /// The object's name; 0 when it holds nothing.
    operator GLuint() const { return context_.expired() ? 0 : name_; }

private:
    Kind kind_ = Kind::Buffer;
    GLuint name_ = 0;
    std::weak_ptr<void> context_;
};

/// Something to draw into. One that holds no objects stands for the window.
struct Framebuffer {
    GlObject object, color, depth;  ///< `color` is a texture unless it is multisampled; so is a shadow map's `depth`.
    int width = 0, height = 0, samples = 0;
};

/// The texture unit of each sampler.
enum class Sampler : uint8_t { Main, Alpha, Lightmap, Shadow };

/// What a draw switches on in a shader, besides the shader's own defines.
enum Feature : unsigned {
    kTextured = 1,
    kAlphaTextured = 2,
    kLightmapped = 4,
    kLampLit = 8,
    kShadowed = 16,
};

/// A linked pair of shaders, with the places of its uniforms.
struct Program {
    GlObject object;
    GLint model, normalMatrix, color, uvTransform, lightmapTransform, intensity, emission, gloss, grade;
};

/// The fixed-function settings of a draw.
struct DrawState {
    Blend blend = Blend::Opaque;
    bool depthTest = true, depthWrite = true;
    bool twoSided = false;
    bool insideOut = false;  ///< An odd number of mirrorings lies between the mesh and the screen.
    float depthOffset = 0;   ///< In steps of the depth's slope; negative is nearer.

    bool operator==(const DrawState&) const = default;
};

/// The attached context: uploads assets, builds programs, and counts what is drawn.
class Gpu {
public:
    Gpu();

    /// Whether the driver draws with the processor.
    bool IsSoftware() const { return software_; }
    FrameStats stats;

    /// Keeps `framebuffer` when it has this size already.
    void Allocate(Framebuffer& framebuffer, int width, int height, int samples = 0);
    void AllocateShadowMap(Framebuffer& framebuffer, int side);
    const Framebuffer& TargetOf(const Texture& texture);
    /// Draws into a rectangle of pixels from now on, and nowhere else.
    void SetTarget(const Framebuffer& framebuffer, const Rect& pixels);
    void SetTarget(const Framebuffer& framebuffer);
    void SetScissor(const Rect& pixels);
    void Clear(std::optional<Color> color, bool depth);

    /// Uses the program made of Shaders/<file>.vert and .frag.
    const Program& Use(const std::string& file, const std::vector<std::string>& defines = {}, unsigned features = 0);
    void SetView(const ViewBlock& view);
    void SetState(const DrawState& state);
    void Bind(Sampler sampler, const Texture& texture);
    void Bind(Sampler sampler, GLuint texture);

    void Draw(const Mesh& mesh, size_t subMesh);
    /// Draws the sub-meshes from `first` up to `end` in one go, as they lie side by side in the index buffer.
    void Draw(const Mesh& mesh, size_t first, size_t end);
    /// Draws the mesh's positions, two a line.
    void DrawLines(const Mesh& mesh);
    /// Draws one triangle, whose corners the vertex shader makes up.
    void DrawScreenTriangle();

private:
    struct MeshCopy;
    struct TextureCopy;

    GlObject Make(GlObject::Kind kind) { return {kind, context_}; }
    const MeshCopy& Upload(const Mesh& mesh);
    const TextureCopy& Upload(const Texture& texture);
    Program Link(const std::string& file, const std::vector<std::string>& defines, unsigned features);
    GlObject MakeRenderbuffer(GLenum format, GLenum attachment, const Framebuffer& framebuffer);
    GlObject MakeTargetTexture(GLenum format, GLenum attachment, const Framebuffer& framebuffer);

    std::shared_ptr<void> context_ = std::make_shared<int>();  ///< First, so that it outlasts the objects below.
    GlObject viewBuffer_, noVertices_;
    /// By file, defines and features.
    std::map<std::string, std::map<std::vector<std::string>, std::map<unsigned, Program>>> programs_;
    const Program* program_ = nullptr;
    std::optional<DrawState> state_;
    bool software_ = false;
};

}  // namespace platform
