/*
 * Flattens a canvas into a list of graphics in drawing order, and uses such a list both to draw
 * and to find what lies under a point, so the graphic drawn last is the one that gets the pointer.
 * `ReadInput` keeps at most one press, whose handlers are chosen when it begins and stay the same
 * until it ends; the wheel and the pad are handled beside it. `Present` arranges each canvas
 * before drawing it, and the next hit tests work on the rectangles this leaves.
 */
#include "platform/canvas/canvas_system.h"

#include "platform/canvas/layouts.h"
#include "platform/input/input.h"
#include "platform/render/graphics.h"
#include "platform/render/screen.h"
#include "platform/scene/engine_loop.h"

namespace platform::canvas {
namespace {

constexpr float kDragThresholdPixels = 10;
constexpr float kUnitsPerWheelStep = 90;

/// A graphic, and the part of the screen to which it is confined.
struct Shown {
    Graphic* graphic;
    Rect clip;
};

// Walks depth first and adds an object's graphics before those of its children, which therefore
// lie over them. The clip is narrowed only after the object's own graphics are added, so a `Clip`
// cuts what is below it but not what is beside it.
void Collect(const Object& object, Rect clip, std::vector<Shown>& shown) {
    for (const Ref<Graphic>& graphic : object.GetAll<Graphic>()) {
        if (graphic->IsEnabled()) shown.push_back({graphic.Get(), clip});
    }
    const Ref<Element> element = object.Get<Element>();
    if (const Ref<Clip> clipper = object.Get<Clip>(); clipper && clipper->IsEnabled() && element) {
        const Rect own = element->ScreenRect();
        // The overlap of both rectangles, so a nested clip can only narrow the outer one. Without
        // an overlap the whole subtree is left out.
        clip = Rect::FromMinMax(Max(clip.Min(), own.Min()), Min(clip.Max(), own.Max()));
        if (clip.width <= 0 || clip.height <= 0) return;
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        const Object& child = object.Child(i);
        // A canvas below another one is on the system's own list while it is enabled, and would be
        // drawn twice if it were collected here.
        if (child.IsActive() && !child.Get<Canvas>()) Collect(child, clip, shown);
    }
}

/// In drawing order.
std::vector<Shown> GraphicsOf(const Canvas& canvas) {
    std::vector<Shown> shown;
    Collect(canvas.Owner(), {Vector2(), Screen::Size()}, shown);
    return shown;
}

// The clip is an upright box on the screen, but the graphic is tested in its own space, so a
// rotated one is hit only within its true outline.
bool Blocks(const Shown& shown, Vector2 point) {
    const Ref<Element> element = shown.graphic->Owner().Get<Element>();
    if (!shown.graphic->blocksPointer || !element || !shown.clip.Contains(point)) return false;
    const std::optional<Vector2> local = element->ScreenToLocal(point);
    return local && element->LocalRect().Contains(*local);
}

/// The nearest enabled component of a kind on or above an object.
template <class Handler>
Ref<Handler> HandlerOf(Ref<Object> object) {
    if (!object) return nullptr;
    // A disabled handler does not swallow the event: the search goes on to the next one above it.
    for (const Ref<Handler>& handler : object->GetAllInParents<Handler>()) {
        if (handler.template As<Component>()->IsActiveAndEnabled()) return handler;
    }
    return nullptr;
}

// Joins neighbouring graphics into one batch while texture and clip stay the same. Only neighbours
// are joined, since reaching back to an earlier batch would change what covers what.
void Draw(const Canvas& canvas) {
    const float top = Screen::Size().y;
    std::vector<OverlayBatch> batches;
    MeshData mesh;
    for (const auto& [graphic, clip] : GraphicsOf(canvas)) {
        if (graphic->color.a <= 0) continue;
        const Ref<Element> element = graphic->Owner().Get<Element>();
        mesh.Clear();
        const std::shared_ptr<Texture> texture = graphic->Build(mesh, element ? element->LocalRect() : Rect());
        if (mesh.positions.empty()) continue;

        // The overlay counts y downwards from the top. On a screen 720 high, a clip from y 100 to
        // 300 starts at 720 - 300 = 420.
        const Rect scissor(clip.x, top - clip.YMax(), clip.width, clip.height);
        if (batches.empty() || batches.back().texture != texture || batches.back().clip != scissor) {
            batches.push_back({.texture = texture, .clip = scissor});
        }
        OverlayBatch& batch = batches.back();
        // A mesh numbers its vertices from 0, so its indices are moved past those already in the
        // batch: after one quad, index 0 becomes 4. This must come before the new vertices are
        // added, or the offset would count them too.
        for (const uint32_t index : mesh.subMeshes[0]) batch.indices.push_back(Count(batch.vertices) + index);
        const Matrix4 toScreen = ToScreen(graphic->Owner());
        for (size_t i = 0; i < mesh.positions.size(); ++i) {
            const Vector3 point = MultiplyPoint(toScreen, mesh.positions[i]);
            batch.vertices.push_back({{point.x, top - point.y}, mesh.uvs[i], mesh.colors[i], mesh.uvs2[i]});
        }
    }
    for (OverlayBatch& batch : batches) Graphics::Instance().DrawOverlay(std::move(batch));
}

}  // namespace

CanvasSystem& CanvasSystem::Instance() {
    static RunLocal<CanvasSystem> instance;
    return *instance;
}

CanvasSystem::CanvasSystem() {
    Engine::On(Phase::Deliver).Subscribe(this, [this] { Engine::Guard("canvas input", [this] { ReadInput(); }); });
    Engine::On(Phase::Late).Subscribe(this, &CanvasSystem::Present);
}

void CanvasSystem::Remove(const Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& each) { return each == &canvas; });
}

