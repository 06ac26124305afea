#pragma once

// What nearly every component needs: the object model, maths, clocks, the log and class registration.
// The services (physics, drawing, sound, input and so on) have their own headers.

#include "platform/core/event.h"
#include "platform/core/fault.h"
#include "platform/core/log.h"
#include "platform/math/math.h"
#include "platform/reflect/register.h"
#include "platform/resources/resources.h"
#include "platform/scene/engine_loop.h"
#include "platform/scene/layers.h"
#include "platform/scene/object.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"

// The layers above use the engine's names unqualified. Where one has a class of the same name, its own wins.
namespace common {
using namespace platform;
}
namespace sdk {
using namespace common;
}
namespace game {
using namespace common;
}
