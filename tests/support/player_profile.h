#pragma once

#include <string>

#include "game/foundation/settings/pref_names.h"
#include "platform/storage/stored_settings.h"

namespace game {

/// Makes the profile one of a player who has been through the first-run lessons; a test of them stores its own step.
inline void PassFirstRunLessons() { StoredSettings::SetInt(std::string(EnumName(PrefNames::FirstAppInit)), 6); }

}  // namespace game
