/*
 * Turns a choice of ease into a callable: a ready-made function looked up by its number, or a
 * keyed curve. CustomEase passes ready-made types to AutoEase::FromType and builds its curve from
 * the keys when first asked for it.
 */
#include "game/ui/animation/custom_ease.h"

#include "common/easing.h"
#include "game/foundation/storage/serializer.h"

namespace game {
namespace {

KeyCurve DefaultCurve() { return KeyCurve::EaseInOut(0, 0, 1, 1); }

}  // namespace

Easer AutoEase::FromType(EaseType type) {
    // The table and both enums expand the same list, so a type's number is its index. A negative
    // number wraps to a huge index and also ends as Linear.
    constexpr float (*kEasers[])(float) = {KALDER_EASE_TYPES};
    const auto index = static_cast<size_t>(type);
    return index < std::size(kEasers) ? kEasers[index] : Linear;
}

float AutoEase::BackIn(float t) { return Equations::EaseInBack(t, 0, 1, 1); }

float AutoEase::ElasticOut(float t) {
    constexpr float kPeriod = 0.3f;
    // At 0 the sine is -1, so the result is 0; at 1 it is about 1.0005.
    return std::exp2(-10 * t) * std::sin((t - kPeriod / 4) * 2 * kPi / kPeriod) + 1;
}

void CustomEase::SetType(CustomEaseType value) {
    // Setting Curve again must return here, or the reset below would drop its keys.
    if (value == type) return;
    curveData.reset();
    if (value == CustomEaseType::Curve) curveData.emplace(DefaultCurve());
    type = value;
}

Easer CustomEase::GetEaser() const {
    if (type != CustomEaseType::Curve) return AutoEase::FromType(static_cast<EaseType>(type));
    if (!curve_) curve_ = std::make_shared<KeyCurve>(curveData ? curveData->GetAnimationCurve() : DefaultCurve());
    // The easer shares ownership of the curve, so it can outlive this object.
    return [curve = curve_](float t) { return curve->Evaluate(t); };
}

EaseType CustomEase::GetLegacyType() const {
    if (type == CustomEaseType::Curve) {
        Log::Error("ERROR: Legacy Ease Type called with Curve selected, returning Linear instead.");
    }
    const bool isReadyMade = type >= CustomEaseType::Linear && type < CustomEaseType::Curve;
    return isReadyMade ? static_cast<EaseType>(type) : EaseType::Linear;
}

std::shared_ptr<CustomEase> CustomEase::Clone() const { return ObjectSerializer::CloneGraph(*this); }

REGISTER_ENUM(EaseType, KALDER_EASE_TYPES);
REGISTER_ENUM(CustomEaseType, KALDER_EASE_TYPES, Curve);

REGISTER(CustomEase) {
    FIELDS(type, curveData);
    // Storing through SetType gives a restored Curve its default keys.
    type.Storable().Stored("Type", &CustomEase::Type, &CustomEase::SetType);
}

}  // namespace game
