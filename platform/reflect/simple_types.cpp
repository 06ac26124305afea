// The types that the registry knows from the start.

#include "platform/core/date_time.h"
#include "platform/core/simple_values.h"
#include "platform/reflect/register.h"

namespace platform {
namespace {

template <class T>
void Add(Kind kind, const char* name) {
    Type& type = Registry::Slot(typeid(T));
    type.kind = kind;
    type.name = type.shortName = name;
    type_detail::SetLifetime<T>(type);
    TypeBuilder<T>(type).Equality();
    Registry::Publish(type);
}

[[maybe_unused]] const bool kAdded = [] {
    Add<bool>(Kind::Bool, "bool");
    Add<char16_t>(Kind::Char, "char");
    Add<int8_t>(Kind::Int8, "int8");
    Add<uint8_t>(Kind::UInt8, "uint8");
    Add<int16_t>(Kind::Int16, "int16");
    Add<uint16_t>(Kind::UInt16, "uint16");
    Add<int32_t>(Kind::Int32, "int");
    Add<uint32_t>(Kind::UInt32, "uint");
    Add<int64_t>(Kind::Int64, "int64");
    Add<uint64_t>(Kind::UInt64, "uint64");
    Add<float>(Kind::Float, "float");
    Add<double>(Kind::Double, "double");
    Add<Decimal>(Kind::Decimal, "decimal");
    Add<std::string>(Kind::Text, "text");
    Add<Bytes>(Kind::Bytes, "bytes");
    Add<DateTime>(Kind::DateTime, "DateTime");
    Add<TimeSpan>(Kind::TimeSpan, "TimeSpan");
    Add<Guid>(Kind::Guid, "Guid");
    Add<const Type*>(Kind::TypeName, "Type");
    Add<Any>(Kind::Any, "Any");
    return true;
}();

}  // namespace
}  // namespace platform
