// Cloning: first every object and component is made, then the authored members are copied over.

#include <algorithm>
#include <unordered_map>

#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

bool IsCopiedField(const Member* member) { return member->offset >= 0 && member->use != Use::None; }

/// Whether a plain assignment of the type can leave the copy pointing into the original.
bool HoldsLinks(const Type& type) {
    // A negative value means that the answer has not been worked out yet; after that it is cached
    // on the type.
    if (type.holdsLinks >= 0) return type.holdsLinks;
    // A type with a list of its own kind meets this value in the inner call and so ends up as
    // true. That costs at most a needless walk in Relink, whereas false could leave references
    // into the original.
    type.holdsLinks = true;  // The safe answer for a type that contains itself.
    bool holds = type.kind == Kind::Ref;
    // A pointer to an asset does not count as a link, so the copy goes on sharing the asset with
    // the original.
    if (type.kind == Kind::Shared) holds = !type.element->isAsset;
    if (type.container.size) holds = HoldsLinks(*type.element);
    for (const Member* member : type.Members()) holds |= IsCopiedField(member) && HoldsLinks(*member->type);
    type.holdsLinks = holds;
    return holds;
}

}  // namespace

// One instance serves one Copy call, so its tables know just the cloned subtree. Both tables of
// pairs are filled by CopyObjects before the first member is copied, because a member may refer to
// an object or component that comes later in the tree.
class ObjectCopier {
public:
    /// Makes the copy, which is not yet active.
    static Object& Copy(const Object& original, Object* parent) {
        if (!original.IsAlive()) Fail("'{}' cannot be cloned: it is destroyed", original.name_);
        ObjectCopier copier;
        Object& copy = copier.CopyObjects(original);
        copy.Link(parent, &World::Current().ActiveScene());
        try {
            for (const auto& [from, to] : copier.components_) copier.CopyComponent(*from, *to);
        } catch (...) {
            // A setter that throws must not leave a half-filled copy in the scene, so the copy is
            // destroyed before the exception goes on.
            copy.DestroyNow();
            throw;
        }
        return copy;
    }

private:
    Object& CopyObjects(const Object& original) {
        Object& copy = *new Object(original.name_);
        copy.tag_ = original.tag_;
        copy.layer_ = original.layer_;
        copy.static_ = original.static_;
        copy.activeSelf_ = original.activeSelf_;
        copy.localPosition_ = original.localPosition_;
        copy.localRotation_ = original.localRotation_;
        copy.localScale_ = original.localScale_;
        counterparts_.emplace_back(&original, &copy);

        for (Component* component : original.components_) {
            // AttachNew fails for an unregistered type, so such a component is left out of the
            // clone instead of ending it.
            if (!component->type_->isRegistered) continue;
            Component& twin = copy.AttachNew(*component->type_);
            components_.emplace_back(component, &twin);
            counterparts_.emplace_back(component, &twin);
        }
        copy.children_.reserve(original.children_.size());
        for (const Object* child : original.children_) CopyObjects(*child).Link(&copy, nullptr);
        return copy;
    }

    void CopyComponent(Component& original, Component& copy) {
        // Casting to void pointer gives the address of the most derived object, which is the one
        // that type_ and its members describe.
        const Instance from{dynamic_cast<void*>(&original), original.type_}, to{dynamic_cast<void*>(&copy), copy.type_};
        for (const Member* member : from.type->Members()) {
            if (!member->IsFor(Use::Authored)) continue;
            if (void* field = member->Address(to)) {
                member->Set(to, member->Address(from));
                Relink(*member->type, field);
            } else {
                const Any value = member->Get(from);
                // Without an address the member can only be read and set as a value. The links
                // must be corrected before Set, since the stored result cannot be reached
                // afterwards.
                Relink(*member->type, value.Data());
                member->Set(to, value.Data());
            }
        }
    }

    /// Points the references inside a freshly assigned value at the copy, and gives it shared records of its own.
    void Relink(const Type& type, void* value) {
        if (!HoldsLinks(type)) return;
        if (type.kind == Kind::Ref) {
            // A reference to something outside the cloned subtree has no counterpart and keeps its
            // target. If a door refers to its own hinge and to a lamp elsewhere, the cloned door
            // gets the cloned hinge and the same lamp.
            if (Referable* twin = CounterpartOf(type.ref.get(value))) type.ref.set(value, twin);
        } else if (type.kind == Kind::Shared) {
            CopyRecord(type, value);
        } else if (type.container.size) {
            for (size_t i = 0; i < type.container.size(value); ++i)
                Relink(*type.element, type.container.item(value, i));
        } else {
            for (const Member* member : type.Members()) {
                if (IsCopiedField(member)) Relink(*member->type, member->Address({value, &type}));
            }
        }
    }

    void CopyRecord(const Type& pointerType, void* pointer) {
        const Instance original = pointerType.shared.get(pointer);
        // An empty pointer stays empty, and a record whose type cannot be assigned stays shared
        // with the original.
        if (!original.object || !original.type->assign) return;
        std::shared_ptr<void> record = records_[original.object];
        if (!record) {
            // Entered in the table before its members are relinked, so that a record that leads
            // back to itself finds this copy instead of recursing without end.
            record = records_[original.object] = original.type->CreateShared();
            original.type->assign(record.get(), original.object);
            Relink(*original.type, record.get());
        }
        // The pointer may be declared for a base of the record's type. It is set to that part,
        // while sharing ownership of the whole record.
        void* part = Instance{record.get(), original.type}.As(*pointerType.element);
        pointerType.shared.set(pointer, std::shared_ptr<void>(record, part));
    }

    Referable* CounterpartOf(const Referable* original) {
        if (!original) return nullptr;
        // Sorted once, at the first lookup. An entry added after that would break the binary
        // search.
        if (!std::exchange(sorted_, true)) std::ranges::sort(counterparts_);
        const auto found = std::ranges::lower_bound(counterparts_, original, {}, &Counterpart::first);
        return found != counterparts_.end() && found->first == original ? found->second : nullptr;
    }

    using Counterpart = std::pair<const Referable*, Referable*>;

    std::vector<std::pair<Component*, Component*>> components_;
    std::vector<Counterpart> counterparts_;
    bool sorted_ = false;
    std::unordered_map<const void*, std::shared_ptr<void>> records_;  ///< Records shared in the original stay shared.
};

Object& Object::Clone(Ref<Object> parent) const {
    Object& copy = ObjectCopier::Copy(*this, parent.Get());
    // Activity is worked out last, when every member has its copied value.
    copy.RefreshActivity();
    return copy;
}

Object& Object::Clone(Vector3 position, Quaternion rotation, Ref<Object> parent) const {
    Object& copy = ObjectCopier::Copy(*this, parent.Get());
    copy.SetPose(position, rotation);
    // The pose is set first, so that whatever the change of activity sets off finds the copy in
    // its final place.
    copy.RefreshActivity();
    return copy;
}

}  // namespace platform
