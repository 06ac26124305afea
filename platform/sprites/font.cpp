/*
 * Turns the outlines of a font file into distance fields and keeps them on one texture, the sheet,
 * from which letters and icons are drawn. Paint makes the fields that are lacking through
 * TryPaint, which hands them to the sheet, and Painted then tells where a character lies. When the
 * sheet is full a new one takes its place, and a font drops its glyph table once its next Paint
 * sees another texture. So Paint has to come before Painted, for the same characters.
 */
#include "platform/sprites/font.h"

#include <charconv>

#include <stb/stb_truetype.h>

#include "platform/core/fault.h"
#include "platform/core/run_local.h"
#include "platform/reflect/register.h"
#include "platform/render/texture.h"
#include "platform/resources/resources.h"
#include "platform/sprites/distance_field.h"
#include "platform/sprites/shelf_packer.h"

namespace platform {
namespace {

constexpr int kOversampling = 2;
constexpr float kIconTexelsPerEm = 96;
constexpr float kIconPixels = 48;
constexpr float kIconBleed = 2;

/// The texture that letters and icons are painted on as they are needed.
struct Sheet {
    static constexpr int kSide = 1024;

    /// Answers where the field went, in texture coordinates; nothing when the sheet is full.
    std::optional<Rect> Add(const GreyImage& field) {
        // The packer grows without regard to the texture and its height never shrinks, so after
        // one refusal this sheet takes nothing more.
        const ShelfPacker::Place place = packer.Add(field.width, field.height);
        if (packer.Height() > texture->Height()) return std::nullopt;
        const std::span<Color32> pixels = texture->EditPixels();
        for (int y = 0; y < field.height; ++y) {
            // The field has its top row first while the texture's rows count upwards: of a field 3
            // high that is placed at y 10, row 0 goes to row 12.
            Color32* row = &pixels[(place.y + field.height - 1 - y) * texture->Width() + place.x];
            for (int x = 0; x < field.width; ++x) row[x].a = field.pixels[y * field.width + x];
        }
        return Rect(Vector2(place.x, place.y) / texture->Size(), Vector2(field.width, field.height) / texture->Size());
    }

    explicit Sheet(int side = kSide)
        : texture(std::make_shared<Texture>(side, side, Color32(255, 255, 255, 0))), packer(side) {}