std::vector<Ref<Canvas>> CanvasSystem::BackToFront() const {
    std::vector<Ref<Canvas>> sorted = canvases_;
    // Being stable, the sort leaves canvases of equal order as they were added, so the one enabled
    // last is in front.
    std::ranges::stable_sort(sorted, {}, [](const Ref<Canvas>& canvas) { return canvas->sortingOrder; });
    return sorted;
}

Ref<Object> CanvasSystem::ObjectAt(Vector2 point) const {
    Ref<Object> front;
    for (const Ref<Canvas>& canvas : BackToFront()) {
        if (!canvas->TakesInput()) continue;
        for (const Shown& shown : GraphicsOf(*canvas)) {
            // Later graphics are further to the front, so the last hit wins and the search cannot
            // stop at the first.
            if (Blocks(shown, point)) front = shown.graphic->Owner();
        }
    }
    return front;
}

void CanvasSystem::ReadInput() {
    // A finger that has vanished from the touches without a last phase ends its press here, with
    // no click. Otherwise the press would block new ones.
    if (press_ && std::ranges::count(Input::Touches(), press_->fingerId, &Touch::fingerId) == 0) press_.reset();
    if (Input::WheelSteps() != 0) TurnWheel();
    for (const Touch& touch : Input::Touches()) {
        // A touch that hits nothing leaves `press_` empty, so another finger can still begin a
        // press. The frame that begins a press does not also follow it.
        if (!press_ && touch.phase == TouchPhase::Began) {
            BeginPress(touch);
        } else if (press_ && press_->fingerId == touch.fingerId) {
            FollowPress(touch);
        }
    }
    Ref<Canvas> front;
    for (const Ref<Canvas>& canvas : BackToFront()) {
        if (canvas->navigable && canvas->TakesInput()) front = canvas;
    }
    if (front) Navigate(*front);
}

void CanvasSystem::BeginPress(const Touch& touch) {
    const Ref<Object> touched = ObjectAt(touch.position);
    if (!touched) return;
    // The two handlers are looked up separately. A finger on a button within a scroll view finds
    // the button for the click and the view for the drag.
    press_ = {touch.fingerId, touch.position, HandlerOf<PointerHandler>(touched), HandlerOf<DragHandler>(touched)};
    // Where no control is touched this passes null, which clears the selection of that canvas.
    touched->GetInParents<Canvas>()->Select(HandlerOf<Control>(touched));
    if (press_->clicked) press_->clicked->OnPointerDown(touch.position);
}

void CanvasSystem::FollowPress(const Touch& touch) {
    // Once a press is a drag it remains one, even if the finger comes back to its start. Without a
    // drag handler it may travel any distance and still click.
    if (press_->dragged && Distance(touch.position, press_->start) > kDragThresholdPixels) press_->isDrag = true;
    // The copy outlives the reset below, so the stored press is already gone when a handler hears
    // of the click.
    const Press press = *press_;
    if (!touch.IsDown()) press_.reset();

    // The frame in which a dragging finger lifts brings neither a drag nor a click. A click needs
    // the phase `Ended` and the same handler under the finger as at the start.
    if (press.isDrag) {
        if (press.dragged && touch.IsDown()) press.dragged->OnDrag(touch.position, touch.deltaPosition);
    } else if (touch.phase == TouchPhase::Ended && press.clicked &&
               press.clicked == HandlerOf<PointerHandler>(ObjectAt(touch.position))) {
        press.clicked->OnPointerClick(touch.position);
    }
}

void CanvasSystem::TurnWheel() {
    const Ref<ScrollView> view = HandlerOf<ScrollView>(ObjectAt(Input::MousePosition()));
    // A positive step scrolls back towards the top: one step moves the content by -90 units.
    if (view) view->ScrollBy(-Input::WheelSteps() * kUnitsPerWheelStep);
}

void CanvasSystem::Navigate(Canvas& canvas) {
    const std::shared_ptr<const Pad> pad = Input::ActivePad();
    if (!pad) return;
    // A control that was disabled while selected must not get the submit below. Once it is
    // dropped, the next move selects the first usable control.
    if (canvas.Selected() && !canvas.Selected()->IsActiveAndEnabled()) canvas.Select(nullptr);
    const Vector2 direction = Input::PadDirection(*pad);
    // The exchange stores the direction in each pass, also when it is zero. Only a change to
    // another direction moves the selection, so holding the pad moves it once, and letting go
    // readies it for the same direction again.
    if (direction != std::exchange(padDirection_, direction) && direction != Vector2()) canvas.MoveSelection(direction);
    if (pad->WasPressed(PadControl::Action1) && canvas.Selected()) canvas.Selected()->OnSubmit();
}

void CanvasSystem::Present() {
    for (const Ref<Canvas>& canvas : BackToFront()) {
        Engine::Guard("canvas", [&] {
            // Layout comes first because drawing reads the rectangles it sets. It also runs with
            // no graphics attached, so that hit tests still find arranged elements.
            Layout::ArrangeAll(canvas->Owner());
            if (Graphics::Instance().IsAttached()) Draw(*canvas);
        });
    }
}

}  // namespace platform::canvas
