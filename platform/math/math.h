#pragma once

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/math/key_curve.h"
#include "platform/math/matrix.h"
#include "platform/math/quaternion.h"
#include "platform/math/scalar.h"
#include "platform/math/vector.h"
