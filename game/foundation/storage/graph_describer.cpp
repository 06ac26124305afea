/*
 * Walks an object graph and describes it as a tree of elements. Each value is first freed of its
 * pointers, optionals and any-values. Simple values are written in place; every other value gets
 * an id when it is first met and becomes a reference when it is met again, which also ends cycles.
 * Only after the whole walk is it known which ids are needed, and the others are then dropped.
 * Values are recognised by address, so the graph must not change during the walk.
 */
#include <map>

#include "game/foundation/storage/document_tree.h"

namespace game::document {
namespace {

/// Looks through pointers, optionals and any-values to the value itself; empty when there is none.
Instance Unwrap(Instance value) {
    while (value.object) {
        const Type& type = *value.type;
        if (type.kind == Kind::Shared) {
            // A null pointer gives an instance without an object, which ends the loop.
            value = type.shared.get(value.object);
        } else if (type.kind == Kind::Optional) {
            if (type.container.size(value.object) == 0) return {};
            value = {type.container.item(value.object, 0), type.element};
        } else if (type.kind == Kind::Any) {
            const Any& any = *static_cast<Any*>(value.object);
            value = {any.Data(), any.GetType()};
        } else if (type.kind == Kind::TypeName && !*static_cast<const Type**>(value.object)) {
            return {};
        } else {
            break;
        }
    }
    return value;
}

/// Gives each item of a multi array its indexes. The last index counts fastest.
void NumberItems(Element& array) {
    std::vector<int> indexes;
    for (const ArrayDimension& dimension : array.dimensions) indexes.push_back(dimension.lowerBound);
    for (Element& item : array.items) {
        item.indexes = indexes;
        // Works like an odometer: an axis that runs past its end returns to its lower bound and
        // carries to the one before. Lengths 2 and 3 with lower bounds 0 and 1 give (0,1), (0,2),
        // (0,3), (1,1), (1,2), (1,3).
        for (int axis = Count(indexes) - 1; axis >= 0; --axis) {
            const ArrayDimension& dimension = array.dimensions[axis];
            if (++indexes[axis] - dimension.lowerBound < dimension.length) break;
            indexes[axis] = dimension.lowerBound;
        }
    }
}

/// The same for equal records and seldom for others, so that a level's thousands of vectors are not compared in pairs.
uint64_t Fingerprint(Instance record) {
    uint64_t fingerprint = 0;
    // A type with its own comparison may call records equal although their numbers differ, so all
    // its records share one fingerprint.
    if (record.type->equals) return fingerprint;
    for (const Member* member : record.type->Members()) {
        // Members that are not plain floats are left out. That can only cause more comparisons,
        // never separate equal records.
        const void* field = member->type->kind == Kind::Float ? member->Address(record) : nullptr;
        if (field) fingerprint = fingerprint * 31 + std::hash<float>()(*static_cast<const float*>(field));
    }
    return fingerprint;
}

class GraphDescriber {
public:
    Element DescribeRoot(Instance root) {
        // Nothing is declared for the root, so it always carries its type.
        Element tree = Describe(root, nullptr, 0);
        if (tree.kind == ElementKind::Null) Fail("there is no object to write");
        tree.name = kRootName;
        DropUnsharedIds(tree);
        return tree;
    }

private:
    Element Describe(Instance place, const Type* declared, int depth) {
        CheckDepth(depth);
        const Instance value = Unwrap(place);
        if (!value.object) return {};

        const Type& type = *value.type;
        // An object of a derived class behind a base pointer carries its type, as does whatever an
        // any-value holds. Where the declared type says enough, the name is left out.
        Element element{.kind = KindOf(type), .type = &type, .carriesType = &type != Expected(declared)};
        if (element.kind == ElementKind::Simple) {
            element.value = Any::Box(type, value.object);
            return element;
        }

        int& id = IdOf(value);
        if (id != 0) {
            isShared_[id - 1] = true;
            return {.kind = ElementKind::Reference, .id = id};
        }
        isShared_.push_back(false);
        // Set before the content is described, so that a path back to this value finds the id and
        // becomes a reference. `id` refers into a container that the calls below may enlarge, so
        // it must not be used after them.
        element.id = id = Count(isShared_);

        if (element.kind == ElementKind::Complex) {
            DescribeProperties(value, element, depth + 1);
        } else {
            DescribeItems(value, element, depth + 1);
        }
        return element;
    }

    void DescribeProperties(Instance owner, Element& element, int depth) {
        if (!owner.type->isStorable) Fail("the class {} is not registered as storable", owner.type->Describe());
        for (const Member* member : owner.type->Members()) {
            if (!member->IsFor(Use::Stored)) continue;
            void* value = member->Address(owner);
            // A member without an address is read through its getter. The deque does not move its
            // elements as it grows, so the addresses taken here stay valid.
            if (!value) value = propertyValues_.emplace_back(member->Get(owner)).Data();
            element.properties.push_back(Describe({value, member->type}, member->type, depth));
            // Named afterwards, because Describe may return a null element or a reference, and
            // these need the name too.
            element.properties.back().name = member->name;
        }
    }

    void DescribeItems(Instance container, Element& element, int depth) {
        const Type& type = *container.type;
        const size_t size = type.container.size(container.object);
        if (type.kind == Kind::List) {
            element.properties.push_back({.kind = ElementKind::Simple,
                                          .name = std::string(kCapacityName),
                                          .type = &TypeOf<int>(),
                                          .value = static_cast<int>(size)});
        }
        for (size_t i = 0; i < size; ++i) {
            if (type.kind == Kind::Map) {
                // The key is only read; an Instance merely has no const form here.
                void* key = const_cast<void*>(type.container.key(container.object, i));
                element.items.push_back(Describe({key, type.key}, type.key, depth));
            }
            element.items.push_back(
                Describe({type.container.item(container.object, i), type.element}, type.element, depth));
        }
        if (element.kind == ElementKind::MultiArray) {
            element.dimensions = type.container.dimensions(container.object);
            NumberItems(element);
        }
    }

    /// The id of a target; 0 until it is given one. Records that compare equal are one target.
    int& IdOf(Instance target) {
        const Type& type = *target.type;
        // The type is part of the key because an object and its first member can have the same
        // address and still need two ids.
        if (type.kind != Kind::Class || !(type.isValue || type.equals)) return idsByAddress_[{target.object, &type}];

        std::vector<std::pair<const void*, int>>& met = idsByValue_[{&type, Fingerprint(target)}];
        for (auto& [value, id] : met) {
            if (ValuesEqual(type, value, target.object)) return id;
        }
        // Only the address is kept, with the id still 0; Describe fills it in through the returned
        // reference.
        return met.emplace_back(target.object, 0).second;
    }

    void DropUnsharedIds(Element& element) const {
        // The remaining ids keep their numbers, so there may be gaps: if only the second of three
        // targets is shared, the document has just the id 2.
        if (element.id != 0 && !isShared_[element.id - 1]) element.id = 0;
        for (Element& property : element.properties) DropUnsharedIds(property);
        for (Element& item : element.items) DropUnsharedIds(item);
    }

    std::map<std::pair<const void*, const Type*>, int> idsByAddress_;
    std::map<std::pair<const Type*, uint64_t>, std::vector<std::pair<const void*, int>>> idsByValue_;
    std::vector<bool> isShared_;  ///< For each id, from 1.
    /// What getters gave, kept so that no later value takes the address of a target.
    std::deque<Any> propertyValues_;
};

}  // namespace

Element DescribeGraph(Instance root) { return GraphDescriber().DescribeRoot(root); }

}  // namespace game::document
