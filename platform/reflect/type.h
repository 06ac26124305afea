#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace platform {

class Any;
class Asset;
class Json;
class Referable;
struct Type;

/// What a type is, and so which parts of its `Type` apply.
enum class Kind : uint8_t {
    Bool,
    Char,  ///< char16_t
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    Decimal,
    Text,
    Bytes,
    DateTime,
    TimeSpan,
    Guid,
    TypeName,  ///< const Type*
    Enum,
    Class,
    Shared,    ///< std::shared_ptr to a class: a shared record or an asset.
    Optional,  ///< std::optional, such as text that can be absent.
    List,      ///< std::vector
    Array,     ///< platform::Array, MultiArray or std::array
    Map,       ///< OrderedMap
    Any,
    Ref,
};

/// Who reads and writes a member.
enum class Use : uint8_t {
    None = 0,      ///< Only looked at by name, as play scripts do.
    Authored = 1,  ///< Scenes, templates, settings and copying.
    Stored = 2,    ///< Documents of the object serializer.
    Both = 3,
};

/// An object together with its class.
struct Instance {
    void* object = nullptr;
    const Type* type = nullptr;

    /// The address of the object as one of its registered bases; null when it is none.
    void* As(const Type& base) const;
};

/// The bytes of a pointer to a member function.
using MethodPointer = std::array<std::byte, 2 * sizeof(void*)>;

/// A field, or a property with its getter and setter.
struct Member {
    std::string name;
    const Type* type = nullptr;
    const Type* owner = nullptr;  ///< The class that registered it.
    Use use = Use::None;
    std::ptrdiff_t offset = -1;  ///< Of a field inside `owner`; -1 for a property.
    MethodPointer getter{}, setter{};
    Any (*get)(const Member&, void* owner) = nullptr;
    void (*set)(const Member&, void* owner, const void* value) = nullptr;  ///< Null for a read-only property.

    bool IsFor(Use wanted) const { return (static_cast<int>(use) & static_cast<int>(wanted)) != 0; }
    /// Where a field lies in an object; null for a property.
    void* Address(Instance instance) const;
    /// A copy of the value, boxed as `type`.
    Any Get(Instance instance) const;
    /// Writes the field or calls the setter. `value` points to a `type`.
    void Set(Instance instance, const void* value) const;
};

/// A member function that messages can call by name. It takes one argument or none.
struct Method {
    std::string name;
    const Type* owner = nullptr;
    MethodPointer pointer{};
    void (*call)(const Method&, void* owner, const Any& argument) = nullptr;
};

struct Enumerator {
    std::string name;
    int64_t value = 0;
};

/// One axis of a `MultiArray`.
struct ArrayDimension {
    int length = 0;
    int lowerBound = 0;  ///< The first index along it.
};

/// Operations of a list, array, map or optional (a list of at most one).
struct ContainerOps {
    size_t (*size)(const void* container) = nullptr;
    void* (*item)(void* container, size_t index) = nullptr;  ///< A map's value, in insertion order.
    void (*resize)(void* container, size_t size) = nullptr;  ///< Maps only take 0. A std::array keeps its size.
    const void* (*key)(const void* map, size_t index) = nullptr;
    void* (*insert)(void* map, const void* key) = nullptr;              ///< The key's value, added when it is new.
    std::vector<ArrayDimension>& (*dimensions)(void* array) = nullptr;  ///< Only a `MultiArray` has them.
};

/// Operations of a shared pointer.
struct SharedOps {
    Instance (*get)(const void* pointer) = nullptr;  ///< The target with its most derived class; empty when null.
    std::shared_ptr<void> (*share)(const void* pointer) = nullptr;       ///< Points to the `element` part.
    void (*set)(void* pointer, std::shared_ptr<void> target) = nullptr;  ///< `target` points to the `element` part.
};

