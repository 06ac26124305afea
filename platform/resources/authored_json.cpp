/*
 * Turns JSON into C++ values by reflection, and fills parameters into JSON beforehand.
 * `Reader::Read` picks a branch by the type's kind, and the branches for compound types call it
 * again for their parts until plain values are left. Values are written as they are met, so a
 * fault part-way leaves earlier members changed. `SubstituteParameters` works on the JSON alone
 * and has to run before `ReadJson`, because the reader itself does not look for "$".
 */
#include "platform/resources/authored_json.h"

#include <algorithm>

#include "platform/core/date_time.h"
#include "platform/core/json.h"
#include "platform/core/simple_values.h"
#include "platform/core/text.h"
#include "platform/resources/resources.h"
#include "platform/scene/scenes.h"

namespace platform {
namespace {

/// The member of a JSON object that chooses a shared record's class.
constexpr std::string_view kClassKey = "class";

const Type& RequireType(std::string_view name) {
    const Type* type = Registry::Find(name);
    if (!type) Fail("unknown class '{}'", name);
    return *type;
}

// The range is checked before the cast, which would otherwise wrap: 300 read into a `uint8_t` is a
// fault and not 44.
template <class Whole>
void ReadWhole(void* value, const Json& json) {
    if (!std::in_range<Whole>(json.AsWhole())) Fail("{} is out of range", json.AsWhole());
    *static_cast<Whole*>(value) = static_cast<Whole>(json.AsWhole());
}

template <class T>
void ReadParsed(void* value, const Json& json) {
    const std::optional<T> parsed = T::TryParse(json.AsText());
    if (!parsed) Fail("'{}' is not a {}", json.AsText(), TypeOf<T>().Describe());
    *static_cast<T*>(value) = *parsed;
}

/// Runs `read`, and puts `step` in front of what it has to complain about.
template <class Step, class Read>
void Within(const Step& step, Read read) {
    // The path grows from the inside out as the fault passes through nested calls. With 300 for a
    // one-byte `count` in the third item of `waves`, "300 is out of range" becomes "count: 300 is
    // out of range", then "2: count: ..." and at last "waves: 2: count: ...".
    try {
        read();
    } catch (const Fault& fault) {
        Fail("{}: {}", step, fault.what());
    }
}

class Reader {
public:
    explicit Reader(const JsonReadOptions& options) : options_(options) {}

    // `value` must point to a live object of the type that `type` describes, since the branches
    // cast it without a check.
    void Read(const Type& type, void* value, const Json& json) const {
        // A type's own reader goes first, and returns false to leave the JSON to the general rules
        // below.
        if (type.fromJson && type.fromJson(value, json)) return;
        switch (type.kind) {
            case Kind::Bool: *static_cast<bool*>(value) = json.AsBool(); break;
            case Kind::Char: *static_cast<char16_t*>(value) = static_cast<char16_t>(json.AsInt()); break;
            case Kind::Int8: return ReadWhole<int8_t>(value, json);
            case Kind::UInt8: return ReadWhole<uint8_t>(value, json);
            case Kind::Int16: return ReadWhole<int16_t>(value, json);
            case Kind::UInt16: return ReadWhole<uint16_t>(value, json);
            case Kind::Int32: return ReadWhole<int32_t>(value, json);
            case Kind::UInt32: return ReadWhole<uint32_t>(value, json);
            case Kind::Int64: return ReadWhole<int64_t>(value, json);
            case Kind::UInt64: return ReadWhole<uint64_t>(value, json);
            case Kind::Float: *static_cast<float*>(value) = json.AsFloat(); break;
            case Kind::Double: *static_cast<double*>(value) = json.AsDouble(); break;
            case Kind::Text: *static_cast<std::string*>(value) = json.AsText(); break;
            case Kind::Bytes: return ReadByteList(*static_cast<Bytes*>(value), json);
            case Kind::Decimal: return ReadParsed<Decimal>(value, json);
            case Kind::DateTime: return ReadParsed<DateTime>(value, json);
            case Kind::TimeSpan: return ReadParsed<TimeSpan>(value, json);
            case Kind::Guid: return ReadParsed<Guid>(value, json);
            case Kind::TypeName: *static_cast<const Type**>(value) = &RequireType(json.AsText()); break;
            case Kind::Enum: return ReadEnum(type, value, json);
            case Kind::Class: return ReadMembers({value, &type}, json);
            case Kind::Shared: return ReadShared(type, value, json);
            case Kind::Optional: return ReadOptional(type, value, json);
            case Kind::List:
            case Kind::Array: return ReadList(type, value, json);
            case Kind::Map: return ReadMap(type, value, json);
            case Kind::Any: *static_cast<Any*>(value) = ReadAny(json); break;
            case Kind::Ref: return ReadRef(type, value, json);
        }
    }

private:
    static void ReadByteList(Bytes& bytes, const Json& json) {
        bytes.clear();
        for (const Json& item : json.AsArray()) ReadWhole<uint8_t>(&bytes.emplace_back(), item);
    }

