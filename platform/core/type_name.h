#pragma once

#include <string>
#include <typeinfo>

namespace platform {

/// A type's name as it is written in C++, such as "game::Button". Unnamed namespaces are left out.
std::string TypeName(const std::type_info& type);

}  // namespace platform
