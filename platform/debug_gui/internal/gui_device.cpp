// How the debug GUI gets its input and hands over what it has drawn.

#include "platform/debug_gui/internal/gui_frame.h"
#include "platform/input/input.h"
#include "platform/render/graphics.h"
#include "platform/render/screen.h"
#include "platform/scene/time.h"

namespace platform {
namespace {

constexpr int kOverCanvases = 1;

// ImGui's KeyMap holds positions in KeysDown, and KeysDown is filled by the engine's key numbers,
// so each pair ties an editing key of ImGui to the number the engine reports. A key that is absent
// here does nothing in a text field.
constexpr std::pair<ImGuiKey, Key> kEditingKeys[] = {{ImGuiKey_LeftArrow, Key::Left},
                                                     {ImGuiKey_RightArrow, Key::Right},
                                                     {ImGuiKey_UpArrow, Key::Up},
                                                     {ImGuiKey_DownArrow, Key::Down},
                                                     {ImGuiKey_Home, Key::Home},
                                                     {ImGuiKey_End, Key::End},
                                                     {ImGuiKey_Delete, Key::Delete},
                                                     {ImGuiKey_Backspace, Key::Backspace},
                                                     {ImGuiKey_Enter, Key::Return},
                                                     {ImGuiKey_Escape, Key::Escape},
                                                     {ImGuiKey_A, Key::A},
                                                     {ImGuiKey_C, Key::C},
                                                     {ImGuiKey_V, Key::V},
                                                     {ImGuiKey_X, Key::X},
                                                     {ImGuiKey_Z, Key::Z}};

/// Between the screen's coordinates, which start at the bottom, and the debug GUI's.
Vector2 Flip(Vector2 point) { return {point.x, Screen::Size().y - point.y}; }

// Copies out just the vertices that one command uses and renumbers its indices from 0. With
// VtxOffset 100 and indices 40, 41, 42 it takes vertices 140 to 142 and writes indices 0, 1, 2.
// The command must have at least one index, because minmax needs a non-empty range.
OverlayBatch ToBatch(const ImDrawList& list, const ImDrawCmd& command) {
    OverlayBatch batch{.order = kOverCanvases};
    // A texture id here is the address of a shared_ptr, held by GuiFonts or in the frame's
    // pictures. That pointer must still be in place when the frame is submitted; the copy then
    // shares ownership.
    batch.texture = *static_cast<const std::shared_ptr<Texture>*>(command.TextureId);
    batch.clip = Rect::FromMinMax({command.ClipRect.x, command.ClipRect.y}, {command.ClipRect.z, command.ClipRect.w});
    const std::span<const ImDrawIdx> indices(list.IdxBuffer.Data + command.IdxOffset, command.ElemCount);
    const auto [first, last] = std::ranges::minmax(indices);
    for (const ImDrawIdx index : indices) batch.indices.push_back(index - first);
    for (const ImDrawVert& vertex : std::span(list.VtxBuffer.Data + command.VtxOffset + first, last - first + 1)) {
        batch.vertices.push_back(
            {{vertex.pos.x, vertex.pos.y}, {vertex.uv.x, vertex.uv.y}, std::bit_cast<Color32>(vertex.col)});
    }
    return batch;
}

}  // namespace

void GuiFrame::ConnectDevice() {
    ImGuiIO& io = ImGui::GetIO();
    // Allows ImGui to give commands a vertex offset, so that a long list can go on with 16-bit
    // indices. ToBatch adds the offset.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    for (const auto& [imGuiKey, key] : kEditingKeys) io.KeyMap[imGuiKey] = static_cast<int>(key);
    // Uses Find and not Open, so that asking about a touch never creates the frame. The answer
    // rests on the widgets of the last finished frame.
    Input::SetCover([](Vector2 point) {
        const GuiFrame* frame = Find();
        const Widget* widget = frame ? frame->SolidAt(Flip(point)) : nullptr;
        return widget && widget->layer.hidesTouches;
    });
}

void GuiFrame::ReadInput() {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ToImGui(Screen::Size());
    // ImGui needs a step above zero, so a frame in which no time passed counts as 0.0001 seconds.
    io.DeltaTime = Max(Time::RealDelta(), 1e-4f);
    io.MousePos = ToImGui(Flip(Input::MousePosition()));
    io.MouseWheel = Input::WheelSteps();
    io.AddInputCharactersUTF8(Input::TypedText().c_str());
    // Only changes arrive, so KeysDown carries the state of held keys from one drawn frame to the
    // next.
    for (const KeyChange& change : Input::KeyChanges()) io.KeysDown[static_cast<int>(change.key)] = change.down;
    // The modifiers and the mouse button are read back from KeysDown, and so must come after the
    // changes are applied.
    io.KeyCtrl = io.KeysDown[static_cast<int>(Key::Control)];
    io.KeyShift = io.KeysDown[static_cast<int>(Key::Shift)];
    io.MouseDown[0] = io.KeysDown[static_cast<int>(Key::MouseLeft)];
}

void GuiFrame::ClaimKeys(bool drawn) {
    if (!drawn) {
        // While nothing is drawn no key is watched, so none may be left down, and no field left in mid-edit.
        std::ranges::fill(context_->IO.KeysDown, false);
        editedField = 0;
    }
    // A field may still be recorded after ImGui has let go of it, so an active item is required
    // too.
    const bool editing = drawn && editedField != 0 && context_->ActiveId != 0;
    if (editing != std::exchange(hasKeys_, editing)) Input::SetKeysTaken(editing);
}

void GuiFrame::Submit() {
    Graphics& graphics = Graphics::Instance();
    if (!graphics.IsAttached()) return;
    const ImDrawData& data = *ImGui::GetDrawData();
    for (const ImDrawList* list : std::span(data.CmdLists, data.CmdListsCount)) {
        for (const ImDrawCmd& command : list->CmdBuffer) {
            // A command without elements has nothing to draw, and ToBatch cannot take it.
            if (command.ElemCount > 0) graphics.DrawOverlay(ToBatch(*list, command));
        }
    }
}

}  // namespace platform
