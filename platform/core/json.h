#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/ordered_map.h"

namespace platform {

/// A JSON value. Objects keep the order of their members.
///
///     Json car = Json::Object{{"name", "Comet"}, {"gears", Json::Array{3.2f, 2.1f}}};
///     float first = car["gears"][0].AsFloat();
class Json {
public:
    using Array = std::vector<Json>;
    using Object = OrderedMap<std::string, Json>;

    /// Arrays and objects nested deeper than this are refused by the parser.
    static constexpr int kMaxDepth = 128;

    Json();
    Json(std::nullptr_t) : Json() {}
    template <std::integral T>
    Json(T value) : Json() {
        if constexpr (std::same_as<T, bool>) {
            value_.emplace<bool>(value);
        } else {
            value_.emplace<int64_t>(static_cast<int64_t>(value));
        }
    }
    /// Keeps the shortest decimal that reads back as `value`, so 0.1f is written as 0.1.
    Json(float value);
    Json(double value);
    Json(const char* text);
    Json(std::string_view text);
    Json(std::string text);
    Json(Array items);
    Json(Object members);

    Json(const Json& other);
    Json(Json&& other) noexcept;
    /// Takes its argument by value, so a value can be replaced by one of its own parts.
    Json& operator=(Json other) noexcept;
    ~Json();

    /// Reads a document, which may hold comments. A bad one is a fault that gives line and column.
    static Json Parse(std::string_view text);
    static std::optional<Json> TryParse(std::string_view text);
    /// Writes on one line, or one item a line when `indent` is 0 or more. A number that is not finite becomes null.
    std::string Dump(int indent = -1) const;

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsBool() const { return std::holds_alternative<bool>(value_); }
    bool IsWhole() const { return std::holds_alternative<int64_t>(value_); }
    /// Whole or decimal.
    bool IsNumber() const { return IsWhole() || std::holds_alternative<double>(value_); }
    bool IsText() const { return std::holds_alternative<std::string>(value_); }
    bool IsArray() const { return std::holds_alternative<Array>(value_); }
    bool IsObject() const { return std::holds_alternative<Object>(value_); }

    // Strict readers: another kind of value is a fault. Any number reads as a decimal, and 3.0 reads as a whole one.
    bool AsBool() const;
    int AsInt() const;
    int64_t AsWhole() const;
    float AsFloat() const;
    double AsDouble() const;
    const std::string& AsText() const;
    const Array& AsArray() const;
    Array& AsArray();
    const Object& AsObject() const;
    Object& AsObject();

    // Lenient readers: another kind of value gives the fallback. `IntOr` cuts off a fraction.
    bool BoolOr(bool fallback) const;
    int IntOr(int fallback) const;
    float FloatOr(float fallback) const;
    std::string TextOr(std::string_view fallback) const;

    /// A member, or null when there is none or this is no object.
    const Json& operator[](std::string_view key) const;
    /// A member, added when there is none. Null turns into an object first.
    Json& operator[](std::string_view key);
    /// An item, or null when there is none or this is no array. Change items through `AsArray`.
    const Json& operator[](int index) const;
    const Json& operator[](int index) { return std::as_const(*this)[index]; }

    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    /// The number of items or members; 0 for every other kind.
    int Size() const;
    /// Adds an item and returns it. Null turns into an array first.
    Json& Push(Json item);

    /// Numbers are compared by value, objects without regard to order.
    bool operator==(const Json& other) const;

private:
    template <class T>
    const T& Expect(const char* wanted) const;

    std::variant<std::monostate, bool, int64_t, double, std::string, Array, Object> value_;
};

}  // namespace platform
