/*
 * Wraps OpenGL ES: it owns the driver's objects, builds shader variants, uploads assets and issues
 * the draws. Use, Bind and Draw create what they need on first use, with Upload keeping each
 * result in the asset's own slot until the asset turns stale. Creation works on the reading
 * framebuffer and a spare texture unit, so it leaves the current target and samplers alone. Use
 * and SetState remember what they set last and skip repeats, so programs and draw state must be
 * changed through them.
 */
#include "platform/render/internal/gpu.h"

#include "platform/core/fault.h"
#include "platform/resources/resources.h"

namespace platform {
namespace {

/// The locations in surface.vert.
enum Attribute : GLuint { kPosition, kNormal, kUv, kColor, kUv2 };

/// In the order of the `Feature` bits and of `Sampler`.
constexpr std::array kFeatureDefines{"TEXTURE", "ALPHA_TEXTURE", "LIGHTMAP", "LAMPS", "SHADOWS"};
// The position is the texture unit: Link points uLightmap at unit 2, and Bind must fill that same
// unit.
constexpr std::array kSamplerNames{"uTexture", "uAlphaTexture", "uLightmap", "uShadowMap"};

/// Keeps roads sharp into the distance. It costs too much without a graphics card.
constexpr float kAnisotropy = 8;

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

std::array<GLint, 4> WholePixels(const Rect& r) {
    // Rounds the edges rather than the size, so rectangles that share an edge neither gap nor
    // overlap. From 10.4 with a width of 10.4 the right edge is 20.8, which gives x = 10 and a
    // width of 11.
    const int x = RoundToInt(r.x), y = RoundToInt(r.y);
    // OpenGL rejects a negative width or height, so an inverted rectangle becomes an empty one.
    return {x, y, Max(RoundToInt(r.XMax()) - x, 0), Max(RoundToInt(r.YMax()) - y, 0)};
}

std::string ReadShaderFile(const std::string& file, const char* extension) {
    std::optional<std::string> text = Resources::LoadText("Shaders/" + file, extension);
    if (!text) Fail("Shaders/{}{} is missing", file, extension);
    // Reached only with a text, as Fail does not return.
    return std::move(*text);
}

void AttachShader(GLuint program, GLenum stage, const std::string& prelude, const std::string& file) {
    const char* extension = stage == GL_VERTEX_SHADER ? ".vert" : ".frag";
    // The line directive restarts the count after the prelude, so line numbers in the driver's log
    // match the shader file.
    const std::string source = prelude + "#line 1\n" + ReadShaderFile(file, extension);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    char log[1024] = {};
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    glAttachShader(program, shader);
    // Only marks the shader for deletion; the program it is attached to keeps it alive. Done
    // before the check below, so a failed compile leaves no shader behind once the program is
    // freed.
    glDeleteShader(shader);
    if (!compiled) Fail("Shaders/{}{}: {}", file, extension, log);
}

void SetSampling(GLenum wrap, GLenum minify, GLenum magnify) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
}

/// Selects a texture unit that no sampler reads, so that making a texture disturbs no draw.
void BindForEditing(GLuint texture) {
    // This is unit 4, one past the last sampler. It stays active afterwards, which is why Bind
    // selects its unit each time.
    glActiveTexture(GL_TEXTURE0 + kSamplerNames.size());
    glBindTexture(GL_TEXTURE_2D, texture);
}

/// Lays a mesh's lists one after the other in the bound vertex buffer.
void UploadVertices(const MeshData& data, GLenum usage) {
    // Both passes below go through this one list, so the measured size and the written offsets
    // agree.
    const auto forEachList = [&](auto visit) {
        visit(kPosition, data.positions, 3, GL_FLOAT);
        visit(kNormal, data.normals, 3, GL_FLOAT);
        visit(kUv, data.uvs, 2, GL_FLOAT);
        visit(kColor, data.colors, 4, GL_UNSIGNED_BYTE);
        visit(kUv2, data.uvs2, 2, GL_FLOAT);
    };
    size_t size = 0, offset = 0;
    forEachList([&](Attribute, const auto& list, int, GLenum) { size += std::span(list).size_bytes(); });
    glBufferData(GL_ARRAY_BUFFER, size, nullptr, usage);
    forEachList([&](Attribute attribute, const auto& list, int components, GLenum type) {
        // A list that is missing, or has gone since the last upload, must be switched off
        // explicitly, as the vertex array remembers the old setting. The shader then reads a
        // constant: the Gpu constructor sets an upward normal and white.
        if (list.size() != data.positions.size()) return glDisableVertexAttribArray(attribute);
        glBufferSubData(GL_ARRAY_BUFFER, offset, std::span(list).size_bytes(), list.data());
        glEnableVertexAttribArray(attribute);
        // With a buffer bound, the last argument is a byte offset into it: for 4 vertices, normals
        // start at 48 and uvs at 96. Colour bytes are normalized, so 255 arrives as 1.0.
        glVertexAttribPointer(attribute, components, type, type != GL_FLOAT, 0, reinterpret_cast<void*>(offset));
        offset += std::span(list).size_bytes();
    });
}

}  // namespace

