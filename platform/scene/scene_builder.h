#pragma once

#include "platform/core/json.h"
#include "platform/scene/object.h"

namespace platform {

/// Turns an expanded description into objects. They stand among the templates, where no hook runs, until they are
/// moved into a scene; if the builder ends before that or before `Release`, they are destroyed. Private to this folder.
class SceneBuilder {
public:
    /// `source` names the file in error messages.
    SceneBuilder(std::string source, Json description);
    ~SceneBuilder();

    /// Makes the objects and their components, with no settings yet.
    void MakeObjects();
    /// Writes the components' settings and resolves the references between them.
    void WriteSettings();

    const std::vector<Object*>& Roots() const { return roots_; }
    /// Leaves the objects where they are, as a template.
    void Release() { roots_.clear(); }
    /// Moves the objects into a scene, and runs the hooks of them all.
    void MoveInto(Scene& scene);

private:
    struct Pending {
        Component* component;
        const Json* settings;
        const Json* object;
    };

    void MakeObject(const Json& description, Object* parent);
    void Describe(Object& object, const Json& description);
    Object* Resolve(Object& from, std::string_view path) const;
    Object* ResolveFromTop(std::string_view path) const;
    [[noreturn]] void Refuse(const Object& object, const Json& description, std::string_view reason) const;

    std::string source_;
    const Json description_;
    std::vector<Object*> roots_;
    std::vector<Pending> pending_;
};

}  // namespace platform
