// Reads the members of objects and components by name, through the class registry.

#include "platform/core/text.h"
#include "platform/scene/layers.h"
#include "tools/playtest/objects.h"
#include "tools/playtest/vocabulary.h"

namespace tools {
namespace {

using ObjectMember = std::pair<const char*, Any (*)(const Object&)>;

// What can be read of an object itself. EnterObject searches this table before the components, so
// a component class with one of these names is not reached by it.
constexpr ObjectMember kObjectMembers[] = {
    {"name", [](const Object& object) { return Any(object.Name()); }},
    {"tag", [](const Object& object) { return Any(object.Tag()); }},
    {"layer", [](const Object& object) { return Any(Layers::Name(object.Layer())); }},
    {"active", [](const Object& object) { return Any(object.IsActive()); }},
    {"parent", [](const Object& object) { return Any(object.Parent()); }},
    {"children", [](const Object& object) { return Any(object.Children()); }},
    {"position", [](const Object& object) { return Any(object.Position()); }},
    {"localPosition", [](const Object& object) { return Any(object.LocalPosition()); }},
    {"angles", [](const Object& object) { return Any(object.EulerAngles()); }},
    {"localAngles", [](const Object& object) { return Any(object.LocalEulerAngles()); }},
    {"scale", [](const Object& object) { return Any(object.LocalScale()); }},
    {"forward", [](const Object& object) { return Any(object.Forward()); }},
    {"up", [](const Object& object) { return Any(object.Up()); }},
};

/// A place on the way down a path of members.
class Cursor {
public:
    explicit Cursor(Instance start) : at_(start) {}

    // After each name the pointers are followed, so the next name is looked up in the thing
    // itself. `children.0.name` enters the list, then its first item, then the object behind that,
    // then its name. An empty path stays at the start.
    void Follow(std::string_view path) {
        for (const std::string& name : Split(path, '.', EmptyParts::Drop)) {
            // Nothing in the middle of a path is Absent, as it may be there later. Nothing at its
            // end is a value, which ToText calls "none".
            if (!at_.object) throw Absent(fmt::format("there is nothing to read {} of", name));
            Enter(name);
            SeeThroughPointers();
        }
    }

    // The order matters: objects, components and vectors are shown in their own way before the
    // general case for classes could list their members. Containers come before classes for the
    // same reason.
    std::string ToText() const {
        if (!at_.object) return "none";
        if (const auto* object = As<Object>()) return object->Name();
        if (const auto* component = As<Component>()) return component->Owner().Name();
        if (const auto* vector = As<Vector2>()) return fmt::format("{}", *vector);
        if (const auto* vector = As<Vector3>()) return fmt::format("{}", *vector);
        if (at_.type->container.size) return DescribeItems();
        if (at_.type->kind == Kind::Class) return DescribeMembers();
        return Any::Box(*at_.type, at_.object).ToText();
    }

private:
    template <class T>
    const T* As() const {
        return static_cast<const T*>(at_.As(TypeOf<T>()));
    }

    // A deque leaves its elements where they are when it grows at the end, so addresses inside
    // earlier copies stay valid while the path goes deeper.
    void Hold(Any value) {
        held_.push_back(std::move(value));
        at_ = {held_.back().Data(), held_.back().GetType()};
    }

    // Goes one name down from `at_`, which must not be null here; Follow sees to that.
    void Enter(const std::string& name) {
        if (const auto* object = As<Object>()) return EnterObject(*object, name);
        if (at_.type->container.size) return EnterContainer(name);
        if (const Member* member = at_.type->FindMember(name)) {
            // A member with an address is read in place. One without is fetched as a copy, which
            // Hold keeps alive for the rest of the path.
            if (void* address = member->Address(at_)) {
                at_ = {address, member->type};
                return;
            }
            return Hold(member->Get(at_));
        }
        // These two come after the registered members, so a registered one of the same name wins.
        // The length of (3, 4, 0) is 5.
        if (name == "length" && As<Vector3>()) return Hold(As<Vector3>()->Length());
        if (name == "enabled" && As<Component>()) return Hold(As<Component>()->IsEnabled());
        std::vector<std::string> names;
        for (const Member* member : at_.type->Members()) names.push_back(member->name);
        // Fail and not Absent: the members of a class stay the same while the game runs, so
        // waiting would not help.
        Fail("{} has no member {}; it has: {}", at_.type->Describe(), name, Join(names, " "));
    }