GlObject::GlObject(Kind kind, std::weak_ptr<void> context) : kind_(kind), context_(std::move(context)) {
    switch (kind) {
        case Kind::Buffer: glGenBuffers(1, &name_); break;
        case Kind::VertexArray: glGenVertexArrays(1, &name_); break;
        case Kind::Texture: glGenTextures(1, &name_); break;
        case Kind::Renderbuffer: glGenRenderbuffers(1, &name_); break;
        case Kind::Framebuffer: glGenFramebuffers(1, &name_); break;
        case Kind::Program: name_ = glCreateProgram(); break;
    }
}

// Swapping leaves the old object to other, whose destructor frees it. When a temporary is
// assigned, that is at the end of the statement.
GlObject& GlObject::operator=(GlObject&& other) noexcept {
    std::swap(kind_, other.kind_);
    std::swap(name_, other.name_);
    std::swap(context_, other.context_);
    return *this;
}

GlObject::~GlObject() {
    // The names die with their context, and deleting them later could hit objects of another one.
    // An empty weak_ptr counts as expired too, so a moved-from object frees nothing.
    if (context_.expired()) return;
    switch (kind_) {
        case Kind::Buffer: glDeleteBuffers(1, &name_); break;
        case Kind::VertexArray: glDeleteVertexArrays(1, &name_); break;
        case Kind::Texture: glDeleteTextures(1, &name_); break;
        case Kind::Renderbuffer: glDeleteRenderbuffers(1, &name_); break;
        case Kind::Framebuffer: glDeleteFramebuffers(1, &name_); break;
        case Kind::Program: glDeleteProgram(name_); break;
    }
}

struct Gpu::MeshCopy : GpuCopy {
    GlObject vertexArray, vertices, indices;
    std::vector<size_t> starts;  ///< Of each sub-mesh in `indices`, in bytes.
};

struct Gpu::TextureCopy : GpuCopy {
    Framebuffer storage;  ///< Only `color`, unless it is a render target.
};

// The members already create OpenGL objects, so the context must be current before construction.
Gpu::Gpu() : viewBuffer_(Make(GlObject::Kind::Buffer)), noVertices_(Make(GlObject::Kind::VertexArray)) {
    const std::string_view driver = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    software_ = driver.starts_with("llvmpipe") || driver.starts_with("softpipe");
    // This binds the buffer to the general uniform target as well, which SetView relies on. Shader
    // blocks read from binding 0 unless told otherwise.
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, viewBuffer_);
    glVertexAttrib3f(kNormal, 0, 1, 0);
    glVertexAttrib4f(kColor, 1, 1, 1, 1);
    // glClear ignores the viewport but obeys the scissor, so this keeps a camera's clear inside
    // its own rectangle.
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_DITHER);
    // Lets a surface be drawn again at exactly the same depth, which the default GL_LESS would
    // reject.
    glDepthFunc(GL_LEQUAL);
}

// ---- Targets