    std::shared_ptr<Texture> texture;
    ShelfPacker packer;
};

RunLocal<Sheet> sheet;

struct IconFont {
    std::shared_ptr<Font> font = Resources::Require<Font>("Fonts/Icons");
    std::string names = '\n' + Resources::LoadText("Fonts/Icons", ".names").value_or("");  ///< Lines of "name e951".
};

std::shared_ptr<Font> LoadFont(const std::string& path) {
    std::optional<std::string> file = Resources::LoadText(path, ".font");
    return file ? std::make_shared<Font>(std::move(*file)) : nullptr;
}

}  // namespace

// The stb font info points into these bytes and does not copy them, so `file_` must stay unchanged
// for as long as `face_` is used.
Font::Font(std::string file) : file_(std::move(file)), face_(std::make_unique<stbtt_fontinfo>()) {
    if (file_.empty() || !stbtt_InitFont(face_.get(), reinterpret_cast<const unsigned char*>(file_.data()), 0)) {
        Fail("this is not a font file");
    }
    emsPerUnit_ = stbtt_ScaleForMappingEmToPixels(face_.get(), 1);
    int ascent = 0;
    int descent = 0;
    stbtt_GetFontVMetrics(face_.get(), &ascent, &descent, nullptr);
    ascent_ = static_cast<float>(ascent) * emsPerUnit_;
    lineHeight_ = static_cast<float>(ascent - descent) * emsPerUnit_;
}

Font::~Font() = default;

const std::shared_ptr<Font>& Font::Default() {
    static RunLocal<std::shared_ptr<Font>> font;
    if (!*font) *font = Resources::Require<Font>("Fonts/Regular");
    return *font;
}

std::shared_ptr<Picture> Font::Icon(std::string_view name) {
    static RunLocal<IconFont> icons;
    const std::string& names = icons->names;
    // With the line break before it and the space after it, only a whole name matches: "play" does
    // not find "playback".
    const std::string lineStart = fmt::format("\n{} ", name);
    const size_t line = names.find(lineStart);
    if (line == std::string::npos) return nullptr;
    uint32_t code = 0;
    std::from_chars(names.data() + line + lineStart.size(), names.data() + names.size(), code, 16);

    Font& font = *icons->font;
    // Both are set before Paint, as a glyph that is already on the sheet is not painted again when
    // they change.
    font.texelsPerEm_ = kIconTexelsPerEm;
    font.paintsWholeEm_ = true;
    auto picture = std::make_shared<Picture>();
    picture->texture = font.Paint(std::u32string(1, code));
    const Glyph& glyph = font.Painted(code);
    const Vector2 uvPerEm = glyph.uv.Size() / glyph.box.Size();
    // Picks the em square, from (0, 0) to (1, 1), out of the larger painted box: where the box
    // starts at -1/6, the texture corner moves in by a sixth of an em.
    picture->uv = {glyph.uv.Min() - glyph.box.Min() * uvPerEm, uvPerEm};
    picture->size = {kIconPixels, kIconPixels};
    picture->bleed = kIconBleed;
    picture->spread = kSpread * kIconTexelsPerEm;
    return picture;
}

bool Font::HasCharacter(char32_t character) const {
    return stbtt_FindGlyphIndex(face_.get(), static_cast<int>(character)) != 0;
}

float Font::Advance(char32_t character) const {
    int advance = 0;
    stbtt_GetCodepointHMetrics(face_.get(), static_cast<int>(character), &advance, nullptr);
    return static_cast<float>(advance) * emsPerUnit_;
}

float Font::Kerning(char32_t left, char32_t right) const {
    const auto [entry, isNew] = kernings_.try_emplace(uint64_t(left) << 32 | right);
    if (isNew) entry->second = float(stbtt_GetCodepointKernAdvance(face_.get(), int(left), int(right))) * emsPerUnit_;
    return entry->second;
}

std::shared_ptr<Texture> Font::Paint(std::u32string_view characters) {
    // A text with more kinds of letter than an empty sheet holds gets a larger one.
    for (int side = Sheet::kSide;; side *= 2) {
        // Another font may have replaced the sheet, and then the places in `glyphs_` belong to the
        // old texture. As `sheet_` still holds that one, its address cannot be reused and the
        // comparison holds. In this loop the first failure brings an empty sheet of 1024, the
        // second one of 2048.
        if (sheet_ != sheet->texture) glyphs_.clear();
        sheet_ = sheet->texture;
        if (std::ranges::all_of(characters, [this](char32_t c) { return glyphs_.contains(c) || TryPaint(c); })) {
            return sheet_;
        }
        *sheet = Sheet(side);
    }
}

bool Font::TryPaint(char32_t character) {
    const int index = stbtt_FindGlyphIndex(face_.get(), static_cast<int>(character));
    const float scale = emsPerUnit_ * texelsPerEm_ * kOversampling;
    int left = 0, top = 0, right = 0, bottom = 0;  // In oversampled texels, with y pointing down.
    stbtt_GetGlyphBitmapBox(face_.get(), index, scale, scale, &left, &top, &right, &bottom);
    // A blank takes no room on the sheet, but is recorded so that Painted finds it.
    if (!paintsWholeEm_ && right <= left) {
        glyphs_[character] = {};
        return true;
    }

    const int em = RoundToInt(texelsPerEm_) * kOversampling;
    const int margin = RoundToInt(kSpread * texelsPerEm_) * kOversampling;
    const auto roundUp = [](int length) { return (length + kOversampling - 1) / kOversampling * kOversampling; };
    // At 60 texels an em, `em` is 120 and `margin` 20. For ink from 5 to 70 across, x is then -15
    // and the width 105, rounded up to 106 so that it divides into whole texels.
    const int x = (paintsWholeEm_ ? Min(left, 0) : left) - margin;
    const int y = (paintsWholeEm_ ? Min(top, -em) : top) - margin;
    GreyImage coverage{roundUp((paintsWholeEm_ ? Max(right, em) : right) + margin - x),
                       roundUp((paintsWholeEm_ ? Max(bottom, 0) : bottom) + margin - y)};
    coverage.pixels.resize(coverage.width * coverage.height);
    stbtt_MakeGlyphBitmap(face_.get(), &coverage.pixels[(top - y) * coverage.width + left - x], right - left,
                          bottom - top, coverage.width, scale, scale, index);

    const std::optional<Rect> uv = sheet->Add(MakeDistanceField(coverage, kOversampling, kSpread * texelsPerEm_));
    if (!uv) return false;
    // Turns y to point up: with y at -108 and a height of 128, the box starts 20 below the
    // baseline, which is -1/6 em.
    glyphs_[character] = {{Vector2(x, -y - coverage.height) / em, Vector2(coverage.width, coverage.height) / em}, *uv};
    return true;
}

REGISTER(Font) { type.Loader(&LoadFont); }

}  // namespace platform
