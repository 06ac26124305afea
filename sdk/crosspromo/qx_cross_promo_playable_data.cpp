/*
 * Walks running totals of the chances, so with chances 30 and 50 a draw of 60 picks the second (60
 * <= 80).
 */
#include "sdk/crosspromo/qx_cross_promo_playable_data.h"

#include "platform/core/random.h"

namespace sdk {

std::string QXCrossPromoPlayableDataCollection::Pick(const std::vector<QXCrossPromoPlayableData>& ads) {
    const float draw = Random::Range(0.0f, 100.0f);
    float sum = 0;
    for (const QXCrossPromoPlayableData& ad : ads) {
        sum += ad.chance;
        if (draw <= sum) return ad.playableURL;
    }
    return {};
}

}  // namespace sdk
