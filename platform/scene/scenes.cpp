/*
 * Loads scenes and templates through SceneBuilder and keeps what belongs to one run: the queue of
 * waiting loads and the templates already made. Asynchronous loads only join the queue;
 * RunNextSceneLoad takes one from it per call and goes through Scenes::Load like a direct call.
 * Unloading merely marks a scene, and World removes it when the frame finishes.
 */
#include "platform/scene/scenes.h"

#include <algorithm>
#include <deque>
#include <map>

#include "platform/resources/resources.h"
#include "platform/scene/engine_loop.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/scene_loads.h"
#include "platform/scene/scene_source.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

struct SceneLoad : Operation {
    std::string name;
    bool alone = false;
    bool done = false;

    bool IsDone() const override { return done; }
};

RunLocal<std::deque<std::shared_ptr<SceneLoad>>> waitingLoads;
RunLocal<std::map<std::string, Ref<Object>, std::less<>>> loadedTemplates;

std::string ScenePath(std::string_view name) { return "Scenes/" + std::string(name); }

// The name is not checked here, so a scene that does not exist comes to light only when its turn
// comes.
std::shared_ptr<Operation> Enqueue(std::string_view name, bool alone) {
    const auto load = std::make_shared<SceneLoad>();
    load->name = name;
    load->alone = alone;
    return waitingLoads->emplace_back(load);
}

void RemoveScenesIf(const std::function<bool(const Scene&)>& shouldGo) {
    World& world = World::Current();
    // Searched afresh each time, because destroy hooks can load and unload.
    const auto next = [&] {
        return std::ranges::find_if(world.scenes, [&](const auto& each) { return shouldGo(*each); });
    };
    // RemoveScene takes a scene off the list before its hooks run, so each search finds another
    // one. A scene that such a hook loads goes too if it matches.
    for (auto found = next(); found != world.scenes.end(); found = next()) world.RemoveScene(**found);
}

}  // namespace

void RunNextSceneLoad() {
    if (waitingLoads->empty()) return;
    // Taken off the queue before it runs, because hooks can queue further loads meanwhile.
    const std::shared_ptr<SceneLoad> load = std::move(waitingLoads->front());
    waitingLoads->pop_front();
    if (load->alone) RemoveScenesIf([](const Scene&) { return true; });
    Engine::Guard(ScenePath(load->name), [&] { Scenes::Load(load->name); });
    // Set without asking how the load went, so it says that the attempt is over and not that the
    // scene is there.
    load->done = true;
}

void Scenes::Load(std::string_view name) {
    const std::string sceneName(name), path = ScenePath(name);
    if (!Exists(name)) Fail("there is no scene '{}'", name);
    SceneBuilder builder(path + ".json", ExpandResource(path));
    builder.MakeObjects();
    builder.WriteSettings();
    // All reading and building is behind us, so a faulty description has changed no scene by now.
    // A copy that is not marked for unloading stays beside the new one.
    RemoveScenesIf([&](const Scene& scene) { return scene.unloading && scene.name == sceneName; });
    builder.MoveInto(World::Current().AddScene(sceneName));
    Loaded->Raise(sceneName);
}

std::shared_ptr<Operation> Scenes::LoadAsync(std::string_view name) { return Enqueue(name, false); }
std::shared_ptr<Operation> Scenes::LoadAloneAsync(std::string_view name) { return Enqueue(name, true); }

void Scenes::Unload(std::string_view name) {
    // FindScene passes over marked scenes, so a second call marks the next copy of the same name.
    if (Scene* scene = World::Current().FindScene(name)) scene->unloading = true;
}

bool Scenes::Exists(std::string_view name) { return Resources::FindFile(ScenePath(name), ".json").has_value(); }
bool Scenes::IsLoaded(std::string_view name) { return World::Current().FindScene(name) != nullptr; }

std::vector<std::string> Scenes::LoadedNames() {
    std::vector<std::string> names;
    for (const auto& scene : World::Current().scenes) {
        if (!scene->unloading) names.push_back(scene->name);
    }
    return names;
}

std::string Scenes::ActiveName() { return World::Current().ActiveScene().name; }

bool Scenes::SetActive(std::string_view name) {
    Scene* scene = World::Current().FindScene(name);
    if (scene) World::Current().chosenScene = scene;
    return scene != nullptr;
}

// The builder is never moved or released, so its destructor destroys what was built.
void Scenes::Check(std::string_view resourcePath) {
    SceneBuilder builder(std::string(resourcePath) + ".json", ExpandResource(resourcePath));
    builder.MakeObjects();
    builder.WriteSettings();
}

Ref<Object> Templates::Load(std::string_view path) {
    // References into a map survive insertions, so this one stays good while WriteSettings loads
    // other templates through this same method. A missing file leaves an empty entry and is looked
    // for again next time.
    Ref<Object>& loaded = (*loadedTemplates)[std::string(path)];
    if (loaded || !Resources::FindFile(path, ".json")) return loaded;

    Json description = ExpandResource(path);
    // Past this check the description is a single object, so the builder has exactly one root.
    if (description.Contains("objects")) Fail("'{}' is a scene, not a template", path);
    SceneBuilder builder(std::string(path) + ".json", std::move(description));
    builder.MakeObjects();
    loaded = builder.Roots().front();  // Known before its settings are read, so that templates can name each other.
    builder.WriteSettings();
    builder.Release();
    return loaded;
}

Object& Templates::Require(std::string_view path) {
    const Ref<Object> found = Load(path);
    if (!found) Fail("there is no template '{}'", path);
    return *found;
}

// Nothing is remembered here: each call makes a new template.
Object& Templates::FromJson(const Json& description) {
    SceneBuilder builder("template", ExpandDescription(description));
    builder.MakeObjects();
    builder.WriteSettings();
    Object& root = *At(builder.Roots(), 0);
    builder.Release();
    return root;
}

}  // namespace platform
