/*
 * Demangles a type's name through the C++ ABI and strips unnamed namespaces wherever they occur,
 * template arguments included.
 */
#include "platform/core/type_name.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace platform {

std::string TypeName(const std::type_info& type) {
    // __cxa_demangle allocates with malloc, so std::free must release it; null means failure and
    // leaves the raw name.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    std::string name = readable ? readable.get() : type.name();
    constexpr std::string_view kUnnamed = "(anonymous namespace)::";
    for (size_t at; (at = name.find(kUnnamed)) != std::string::npos;) name.erase(at, kUnnamed.size());
    return name;
}

}  // namespace platform
