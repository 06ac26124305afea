#pragma once

#include "common/easing.h"
#include "common/screen_edge.h"

namespace platform {
class Material;
}

namespace common {

/// The authored ends of one animated property; only the fields of its kind count. The "current" kinds mean the values
/// recorded before the first play, and the "relative" ones are relative to the other end.
struct TweenData {
    /// The SDK's tweens have only the first three.
    enum class AnimationType { Move, Scale, Rotate, SpriteColor, SpriteAlpha, SpriteFontColor, SpriteFontAlpha };
    enum class PositionType { LocalPosition, CurrentPosition, ScreenEdgeInside, ScreenEdgeOutside, RelativeVector };
    enum class ScaleType { LocalScale, CurrentScale, RelativeScale };
    enum class RotationType { LocalRotation, CurrentRotation };
    enum class ColorType { Color, CurrentColor };
    enum class AlphaType { Alpha, CurrentAlpha };

    AnimationType animationType = AnimationType::Move;  ///< Only a label: the place in the list decides the kind.
    Ease ease = Ease::EaseOutExpo;
    bool isUsed = false;

    PositionType positionFromType = PositionType::LocalPosition;
    Vector3 positionFrom;
    ScreenEdgePosition positionFromEdge = ScreenEdgePosition::TopLeft;
    Vector2 edgeMarginFrom;
    PositionType positionToType = PositionType::LocalPosition;
    Vector3 positionTo;
    ScreenEdgePosition positionToEdge = ScreenEdgePosition::TopLeft;
    Vector2 edgeMarginTo;
    /// Positions are worked out in the GUI camera's space, for an object whose parent is not in mid-screen.
    bool compensateLocalPosition = false;

    ScaleType scaleFromType = ScaleType::LocalScale;
    Vector3 scaleFrom{1, 1, 1};
    ScaleType scaleToType = ScaleType::LocalScale;
    Vector3 scaleTo{1, 1, 1};

    RotationType rotationFromType = RotationType::LocalRotation;
    Vector3 rotationFrom;
    RotationType rotationToType = RotationType::LocalRotation;
    Vector3 rotationTo;

    ColorType colorFromType = ColorType::Color;
    Color colorFrom = Color::White();
    ColorType colorToType = ColorType::Color;
    Color colorTo = Color::White();

    AlphaType alphaFromType = AlphaType::Alpha;
    float alphaFrom = 0;
    AlphaType alphaToType = AlphaType::Alpha;
    float alphaTo = 1;

    std::shared_ptr<Material> material;  ///< Carried along; nothing animates it.
};

}  // namespace common
