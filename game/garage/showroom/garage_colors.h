#pragma once

#include "game/ui/controls/button_command.h"
#include "platform/sprites/sprite.h"

namespace game {

class GarageVehicle;
class ObjectAnimation;

/// One swatch of the garage's colour picker.
class GarageColor : public ButtonCommand {
public:
    Ref<Sprite> sprite;  ///< None: the one on its object.
    Color colorValue = Color::White();
    int id = 0;  ///< Its place in the picker.

    Event<int> GarageColorButtonPressed;

    /// Takes its place, and the colour its sprite was given.
    void Init(int index);
    Color ColorValue() const { return colorValue; }
    /// Opaque, whatever alpha it is given; the sprite takes it too.
    void SetColorValue(Color color);

protected:
    void HandlePressed(Button&) override;
};

/// The garage's colour picker: its children are the swatches, of which the first is always the vehicle's own colour.
/// A marker slides to the one chosen. It works only where the garage manager's `colorPicker` is on; otherwise it hides.
class GarageColorsList : public Component {
public:
    std::vector<Ref<GarageColor>> garageColors;           ///< In child order; filled at creation.
    Ref<ObjectAnimation> currentColorIndicatorAnimation;  ///< Its move slides the marker.

    Event<int> GarageVehicleColorChanged;

    /// The picker of the loaded scenes; absent when there is none.
    static Ref<GarageColorsList> Instance();
    /// The colour of swatch `id`; white when there is no picker or no such swatch.
    static Color GetColor(int id);

    /// Marks swatch `index`, paints the vehicle on show with it and tells the listeners.
    void Select(int index);

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    void HandleVehicleChanged(GarageVehicle& vehicle);
    void MoveIndicator(int index);
};

}  // namespace game
