#include "platform/render/texture.h"

#include <csetjmp>
#include <cstring>

#include <png.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include "platform/core/json.h"
#include "platform/core/log.h"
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

/// The game's own pictures, which the bake wrote, and JPEG files.
std::shared_ptr<Texture> DecodeBaked(std::span<const uint8_t> bytes) {
    if (!IsPngOrJpeg(bytes) || !std::in_range<int>(bytes.size())) return nullptr;
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), Count(bytes), &width, &height, &channels)) return nullptr;
    if (!IsAllowedSize(width, height)) return nullptr;
    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(bytes.data(), Count(bytes), &width, &height, &channels, kChannels), stbi_image_free);
    if (!decoded) return nullptr;
    auto texture = std::make_shared<Texture>(width, height);
    CopyUpsideDown(decoded.get(), texture->EditPixels().data(), width, height);
    return texture;
}

// ---- PNG files from outside

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
/// What the reader may hold of one chunk, such as a colour profile or text: far beyond any real icon's.
constexpr png_alloc_size_t kMostChunkBytes = 1 << 20;
/// Text and other ancillary chunks kept; those beyond are skipped.
constexpr png_uint_32 kMostChunks = 256;

uint32_t BigEndian32(const uint8_t* at) {
    return uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | uint32_t{at[3]};
}

/// Why the chunks of a PNG file cannot be what they say, or empty when each holds the bytes it claims. A chunk is a
/// 4-byte length, a 4-byte type, the data and a 4-byte check sum; the IEND chunk closes the file.
std::string_view ChunkFault(std::span<const uint8_t> bytes) {
    for (size_t at = kPngSignature.size(); at < bytes.size();) {
        if (bytes.size() - at < 12) return "it ends inside a chunk";
        const uint32_t length = BigEndian32(&bytes[at]);
        if (length > PNG_UINT_31_MAX || length > bytes.size() - at - 12)
            return "a chunk claims more than the file holds";
        if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) break;
        at += 12 + size_t{length};
    }
    return {};
}

/// The state of one decoding, which libpng reads through its callbacks.
struct PngReading {
    std::span<const uint8_t> bytes;
    size_t at = 0;
    char fault[128] = "";
};

void ReadPngBytes(png_structp png, png_bytep into, png_size_t count) {
    auto& reading = *static_cast<PngReading*>(png_get_io_ptr(png));
    if (count > reading.bytes.size() - reading.at) png_error(png, "the file ends early");
    std::memcpy(into, reading.bytes.data() + reading.at, count);
    reading.at += count;
}

void KeepPngFault(png_structp png, png_const_charp message) {
    auto& reading = *static_cast<PngReading*>(png_get_error_ptr(png));
    fmt::format_to_n(reading.fault, sizeof(reading.fault) - 1, "{}", message);
    png_longjmp(png, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}

// libpng reports a fault by jumping back to the last setjmp. The two functions that set one hold nothing that has a
// destructor, so that the jump skips none.

/// Reads the head, and asks for 8-bit RGBA rows. False on a fault.
bool ReadPngHead(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info) == static_cast<size_t>(png_get_image_width(png, info)) * kChannels;
}

/// False on a fault.
bool ReadPngRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    return true;
}

/// Decodes PNG bytes from outside straight into a texture. Nothing is allocated for the picture before its chunks and
/// its head have been checked, and libpng holds to the size limits and to a cap on what it keeps of any one chunk.
std::shared_ptr<Texture> DecodePng(std::span<const uint8_t> bytes) {
    const auto refuse = [&](std::string_view why) {
        Log::Warning("A picture of {} bytes is refused: {}", bytes.size(), why);
        return nullptr;
    };
    if (const std::string_view fault = ChunkFault(bytes); !fault.empty()) return refuse(fault);

    PngReading reading{.bytes = bytes, .at = kPngSignature.size()};
    /// Frees what libpng made for the one decoding.
    struct Reader {
        png_structp png = nullptr;
        png_infop info = nullptr;
        ~Reader() { png_destroy_read_struct(&png, &info, nullptr); }
    } reader;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, KeepPngFault, IgnorePngWarning);
    if (reader.png) reader.info = png_create_info_struct(reader.png);
    if (!reader.info) return refuse("no memory to read it");
    png_structp png = reader.png;
    png_infop info = reader.info;
    png_set_read_fn(png, &reading, ReadPngBytes);
    png_set_sig_bytes(png, static_cast<int>(kPngSignature.size()));
    png_set_user_limits(png, Texture::kMaxSide, Texture::kMaxSide);
    png_set_chunk_malloc_max(png, kMostChunkBytes);
    png_set_chunk_cache_max(png, kMostChunks);

    if (!ReadPngHead(png, info)) return refuse(*reading.fault ? reading.fault : "it is no picture of 8-bit rows");
    const auto width = static_cast<int>(png_get_image_width(png, info));
    const auto height = static_cast<int>(png_get_image_height(png, info));
    if (!IsAllowedSize(width, height)) return refuse(fmt::format("{} by {} pixels is too large", width, height));

    auto texture = std::make_shared<Texture>(width, height);
    // Files have their top row first; the texture's row 0 is the bottom.
    std::vector<png_bytep> rows(height);
    const std::span<Color32> pixels = texture->EditPixels();
    for (int y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(&pixels[static_cast<size_t>(height - 1 - y) * width]);
    if (!ReadPngRows(png, rows.data())) return refuse(reading.fault);
    return texture;
}

}  // namespace

