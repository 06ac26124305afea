/*
 * Holds the scenes of a run and the life of their objects and components, from the first frame to
 * being freed. Components are listed by class for lookups and by pass for the frame hooks, and
 * each remembers its slot in those lists so that it can leave without a search. Destruction has
 * two stages: hooks run and the dead are put in buried_, and only later does FreeBuried delete
 * them. Raw pointers held across hooks rely on that delay, so nothing should be deleted directly.
 */
#include "platform/scene/world.h"

#include <algorithm>

#include "platform/scene/engine_loop.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"

namespace platform {
namespace {

/// Destroy hooks can make or doom more objects; after this many rounds they are taken to do so for ever.
constexpr int kMaxDestructionRounds = 16;

RunLocal<World> world;

}  // namespace

World& World::Current() { return *world; }

World::~World() {
    // Only templates are left by now, and what the destructors of other run-local values have made.
    std::vector<Object*> objects;
    for (Object* root : Roots()) root->CollectSubtree(Include::Inactive, objects);
    for (Object* root : templates.roots) root->CollectSubtree(Include::Inactive, objects);
    for (Object* object : objects) {
        // Components go in ahead of their owner and are therefore deleted first. No hooks run
        // here.
        buried_.insert(buried_.end(), object->components_.begin(), object->components_.end());
        buried_.push_back(object);
    }
    FreeBuried();
}

Scene& World::AddScene(std::string name) {
    // Restarts Time::SinceSceneLoad before the new scene's hooks run.
    Time::state_->sceneLoadedAt = Time::state_->now;
    return *scenes.emplace_back(std::make_unique<Scene>(Scene{std::move(name)}));
}

Scene* World::FindScene(std::string_view name) const {
    for (const auto& scene : scenes) {
        if (scene->name == name && !scene->unloading) return scene.get();
    }
    return nullptr;
}

Scene& World::ActiveScene() {
    if (chosenScene && !chosenScene->unloading) return *chosenScene;
    for (const auto& scene : scenes) {
        if (!scene->unloading) return *scene;
    }
    return kept;
}

void World::RemoveScene(Scene& scene) {
    const auto found = std::ranges::find(scenes, &scene, &std::unique_ptr<Scene>::get);
    if (found == scenes.end()) return;
    // Off the list before any hook runs, so hooks no longer find the scene and a nested call for
    // it returns above. Holding it here keeps its roots and name usable to the end.
    const std::unique_ptr<Scene> leaving = std::move(*found);
    scenes.erase(found);
    if (chosenScene == &scene) chosenScene = nullptr;

    // A copy, because DestroyTogether unlinks the roots and so changes the scene's own list.
    DestroyTogether(std::vector(scene.roots));
    // Still here: an object whose own destruction is under way further up the stack, or one that a hook has moved in.
    while (!scene.roots.empty()) {
        Object& straggler = *scene.roots.back();
        straggler.Unlink();
        straggler.Link(nullptr, &ActiveScene());
    }
    Engine::Guard(scene.name, [&] { Scenes::Unloaded->Raise(scene.name); });
}

// Templates are left out, which keeps them from the application notices and from
// DestroyEverything.
std::vector<Object*> World::Roots() const {
    std::vector<Object*> roots;
    for (const auto& scene : scenes) roots.insert(roots.end(), scene->roots.begin(), scene->roots.end());
    roots.insert(roots.end(), kept.roots.begin(), kept.roots.end());
    return roots;
}

std::vector<Object*> World::ActiveObjects() const {
    std::vector<Object*> objects;
    for (Object* root : Roots()) {
        if (root->active_) root->CollectSubtree(Include::ActiveOnly, objects);
    }
    return objects;
}

void World::Track(Component& component) {
    ClassList*& list = classesByType_[component.type_];
    // The address is kept in classesByType_ and in the cast answers, so classes_ must not move its
    // elements when it grows.
    if (!list) list = &classes_.emplace_back();
    component.classSlot_ = Count(list->components);
    list->components.push_back(&component);
}

void World::ForEachOfClass(ComponentCast cast, const std::function<void(Component&)>& visit) {
    CastAnswers& answers = castAnswers_[cast];
    while (answers.classesSeen < classes_.size()) answers.undecided.push_back(&classes_[answers.classesSeen++]);
    // Whether a cast succeeds depends on the class alone, so one component answers for its whole
    // class and the answer is kept. A class with no component at the moment stays undecided until
    // a later call finds one.
    std::erase_if(answers.undecided, [&](ClassList* list) {
        if (list->components.empty()) return false;
        if (cast(list->components.front())) answers.accepted.push_back(list);
        return true;
    });
    for (const ClassList* list : answers.accepted) {
        // Goes class by class, not by age across classes. The visitor must not make or destroy
        // components, since that changes the list being walked.
        for (Component* component : list->components) visit(*component);
    }
}

void World::Enroll(Component& component) {
    if (component.hadFirstFrame_) {
        JoinPasses(component);
    } else {
        // A component that stops and starts again before its first frame can be listed twice;
        // RunFirstFrames passes over the second entry because hadFirstFrame_ is set by then.
        awaitingFirstFrame_.emplace_back(component);
    }
}

void World::Withdraw(Component& component) {
    for (int pass = 0; pass < kPassCount; ++pass) LeavePass(component, pass);
}

void World::MarkIdle(Component& component, Pass pass) {
    // Noted on the type, so every component of the class that joins later skips this pass. Those
    // already in it stay until they are marked themselves.
    component.type_->idlePasses |= 1 << static_cast<int>(pass);
    LeavePass(component, static_cast<int>(pass));
}

void World::JoinPasses(Component& component) {
    for (int pass = 0; pass < kPassCount; ++pass) {
        if (component.type_->idlePasses & 1 << pass) continue;
        component.passSlots_[pass] = Count(passes_[pass].components);
        passes_[pass].components.push_back(&component);
    }
}

void World::LeavePass(Component& component, int pass) {
    // The slot becomes -1, so leaving twice does nothing. The entry is blanked and not erased,
    // because RunPass may be walking the list and the other components' slots must stay right.
    const int slot = std::exchange(component.passSlots_[pass], -1);
    if (slot < 0) return;
    passes_[pass].components[slot] = nullptr;
    ++passes_[pass].holes;
}

void World::Compact(int pass) {
    PassList& list = passes_[pass];
    if (std::exchange(list.holes, 0) == 0) return;
    // [A, null, C] becomes [A, C], and C's slot goes from 2 to 1. This must not happen during a
    // pass, which walks by index.
    std::erase(list.components, nullptr);
    for (int slot = 0; Component * component : list.components) component->passSlots_[pass] = slot++;
}

void World::RunFirstFrames() {
    // By index, because the hooks add to the list.
    for (size_t i = 0; i < awaitingFirstFrame_.size(); ++i) {
        Component* component = awaitingFirstFrame_[i].Get();
        if (!component || !component->running_ || component->hadFirstFrame_) continue;
        component->hadFirstFrame_ = true;
        // Joined before the hook, so that a hook which stops its own component finds it in the
        // passes and can take it out.
        JoinPasses(*component);
        component->CallHook(&Component::OnFirstFrame);
    }
    awaitingFirstFrame_.clear();
}

void World::RunPass(Pass pass) {
    // The order must match the values of Pass, which index this table.
    static constexpr void (Component::*kHooks[kPassCount])() = {&Component::OnPhysicsStep, &Component::OnFrame,
                                                                &Component::OnAfterFrame, &Component::OnDebugGui};
    const int index = static_cast<int>(pass);
    const std::vector<Component*>& components = passes_[index].components;
    // Whoever joins during the pass waits for the next one.
    for (size_t i = 0, count = components.size(); i < count; ++i) {
        // Read by index each time, since a hook that starts a component can make the vector move
        // its storage. A component stopped earlier in the pass has left null here.
        Component* component = components[i];
        if (!component) continue;
        if (pass == Pass::DebugGui) debugGuiTurn_ = component->InstanceId();
        component->CallHook(kHooks[index]);
    }
    debugGuiTurn_ = 0;
}

void World::NotifyPause(bool paused) {
    for (Object* object : ActiveObjects()) object->Notify(&Component::OnApplicationPause, paused);
}

void World::NotifyFocus(bool focused) {
    for (Object* object : ActiveObjects()) object->Notify(&Component::OnApplicationFocus, focused);
}

void World::NotifyQuit() {
    for (Object* object : ActiveObjects()) object->Notify(&Component::OnApplicationQuit);
}

void World::DestroyLater(Object& object, float delay) {
    // With the time at 2.0, a delay of 0.5 makes the object due in the first FinishFrame at 2.5 or
    // later. A delay of zero or less is due at the end of this frame.
    doomedObjects_.push_back({object, Time::state_->now + (delay > 0 ? delay : 0)});
}

void World::DestroyTogether(const std::vector<Object*>& roots) {
    const auto collect = [&] {
        std::vector<Object*> objects;
        for (Object* root : roots) root->CollectSubtree(Include::Inactive, objects);
        return objects;
    };

    std::vector<Component*> components;
    for (Object* object : collect()) {
        // The whole group is marked before any hook runs, so no hook sees a part of it as still
        // active.
        object->finishing_ = true;
        object->active_ = false;
        components.insert(components.end(), object->components_.begin(), object->components_.end());
    }
    for (Component* component : components) component->Reconcile();
    for (Component* component : components) component->Finish();

    // Collected again, for whatever the hooks have added.
    for (Object* object : collect()) {
        // A hook may have destroyed some of these already in a nested call; burying them again
        // would delete them twice.
        if (!object->IsAlive()) continue;
        for (Component* component : object->components_) Bury(*component);
        object->components_.clear();
        object->Retire();
        buried_.push_back(object);
    }
    // Unlinked last, because both collections start from these roots.
    std::for_each(roots.rbegin(), roots.rend(), std::mem_fn(&Object::Unlink));
}

void World::DestroyNow(Component& component) {
    if (component.finishing_) return;
    component.Finish();
    std::erase(component.owner_->components_, &component);
    Bury(component);
}

void World::Bury(Component& component) {
    if (!component.IsAlive()) return;
    std::vector<Component*>& others = classesByType_[component.type_]->components;
    // The last component of the class fills the gap: burying A in [A, B, C] leaves [C, B] with C
    // in slot 0. The check above matters here, as a second burial would use a slot that now
    // belongs to another.
    others.back()->classSlot_ = component.classSlot_;
    others[component.classSlot_] = others.back();
    others.pop_back();

    component.finishing_ = true;
    component.StopAllRoutines();
    component.Retire();
    buried_.push_back(&component);
}

void World::FinishFrame() {
    // An entry whose object is already gone counts as due, so that it is dropped.
    const auto isDue = [](const DoomedObject& doomed) { return !doomed.object || doomed.time <= Time::state_->now; };
    for (int round = 0; round < kMaxDestructionRounds; ++round) {
        if (doomedComponents_.empty() && std::ranges::none_of(doomedObjects_, isDue)) break;
        // The list is swapped out before the loop, since hooks may doom more; those are taken in
        // the next round. What remains after the last round waits for the next frame.
        for (const Ref<Component>& component : std::exchange(doomedComponents_, {})) {
            if (component) DestroyNow(*component);
        }
        for (const DoomedObject& doomed : std::exchange(doomedObjects_, {})) {
            if (!isDue(doomed)) {
                doomedObjects_.push_back(doomed);
            } else if (doomed.object) {
                doomed.object->DestroyNow();
            }
        }
    }
    // Searched from the start each time, because removal and its hooks change the list.
    for (auto leaving = scenes.begin(); (leaving = std::ranges::find_if(scenes, &Scene::unloading)) != scenes.end();) {
        RemoveScene(**leaving);
    }
    for (int pass = 0; pass < kPassCount; ++pass) Compact(pass);
    // Last, when the hooks and passes that may hold pointers to the dead are over.
    FreeBuried();
}

void World::DestroyEverything() {
    // Only the objects go; the scenes stay on the list and Unloaded is not raised.
    for (int round = 0; round < kMaxDestructionRounds && !Roots().empty(); ++round) DestroyTogether(Roots());
    FreeBuried();
}

void World::FreeBuried() {
    // The size is read anew each time, so whatever a destructor adds is freed as well.
    for (size_t i = 0; i < buried_.size(); ++i) delete buried_[i];
    buried_.clear();
}

}  // namespace platform
