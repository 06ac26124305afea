/*
 * Turns JSON text into `Json` trees and back, and implements the strict and lenient readers over
 * the stored variant. The nlohmann library only splits the text into events and escapes strings;
 * `Builder` takes those events and puts each value straight into its final place. `Dump` goes the
 * other way by walking the tree recursively through `Write`. The strict readers end in `Expect`,
 * which faults on a wrong kind, while lookups of something absent lead to one shared null.
 */
#include "platform/core/json.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace platform {
namespace {

using Library = nlohmann::ordered_json;

/// In the order of the alternatives of `Json::value_`.
constexpr const char* kKindNames[] = {"null", "a flag",   "a whole number", "a decimal number",
                                      "text", "an array", "an object"};

// Gives failed lookups something to refer to that outlives the call, so chained lookups such as
// `a["x"]["y"]` need no test between the steps.
const Json& SharedNull() {
    static const Json null;
    return null;
}

// Goes through text: 0.1f widened directly would be 0.10000000149011612, but its shortest digits
// are "0.1", which read back as the double 0.1.
double ShortestDouble(float value) {
    char digits[32];
    double result = value;
    std::from_chars(digits, std::to_chars(digits, std::end(digits), value).ptr, result);
    // Falls back to plain widening if the detour changed the float. NaN takes this way too, as it
    // never equals itself.
    return static_cast<float>(result) == value ? result : value;
}

/// Builds the value straight from the parser's events.
class Builder : public nlohmann::json_sax<Library> {
public:
    Json root;
    std::string error;

    bool Read(std::string_view text) {
        return Library::sax_parse(text, this, Library::input_format_t::json, /*strict=*/true, /*ignore_comments=*/true);
    }

