/*
 * Turns a value into JSON by walking the description of its type, and finds the identifier of the
 * preferred sheet. SerializeToString passes a type and an untyped pointer to Write, which calls
 * itself for elements, map values and members until the tree is complete.
 */
#include "sdk/foundation/tarvik/data.h"

#include <algorithm>

namespace sdk::tarvik {

platform::Json Json::Write(const Type& type, void* value) {
    const ContainerOps& items = type.container;
    switch (type.kind) {
        case Kind::Bool: return *static_cast<bool*>(value);
        case Kind::Int32: return *static_cast<int*>(value);
        case Kind::Int64: return *static_cast<int64_t*>(value);
        case Kind::Float: return *static_cast<float*>(value);
        case Kind::Double: return *static_cast<double*>(value);
        case Kind::Text: return *static_cast<std::string*>(value);
        case Kind::Enum: return type.EnumText(type.toNumber(value));
        // An optional is handled as a container of at most one item, so an empty one becomes null.
        case Kind::Optional: return items.size(value) > 0 ? Write(*type.element, items.item(value, 0)) : nullptr;
        case Kind::List:
        case Kind::Array: {
            platform::Json::Array list;
            for (size_t i = 0; i < items.size(value); ++i) list.push_back(Write(*type.element, items.item(value, i)));
            return list;
        }
        case Kind::Map: {
            platform::Json::Object map;
            for (size_t i = 0; i < items.size(value); ++i) {
                // JSON object keys are texts, so a key of another type is boxed and converted
                // first.
                map.Set(Any::Box(*type.key, items.key(value, i)).ToText(), Write(*type.element, items.item(value, i)));
            }
            return map;
        }
        case Kind::Class: {
            platform::Json::Object record;
            for (const Member* member : type.Members()) {
                // DeserializeFromString reads with the same Use::Both, so written and read members
                // are chosen alike.
                if (!member->IsFor(Use::Both)) continue;
                record.Set(member->name, Write(*member->type, member->Get({value, &type}).Data()));
            }
            return record;
        }
        default: Fail("a {} cannot be written as JSON", type.Describe());
    }
}

std::string GoogleSheetsCache::PreferredSheetGuid() const {
    const auto found = std::ranges::find(sheetsNames, preferredSheet);
    // Both tests below are needed. With names A, B and one identifier, B has index 1 and gives an
    // empty text. An unknown name has index 2, which the bound alone would let through if there
    // were three identifiers.
    const auto index = found - sheetsNames.begin();
    return found != sheetsNames.end() && index < Count(sheetsGuids) ? sheetsGuids[index] : "";
}

REGISTER(GoogleSheetsCache) { FIELDS(url, sheetsNames, sheetsGuids, preferredSheet).ByValue(); }

}  // namespace sdk::tarvik
