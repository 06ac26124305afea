#pragma once

#include <stdexcept>
#include <string>

#include <fmt/format.h>

namespace platform {

/// Something that sound code and sound data never do, such as using an absent `Ref`. The engine catches it at the edge
/// of the hook, routine or message, logs it, counts it and goes on.
class Fault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Throws a `Fault`, out of line so that the checks which call it stay small.
[[noreturn]] void ThrowFault(fmt::string_view format, fmt::format_args args);

/// Throws a `Fault` whose text says in one line what was refused and why.
template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) {
    ThrowFault(format, fmt::make_format_args(args...));
}

/// `list[index]` for an index that comes from data or from a caller: a bad one is a fault.
template <class List>
decltype(auto) At(List&& list, long long index) {
    if (index < 0 || index >= std::ssize(list)) Fail("index {} is outside a list of {}", index, std::ssize(list));
    return list[static_cast<size_t>(index)];
}

/// The size of a list as the `int` that game code counts in.
template <class List>
int Count(const List& list) {
    return static_cast<int>(std::size(list));
}

}  // namespace platform