    // Takes a name of the enum or a whole number. `number` is 64 bits wide whatever the enum's own
    // size, so the write is left to `fromNumber`.
    static void ReadEnum(const Type& type, void* value, const Json& json) {
        int64_t number = json.IsText() ? 0 : json.AsWhole();
        if (json.IsText() && !type.TryParseEnum(json.AsText(), number)) {
            Fail("{} has no '{}'", type.shortName, json.AsText());
        }
        type.fromNumber(value, number);
    }

    // `except` is a name to pass over. `ReadShared` gives the "class" key, which would otherwise
    // be looked up as a field.
    void ReadMembers(Instance instance, const Json& json, std::string_view except = {}) const {
        if (!instance.type->isRegistered) Fail("{} is not registered", instance.type->name);
        for (const auto& [name, value] : json.AsObject()) {
            if (name == except) continue;
            const std::vector<const Member*>& members = instance.type->Members();
            // A member that is not meant for the use in `options_` counts as absent, so naming it
            // is the same fault as a misspelt name.
            const auto found = std::ranges::find_if(
                members, [&](const Member* member) { return member->name == name && member->IsFor(options_.use); });
            if (found == members.end()) Fail("{} has no field '{}'", instance.type->shortName, name);
            Within(name, [&] { ReadMember(instance, **found, value); });
        }
    }

    void ReadMember(Instance instance, const Member& member, const Json& json) const {
        if (void* field = member.Address(instance)) return Read(*member.type, field, json);
        // A record starts from its present value, so that naming one of its members leaves the others alone.
        const Any value = member.type->kind == Kind::Class ? member.Get(instance) : Any::Box(*member.type);
        Read(*member.type, value.Data(), json);
        // The setter runs once, with the finished value; after a fault in `Read` it is not called
        // at all.
        member.Set(instance, value.Data());
    }

    // Stores null, a loaded asset or a new record. A JSON object makes a new record even when the
    // pointer already holds one, so others who share the old one see no change.
    void ReadShared(const Type& type, void* value, const Json& json) const {
        const Type& declared = *type.element;
        if (json.IsNull() || (json.IsText() && json.AsText().empty())) return type.shared.set(value, nullptr);
        if (json.IsText() && (declared.isAsset || declared.load)) {
            return type.shared.set(value, Resources::Require(declared, json.AsText()));
        }

        const Type& actual = json.Contains(kClassKey) ? RequireType(json[kClassKey].AsText()) : declared;
        // Has to be settled before the pointer is stored, because `As` below converts the record
        // to its declared base.
        if (!actual.IsA(declared)) Fail("{} is not a {}", actual.shortName, declared.shortName);
        const std::shared_ptr<void> record = actual.CreateShared();
        const Instance instance{record.get(), &actual};
        if (!actual.fromJson || !actual.fromJson(record.get(), json)) ReadMembers(instance, json, kClassKey);
        // This shared pointer owns the whole record but points at its `declared` part, whose
        // address can differ from the record's own when a class has several bases.
        type.shared.set(value, std::shared_ptr<void>(record, instance.As(declared)));
    }

