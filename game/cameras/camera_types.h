#pragma once

// The numbers and the names of these enumerations are stored: change neither.

namespace game {

/// From where the outside camera looks at the vehicle, and which point of it a sensor marks. Sides combine as bits.
enum class RelativeCameraPosition {
    Back = 1,
    Front = 2,  ///< Looking back at the vehicle.
    Right = 4,
    Left = 8,
    Center = 16,  ///< Straight above.
    Free = 32,    ///< Wherever the player's finger has left it.
    Bonnet = 64,
};

enum class CameraType { Outside, Cabin };

/// The point that the outside camera orbits.
enum class CameraTarget {
    Cabin,    ///< The vehicle's own origin.
    Trailer,  ///< The last one.
    SensorCenter,
    SensorFront,
    SensorBack,
    SensorLeft,
    SensorRight,
    BusStop,
    SensorBonnet,
};

/// One of the player's views.
class CameraTypes {
public:
    enum class KeyC { Back, Outside, Center, Front, Right, Left };

    CameraTypes(RelativeCameraPosition position, CameraType type) : currentPosition_(position), currentType_(type) {}

    RelativeCameraPosition Position() const { return currentPosition_; }
    CameraType Type() const { return currentType_; }

private:
    RelativeCameraPosition currentPosition_;
    CameraType currentType_;
};

}  // namespace game