GlObject Gpu::MakeRenderbuffer(GLenum format, GLenum attachment, const Framebuffer& framebuffer) {
    GlObject buffer = Make(GlObject::Kind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    // Zero samples gives ordinary storage. Colour and depth must have the same count, or the
    // framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, framebuffer.samples, format, framebuffer.width,
                                     framebuffer.height);
    glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    return buffer;
}

GlObject Gpu::MakeTargetTexture(GLenum format, GLenum attachment, const Framebuffer& framebuffer) {
    GlObject texture = Make(GlObject::Kind::Texture);
    BindForEditing(texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, format, framebuffer.width, framebuffer.height);
    SetSampling(GL_CLAMP_TO_EDGE, GL_LINEAR, GL_LINEAR);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, 0);
    return texture;
}

void Gpu::Allocate(Framebuffer& framebuffer, int width, int height, int samples) {
    if (framebuffer.object && framebuffer.width == width && framebuffer.height == height &&
        framebuffer.samples == samples) {
        return;
    }
    // Frees the old attachments and sets the size and sample count first, because the two Make
    // functions below read them from the framebuffer.
    framebuffer = {.object = Make(GlObject::Kind::Framebuffer), .width = width, .height = height, .samples = samples};
    // Built on the reading side, since a texture may first be met in the middle of a camera's drawing.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer.object);
    // Without multisampling the colour is a texture that shaders can read. A multisampled
    // renderbuffer has to be resolved by a blit first.
    framebuffer.color = samples > 0 ? MakeRenderbuffer(GL_RGBA8, GL_COLOR_ATTACHMENT0, framebuffer)
                                    : MakeTargetTexture(GL_RGBA8, GL_COLOR_ATTACHMENT0, framebuffer);
    framebuffer.depth = MakeRenderbuffer(GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT, framebuffer);
    if (glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Fail("the driver cannot draw into {} by {} pixels", width, height);
    }
}

void Gpu::AllocateShadowMap(Framebuffer& framebuffer, int side) {
    if (framebuffer.width == side) return;
    framebuffer = {.object = Make(GlObject::Kind::Framebuffer), .width = side, .height = side};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer.object);
    framebuffer.depth = MakeTargetTexture(GL_DEPTH_COMPONENT16, GL_DEPTH_ATTACHMENT, framebuffer);
    // Reading the map now compares against a reference depth and returns how much passes. OpenGL
    // ES allows linear filtering of a depth texture only in this mode. The new texture is still
    // bound from MakeTargetTexture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
}

const Framebuffer& Gpu::TargetOf(const Texture& texture) {
    if (!texture.IsRenderTarget()) Fail("texture '{}' is not a render target", texture.name);
    return Upload(texture).storage;
}

void Gpu::SetTarget(const Framebuffer& framebuffer, const Rect& pixels) {
    // Binds the framebuffer for drawing and reading alike. Viewport and scissor are set together,
    // so a narrower scissor from an earlier target does not linger.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.object);
    std::apply(glViewport, WholePixels(pixels));
    SetScissor(pixels);
}

void Gpu::SetTarget(const Framebuffer& framebuffer) {
    SetTarget(framebuffer, Rect(0, 0, framebuffer.width, framebuffer.height));
}

void Gpu::SetScissor(const Rect& pixels) { std::apply(glScissor, WholePixels(pixels)); }

void Gpu::Clear(std::optional<Color> color, bool depth) {
    // glClear obeys the depth mask, and a mask left off by the last draw would keep the old
    // depths.
    SetState({});
    if (color) glClearColor(color->r, color->g, color->b, color->a);
    glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0));
}

// ---- Programs and state

