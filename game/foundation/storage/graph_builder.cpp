/*
 * Builds objects from a tree of elements in two passes. The first collects the targets of
 * references and adds up how much may be built; the second fills default-made values from the top
 * down. A pointer to a shared element gets the one object made for it, while any other place gets
 * its own copy. Both passes share the table of targets, the remaining allowance and the greatest
 * depth reached, so a builder serves one document. A fault empties the shared objects made so far
 * and is thrown on.
 */
#include <map>

#include "game/foundation/storage/document_tree.h"

namespace game::document {
namespace {

// References let a short document stand for a huge graph. These limits keep a hostile one from using up the memory,
// and from making a chain of objects whose release would overflow the stack.
constexpr int64_t kFreeCopies = 1 << 20;
// The allowance grows with the document: 1000 elements of cost 1 may be built as 1,048,576 +
// 16,000 = 1,064,576 copies.
constexpr int64_t kCopiesPerElement = 16;
constexpr int kMaxChainLength = 1000;

/// What building one element counts as: one copy, and more for a long text.
int64_t CostOf(const Element& element) {
    // A text of 100 bytes costs 1 + 100 / 32 = 4 copies.
    constexpr size_t kBytesPerCopy = 32;
    if (const auto* text = element.value.TryAs<std::string>()) return 1 + text->size() / kBytesPerCopy;
    if (const auto* bytes = element.value.TryAs<Bytes>()) return 1 + bytes->size() / kBytesPerCopy;
    return 1;
}

bool IsAbsent(const Element& element) {
    return element.kind == ElementKind::Null || (element.kind == ElementKind::Simple && !element.value.HasValue());
}

/// A multi array lists all its items, so its dimensions cannot ask for more room than the document has filled.
void CheckDimensions(const Element& array) {
    int64_t size = 1;
    for (const ArrayDimension& dimension : array.dimensions) {
        if (dimension.length < 0) Fail("an array has the length {}", dimension.length);
        // Capping at one more than the number of items keeps the product small without hiding a
        // mismatch. With 6 items, lengths 2 and 3 give 2, then 6, which fits; lengths 100000 and
        // 100000 give 7, then 7, which does not.
        size = std::min(size * dimension.length, std::ssize(array.items) + 1);
    }
    // Without an axis the product would stay 1, but such an array has no items.
    if (array.dimensions.empty()) size = 0;
    if (size != std::ssize(array.items)) Fail("an array's dimensions do not match its {} items", array.items.size());
}

size_t PositionInMultiArray(const Element& array, const Element& item) {
    if (item.indexes.size() != array.dimensions.size()) Fail("an array item has {} indexes", item.indexes.size());
    size_t position = 0;
    for (size_t axis = 0; axis < item.indexes.size(); ++axis) {
        const ArrayDimension& dimension = array.dimensions[axis];
        // Widened first, so that an index and a lower bound far apart cannot overflow.
        const int64_t offset = int64_t{item.indexes[axis]} - dimension.lowerBound;
        if (offset < 0 || offset >= dimension.length) Fail("the index {} is outside its array", item.indexes[axis]);
        // The last axis counts fastest, as in NumberItems. With lengths 2 and 3 and lower bounds 0
        // and 1, the indexes 1 and 2 give the offsets 1 and 1, and so the position 1 * 3 + 1 = 4.
        position = position * dimension.length + offset;
    }
    return position;
}

class GraphBuilder {
public:
    void BuildRoot(const Element& root, const Type& type, void* value) {
        if (IsAbsent(root)) Fail("it holds no object");
        // Has to come before Build, which looks up every reference in the table and spends the
        // allowance. No object exists yet, so a fault here leaves nothing to empty.
        Index(root);
        try {
            Build(root, type, value, 0);
        } catch (...) {
            BreakCycles();
            throw;
        }
    }

private:
    // An element that references may name. It points into the caller's tree, which must outlive
    // the build.
    struct Target {
        const Element* element = nullptr;
        std::shared_ptr<void> object;  ///< Once a shared pointer has needed it.
        int height = 0;                ///< The longest chain of values below it.
    };

