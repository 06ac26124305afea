#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/color.h"
#include "platform/render/gpu_slot.h"
#include "platform/resources/asset.h"

namespace platform {

enum class TextureWrap : uint8_t { Repeat, Clamp };
enum class TextureFilter : uint8_t {
    Nearest,
    Linear,
    Mipmapped,  ///< Also smooth when drawn much smaller than it is.
};

/// A picture, or a target that a camera draws into. Row 0 is the bottom, and alpha is not premultiplied. Changes show
/// the next time it is drawn.
///
/// A resource is a .png or .jpg file, and is repeating and mipmapped; a .json file {"width": 256, "height": 128} is a
/// render target. "Builtin/White", "Builtin/SoftDot" and "Builtin/Glow" need no file. A picture resource decodes its
/// pixels when they are first drawn or read; until somebody changes them, it lets them go again once the driver has
/// them, and reads its file again when they are asked for.
class Texture : public Asset {
public:
    static constexpr int kMaxSide = 8192;
    static constexpr int kMaxPixels = 4096 * 4096;

    Texture() : Texture(1, 1) {}
    /// Clamped and linear. A size that is not within the limits is a fault.
    Texture(int width, int height, Color32 fill = {255, 255, 255, 255});

    /// A texture for `Camera::target`. What is drawn into it stays with the driver: it has no pixels to read.
    static std::shared_ptr<Texture> RenderTarget(int width, int height);
    /// Reads PNG or JPEG bytes, which may come from outside. Null when they are neither, damaged or over the limits.
    static std::shared_ptr<Texture> Decode(std::span<const uint8_t> bytes);
    std::vector<uint8_t> EncodePng() const;
    /// `quality` runs from 1 to 100. Alpha is dropped.
    std::vector<uint8_t> EncodeJpeg(int quality) const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    Vector2 Size() const { return Vector2(static_cast<float>(width_), static_cast<float>(height_)); }
    bool IsRenderTarget() const { return renderTarget_; }
    /// Whether its pixels are in memory now.
    bool HoldsPixels() const { return !pixels_.empty(); }

    /// Outside the picture it follows the wrap mode.
    Color32 Pixel(int x, int y) const;
    /// Does nothing outside the picture.
    void SetPixel(int x, int y, Color32 color);
    /// Row after row, from the bottom.
    std::span<const Color32> Pixels() const;
    /// The same, to be changed at once.
    std::span<Color32> EditPixels();

    TextureWrap Wrap() const { return wrap_; }
    void SetWrap(TextureWrap wrap);
    TextureFilter Filter() const { return filter_; }
    void SetFilter(TextureFilter filter);

private:
    friend class Gpu;
    friend std::shared_ptr<Texture> LoadTexture(const std::string& path);

    /// Reads the file again for pixels that were let go.
    void RestorePixels() const;
    /// Lets the pixels go if the file holds them: the driver has its copy.
    void ReleasePixels() const;

    int width_, height_;
    mutable std::vector<Color32> pixels_;
    std::string file_;  ///< The resource and extension that the pixels are the same as; empty once they are changed.
    bool renderTarget_ = false;
    TextureWrap wrap_ = TextureWrap::Clamp;
    TextureFilter filter_ = TextureFilter::Linear;
    mutable GpuSlot gpu_;
};

}  // namespace platform
