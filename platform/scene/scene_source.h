#pragma once

#include "platform/core/json.h"

namespace platform {

/// The member under which an expanded object notes the template that it came from, for error messages.
inline constexpr std::string_view kIncludedFromKey = "includedFrom";

/// Reads the description of a scene or a template with all its parameters, includes and overrides worked in, so that
/// only plain objects are left. A scene gives {"objects": [...]}, a template one object. docs/scenes.md has the
/// format.
Json ExpandResource(std::string_view path);
Json ExpandDescription(Json description);

}  // namespace platform
