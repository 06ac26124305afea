/*
 * Paints signs onto one shared texture and gives back panels that show their part of it. Letter
 * looks a sign up among those already placed; for a new one, Reserve finds room in rows and Draw
 * paints the board and its text there. Panels hold only texture coordinates and a material name,
 * so Write has to follow the last call of Letter for the file to hold every sign.
 */
#include "tools/bake/scenery/sign_sheet.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/core/text.h"
#include "tools/bake/mesh/model_file.h"
#include "tools/bake/mesh/solids.h"

namespace tools {
namespace {

constexpr int kSheetSide = 1024;
constexpr int kMargin = 8;  // Of the board's colour, so that neighbours do not bleed in from afar.
constexpr float kSignTexels = 18000;
constexpr float kWidestSign = 480;
constexpr float kCapitalHeight = 0.73f;  // Of the font's size.

/// Draws glyphs of the signs' font.
class Lettering {
public:
    explicit Lettering(Job& job) : file_(job.Read(job.ReadRecipe("Fonts/Bold.font.json")["file"].Text())) {
        FT_Init_FreeType(&library_);
        if (FT_New_Memory_Face(library_, reinterpret_cast<const FT_Byte*>(file_.data()), Count(file_), 0, &face_) !=
            0) {
            FT_Done_FreeType(library_);
            Fail("cannot read the font for signs");
        }
    }
    Lettering(const Lettering&) = delete;
    // This frees the face too, as FreeType destroys a library's faces with it.
    ~Lettering() { FT_Done_FreeType(library_); }

    /// Calls `cover(x, y, coverage)` for each texel, counted from the start of the baseline. Gives the text's width.
    template <class Function>
    int Trace(std::string_view text, int size, Function cover) {
        FT_Set_Pixel_Sizes(face_, 0, size);
        int pen = 0;
        for (const char32_t character : DecodeUtf8(text)) {
            if (FT_Load_Char(face_, character, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) continue;
            const FT_GlyphSlotRec& glyph = *face_->glyph;
            for (int row = 0; row < int(glyph.bitmap.rows); ++row) {
                for (int column = 0; column < int(glyph.bitmap.width); ++column) {
                    // Bitmap rows run downwards while y runs upwards: with a bitmap_top of 10, row
                    // 0 lands at y = 9 and row 10 at -1, below the baseline.
                    cover(pen + glyph.bitmap_left + column, glyph.bitmap_top - 1 - row,
                          glyph.bitmap.buffer[row * glyph.bitmap.pitch + column] / 255.0f);
                }
            }
            pen += RoundToInt(glyph.advance.x / 64.0);
        }
        return pen;
    }

    int Width(std::string_view text, int size) {
        return Trace(text, size, [](int, int, float) {});
    }

private:
    // FreeType reads from these bytes without copying them, so they must live as long as the face.
    std::string file_;
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

std::string MaterialOf(const Job& job) { return "Materials/Signs/" + job.Name(); }

}  // namespace

Shape SignSheet::Letter(std::string_view text, Vector2 size, Color board, Color letters) {
    // Signs get about the same number of texels whatever their size, until the width limit takes
    // over for those over 12.8 times as wide as high. A sign of 10 by 0.5 m would get 60 texels
    // per metre by area, but the width holds it to 48, which gives 480 by 24.
    const float texelsPerMetre = Min(std::sqrt(kSignTexels / (size.x * size.y)), kWidestSign / size.x);
    const Vector2 texels(Round(size.x * texelsPerMetre), Round(size.y * texelsPerMetre));
    // The key holds the size in texels, not metres, so a 2 by 0.5 m sign and a 4 by 1 m one with
    // the same text and colours share one place of 268 by 67.
    const auto [known, isNew] =
        places_.try_emplace(fmt::format("{} {} {} {}", text, texels, board.ToHex(), letters.ToHex()));
    Rect& place = known->second;
    if (isNew) {
        place = Reserve(texels);
        Draw(text, place, board, letters);
    }
    return Panel(size, place.Min() / kSheetSide, place.Max() / kSheetSide).Use(MaterialOf(job_));
}

Rect SignSheet::Reserve(Vector2 size) {
    const Vector2 margin(kMargin, kMargin), room = size + margin * 2;
    // A full row is closed by moving up by its tallest sign, and the new row starts with no
    // height.
    if (next_.x + room.x > kSheetSide) next_ = {0, next_.y + std::exchange(rowHeight_, 0)};
    if (next_.y + room.y > kSheetSide) Fail("there are more different signs than fit on one texture");
    const Rect place(next_ + margin, size);
    next_.x += room.x;
    rowHeight_ = Max(rowHeight_, room.y);
    return place;
}

void SignSheet::Draw(std::string_view text, Rect place, Color board, Color letters) {
    if (!sheet_) sheet_ = std::make_shared<Texture>(kSheetSide, kSheetSide);
    for (int y = int(place.y) - kMargin; y < place.YMax() + kMargin; ++y) {
        for (int x = int(place.x) - kMargin; x < place.XMax() + kMargin; ++x) sheet_->SetPixel(x, y, board);
    }

    Lettering lettering(job_);
    int size = RoundToInt(place.height * 0.78f);
    // Width grows with size, so one scaling is enough. On a board of 268 by 67 the size starts at
    // 52; if the text is then 300 wide, it drops to 40. The 1 avoids dividing by zero when nothing
    // is drawn.
    size = Min(size, FloorToInt(size * place.width * 0.88f / Max(lettering.Width(text, size), 1)));
    const Vector2 start = place.Center() - Vector2(lettering.Width(text, size), size * kCapitalHeight) / 2;
    lettering.Trace(text, size, [&](int x, int y, float coverage) {
        // Texels without coverage are skipped, so a glyph's empty corners do not wipe out its
        // neighbour.
        if (coverage > 0) sheet_->SetPixel(int(start.x) + x, int(start.y) + y, board + (letters - board) * coverage);
    });
}

void SignSheet::Write() const {
    if (!sheet_) return;
    const std::string texture = "Textures/Signs/" + job_.Name();
    const std::vector<uint8_t> png = sheet_->EncodePng();
    job_.Write(texture + ".png", {png.begin(), png.end()});
    // Signs are lit from within, and so stay bright on a wall in the shade.
    WriteJson(job_, MaterialOf(job_),
              Json::Object{{"shader", "Unlit"}, {"properties", Json::Object{{"_MainTex", texture}}}});
}

}  // namespace tools
