/*
 * Formats the message and throws it as a `Fault`.
 */
#include "platform/core/fault.h"

namespace platform {

void ThrowFault(fmt::string_view format, fmt::format_args args) { throw Fault(fmt::vformat(format, args)); }

}  // namespace platform