    // Looks among the object's own members first and then for a component of that class. The names
    // passed on the way are collected for the message.
    void EnterObject(const Object& object, const std::string& name) {
        std::vector<std::string> names;
        for (const auto& [memberName, read] : kObjectMembers) {
            if (name == memberName) return Hold(read(object));
            names.push_back(memberName);
        }
        for (const Ref<Component>& component : object.GetAll<Component>()) {
            names.push_back(component->GetType().shortName);
        }
        const Ref<Component> component = object.Get(name);
        // Absent, because the component may still be added while a script waits.
        if (!component) throw Absent(fmt::format("{} has no {}; it has: {}", object.Path(), name, Join(names, " ")));
        at_ = InstanceOf(*component);
    }

    // Finds an item by the text of its key, or by its index when the container has no keys: `2` is
    // the third item of a list, but the item with key 2 in a map. `count` is tested first and
    // gives the size. A missing item is Absent, as containers can grow.
    void EnterContainer(const std::string& name) {
        const Type& type = *at_.type;
        const size_t size = type.container.size(at_.object);
        if (name == "count") return Hold(static_cast<int>(size));
        for (size_t i = 0; i < size; ++i) {
            const std::string key =
                type.key ? Any::Box(*type.key, type.container.key(at_.object, i)).ToText() : std::to_string(i);
            if (key != name) continue;
            at_ = {type.container.item(at_.object, i), type.element};
            return;
        }
        throw Absent(fmt::format("there is no item {} among {}", name, size));
    }

    // Repeats until `at_` is a plain value or nothing, because wrappers can nest: an optional that
    // holds a Ref takes two rounds, one to its item and one to the target. An empty one leaves a
    // null object, which ends the loop.
    void SeeThroughPointers() {
        while (at_.object) {
            const Type& type = *at_.type;
            if (type.kind == Kind::Ref) {
                Referable* target = type.ref.get(at_.object);
                at_ = target ? InstanceOf(*target) : Instance{};
            } else if (type.kind == Kind::Shared) {
                at_ = type.shared.get(at_.object);
            } else if (type.kind == Kind::Optional) {
                at_ = {type.container.size(at_.object) ? type.container.item(at_.object, 0) : nullptr, type.element};
            } else if (type.kind == Kind::Any) {
                const Any& any = *static_cast<const Any*>(at_.object);
                at_ = {any.Data(), any.GetType()};
            } else {
                return;
            }
        }
    }

    std::string DescribeItems() const {
        std::vector<std::string> items;
        for (size_t i = 0; i < at_.type->container.size(at_.object); ++i) {
            // Each item gets a cursor of its own and has its pointers followed, so a list of Refs
            // shows the names of the objects, with "none" for a null one. An empty container gives
            // "[]".
            Cursor item({at_.type->container.item(at_.object, i), at_.type->element});
            item.SeeThroughPointers();
            items.push_back(item.ToText());
        }
        return "[" + Join(items, ", ") + "]";
    }

    /// A class of nothing but numbers, such as a colour, shows them; any other shows its name.
    std::string DescribeMembers() const {
        std::vector<std::string> numbers;
        for (const Member* member : at_.type->Members()) {
            // Only Kind::Float counts as a number here. A single member of another kind, even an
            // integer, makes the whole class show its name.
            if (member->type->kind != Kind::Float) return at_.type->shortName;
            numbers.push_back(member->Get(at_).ToText());
        }
        return numbers.empty() ? at_.type->shortName : "(" + Join(numbers, ", ") + ")";
    }

    Instance at_;
    std::deque<Any> held_;  ///< The copies that getters gave, which `at_` may point into.
};

}  // namespace

// The text is made while the cursor lives, since `at_` may point into copies that go with it.
std::string ReadMembers(Instance instance, std::string_view path) {
    Cursor cursor(instance);
    cursor.Follow(path);
    return cursor.ToText();
}

// Tries three forms in turn: a reading of the vocabulary, an object's member as in
// `Garage/Play:position.x`, and a member of a component's class as in `Wallet.coins`, where the
// first active component of that class is read.
std::string Read(Player& player, Words& words) {
    if (const Reading* reading = Reading::Take(words)) return reading->function(player, words);
    const std::string word = words.Text("a condition or a value");
    // The last colon divides the word, so an object's name may hold colons and dots.
    if (const size_t colon = word.rfind(':'); colon != word.npos) {
        return ReadMembers(InstanceOf(RequireObject(word.substr(0, colon))), word.substr(colon + 1));
    }
    // The first dot ends the class name, and the dots after it belong to the path.
    const size_t dot = word.find('.');
    if (dot == word.npos) Fail("\"{}\" is no condition or value; --commands lists them", word);
    const std::vector<Ref<Component>> components = ComponentsOfClass(word.substr(0, dot));
    if (components.empty()) throw Absent(fmt::format("no active object has a {}", word.substr(0, dot)));
    return ReadMembers(InstanceOf(*components.front()), word.substr(dot + 1));
}

}  // namespace tools