    void ReadOptional(const Type& type, void* value, const Json& json) const {
        type.container.resize(value, json.IsNull() ? 0 : 1);
        if (!json.IsNull()) Read(*type.element, type.container.item(value, 0), json);
    }

    void ReadList(const Type& type, void* list, const Json& json) const {
        const Json::Array& items = json.AsArray();
        // Drops a list's old items first; otherwise an item whose JSON names only some members
        // would keep the rest from its predecessor.
        type.container.resize(list, 0);
        type.container.resize(list, items.size());
        // A container of fixed size cannot follow the resize, and its size shows it: four items
        // for an array of three are a fault before any is read.
        if (type.container.size(list) < items.size()) Fail("at most {} items fit", type.container.size(list));
        for (size_t i = 0; i < items.size(); ++i) {
            Within(i, [&] { Read(*type.element, type.container.item(list, i), items[i]); });
        }
    }

    /// An object whose names are the keys, or a list of [key, value] pairs.
    void ReadMap(const Type& type, void* map, const Json& json) const {
        const auto readEntry = [&](const Json& keyJson, const Json& valueJson) {
            Within(keyJson.TextOr(keyJson.Dump()), [&] {
                // The key is read in full before `insert`, which needs it to find the place that
                // the value is read into.
                const Any key = Any::Box(*type.key);
                Read(*type.key, key.Data(), keyJson);
                Read(*type.element, type.container.insert(map, key.Data()), valueJson);
            });
        };
        type.container.resize(map, 0);
        if (json.IsArray()) {
            for (const Json& pair : json.AsArray()) readEntry(pair[0], pair[1]);
            return;
        }
        // Names in a JSON object are text, so for a map with number keys "12" is first parsed to
        // the number 12. The test relies on the number kinds standing together in `Kind`, from
        // `Int8` to `Double`.
        const bool numbered = type.key->kind >= Kind::Int8 && type.key->kind <= Kind::Double;
        for (const auto& [name, value] : json.AsObject()) readEntry(numbered ? Json::Parse(name) : Json(name), value);
    }

    /// A plain value as bool, int, float or text; anything else as {"class": name, "value": ...}.
    Any ReadAny(const Json& json) const {
        if (json.IsNull()) return {};
        if (json.IsBool()) return json.AsBool();
        // Whole numbers are tested before numbers in general, so 3 becomes an int and 3.5 a float.
        if (json.IsWhole()) return json.AsInt();
        if (json.IsNumber()) return json.AsFloat();
        if (json.IsText()) return json.AsText();
        if (!json.Contains(kClassKey)) Fail(R"(expected a plain value or {{"class": ..., "value": ...}})");
        const Type& named = RequireType(json[kClassKey].AsText());
        // A class that is not a value type is boxed as a shared pointer, so its "value" follows
        // the rules of `ReadShared` and may be null, or a path if the class can be loaded.
        const Type& type = named.sharedType && !named.isValue ? *named.sharedType : named;
        Any value = Any::Box(type);
        Read(type, value.Data(), json["value"]);
        return value;
    }