Program Gpu::Link(const std::string& file, const std::vector<std::string>& defines, unsigned features) {
    // The version has to be the first line of the source, so the defines and the shared view code
    // follow it.
    std::string prelude = "#version 300 es\n";
    for (const std::string& define : defines) prelude += fmt::format("#define {}\n", define);
    for (size_t bit = 0; bit < kFeatureDefines.size(); ++bit) {
        // Each set bit adds the define at its position: features 5 is binary 101 and gives TEXTURE
        // and LIGHTMAP.
        if (features >> bit & 1) prelude += fmt::format("#define {}\n", kFeatureDefines[bit]);
    }
    prelude += ReadShaderFile("view", ".glsl");

    // Owned from the start, so the program is freed when a shader fails and Link is left early.
    GlObject object = Make(GlObject::Kind::Program);
    const GLuint name = object;
    AttachShader(name, GL_VERTEX_SHADER, prelude, file);
    AttachShader(name, GL_FRAGMENT_SHADER, prelude, file);
    glLinkProgram(name);
    GLint linked = 0;
    char log[1024] = {};
    glGetProgramiv(name, GL_LINK_STATUS, &linked);
    glGetProgramInfoLog(name, sizeof(log), nullptr, log);
    if (!linked) Fail("Shaders/{}: {}", file, log);

    const auto at = [name](const char* uniform) { return glGetUniformLocation(name, uniform); };
    glUseProgram(name);
    // Uniforms are set on the program in use, hence the call just before. A variant without a
    // sampler yields location -1, which OpenGL silently ignores.
    for (int unit = 0; unit < Count(kSamplerNames); ++unit) glUniform1i(at(kSamplerNames[unit]), unit);
    return {std::move(object),        at("uModel"),     at("uNormalMatrix"), at("uColor"), at("uUvTransform"),
            at("uLightmapTransform"), at("uIntensity"), at("uEmission"),     at("uGloss"), at("uGrade")};
}

const Program& Gpu::Use(const std::string& file, const std::vector<std::string>& defines, unsigned features) {
    // Entries of a std::map stay where they are, so program_ and references handed out earlier
    // remain valid as variants are added.
    std::map<unsigned, Program>& variants = programs_[file][defines];
    auto found = variants.find(features);
    if (found == variants.end()) found = variants.emplace(features, Link(file, defines, features)).first;
    // Switches only when the program differs from the last one. A program just linked has a new
    // address, so it takes this path too.
    if (std::exchange(program_, &found->second) != &found->second) glUseProgram(program_->object);
    return *program_;
}

// Replaces the whole buffer instead of writing into it, so the driver can keep the old contents
// for draws still in flight. Later draws use the new view until the next call.
void Gpu::SetView(const ViewBlock& view) { glBufferData(GL_UNIFORM_BUFFER, sizeof(view), &view, GL_STREAM_DRAW); }

void Gpu::SetState(const DrawState& state) {
    if (std::exchange(state_, state) == state) return;
    Switch(GL_BLEND, state.blend != Blend::Opaque);
    // Additive blending leaves the background undimmed. Alpha has its own factors so that coverage
    // builds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give
    // 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, state.blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                        GL_ONE_MINUS_SRC_ALPHA);
    Switch(GL_DEPTH_TEST, state.depthTest);
    glDepthMask(state.depthWrite);
    Switch(GL_CULL_FACE, !state.twoSided);
    // Front faces wind clockwise, as the builtin meshes do. A draw whose transform reverses the
    // winding needs insideOut, or culling removes the wrong side.
    glFrontFace(state.insideOut ? GL_CCW : GL_CW);
    Switch(GL_POLYGON_OFFSET_FILL, state.depthOffset != 0);
    // Positive values push the surface away from the viewer. The first argument scales with the
    // slope, and the second is a constant step.
    glPolygonOffset(state.depthOffset, 2 * state.depthOffset);
}

// ---- Textures

const Gpu::TextureCopy& Gpu::Upload(const Texture& texture) {
    GpuSlot& slot = texture.gpu_;
    if (!slot.copy) slot.copy = std::make_unique<TextureCopy>();
    // The cast is unchecked, so a texture's slot may hold nothing but a TextureCopy.
    auto& copy = static_cast<TextureCopy&>(*slot.copy);
    if (!slot.stale && copy.storage.color) return copy;
    slot.stale = false;
    if (texture.IsRenderTarget()) {
        // Does nothing if the size is unchanged, so a stale mark alone does not wipe what was
        // drawn into the target.
        Allocate(copy.storage, texture.Width(), texture.Height());
        return copy;
    }

    copy.storage = {.color = Make(GlObject::Kind::Texture)};
    BindForEditing(copy.storage.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.Pixels().data());
    const GLenum magnify = texture.Filter() == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    GLenum minify = magnify;
    if (texture.Filter() == TextureFilter::Mipmapped) {
        glGenerateMipmap(GL_TEXTURE_2D);
        // Blending two mipmap levels doubles the texture reads, which a software driver pays for
        // on the processor. Magnifying has no mipmapped mode, so only the minifying filter
        // changes.
        minify = software_ ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
        // Anisotropy is an extension in OpenGL ES 3; setting it without support would raise an
        // error.
        if (!software_ && epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")) {
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, kAnisotropy);
        }
    }
    SetSampling(texture.Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE, minify, magnify);
    // Must follow glTexImage2D and the mipmaps, as the upload reads the pixels.
    texture.ReleasePixels();
    return copy;
}