    void Index(const Element& element) {
        copiesLeft_ += kCopiesPerElement * CostOf(element);
        if (element.kind == ElementKind::Reference) {
            // An element is entered before its children, so a child may refer back to its own
            // parent, but a reference to something later is a fault.
            if (!targets_.contains(element.id)) Fail("the reference {} has no target before it", element.id);
        } else if (element.id > 0 && !targets_.try_emplace(element.id, Target{&element}).second) {
            Fail("the id {} is used twice", element.id);
        }
        for (const Element& property : element.properties) Index(property);
        for (const Element& item : element.items) Index(item);
    }

    /// Fills a default-made `type`. Where that is no pointer, a reference builds its target again, as a copy.
    void Build(const Element& given, const Type& type, void* value, int depth) {
        if (IsAbsent(given)) return;
        const Element& element = given.kind == ElementKind::Reference ? *targets_.at(given.id).element : given;
        // A reference to an enclosing element in a place that is no pointer would copy that
        // element inside itself without end. This check stops it.
        CheckDepth(depth);
        deepest_ = std::max(deepest_, depth);

        if (type.kind == Kind::Shared) {
            BuildShared(element, type, value, depth);
        } else if (type.kind == Kind::Optional) {
            type.container.resize(value, 1);
            Build(element, *type.element, type.container.item(value, 0), depth);
        } else if (type.kind == Kind::Any) {
            BuildAny(element, *static_cast<Any*>(value), depth);
        } else {
            // A derived type does not do here: the place has room for exactly its declared type.
            // Only pointers accept derived objects.
            if (element.type != &type) FailMisfit(element, type);
            BuildContent(element, value, depth + 1);
        }
    }

    void BuildShared(const Element& element, const Type& pointerType, void* pointer, int depth) {
        const Type& type = *element.type;
        if (!type.IsA(*pointerType.element)) FailMisfit(element, *pointerType.element);

        Target unshared;
        // An element without an id gets a target of its own for this call, so its object is shared
        // with no other element.
        Target& target = element.id > 0 ? targets_.at(element.id) : unshared;
        if (!target.object) {
            CheckStorable(type);
            // Recorded before the content is built, so that a reference from inside the object
            // finds it and closes the cycle instead of making another.
            target.object = type.CreateShared();
            // Measures this object alone, then puts back the outer maximum. An object at depth 5
            // whose content reaches depth 9 has the height 4.
            const int deepestOutside = std::exchange(deepest_, depth);
            BuildContent(element, target.object.get(), depth + 1);
            target.height = std::exchange(deepest_, deepestOutside) - depth;
        }
        // A finished object is not built again, so its height stands in for its content. In a list
        // of objects that each refer to the one before, item k reaches depth k, so item 1001 is a
        // fault although the document nests only two deep.
        deepest_ = std::max(deepest_, depth + target.height);
        if (deepest_ > kMaxChainLength) Fail("it has a chain of more than {} objects", kMaxChainLength);
        pointerType.shared.set(pointer, {target.object, Instance{target.object.get(), &type}.As(*pointerType.element)});
    }

    void BuildAny(const Element& element, Any& any, int depth) {
        const Type& type = *element.type;
        CheckStorable(type);
        // A class that is no value type is held through a shared pointer, so references to it from
        // elsewhere lead to the same object.
        const Type& held = type.kind == Kind::Class && !type.isValue ? *type.sharedType : type;
        any = Any::Box(held);
        Build(element, held, any.Data(), depth);
    }

    void BuildContent(const Element& element, void* value, int depth) {
        // Charged on each build, so a target that is copied for many references pays each time. A
        // pointer to an object that exists already does not come here.
        if ((copiesLeft_ -= CostOf(element)) < 0) Fail("its references stand for too many copies");
        switch (element.kind) {
            case ElementKind::Simple: return element.type->assign(value, element.value.Data());
            case ElementKind::Complex: return BuildProperties(element, value, depth);
            case ElementKind::Dictionary: return BuildEntries(element, value, depth);
            default: return BuildItems(element, value, depth);
        }
    }

