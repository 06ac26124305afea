/*
 * Keeps an ImGui font atlas with one face for each size and boldness in use. Get only looks faces
 * up and marks the atlas stale when one has no font yet; Refresh later rebuilds the whole atlas at
 * once. It must run outside an ImGui frame, because a rebuild replaces every font pointer and the
 * texture that draw commands refer to.
 */
#include "platform/debug_gui/internal/gui_fonts.h"

#include <imgui.h>

#include "platform/core/fault.h"
#include "platform/debug_gui/gui_style.h"
#include "platform/render/texture.h"
#include "platform/resources/resources.h"

namespace platform {
namespace {

constexpr float kLineHeightInEms = 1.21f;
constexpr int kSmallestSize = 6;
constexpr int kLargestSize = 96;
// Not a hard limit: above it a rebuild drops the faces that went unused, but those in use all
// stay.
constexpr size_t kMostFaces = 16;

/// Latin with its extensions, punctuation, currencies, arrows and the mark for what is missing.
constexpr ImWchar kCharacters[] = {0x20, 0x17f, 0x2010, 0x2026, 0x20ac, 0x20ac, 0x2122, 0x2122, 0x2190, 0x2193, 0};

// Whole pixels keep the lines sharp: size 15 gives 18.15, so 18.
float LineHeightOf(int fontSize) { return Round(static_cast<float>(fontSize) * kLineHeightInEms); }

}  // namespace

GuiFonts::Sized GuiFonts::Get(int fontSize, bool bold) {
    fontSize = Clamp(fontSize, kSmallestSize, kLargestSize);
    Face& face = faces_[{fontSize, bold}];
    face.used = true;
    stale_ |= !face.font;
    // Until the rebuild the atlas's first font stands in, scaled to the line height of the size
    // asked for, so the layout already has its final line height.
    return {face.font ? face.font : ImGui::GetIO().Fonts->Fonts[0], LineHeightOf(fontSize)};
}

void GuiFonts::Refresh() {
    if (stale_) {
        if (faces_.size() > kMostFaces) std::erase_if(faces_, [](const auto& entry) { return !entry.second.used; });
        faces_.try_emplace({GuiStyle().fontSize, false});
        Rebuild();
        stale_ = false;
    }
    // Cleared only after the purge above, which needs to know what was asked for since the last
    // call.
    for (auto& [key, face] : faces_) face.used = false;
}

void GuiFonts::Rebuild() {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    atlas.Clear();
    ImFontConfig config;
    // The bytes stay in files_, which must outlive the atlas's use of them; ImGui would otherwise
    // free them itself.
    config.FontDataOwnedByAtlas = false;
    config.OversampleH = 2;
    for (auto& [key, face] : faces_) {
        const auto [fontSize, bold] = key;
        std::string& file = files_[bold];
        if (file.empty()) file = Resources::LoadText(bold ? "Fonts/Bold" : "Fonts/Regular", ".font").value_or("");
        if (file.empty()) Fail("the debug GUI's font is missing from the data");
        face.font = atlas.AddFontFromMemoryTTF(file.data(), Count(file), LineHeightOf(fontSize), &config, kCharacters);
    }

    unsigned char* coverage = nullptr;
    int width = 0;
    int height = 0;
    atlas.GetTexDataAsAlpha8(&coverage, &width, &height);
    sheet_ = std::make_shared<Texture>(width, height);
    for (Color32& pixel : sheet_->EditPixels()) pixel.a = *coverage++;
    // ImGui keeps the address of the member, not of the texture, so a later rebuild can replace
    // the texture behind the same id.
    atlas.SetTexID(&sheet_);
}

}  // namespace platform