std::shared_ptr<Texture> LoadTexture(const std::string& path) {
    if (path.starts_with(kBuiltinFolder)) return MakeBuiltinTexture(path);
    for (const char* extension : {".png", ".jpg"}) {
        const auto bytes = Resources::LoadBytes(path, extension);
        if (!bytes) continue;
        // Only the head is read now: the pixels are decoded when they are first drawn or read.
        int width = 0, height = 0, channels = 0;
        if (!IsPngOrJpeg(*bytes) || !std::in_range<int>(bytes->size()) ||
            !stbi_info_from_memory(bytes->data(), Count(*bytes), &width, &height, &channels) ||
            !IsAllowedSize(width, height)) {
            Fail("{}{} is damaged or too large", path, extension);
        }
        auto texture = std::make_shared<Texture>();
        texture->width_ = width;
        texture->height_ = height;
        texture->pixels_ = std::vector<Color32>();
        texture->file_ = path + extension;
        texture->SetWrap(TextureWrap::Repeat);
        texture->SetFilter(TextureFilter::Mipmapped);
        return texture;
    }
    const auto json = Resources::LoadJson(path);
    if (!json || !json->Contains("width")) return nullptr;
    return Texture::RenderTarget((*json)["width"].AsInt(), (*json)["height"].AsInt());
}

Texture::Texture(int width, int height, Color32 fill) : width_(width), height_(height) {
    if (!IsAllowedSize(width, height)) Fail("a texture cannot be {} by {} pixels", width, height);
    pixels_.assign(static_cast<size_t>(width) * height, fill);
}

std::shared_ptr<Texture> Texture::RenderTarget(int width, int height) {
    auto texture = std::make_shared<Texture>(width, height);
    texture->pixels_ = std::vector<Color32>();
    texture->renderTarget_ = true;
    return texture;
}

std::shared_ptr<Texture> Texture::Decode(std::span<const uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.starts_with(kPngSignature)) return DecodePng(bytes);
    // A JPEG's decoder allocates by the size in its head, which is checked first.
    return DecodeBaked(bytes);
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
    return EncodeRows(Pixels(), width_, height_, name, [this](stbi_write_func* append, void* file, const void* rows) {
        return stbi_write_png_to_func(append, file, width_, height_, kChannels, rows, 0);
    });
}

std::vector<uint8_t> Texture::EncodeJpeg(int quality) const {
    if (IsRenderTarget()) Fail("the render target '{}' has no pixels to encode", name);
    return EncodeRows(Pixels(), width_, height_, name, [&](stbi_write_func* append, void* file, const void* rows) {
        return stbi_write_jpg_to_func(append, file, width_, height_, kChannels, rows, Clamp(quality, 1, 100));
    });
}

Color32 Texture::Pixel(int x, int y) const {
    const auto inside = [this](int i, int size) {
        return wrap_ == TextureWrap::Clamp ? Clamp(i, 0, size - 1) : (i % size + size) % size;
    };
    return At(Pixels(), inside(y, height_) * width_ + inside(x, width_));
}

void Texture::SetPixel(int x, int y, Color32 color) {
    if (x >= 0 && x < width_ && y >= 0 && y < height_) At(EditPixels(), y * width_ + x) = color;
}

std::span<const Color32> Texture::Pixels() const {
    RestorePixels();
    return pixels_;
}

std::span<Color32> Texture::EditPixels() {
    RestorePixels();
    file_.clear();  // The file no longer holds them.
    gpu_.stale = true;
    return pixels_;
}

void Texture::RestorePixels() const {
    if (!pixels_.empty() || renderTarget_ || file_.empty()) return;
    const size_t dot = file_.rfind('.');
    const auto bytes =
        Resources::LoadBytes(std::string_view(file_).substr(0, dot), std::string_view(file_).substr(dot));
    const std::shared_ptr<Texture> again = bytes ? DecodeBaked(*bytes) : nullptr;
    if (again && again->width_ == width_ && again->height_ == height_) {
        pixels_ = std::move(again->pixels_);
    } else {
        Log::Error("{} could not be read again, and is white", file_);
        pixels_.assign(static_cast<size_t>(width_) * height_, Color32(255, 255, 255, 255));
    }
}

void Texture::ReleasePixels() const {
    if (!file_.empty()) pixels_ = std::vector<Color32>();
}

void Texture::SetWrap(TextureWrap wrap) { gpu_.stale |= std::exchange(wrap_, wrap) != wrap; }

void Texture::SetFilter(TextureFilter filter) { gpu_.stale |= std::exchange(filter_, filter) != filter; }

REGISTER(Texture) { type.Loader(&LoadTexture); }

}  // namespace platform
