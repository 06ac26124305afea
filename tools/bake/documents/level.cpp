// Levels/<Mode>/<name>.level.json: a level file. docs/content.md has the members.

#include "tools/bake/documents/level.h"

#include <algorithm>

#include "game/session/levels/level_data_manager.h"
#include "platform/core/digest.h"
#include "platform/resources/authored_json.h"
#include "tools/bake/core/generator.h"
#include "tools/bake/core/places.h"
#include "tools/bake/documents/document.h"

namespace tools {
namespace {

using game::LevelDataManager;

// `CheckLevelFile` cuts off this same extension to get from a file to its resource name.
constexpr std::string_view kExtension = ".bytes";

/// The registry has no names for containers, so one is found by how it describes itself: "Array<TransformValue>".
const Type& ContainerType(const Recipe& name) {
    // The text must match the description exactly, spaces included.
    const auto found = std::ranges::find(Registry::All(), name.Text(), &Type::Describe);
    if (found == Registry::All().end()) name.Refuse("no such container is registered");
    return **found;
}

/// A plain list is an array of texts or of floats. Anything else is written as an any-value is in a scene.
Any ReadParameter(const Recipe& recipe) {
    if (recipe.IsList()) {
        // The first item alone decides the type, and an empty list becomes an array of floats.
        const bool holdsTexts = !recipe.Items().empty() && recipe.Items().front().IsText();
        Any list = holdsTexts ? Any(Array<std::string>()) : Any(Array<float>());
        ReadStored({list.Data(), list.GetType()}, recipe);
        return list;
    }
    // Takes an object such as {"class": "Array<TransformValue>", "value": [...]}. An object
    // without a "class" is refused here, as `Text` has no fallback.
    if (recipe.Value().IsObject() && recipe["class"].Text().ends_with('>')) {
        Any container = Any::Box(ContainerType(recipe["class"]));
        ReadStored({container.Data(), container.GetType()}, recipe["value"]);
        return container;
    }
    Any value;
    // Here the target is the `Any` itself, not its content, so the reader settles which type it
    // holds.
    ReadStored({&value, &TypeOf<Any>()}, recipe);
    return value;
}

// One number scales all axes alike, so 2 gives (2, 2, 2); a list sets each axis, and an absent
// scale gives 1.
Vector3 ScaleOf(const Recipe& element) {
    const Recipe scale = element["scale"];
    return scale.IsList() ? scale.Triple() : Vector3(1, 1, 1) * scale.Number(1);
}

/// Made from where the pickup lies, so that saved states outlast other changes to the level.
std::string PickupGuid(std::string_view level, Vector3 position) {
    // Two decimals are kept, so a shift that vanishes in rounding leaves the GUID as it is. Two
    // pickups of one level that round to the same position get the same GUID.
    const std::string hex = Md5Hex(fmt::format("{} {:.2f}", level, position));
    // Cuts the 32 hex digits into the usual groups of 8, 4, 4, 4 and 12.
    return fmt::format("{}-{}-{}-{}-{}", hex.substr(0, 8), hex.substr(8, 4), hex.substr(12, 4), hex.substr(16, 4),
                       hex.substr(20));
}

// The order matters. Settings are read over the constructor's values, so they can replace the
// level name and the target time. Elements come before the traffic routes, which are added only if
// still absent, and before the route, which takes its start and finish from the placed vehicle and
// finish.
void BakeLevel(Job& job) {
    const Recipe& recipe = job.Root();
    recipe.Allow({"targetTime", "settings", "elements", "route"});
    LevelBuilder level(job.Name(), recipe["targetTime"].Number());
    if (recipe["settings"]) ReadStored(InstanceOf(level.Settings()), recipe["settings"]);
    level.AddElements(recipe["elements"]);
    level.AddTrafficRoutes();
    level.AddRoute(recipe["route"]);
    level.Write(job);
}

const Generator kLevel("level", &BakeLevel, Generator::Threading::Alone);

}  // namespace

LevelBuilder::LevelBuilder(std::string resource, float targetTime) : resource_(std::move(resource)) {
    level_.settings = std::make_shared<game::levels::LevelSettings>();
    // "Levels/Template/level01" gives "level01".
    level_.settings->levelName = resource_.substr(resource_.rfind('/') + 1);
    level_.settings->targetTime = targetTime;
}

game::ParameterMap& LevelBuilder::Add(std::string_view elementPath, Vector3 position, Vector3 eulerAngles,
                                      Vector3 scale) {
    const auto record = std::make_shared<game::LevelElementSerializable>();
    record->transformValue.SetPosition(position);
    record->transformValue.SetRotation(eulerAngles);
    record->transformValue.SetScale(scale);
    // The resource name goes into the GUID too, so pickups at one position in two levels differ.
    if (elementPath.starts_with("Pickups/")) record->elementParameters->Set("GUID", PickupGuid(resource_, position));
    level_.elements[elementPath].push_back(record);
    // The record stays in `level_`, so the caller can go on filling the parameters after this
    // returns.
    return *record->elementParameters;
}

void LevelBuilder::AddElements(const Recipe& elements) {
    for (const Recipe& element : elements.Items()) {
        element.Allow({"add", "at", "repeat", "turn", "scale", "parameters", "count", "leftOutOn"});
        // Counts the copies of one element and starts again at 0 for the next.
        int number = 0;
        for (const Vector3 place : PlacesOf(element)) {
            game::ParameterMap& parameters = Add(element["add"].Text(), place, TurnOf(element), ScaleOf(element));
            // Read afresh for each place, so the copies do not share values, and set before
            // "count", which looks one of them up.
            for (const auto& [key, value] : element["parameters"].Members()) parameters.Set(key, ReadParameter(value));
            if (const Recipe counted = element["count"]) {
                const Any* first = parameters.Find(counted.Text());
                if (!first || !first->Is<int>()) counted.Refuse("expected the name of a whole-number parameter");
                // With "count" naming a parameter of 5, three places get 5, 6 and 7.
                first->As<int>() += number++;
            }
            if (const Recipe leftOutOn = element["leftOutOn"]) {
                // Read as the enum type, so the parameter holds a performance class and not a
                // text.
                game::DevicePerformanceClass fastest{};
                ReadStored(InstanceOf(fastest), leftOutOn);
                parameters.Set(game::LevelElementParameters::MinimumPerformanceClass, fastest);
            }
        }
    }
}

void LevelBuilder::AddTrafficRoutes() {
    constexpr std::string_view kRoutes = "Traffic/Routes";
    // Routes that the recipe placed itself are kept, without an empty one beside them.
    if (!level_.elements.contains(std::string(kRoutes))) Add(kRoutes, {}, {}, Vector3::One());
}

void LevelBuilder::Write(Job& job) const {
    job.Write(resource_ + std::string(kExtension),
              std::string(AsText(game::WriteDocument(InstanceOf(level_), game::DocumentForm::Binary))));
}

bool IsLevelFile(std::string_view file) { return file.starts_with("Levels/") && file.ends_with(kExtension); }

// Expects a name that `IsLevelFile` accepts: a shorter one than the extension would make the
// subtraction wrap. "Levels/Template/level01.bytes" is loaded as "Levels/Template/level01".
void CheckLevelFile(std::string_view file) {
    const auto level =
        LevelDataManager::Instance().LoadData<game::LevelData>(file.substr(0, file.size() - kExtension.size()));
    if (!level) Fail("this is no level");

    int vehicles = 0;
    for (const auto& [path, records] : level->elements) {
        if (LevelDataManager::IsCarPath(path)) {
            // Counts records and not paths, so two vehicles under one path make 2.
            vehicles += Count(records);
        } else if (!LevelDataManager::CreateElementInstance(path)) {
            Fail("there is no template {}{} with a level element on its root", LevelDataManager::elementsResourcePath,
                 path);
        }
    }
    // A level without a vehicle fails here as well, with a count of 0.
    if (vehicles != 1) Fail("a level places one \"Vehicles/Car\", not {}", vehicles);
}

}  // namespace tools
