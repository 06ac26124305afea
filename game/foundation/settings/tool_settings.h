#pragma once

#include "platform/engine.h"

namespace game {

/// Base of what the editing tools remember.
struct ToolSettings : Asset {
    static constexpr std::string_view SETTINGS_FOLDER = "/Settings/";
};

}  // namespace game
