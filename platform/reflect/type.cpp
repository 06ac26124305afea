#include "platform/reflect/type.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <map>
#include <typeindex>
#include <unordered_map>

#include "platform/core/text.h"
#include "platform/core/type_name.h"
#include "platform/reflect/register.h"

namespace platform {
namespace {

struct Tables {
    std::deque<Type> types;
    std::vector<const Type*> all;
    std::unordered_map<std::type_index, Type*> byInfo;
    std::multimap<std::string, const Type*, std::less<>> byName;
};

Tables& GetTables() {
    static Tables& tables = *new Tables();
    return tables;
}

/// "game::Menu::Entry" gives "game.Menu+Entry" and "Entry". Namespaces are told from classes by their small letter.
void NameAfterCpp(Type& type) {
    const std::string name = TypeName(*type.info);
    const size_t arguments = name.find('<');
    size_t start = 0;
    for (size_t end; (end = name.find("::", start)) < arguments; start = end + 2) {
        const bool isClass = name[start] >= 'A' && name[start] <= 'Z';
        type.name += name.substr(start, end - start) + (isClass ? '+' : '.');
    }
    type.shortName = name.substr(start);
    type.name += type.shortName;
}

bool ContainersEqual(const Type& type, void* a, void* b) {
    const ContainerOps& ops = type.container;
    if (ops.size(a) != ops.size(b)) return false;
    for (size_t i = 0; i < ops.size(a); ++i) {
        if (type.key && !ValuesEqual(*type.key, ops.key(a, i), ops.key(b, i))) return false;
        if (!ValuesEqual(*type.element, ops.item(a, i), ops.item(b, i))) return false;
    }
    return true;
}

}  // namespace

void* Instance::As(const Type& base) const {
    void* part = object;
    for (const Type* each = type; each; each = each->base) {
        if (each == &base) return part;
        if (each->base) part = each->toBase(part);
    }
    return nullptr;
}

void* Member::Address(Instance instance) const {
    return offset < 0 ? nullptr : static_cast<std::byte*>(instance.As(*owner)) + offset;
}

Any Member::Get(Instance instance) const {
    return offset < 0 ? get(*this, instance.As(*owner)) : Any::Box(*type, Address(instance));
}

void Member::Set(Instance instance, const void* value) const {
    if (offset < 0 ? !set : !type->assign) Fail("{}.{} cannot be written", owner->shortName, name);
    if (offset < 0) return set(*this, instance.As(*owner), value);
    type->assign(Address(instance), value);
}

const std::vector<const Member*>& Type::Members() const {
    if (membersCache.empty()) {
        for (const Type* each = this; each; each = each->base) {
            for (const Member& member : each->ownMembers) membersCache.push_back(&member);
        }
    }
    return membersCache;
}

const Member* Type::FindMember(std::string_view memberName) const {
    const auto found = std::ranges::find(Members(), memberName, &Member::name);
    return found == Members().end() ? nullptr : *found;
}

const Method* Type::FindMethod(std::string_view methodName) const {
    const auto found = std::ranges::find(ownMethods, methodName, &Method::name);
    if (found != ownMethods.end()) return &*found;
    return base ? base->FindMethod(methodName) : nullptr;
}

bool Type::IsA(const Type& other) const { return this == &other || (base && base->IsA(other)); }

std::string Type::Describe() const {
    switch (kind) {
        case Kind::Shared: return "Shared<" + element->Describe() + ">";
        case Kind::Optional: return "Optional<" + element->Describe() + ">";
        case Kind::List: return "List<" + element->Describe() + ">";
        case Kind::Array: return "Array<" + element->Describe() + ">";
        case Kind::Ref: return "Ref<" + element->Describe() + ">";
        case Kind::Map: return "Map<" + key->Describe() + "," + element->Describe() + ">";
        default: return shortName;
    }
}

std::shared_ptr<void> Type::CreateShared() const {
    if (!create) Fail("{} cannot be made: it is {}", Describe(), isRegistered ? "abstract" : "not registered");
    return std::shared_ptr<void>(create(), destroy);
}

std::string Type::EnumText(int64_t value) const {
    if (kind != Kind::Enum) Fail("{} is not a registered enumeration", name);
    const auto found = std::ranges::find(enumerators, value, &Enumerator::value);
    if (found != enumerators.end()) return found->name;

    std::string names;
    int64_t rest = value;
    for (const Enumerator& flag : enumerators) {
        if (!isFlags || flag.value == 0 || (rest & flag.value) != flag.value) continue;
        names += (names.empty() ? "" : ", ") + flag.name;
        rest &= ~flag.value;
    }
    return rest == 0 && !names.empty() ? names : std::to_string(value);
}

bool Type::TryParseEnum(std::string_view text, int64_t& value, bool ignoreCase) const {
    if (kind != Kind::Enum) Fail("{} is not a registered enumeration", name);
    if (const auto number = TryParseLong(text)) {
        value = *number;
        return true;
    }
    const std::vector<std::string> names = Split(text, ',');
    if (names.empty() || (names.size() > 1 && !isFlags)) return false;
    value = 0;
    for (const std::string& each : names) {
        const std::string wanted(Trim(each));
        const auto found = std::ranges::find_if(enumerators, [&](const Enumerator& enumerator) {
            return ignoreCase ? ToLower(enumerator.name) == ToLower(wanted) : enumerator.name == wanted;
        });
        if (found == enumerators.end()) return false;
        value |= found->value;
    }
    return true;
}

bool ValuesEqual(const Type& type, const void* a, const void* b) {
    if (type.equals) return type.equals(a, b);
    switch (type.kind) {
        case Kind::Enum: return type.toNumber(a) == type.toNumber(b);
        case Kind::Ref: return type.ref.get(a) == type.ref.get(b);
        case Kind::Shared: {
            const Instance first = type.shared.get(a), second = type.shared.get(b);
            if (first.object == second.object) return true;
            return first.type == second.type && ValuesEqual(*first.type, first.object, second.object);
        }
        case Kind::Optional:
        case Kind::List:
        case Kind::Array:
        case Kind::Map: return ContainersEqual(type, const_cast<void*>(a), const_cast<void*>(b));
        default: break;
    }
    if (!type.isValue) return a == b;
    const Instance first{const_cast<void*>(a), &type}, second{const_cast<void*>(b), &type};
    return std::ranges::all_of(type.Members(),
                               [&](const Member* each) { return each->Get(first) == each->Get(second); });
}

const Type* Registry::Find(std::string_view name) {
    const auto [first, last] = GetTables().byName.equal_range(name);
    if (first != last) {
        if (std::next(first) != last)
            Fail("'{}' can be {} or {}", name, first->second->name, std::next(first)->second->name);
        return first->second;
    }
    if (!name.ends_with('>')) return nullptr;
    const auto found = std::ranges::find(All(), name, &Type::Describe);
    return found == All().end() ? nullptr : *found;
}

Type& Registry::Slot(const std::type_info& info) {
    Tables& tables = GetTables();
    Type*& type = tables.byInfo[info];
    if (!type) {
        type = &tables.types.emplace_back();
        type->info = &info;
        NameAfterCpp(*type);
        tables.all.push_back(type);
    }
    return *type;
}

const std::vector<const Type*>& Registry::All() { return GetTables().all; }

void Registry::Publish(Type& type) {
    if (std::exchange(type.isRegistered, true)) Fail("{} is registered twice", type.name);
    GetTables().byName.emplace(type.name, &type);
    if (type.shortName != type.name) GetTables().byName.emplace(type.shortName, &type);
}

namespace type_detail {

void AddField(Type& owner, const char* name, const Type& type, std::ptrdiff_t offset, Use use) {
    owner.ownMembers.push_back({.name = name, .type = &type, .owner = &owner, .use = use, .offset = offset});
}

void AddProperty(Type& owner, const char* name, const Type& type, Use use, MethodPointer getter, MethodPointer setter,
                 decltype(Member::get) get, decltype(Member::set) set) {
    owner.ownMembers.push_back({name, &type, &owner, use, -1, getter, setter, get, set});
}

void AddMethod(Type& owner, const char* name, MethodPointer pointer, decltype(Method::call) call) {
    owner.ownMethods.push_back({name, &owner, pointer, call});
}

void AddEnumerators(Type& type, std::string_view names, const int64_t* values) {
    type.kind = Kind::Enum;
    for (const std::string& name : Split(names, ',')) type.enumerators.push_back({std::string(Trim(name)), *values++});
    Registry::Publish(type);
}

}  // namespace type_detail
}  // namespace platform
