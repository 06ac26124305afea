/*
 * Registers the input enums and the fields of the settings types for reflection.
 */
#include "platform/input/input_settings.h"

#include "platform/reflect/register.h"

namespace platform {

#define KALDER_LISTED(name) , name
// This extra step expands the key list first, so its commas separate arguments: `Key , A , B`
// reaches `REGISTER_ENUM` as three.
#define KALDER_REGISTER_LIST(...) REGISTER_ENUM(__VA_ARGS__)
KALDER_REGISTER_LIST(Key KALDER_KEYS(KALDER_LISTED));
KALDER_REGISTER_LIST(PadControl KALDER_PAD_CONTROLS(KALDER_LISTED));

REGISTER(PadKeys) { FIELDS(keys, control, value); }
REGISTER(FingerKey) { FIELDS(key, controls); }
REGISTER(NamedAxis) { FIELDS(name, positive, negative, pad, perMousePixelX, perMousePixelY); }
REGISTER(InputSettings) { FIELDS(padKeys, fingerKeys, axes, touchLayers, pinchSurfaces, pinchPixelsPerStep); }

}  // namespace platform