    /// "path", "path:Class" or "path:Class#2"; a path that begins with "@" is a template's.
    void ReadRef(const Type& type, void* ref, const Json& json) const {
        const std::string_view text = json.IsNull() ? std::string_view() : json.AsText();
        type.ref.set(ref, nullptr);
        if (text.empty()) return;

        const size_t colon = text.find(':');
        Object& object = FindObject(text.substr(0, colon));
        // A bare path means the object itself if the ref accepts it; if not, the search below
        // takes the first component that it does accept.
        if (colon == text.npos && type.ref.set(ref, &object)) return;

        const std::string_view choice = colon == text.npos ? std::string_view() : text.substr(colon + 1);
        const size_t hash = choice.find('#');
        const Type* wanted = choice.empty() ? nullptr : &RequireType(choice.substr(0, hash));
        // Counts down the matches, from 1 when there is no "#". For "Door:Lamp#2" the first lamp
        // brings it to 1 and the second to 0, which ends the search. A number that is zero or
        // cannot be parsed starts at 0, never comes back to it, and so ends in the fault.
        int remaining = hash == choice.npos ? 1 : TryParseInt(choice.substr(hash + 1)).value_or(0);
        for (const Ref<Component>& component : object.GetAll<Component>()) {
            if (wanted && !component->GetType().IsA(*wanted)) continue;
            if (type.ref.set(ref, component.Get()) && --remaining == 0) return;
        }
        Fail("'{}' has no such {}", text, type.element->shortName);
    }

    Object& FindObject(std::string_view path) const {
        if (path.starts_with('@')) return Templates::Require(path.substr(1));
        // A missing finder, an unknown path and a find that is not an `Object` all give null here,
        // and so the same fault.
        auto* object = dynamic_cast<Object*>(options_.findObject ? options_.findObject(path) : nullptr);
        if (!object) Fail("there is no object '{}'", path);
        return *object;
    }

    const JsonReadOptions& options_;
};

// A parameter from the caller wins over a theme constant of the same name. The result is a copy,
// so changing it leaves the cached theme alone.
Json LookUpParameter(std::string_view name, const Json& parameters) {
    if (const Json* given = parameters.Find(name)) return *given;
    const auto theme = Resources::LoadJson("Settings/Theme");
    if (!theme || !theme->Contains(name)) Fail("unknown parameter '${}'", name);
    return (*theme)[name];
}

void SubstituteInText(Json& json, const Json& parameters) {
    if (json.AsText().find('$') == std::string::npos) return;
    std::string text = json.AsText();
    if (text.starts_with("$$")) {
        json = text.substr(1);
    } else if (text.size() > 1 && text[0] == '$' && std::isalpha(static_cast<unsigned char>(text[1]))) {
        // The whole rest of the text is the name, and the value keeps its JSON type: "$speed" with
        // 5 gives the number 5, while "${speed}" goes through the loop below and gives the text
        // "5".
        json = LookUpParameter(text.substr(1), parameters);
    } else {
        // With 12 for n, "Lv ${n}!" has `open` at 3 and `close` at 6. Four characters are
        // replaced, which gives "Lv 12!", and the search goes on at 5.
        for (size_t open = 0; (open = text.find("${", open)) != text.npos;) {
            const size_t close = text.find('}', open);
            if (close == text.npos) Fail("'{}' has an unclosed parameter", text);
            const Json value = LookUpParameter(text.substr(open + 2, close - open - 2), parameters);
            const std::string replacement = value.TextOr(value.Dump());
            text.replace(open, close + 1 - open, replacement);
            // Steps over what was put in, so a value that itself contains "${" is not expanded
            // again and cannot keep the loop running.
            open += replacement.size();
        }
        json = std::move(text);
    }
}

}  // namespace

void ReadJson(const Type& type, void* value, const Json& json, const JsonReadOptions& options) {
    Reader(options).Read(type, value, json);
}

// Changes `json` in place, down through lists and objects. The names in an object are left as they
// are.
void SubstituteParameters(Json& json, const Json& parameters) {
    if (json.IsText()) {
        SubstituteInText(json, parameters);
    } else if (json.IsArray()) {
        for (Json& item : json.AsArray()) SubstituteParameters(item, parameters);
    } else if (json.IsObject()) {
        for (auto& member : json.AsObject()) SubstituteParameters(member.second, parameters);
    }
}

}  // namespace platform