    bool null() override { return Put(Json()); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(int64_t value) override { return Put(value); }
    // The parser reports whole numbers without a minus sign here. Those above 9223372036854775807
    // do not fit the stored type and become decimals, which may round them.
    bool number_unsigned(uint64_t value) override {
        return std::in_range<int64_t>(value) ? Put(value) : Put(static_cast<double>(value));
    }
    bool number_float(double value, const std::string&) override { return Put(value); }
    bool string(std::string& value) override { return Put(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(size_t) override { return Open(Json::Object()); }
    bool start_array(size_t) override { return Open(Json::Array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    // One name is enough, even with nesting: a container is placed under its key when it opens,
    // before its own keys arrive.
    bool key(std::string& name) override {
        key_ = std::move(name);
        return true;
    }
    bool parse_error(size_t, const std::string&, const Library::exception& problem) override {
        const std::string_view text = problem.what();
        // Cuts off the library's "[json.exception...] " prefix and keeps the part that tells the
        // position and the problem.
        error = text.substr(text.find("] ") + 2);
        return false;
    }

private:
    // Stores a value as the root, as the next item of the innermost open array, or under the last
    // key read. A repeated key replaces the earlier value: {"a":1,"a":2} gives 2.
    Json& Place(Json value) {
        if (open_.empty()) return root = std::move(value);
        Json& parent = *open_.back();
        return parent.IsArray() ? parent.Push(std::move(value)) : parent.AsObject().Set(key_, std::move(value));
    }
    bool Put(Json value) {
        Place(std::move(value));
        return true;
    }
    bool Open(Json container) {
        // Tested before placing, so the 128th level opens and the 129th stops the parse. This also
        // bounds how deep `Write` recurses for a parsed document.
        if (Count(open_) == Json::kMaxDepth) {
            error = fmt::format("nested more than {} deep", Json::kMaxDepth);
            return false;
        }
        open_.push_back(&Place(std::move(container)));
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    // The containers still open, outermost first. The pointers hold because only the innermost one
    // grows; a parent takes its next item, which may move its storage, after the child has been
    // closed.
    std::vector<Json*> open_;
    std::string key_;
};

// Leaves non-ASCII characters as they are, and puts the replacement character for broken UTF-8,
// where the library would otherwise throw.
std::string Quoted(const std::string& text) {
    return Library(text).dump(-1, ' ', false, Library::error_handler_t::replace);
}

std::string DecimalText(double value) {
    if (!std::isfinite(value)) return "null";
    std::string text = fmt::format("{}", value);
    // A text such as "3" gets ".0", so that it is parsed again as a decimal and not as a whole
    // number.
    return text.find_first_of(".e") == std::string::npos ? text + ".0" : text;
}

// `depth` is the level of the value itself: with an indent of 2 at depth 1, items start after 4
// spaces and the closing bracket after 2.
void Write(const Json& value, int indent, int depth, std::string& out) {
    const auto breakLine = [&](int level) {
        if (indent >= 0) out.append("\n").append(static_cast<size_t>(indent * level), ' ');
    };
    const auto writeAll = [&](const auto& items, char open, char close, const auto& writeItem) {
        out += open;
        for (const auto& item : items) {
            // Recognises the first item by its address, so a comma comes before each later one.
            if (&item != &*items.begin()) out += ',';
            breakLine(depth + 1);
            writeItem(item);
        }
        if (!items.empty()) breakLine(depth);
        out += close;
    };
    if (value.IsArray()) {
        writeAll(value.AsArray(), '[', ']', [&](const Json& item) { Write(item, indent, depth + 1, out); });
    } else if (value.IsObject()) {
        writeAll(value.AsObject(), '{', '}', [&](const auto& member) {
            out.append(Quoted(member.first)).append(indent >= 0 ? ": " : ":");
            Write(member.second, indent, depth + 1, out);
        });
    } else if (value.IsText()) {
        // The whole-number test has to come before `IsNumber`, which is true for both kinds;
        // otherwise 3 would be written as "3.0".
        out += Quoted(value.AsText());
    } else if (value.IsWhole()) {
        out += std::to_string(value.AsWhole());
    } else if (value.IsNumber()) {
        out += DecimalText(value.AsDouble());
    } else {
        out += value.IsNull() ? "null" : value.AsBool() ? "true" : "false";
    }
}

}  // namespace

Json::Json() = default;
Json::Json(float value) : value_(ShortestDouble(value)) {}
Json::Json(double value) : value_(value) {}
Json::Json(const char* text) : value_(std::string(text)) {}
Json::Json(std::string_view text) : value_(std::string(text)) {}
Json::Json(std::string text) : value_(std::move(text)) {}
Json::Json(Array items) : value_(std::in_place_type<Array>, std::move(items)) {}
Json::Json(Object members) : value_(std::move(members)) {}
Json::Json(const Json& other) = default;
Json::Json(Json&& other) noexcept = default;
Json::~Json() = default;

Json& Json::operator=(Json other) noexcept {
    value_ = std::move(other.value_);
    return *this;
}

Json Json::Parse(std::string_view text) {
    Builder builder;
    if (!builder.Read(text)) Fail("bad JSON: {}", builder.error);
    // The move is needed because a member of a local is not moved on return by itself; the whole
    // tree would be copied.
    return std::move(builder.root);
}

std::optional<Json> Json::TryParse(std::string_view text) {
    Builder builder;
    if (!builder.Read(text)) return std::nullopt;
    return std::move(builder.root);
}

std::string Json::Dump(int indent) const {
    std::string out;
    Write(*this, indent, 0, out);
    return out;
}

template <class T>
const T& Json::Expect(const char* wanted) const {
    if (const T* value = std::get_if<T>(&value_)) return *value;
    // The variant's index picks the name, so `kKindNames` must follow any change in the order of
    // the alternatives.
    Fail("expected {} but found {}", wanted, kKindNames[value_.index()]);
}

bool Json::AsBool() const { return Expect<bool>("a flag"); }

int Json::AsInt() const {
    const int64_t whole = AsWhole();
    if (!std::in_range<int>(whole)) Fail("{} does not fit in 32 bits", whole);
    return static_cast<int>(whole);
}

int64_t Json::AsWhole() const {
    const double* decimal = std::get_if<double>(&value_);
    // Lets 3.0 through as 3, while 3.5 falls to `Expect` and faults. The bound comes before the
    // cast, which is undefined for a number out of range; it also stops infinity, which equals its
    // own truncation.
    if (decimal && *decimal == std::trunc(*decimal) && std::abs(*decimal) < 0x1p63) {
        return static_cast<int64_t>(*decimal);
    }
    return Expect<int64_t>("a whole number");
}

float Json::AsFloat() const { return static_cast<float>(AsDouble()); }
// Whole numbers beyond 2^53 may be rounded here.
double Json::AsDouble() const { return IsWhole() ? static_cast<double>(AsWhole()) : Expect<double>("a number"); }
const std::string& Json::AsText() const { return Expect<std::string>("text"); }
const Json::Array& Json::AsArray() const { return Expect<Array>("an array"); }
Json::Array& Json::AsArray() { return const_cast<Array&>(std::as_const(*this).AsArray()); }
const Json::Object& Json::AsObject() const { return Expect<Object>("an object"); }
Json::Object& Json::AsObject() { return const_cast<Object&>(std::as_const(*this).AsObject()); }

bool Json::BoolOr(bool fallback) const { return IsBool() ? AsBool() : fallback; }

int Json::IntOr(int fallback) const {
    using Limits = std::numeric_limits<int>;
    if (!IsNumber()) return fallback;
    const double number = AsDouble();
    // Checks the range before casting: 2.9 gives 2 and -2.9 gives -2, but 3e9 gives the fallback,
    // as does NaN, which fails both comparisons.
    return number >= Limits::min() && number <= Limits::max() ? static_cast<int>(number) : fallback;
}

float Json::FloatOr(float fallback) const { return IsNumber() ? AsFloat() : fallback; }
std::string Json::TextOr(std::string_view fallback) const { return IsText() ? AsText() : std::string(fallback); }

const Json& Json::operator[](std::string_view key) const {
    const Json* member = Find(key);
    return member ? *member : SharedNull();
}

// A new member starts as null and can itself turn into an object, so `root["a"]["b"] = 1` builds
// both levels. Other kinds than null and object fault.
Json& Json::operator[](std::string_view key) {
    if (IsNull()) value_.emplace<Object>();
    return AsObject()[key];
}

const Json& Json::operator[](int index) const {
    return IsArray() && index >= 0 && index < Size() ? AsArray()[index] : SharedNull();
}

const Json* Json::Find(std::string_view key) const { return IsObject() ? AsObject().Find(key) : nullptr; }
Json* Json::Find(std::string_view key) { return IsObject() ? AsObject().Find(key) : nullptr; }
int Json::Size() const { return IsArray() ? Count(AsArray()) : IsObject() ? Count(AsObject()) : 0; }

// The returned reference lasts until the array next grows. A value that is neither null nor an
// array faults.
Json& Json::Push(Json item) {
    if (IsNull()) value_.emplace<Array>();
    return AsArray().emplace_back(std::move(item));
}

bool Json::operator==(const Json& other) const {
    // The variant calls different alternatives unequal, so a whole number and a decimal are
    // compared as doubles: 1 equals 1.0. Two whole numbers are still compared exactly.
    if (IsNumber() && other.IsNumber() && IsWhole() != other.IsWhole()) return AsDouble() == other.AsDouble();
    return value_ == other.value_;
}

}  // namespace platform