/// Operations of a `Ref`.
struct RefOps {
    Referable* (*get)(const void* ref) = nullptr;
    bool (*set)(void* ref, Referable* target) = nullptr;  ///< False, and absent, when the target is of another class.
};

/// Run-time information on one C++ type. There is one `Type` for each, so types compare by address.
struct Type {
    Kind kind = Kind::Class;
    const std::type_info* info = nullptr;
    std::string name;       ///< Qualified and stable, as in "game.Button".
    std::string shortName;  ///< As in "Button".
    bool isRegistered = false;

    void* (*create)() = nullptr;  ///< Null for an abstract class.
    void (*destroy)(void*) = nullptr;
    void (*assign)(void* to, const void* from) = nullptr;  ///< Null for a `Referable`, which is never a value.
    bool (*equals)(const void*, const void*) = nullptr;    ///< Simple types, and classes that define equality.

    // Classes
    const Type* base = nullptr;
    void* (*toBase)(void*) = nullptr;
    const Type* sharedType = nullptr;  ///< The type of a shared pointer to it, for records.
    bool isValue = false;              ///< Has no identity: two with equal members are the same.
    bool isStorable = false;           ///< A document may create it.
    bool isAsset = false;              ///< Derives from `Asset`: copies share it.
    bool isCreatedFirst = false;       ///< See `TypeBuilder::CreatedFirst`.
    Asset* (*toAsset)(void*) = nullptr;
    std::vector<Member> ownMembers;
    std::vector<Method> ownMethods;
    bool (*fromJson)(void* value, const Json& json) = nullptr;  ///< See `TypeBuilder::ShortForm`.
    std::shared_ptr<void> (*load)(const Type&, const std::string& path) = nullptr;
    void (*loader)() = nullptr;  ///< The function that `load` calls.

    // Enumerations
    std::vector<Enumerator> enumerators;
    bool isFlags = false;
    int64_t (*toNumber)(const void*) = nullptr;
    void (*fromNumber)(void*, int64_t) = nullptr;

    // Containers and pointers
    const Type* element = nullptr;  ///< An item, a map's value, a pointer's target.
    const Type* key = nullptr;
    ContainerOps container;
    SharedOps shared;
    RefOps ref;

    /// The members of the class and of its bases: its own first, then the nearest base's.
    const std::vector<const Member*>& Members() const;
    const Member* FindMember(std::string_view memberName) const;
    const Method* FindMethod(std::string_view methodName) const;
    bool IsA(const Type& other) const;
    /// A name for messages, also of a container or pointer: "List<Ref<Object>>".
    std::string Describe() const;
    /// A new object of this class under shared ownership. Creating an abstract one is a fault.
    std::shared_ptr<void> CreateShared() const;

    /// An enumerator's name; flags joined by ", "; an undefined value as its number.
    std::string EnumText(int64_t value) const;
    /// Reads what `EnumText` writes.
    bool TryParseEnum(std::string_view text, int64_t& value, bool ignoreCase = false) const;

    /// One bit for each pass whose hook this component class was seen not to override.
    mutable uint8_t idlePasses = 0;
    /// Whether a value can hold references or shared records, which a copy must visit; -1 until that is asked.
    mutable int8_t holdsLinks = -1;
    mutable std::vector<const Member*> membersCache;
};

/// Whether two values of one type are equal: by the type's own equality where it has one, member by member for value
/// classes, item by item for containers, by identity for the rest.
bool ValuesEqual(const Type& type, const void* a, const void* b);

/// All the types that the program knows. Main thread only.
class Registry {
public:
    /// The class or enumeration with a qualified or short name; null when there is none. A short name that several
    /// share is a fault.
    static const Type* Find(std::string_view name);
    /// The one `Type` of a C++ type. It is blank until that type is registered.
    static Type& Slot(const std::type_info& info);
    /// Every type met so far, containers and pointers included.
    static const std::vector<const Type*>& All();
    /// Marks a type as registered and makes `Find` know its names.
    static void Publish(Type& type);
};

}  // namespace platform
