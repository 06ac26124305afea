#include "platform/render/texture.h"

#include <cstring>

#include <stb_image.h>
#include <stb_image_write.h>

#include "platform/core/json.h"
#include "platform/reflect/register.h"
#include "platform/render/internal/builtin_assets.h"
#include "platform/resources/resources.h"

namespace platform {
namespace {

constexpr int kChannels = 4;

bool IsAllowedSize(int width, int height) {
    return width > 0 && height > 0 && Max(width, height) <= Texture::kMaxSide && width * height <= Texture::kMaxPixels;
}

/// The decoder knows other formats too; bytes from outside get to none of them.
bool IsPngOrJpeg(std::span<const uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return text.starts_with("\x89PNG\r\n\x1a\n") || text.starts_with("\xff\xd8\xff");
}

/// Files have their top row first.
void CopyUpsideDown(const void* from, void* to, int width, int height) {
    const size_t row = static_cast<size_t>(width) * kChannels;
    for (int y = 0; y < height; ++y) {
        std::memcpy(static_cast<char*>(to) + row * y, static_cast<const char*>(from) + row * (height - 1 - y), row);
    }
}

std::shared_ptr<Texture> LoadTexture(const std::string& path) {
    if (path.starts_with(kBuiltinFolder)) return MakeBuiltinTexture(path);
    for (const char* extension : {".png", ".jpg"}) {
        const auto bytes = Resources::LoadBytes(path, extension);
        if (!bytes) continue;
        const std::shared_ptr<Texture> texture = Texture::Decode(*bytes);
        if (!texture) Fail("{}{} is damaged or too large", path, extension);
        texture->SetWrap(TextureWrap::Repeat);
        texture->SetFilter(TextureFilter::Mipmapped);
        return texture;
    }
    const auto json = Resources::LoadJson(path);
    if (!json || !json->Contains("width")) return nullptr;
    return Texture::RenderTarget((*json)["width"].AsInt(), (*json)["height"].AsInt());
}

}  // namespace

Texture::Texture(int width, int height, Color32 fill) : width_(width), height_(height) {
    if (!IsAllowedSize(width, height)) Fail("a texture cannot be {} by {} pixels", width, height);
    pixels_.assign(static_cast<size_t>(width) * height, fill);
}

std::shared_ptr<Texture> Texture::RenderTarget(int width, int height) {
    auto texture = std::make_shared<Texture>(width, height);
    texture->pixels_ = std::vector<Color32>();
    return texture;
}

std::shared_ptr<Texture> Texture::Decode(std::span<const uint8_t> bytes) {
    if (!IsPngOrJpeg(bytes) || !std::in_range<int>(bytes.size())) return nullptr;
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), Count(bytes), &width, &height, &channels)) return nullptr;
    if (!IsAllowedSize(width, height)) return nullptr;
    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(bytes.data(), Count(bytes), &width, &height, &channels, kChannels), stbi_image_free);
    if (!decoded) return nullptr;
    auto texture = std::make_shared<Texture>(width, height);
    CopyUpsideDown(decoded.get(), texture->pixels_.data(), width, height);
    return texture;
}

namespace {

/// Hands the rows, top first, to one of the image writer's functions, which append to the file.
template <class Write>
std::vector<uint8_t> EncodeRows(std::span<const Color32> pixels, int width, int height, const std::string& name,
                                Write write) {
    std::vector<Color32> rows(pixels.size());
    CopyUpsideDown(pixels.data(), rows.data(), width, height);
    std::vector<uint8_t> file;
    const auto append = [](void* to, void* data, int size) {
        auto& bytes = *static_cast<std::vector<uint8_t>*>(to);
        bytes.insert(bytes.end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    if (!write(+append, &file, rows.data())) Fail("texture '{}' could not be encoded", name);
    return file;
}

}  // namespace

std::vector<uint8_t> Texture::EncodePng() const {
    if (IsRenderTarget()) Fail("the render target '{}' has no pixels to encode", name);
    return EncodeRows(pixels_, width_, height_, name, [this](stbi_write_func* append, void* file, const void* rows) {
        return stbi_write_png_to_func(append, file, width_, height_, kChannels, rows, 0);
    });
}

std::vector<uint8_t> Texture::EncodeJpeg(int quality) const {
    if (IsRenderTarget()) Fail("the render target '{}' has no pixels to encode", name);
    return EncodeRows(pixels_, width_, height_, name, [&](stbi_write_func* append, void* file, const void* rows) {
        return stbi_write_jpg_to_func(append, file, width_, height_, kChannels, rows, Clamp(quality, 1, 100));
    });
}

Color32 Texture::Pixel(int x, int y) const {
    const auto inside = [this](int i, int size) {
        return wrap_ == TextureWrap::Clamp ? Clamp(i, 0, size - 1) : (i % size + size) % size;
    };
    return At(pixels_, inside(y, height_) * width_ + inside(x, width_));
}

void Texture::SetPixel(int x, int y, Color32 color) {
    if (x >= 0 && x < width_ && y >= 0 && y < height_) At(EditPixels(), y * width_ + x) = color;
}

std::span<Color32> Texture::EditPixels() {
    gpu_.stale = true;
    return pixels_;
}

void Texture::SetWrap(TextureWrap wrap) { gpu_.stale |= std::exchange(wrap_, wrap) != wrap; }

void Texture::SetFilter(TextureFilter filter) { gpu_.stale |= std::exchange(filter_, filter) != filter; }

REGISTER(Texture) { type.Loader(&LoadTexture); }

}  // namespace platform