    void BuildProperties(const Element& element, void* object, int depth) {
        CheckStorable(*element.type);
        // Unknown and absent properties never reach BuildContent, so they are charged here. The
        // next BuildContent notices when the allowance is used up.
        copiesLeft_ -= std::ssize(element.properties);
        for (const Element& property : element.properties) {
            const Member* member = FindStoredMember(*element.type, property.name);
            // A property that the class no longer has is skipped, and an absent one leaves what
            // the constructor set.
            if (!member || IsAbsent(property)) continue;
            // The value starts from its own type's defaults, not from what the owner holds, and is
            // handed over only when it is complete.
            const Any value = Any::Box(*member->type);
            Build(property, *member->type, value.Data(), depth);
            member->Set({object, element.type}, value.Data());
        }
    }

    void BuildEntries(const Element& element, void* map, int depth) {
        const Type& type = *element.type;
        for (size_t i = 0; i + 1 < element.items.size(); i += 2) {
            if (IsAbsent(element.items[i])) Fail("a dictionary has an absent key");
            const Any key = Any::Box(*type.key);
            Build(element.items[i], *type.key, key.Data(), depth);
            void* value = type.container.insert(map, key.Data());
            // The map starts empty, so each pair must add one entry: after the third pair, where i
            // is 4, the size must be 3. A repeated key adds none.
            if (type.container.size(map) != i / 2 + 1) Fail("a dictionary has the same key twice");
            Build(element.items[i + 1], *type.element, value, depth);
        }
    }

    void BuildItems(const Element& element, void* list, int depth) {
        const Type& type = *element.type;
        const bool isMultiArray = element.kind == ElementKind::MultiArray;
        if (isMultiArray) {
            CheckDimensions(element);
            type.container.dimensions(list) = element.dimensions;
        }
        copiesLeft_ -= std::ssize(element.items) + std::ssize(element.dimensions);
        // All the room is made before the first item is built, so the items do not move while they
        // are filled.
        type.container.resize(list, element.items.size());
        // A container that cannot grow keeps its size. Fewer items than that leave the rest at
        // their defaults; more are a fault.
        if (type.container.size(list) < element.items.size()) Fail("{} has too many items", type.Describe());

        for (size_t i = 0; i < element.items.size(); ++i) {
            const Element& item = element.items[i];
            const size_t position = isMultiArray ? PositionInMultiArray(element, item) : i;
            Build(item, *type.element, type.container.item(list, position), depth);
        }
    }

    /// Empties the shared objects of a graph that is given up, so that those which hold each other are released too.
    void BreakCycles() {
        // The table still holds every object while its content is replaced by defaults, so none is
        // released before the loop has passed it.
        for (const auto& [id, target] : targets_) {
            const Type& type = *target.element->type;
            if (target.object && type.assign) type.assign(target.object.get(), Any::Box(type).Data());
        }
    }

    static void CheckStorable(const Type& type) {
        if (type.kind == Kind::Class && !type.isStorable) Fail("documents may not create a {}", type.Describe());
    }

    [[noreturn]] static void FailMisfit(const Element& element, const Type& wanted) {
        Fail("'{:.100}' holds {} in the place of {}", element.name, element.type->Describe(), wanted.Describe());
    }

    std::map<int, Target> targets_;
    int64_t copiesLeft_ = kFreeCopies;
    int deepest_ = 0;  ///< The greatest depth reached, also through references, in the object being built.
};

}  // namespace

// After a fault the value may be partly filled, so the caller has to discard it, as
// Serializer::Deserialize does.
void BuildGraph(const Element& root, const Type& type, void* value) { GraphBuilder().BuildRoot(root, type, value); }

}  // namespace game::document
