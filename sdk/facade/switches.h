#pragma once

#include "platform/core/text.h"
#include "platform/storage/stored_settings.h"
#include "sdk/foundation/parameter_keys.h"

// The switches that several topics of the platform manager read.

namespace sdk {

/// A parameter's value is "TRUE" in any case. Some keys are matched exactly instead; servers rely on both.
inline bool IsTrue(std::string_view value) { return platform::EqualsIgnoringCase(value, "TRUE"); }
inline bool IsFalse(std::string_view value) { return platform::EqualsIgnoringCase(value, "FALSE"); }

inline bool HasBoughtNoAds() {
    return platform::StoredSettings::GetInt(StoredPrefsKeys::QX_BLOCK_ADS_AFTER_INAPP) == 1;
}

}  // namespace sdk
