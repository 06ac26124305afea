/*
 * Runs the row of paint swatches in the showroom. A swatch's id is its index in garageColors, and
 * the same number is the vehicle's colour id. A press raises that id, and Select moves the marker,
 * stores the id on the shown vehicle and then raises GarageVehicleColorChanged. When another
 * vehicle is shown, the first swatch takes on its default colour and the marker moves to its
 * current one.
 */
#include "game/garage/showroom/garage_colors.h"

#include "game/foundation/startup/component_singleton.h"
#include "game/garage/showroom/garage_manager.h"
#include "game/garage/showroom/garage_vehicles_list.h"
#include "game/ui/animation/object_animation.h"

namespace game {

// The sprite's colour replaces colorValue, which keeps its set value only when there is no sprite.
void GarageColor::Init(int index) {
    id = index;
    if (!sprite) sprite = Owner().Get<Sprite>();
    if (sprite) colorValue = sprite->color;
}

void GarageColor::SetColorValue(Color color) {
    // Alpha is forced to 1, so a colour stored with an alpha of 0 still gives a visible swatch.
    colorValue = Color(color.r, color.g, color.b, 1);
    if (sprite) sprite->color = colorValue;
}

void GarageColor::HandlePressed(Button&) { GarageColorButtonPressed.Raise(id); }

Ref<GarageColorsList> GarageColorsList::Instance() { return SceneSingleton<GarageColorsList>(); }

// White stands in for a missing list, an id out of range or an empty entry, so callers need not
// check the id first.
Color GarageColorsList::GetColor(int id) {
    const Ref<GarageColorsList> list = Instance();
    if (!list || id < 0 || id >= Count(list->garageColors) || !list->garageColors[id]) return Color::White();
    return list->garageColors[id]->ColorValue();
}

void GarageColorsList::OnCreate() {
    garageColors.clear();
    for (const Ref<Object>& child : Owner().Children()) {
        const Ref<GarageColor> color = child->Get<GarageColor>();
        if (!color) continue;
        // The count before the push is the new swatch's index. Children without a GarageColor are
        // skipped and leave no gap, so ids keep matching list positions.
        color->Init(Count(garageColors));
        color->GarageColorButtonPressed.Subscribe(this, &GarageColorsList::Select);
        garageColors.push_back(color);
    }
}

void GarageColorsList::OnFirstFrame() {
    const Ref<GarageManager> garage = GarageManager::Instance();
    // Without a colour picker the row and its marker are hidden, and no vehicle changes are
    // followed.
    if (!garage || !garage->colorPicker) {
        if (currentColorIndicatorAnimation) currentColorIndicatorAnimation->Owner().SetActive(false);
        Owner().SetActive(false);
        return;
    }
    garage->GarageVehicleChanged.Subscribe(this, &GarageColorsList::HandleVehicleChanged);
    // Going through Select also raises GarageVehicleColorChanged, so listeners hear of the
    // starting colour.
    if (const Ref<GarageVehiclesList> list = GarageVehiclesList::Instance())
        if (const Ref<GarageVehicle> vehicle = list->CurrentGarageVehicle()) Select(vehicle->CurrentColorID());
}

void GarageColorsList::OnDestroy() {
    // The garage or a swatch may already be gone at this point, hence the checks before
    // unsubscribing.
    if (const Ref<GarageManager> garage = GarageManager::Instance())
        garage->GarageVehicleChanged.Unsubscribe(this, &GarageColorsList::HandleVehicleChanged);
    for (const Ref<GarageColor>& color : garageColors)
        if (color) color->GarageColorButtonPressed.Unsubscribe(this, &GarageColorsList::Select);
}

void GarageColorsList::Select(int index) {
    MoveIndicator(index);
    if (const Ref<GarageVehiclesList> list = GarageVehiclesList::Instance())
        if (const Ref<GarageVehicle> vehicle = list->CurrentGarageVehicle()) vehicle->SetCurrentColorID(index);
    // Raised last, so listeners are told after the vehicle has been given the new id.
    GarageVehicleColorChanged.Raise(index);
}

void GarageColorsList::HandleVehicleChanged(GarageVehicle& vehicle) {
    if (!garageColors.empty() && garageColors.front()) garageColors.front()->SetColorValue(vehicle.defaultColor);
    // Moves the marker without Select: showing another vehicle neither sets its colour again nor
    // raises the colour event.
    MoveIndicator(vehicle.CurrentColorID());
}

void GarageColorsList::MoveIndicator(int index) {
    if (!currentColorIndicatorAnimation || index < 0 || index >= Count(garageColors) || !garageColors[index]) return;
    ObjectAnimation& marker = *currentColorIndicatorAnimation;
    marker.Stop();
    // Read after Stop, so a marker caught in mid-move slides on from where it stands.
    const Vector3 from = marker.Owner().LocalPosition();
    const Vector3 swatch = garageColors[index]->Owner().LocalPosition();
    AnimationData& move = marker.Define(TweenData::AnimationType::Move);
    move.positionFromType = TweenData::PositionType::LocalPosition;
    move.positionFrom = from;
    move.positionToType = TweenData::PositionType::LocalPosition;
    // Takes x and y from the swatch but keeps the marker's own depth: from (10, 0, -1) to a swatch
    // at (60, 0, 0) it goes to (60, 0, -1).
    move.positionTo = {swatch.x, swatch.y, from.z};
    marker.Play(marker.animationStartTime);
}

REGISTER(GarageColor, ButtonCommand) { FIELDS(sprite, colorValue, id); }
REGISTER(GarageColorsList, Component) { FIELDS(garageColors, currentColorIndicatorAnimation); }

}  // namespace game
