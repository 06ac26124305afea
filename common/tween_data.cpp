/*
 * Registers the tween record and its enums, so that their values and fields are known by name.
 */
#include "common/tween_data.h"

#include "platform/render/material.h"

namespace common {

// The order matters beyond the names: TweenOf uses the enum's number as the place in its list, so
// Move is record 0 and Rotate is record 2.
REGISTER_ENUM(TweenData::AnimationType, Move, Scale, Rotate, SpriteColor, SpriteAlpha, SpriteFontColor,
              SpriteFontAlpha);
REGISTER_ENUM(TweenData::PositionType, LocalPosition, CurrentPosition, ScreenEdgeInside, ScreenEdgeOutside,
              RelativeVector);
REGISTER_ENUM(TweenData::ScaleType, LocalScale, CurrentScale, RelativeScale);
REGISTER_ENUM(TweenData::RotationType, LocalRotation, CurrentRotation);
REGISTER_ENUM(TweenData::ColorType, Color, CurrentColor);
REGISTER_ENUM(TweenData::AlphaType, Alpha, CurrentAlpha);

REGISTER(TweenData) {
    // Names every member of TweenData; a new member has to be added here as well to be registered.
    FIELDS(animationType, ease, isUsed, positionFromType, positionFrom, positionFromEdge, edgeMarginFrom,
           positionToType, positionTo, positionToEdge, edgeMarginTo, compensateLocalPosition, scaleFromType, scaleFrom,
           scaleToType, scaleTo, rotationFromType, rotationFrom, rotationToType, rotationTo, colorFromType, colorFrom,
           colorToType, colorTo, alphaFromType, alphaFrom, alphaToType, alphaTo, material);
}

}  // namespace common
