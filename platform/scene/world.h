#pragma once

#include <deque>
#include <unordered_map>

#include "platform/core/run_local.h"
#include "platform/scene/object.h"

namespace platform {

/// A loaded scene, or one of the two groups of objects that lie outside all scenes.
struct Scene {
    std::string name;
    std::vector<Object*> roots;
    bool unloading = false;  ///< It goes at the end of this frame.
};

/// Owns every object and component, and keeps the lists that a frame walks. Private to this folder.
class World {
public:
    static World& Current();
    ~World();

    int NextId() { return ++lastId_; }

    // ---- Scenes

    Scene& AddScene(std::string name);
    /// The scene with a name that is not on its way out.
    Scene* FindScene(std::string_view name) const;
    Scene& ActiveScene();
    /// Destroys a scene's objects, and then the scene.
    void RemoveScene(Scene& scene);
    /// The topmost objects of all scenes, then those kept across scenes.
    std::vector<Object*> Roots() const;

    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* chosenScene = nullptr;
    Scene kept;
    Scene templates;

    // ---- Components

    void Track(Component& component);
    /// Visits the components that `cast` accepts, in no particular order.
    void ForEachOfClass(ComponentCast cast, const std::function<void(Component&)>& visit);

    /// A component has become enabled on an active object, or has stopped being so.
    void Enroll(Component& component);
    void Withdraw(Component& component);
    /// The default hook of a pass has run, so the component's class does not override it.
    void MarkIdle(Component& component, Pass pass);

    void RunFirstFrames();
    void RunPass(Pass pass);
    int DebugGuiTurn() const { return debugGuiTurn_; }
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    void NotifyQuit();

    // ---- Destruction

    void DestroyLater(Object& object, float delay);
    void DestroyLater(Component& component) { doomedComponents_.emplace_back(component); }
    /// All disable hooks run, then all destroy hooks, and only then do references to any of them read as absent.
    void DestroyTogether(const std::vector<Object*>& roots);
    void DestroyNow(Component& component);
    /// Destroys what is due at the end of a frame, and frees the memory of all that was destroyed in it.
    void FinishFrame();
    void DestroyEverything();

private:
    struct PassList {
        std::vector<Component*> components;  ///< Null where one has left.
        size_t holes = 0;
    };

    struct ClassList {
        std::vector<Component*> components;
    };

    /// What is known of the classes that one cast accepts.
    struct CastAnswers {
        std::vector<ClassList*> accepted;
        std::vector<ClassList*> undecided;  ///< They had no component to try when last asked.
        size_t classesSeen = 0;
    };

    struct DoomedObject {
        Ref<Object> object;
        double time = 0;
    };

    void JoinPasses(Component& component);
    void LeavePass(Component& component, int pass);
    void Compact(int pass);
    void Bury(Component& component);
    void FreeBuried();
    std::vector<Object*> ActiveObjects() const;

    int lastId_ = 0;
    int debugGuiTurn_ = 0;
    std::array<PassList, kPassCount> passes_;
    std::vector<Ref<Component>> awaitingFirstFrame_;
    std::deque<ClassList> classes_;
    std::unordered_map<const Type*, ClassList*> classesByType_;
    std::unordered_map<ComponentCast, CastAnswers> castAnswers_;
    std::vector<DoomedObject> doomedObjects_;
    std::vector<Ref<Component>> doomedComponents_;
    std::vector<Referable*> buried_;
};

}  // namespace platform