// Upload runs first and may select the editing unit; the other overload then selects the sampler's
// own.
void Gpu::Bind(Sampler sampler, const Texture& texture) { Bind(sampler, Upload(texture).storage.color); }

void Gpu::Bind(Sampler sampler, GLuint texture) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(sampler));
    glBindTexture(GL_TEXTURE_2D, texture);
}

// ---- Meshes

const Gpu::MeshCopy& Gpu::Upload(const Mesh& mesh) {
    GpuSlot& slot = mesh.gpu_;
    if (!slot.copy) slot.copy = std::make_unique<MeshCopy>();
    auto& copy = static_cast<MeshCopy&>(*slot.copy);
    const bool isNew = !copy.vertexArray;
    if (!slot.stale && !isNew) return copy;
    // Checked before the stale mark is cleared, so a mesh that fails is checked again at its next
    // use instead of being drawn half uploaded.
    mesh.Validate();
    slot.stale = false;
    if (isNew) {
        copy.vertexArray = Make(GlObject::Kind::VertexArray);
        copy.vertices = Make(GlObject::Kind::Buffer);
        copy.indices = Make(GlObject::Kind::Buffer);
    }

    // A mesh that is uploaded a second time is taken to change often, and the driver is told so.
    const GLenum usage = isNew ? GL_STATIC_DRAW : GL_STREAM_DRAW;
    // The vertex array records the attribute layout and the index buffer, so it is bound before
    // either is touched. Otherwise they would end up in the mesh bound last.
    glBindVertexArray(copy.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, copy.vertices);
    UploadVertices(mesh.Data(), usage);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, copy.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(uint32_t) * 3 * mesh.TriangleCount(), nullptr, usage);
    // One entry more than there are sub-meshes, each the byte where the next begins: sub-meshes of
    // 6 and 3 indices give 0, 24, 36.
    copy.starts.assign(1, 0);
    for (const std::span indices : mesh.Data().subMeshes) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, copy.starts.back(), indices.size_bytes(), indices.data());
        copy.starts.push_back(copy.starts.back() + indices.size_bytes());
    }
    return copy;
}

void Gpu::Draw(const Mesh& mesh, size_t subMesh) { Draw(mesh, subMesh, subMesh + 1); }

void Gpu::Draw(const Mesh& mesh, size_t first, size_t end) {
    int count = 0;
    // Sub-meshes lie one after the other in the index buffer, so a single call draws the whole
    // range from first up to, but not including, end.
    for (size_t i = first; i < end; ++i) count += Count(mesh.Data().subMeshes[i]);
    // An empty range returns before the upload and is not counted as a draw.
    if (count == 0) return;
    const MeshCopy& copy = Upload(mesh);
    glBindVertexArray(copy.vertexArray);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<void*>(copy.starts[first]));
    stats.triangles += count / 3;
    ++stats.draws;
}

void Gpu::DrawLines(const Mesh& mesh) {
    glBindVertexArray(Upload(mesh).vertexArray);
    // Takes the vertices in pairs and ignores the indices; an odd one at the end is dropped.
    glDrawArrays(GL_LINES, 0, mesh.VertexCount());
    ++stats.draws;
}

void Gpu::DrawScreenTriangle() {
    // This vertex array has no lists enabled, so the vertex shader has to place the three corners
    // by gl_VertexID.
    glBindVertexArray(noVertices_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.triangles;
    ++stats.draws;
}

}  // namespace platform
