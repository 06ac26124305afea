/*
 * Copies, compares and prints values whose type is known only at run time, using the functions
 * that their `Type` record supplies. An `Any` owns its value, and a null `type_` marks it as
 * empty. Copies are made through `Box`, while moves just take over the pointers.
 */
#include "platform/reflect/any.h"

#include "platform/core/date_time.h"
#include "platform/core/simple_values.h"
#include "platform/core/text.h"

namespace platform {
namespace {

// `Is` wants the exact type, so at most one of the listed types matches; empty text means that
// none did.
template <class... Whole>
std::string WholeText(const Any& value) {
    std::string text;
    ((value.Is<Whole>() ? text = std::to_string(value.As<Whole>()) : text), ...);
    return text;
}

}  // namespace

Any::Any(const Any& other) : Any(other.type_ ? Box(*other.type_, other.value_) : Any()) {}

Any::Any(Any&& other) noexcept
    : type_(std::exchange(other.type_, nullptr)), value_(std::exchange(other.value_, nullptr)) {}

// The parameter is already a copy or a moved value, so swapping is enough: the old value is
// destroyed with `other`, and self-assignment works.
Any& Any::operator=(Any other) noexcept {
    std::swap(type_, other.type_);
    std::swap(value_, other.value_);
    return *this;
}

Any::~Any() {
    if (type_) type_->destroy(value_);
}

Any Any::Box(const Type& type, const void* value) {
    if (!type.create || (value && !type.assign)) Fail("{} is not registered as a value that can be copied", type.name);
    Any boxed;
    boxed.value_ = type.create();
    // Set only once `create` has succeeded, and before `assign`: if either throws, the destructor
    // destroys just what was made.
    boxed.type_ = &type;
    if (value) type.assign(boxed.value_, value);
    return boxed;
}

std::string Any::ToText() const {
    if (!type_) return {};
    switch (type_->kind) {
        case Kind::Bool: return platform::ToText(As<bool>());
        case Kind::Float: return platform::ToText(As<float>());
        case Kind::Double: return platform::ToText(As<double>());
        case Kind::Text: return As<std::string>();
        case Kind::Decimal: return As<Decimal>().ToText();
        case Kind::DateTime: return As<DateTime>().ToText();
        case Kind::TimeSpan: return As<TimeSpan>().ToText();
        case Kind::Guid: return As<Guid>().ToText();
        case Kind::Enum: return type_->EnumText(type_->toNumber(value_));
        case Kind::Any: return As<Any>().ToText();
        case Kind::Optional:
            if (type_->container.size(value_) == 0) return {};
            // The element is boxed to print it by its own type, so an optional holding 2.5 reads
            // "2.5".
            return Box(*type_->element, type_->container.item(value_, 0)).ToText();
        default: break;
    }
    const std::string whole =
        WholeText<char16_t, int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t>(*this);
    return whole.empty() ? type_->Describe() : whole;
}

bool Any::Equals(const Any& other) const {
    // Two empty ones are equal; an `int` 1 and a `float` 1 are not, as their types differ.
    return type_ == other.type_ && (!type_ || ValuesEqual(*type_, value_, other.value_));
}

std::shared_ptr<void> Any::Share(const Type& as) const {
    if (!type_ || type_->kind != Kind::Shared) return nullptr;
    void* part = type_->shared.get(value_).As(as);
    // The result shares ownership of the whole record but points to its `as` part, which may lie
    // at another address.
    return part ? std::shared_ptr<void>(type_->shared.share(value_), part) : nullptr;
}

void Any::FailNot(const Type& wanted) const {
    Fail("expected {}, found {}", wanted.Describe(), type_ ? type_->Describe() : "no value");
}

}  // namespace platform
