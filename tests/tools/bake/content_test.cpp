/*
 * Checks content from two sides. The first two tests bake small trees in temporary folders, with a
 * few shared files copied from the repository, and look at the errors or files that result. The
 * BakedContent tests run the engine on the baked data and compare its parts with each other: car
 * templates with their measurements, physics rays with the car park's layout, and the two city
 * scenes with one another. SceneryOf gives the city tests the scenes' renderers as JSON, without
 * loading the scenes.
 */
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/renderer.h"
#include "tests/support/engine_test.h"
#include "tests/support/temp_folder.h"
#include "tools/bake/core/bakery.h"
#include "tools/bake/core/data_check.h"
#include "tools/bake/core/recipe.h"

namespace tools {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// Each case has one mistake, and exactly one error must name the file, the place and the cause.
// Mistakes that the bake lets through must be found by CheckData, which runs only when the bake
// reported nothing.
TEST(BadContent, IsRefusedWithItsFileAndPlace) {
    struct Case {
        const char *file, *text, *place, *why;
    };
    const Case cases[] = {
        {"Scenes/A.json", R"({"objects": [{"name": "Car", "components": {"Lihgt": {}}}]})", "Car", "Lihgt"},
        {"Prefabs/A.json", R"({"children": [{"name": "Bulb", "components": {"Light": {"rnage": 2}}}]})", "Bulb",
         "rnage"},
        {"Prefabs/A.json", R"({"name": "Kerb", "layer": "Raod"})", "Kerb", "Raod"},
        {"Prefabs/A.json", R"({"components": {"MeshRenderer": {"mesh": "Models/None"}}})", "mesh", "Models/None"},
        {"Materials/A.json", R"({"shader": "Velvet"})", "", "Velvet"},
        {"Configuration/PhysicsMaterial.json", R"({"grpi": 1})", "", "grpi"},
        {"Levels/A.json", "[1,", "", "line 1"},
        {"Models/A.model.json", R"({"pieces": [{"add": "box", "size": [1, 0, 1]}]})", "pieces[0].size", "above 0"},
        {"Models/A.model.json", R"({"pieces": [{"add": "tree", "color": "mauve"}]})", "pieces[0].color", "mauve"},
        {"Models/A.model.json", R"({"pieces": [{"add": "model", "name": "Models/A"}]})", "pieces", "itself"},
    };
    for (const auto& [file, text, place, why] : cases) {
        const TempFolder root;
        // Copying a single file does not make its parent folders, so both must exist first.
        MakeFolders(root / "content/Settings");
        for (const char* shared : {"_Palette.json", "Settings/AssetClasses.json", "Shaders"}) {
            // For the folder Shaders, copy without options takes the files directly inside it and
            // leaves out subfolders.
            std::filesystem::copy(Path(KALDER_REPOSITORY) / "content" / shared, root / "content" / shared);
        }
        ASSERT_TRUE(WriteFileAtomically(root / "content" / file, text));

        std::vector<std::string> errors = Bake({root, root / "content", root / "data"}).errors;
        if (errors.empty()) errors = CheckData(root / "data");
        EXPECT_THAT(errors, ElementsAre(AllOf(HasSubstr(file), HasSubstr(place), HasSubstr(why)))) << text;
    }
}

// The Post gives only its model and its paint. Its meshes must therefore equal the Van's byte for
// byte, while its paint material must differ.
TEST(CarRecipe, TakesWhatItDoesNotGiveFromTheCarThatItIsLike) {
    const TempFolder root;
    const Path content = Path(KALDER_REPOSITORY) / "content";
    MakeFolders(root / "content/Models");
    std::filesystem::copy(content / "_Palette.json", root / "content");
    // The Van lands directly in Models here, without the Cars folder, so the recipe calls it
    // Models/Van.
    std::filesystem::copy(content / "Models/Cars/Van.car.json", root / "content/Models");
    ASSERT_TRUE(
        WriteFileAtomically(root / "content/Models/Post.car.json", R"({"like": "Models/Van", "paint": "red"})"));

    EXPECT_THAT(Bake({root, root / "content", root / "data"}).errors, testing::IsEmpty());
    // value() throws if the Post was not baked, so two missing files cannot pass as equal.
    // EXPECT_TRUE keeps a mismatch from printing two binary files.
    EXPECT_TRUE(ReadFile(root / "data/Models/Post.glb").value() == ReadFile(root / "data/Models/Van.glb"));
    EXPECT_NE(ReadFile(root / "data/Materials/Post.json"), ReadFile(root / "data/Materials/Van.json"));
}

using BakedContent = EngineTest;

Vector3 VectorOf(const Json& json) { return {json[0].AsFloat(), json[1].AsFloat(), json[2].AsFloat()}; }

TEST_F(BakedContent, EveryCarStandsOnItsWheelsAndAgreesWithItsMeasurements) {
    const std::vector<Path> cars = ListFolders(options.dataFolder / "Prefabs/Cars");
    // Without this the loop would pass on an empty folder.
    ASSERT_GE(cars.size(), 8u);
    for (const Path& folder : cars) {
        const std::string name = folder.filename();
        SCOPED_TRACE(name);
        const Json measured = *Resources::LoadJson("Models/Cars/" + name + "Measurements");
        const Object& car = Templates::Require("Prefabs/Cars/" + name + "/Visual").Clone();
        const auto drawn = [&](const std::string& path) {
            return car.FindChild(path)->Get<MeshRenderer>()->WorldBounds();
        };

        for (const auto& [wheel, center] : measured["wheelCenters"].AsObject()) {
            // The wheel's mount stands above the measured centre by the wheel's drop, and Model
            // hangs the same distance below the mount. The two cancel out, so the drawn tyre must
            // lie on the centre and touch the ground at y 0.
            const Bounds tyre = drawn("Wheels/" + wheel + "/Model");
            EXPECT_LT(Distance(tyre.center, VectorOf(center)), 0.005f);
            EXPECT_NEAR(tyre.Min().y, 0, 0.001f);
            EXPECT_NEAR(tyre.extents.y, measured["wheelRadius"].AsFloat(), 0.001f);
            // The first letter tells the axle, F being at positive z, and the second the side, L
            // being at negative x. "RL" therefore has both coordinates negative.
            EXPECT_EQ(tyre.center.z > 0, wheel[0] == 'F');
            EXPECT_EQ(tyre.center.x < 0, wheel[1] == 'L');
        }
        // The collider ends 0.03 short of nose and tail, while the drawn body also includes
        // bumpers and added pieces, so the lengths agree only roughly.
        EXPECT_NEAR(car.FindChild("Hull/Lower")->Get<BoxCollider>()->WorldBounds().Size().z, drawn("Body").Size().z,
                    0.35f);
        EXPECT_TRUE(drawn("Glass").Contains(VectorOf(measured["eye"])));
        EXPECT_GT(drawn("HeadLights").Min().z, 0);
        EXPECT_LT(drawn("BrakeLights").Max().z, 0);
        EXPECT_LT(drawn("LeftBlinkers").Max().x, 0);
    }
}

TEST_F(BakedContent, TheCarParkIsFencedInAndItsBaysAndRampsAreRoadWhereTheManualSays) {
    Scenes::Load("game_carpark");
    const auto expectRoad = [](float x, float y, float z) {
        const std::optional<CastHit> hit = Physics::Raycast({{x, 5, z}, Vector3::Down()});
        // A miss leaves only the lambda, so the remaining points are still checked.
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->point.y, y, 0.02f) << x << ", " << z;
        EXPECT_EQ(hit->collider->Owner().Layer(), Layers::Require("Road")) << x << ", " << z;
    };
    for (const float x : {-77.25f, -61.75f, -56.25f, -41.75f, -36.25f, -21.75f, -16.25f}) {
        // z takes the 12 values from 10.5 to 43.5, each also mirrored, which makes 24 points for
        // each x.
        for (float z = 10.5f; z < 45; z += 3) expectRoad(x, 0, z), expectRoad(x, 0, -z);
    }
    // The expected height is that of a ramp up, a level deck and a ramp down, centred on x 46. It
    // is 0 up to x 21, half of 2.47 at x 28, the full 2.47 from 35 to 57, and 0 again from 71.
    for (float x = 15; x < 78; x += 0.5f) expectRoad(x, 2.47f * Clamp01((25 - std::abs(x - 46)) / 14), 30);

    // Sends 180 level rays from a point 9 above the car park; each must meet something within 165
    // units.
    for (int degrees = 0; degrees < 360; degrees += 2) {
        const Ray out({46, 9, -28}, Quaternion::Euler(0, degrees, 0) * Vector3::Forward());
        EXPECT_TRUE(Physics::Raycast(out, 165)) << degrees;
    }
}

/// The renderers of the city's scenery by group ("Blocks", "Ground", "Details"), each by its object's name.
std::map<std::string, std::map<std::string, Json>> SceneryOf(std::string_view scene) {
    std::map<std::string, std::map<std::string, Json>> groups;
    for (const Json& object : Resources::LoadJson(scene)->Find("objects")->AsArray()) {
        if (const Json* name = object.Find("name"); !name || name->AsText() != "Scenery") continue;
        for (const Json& group : object["children"].AsArray()) {
            // A group without children gets no entry, and the callers' operator[] then yields an
            // empty map.
            if (!group.Contains("children")) continue;
            for (const Json& child : group["children"].AsArray()) {
                if (const Json* renderer = child["components"].Find("MeshRenderer")) {
                    // The name is the key, so of two children with the same name in a group the
                    // later one would remain.
                    groups[group["name"].AsText()][child["name"].AsText()] = *renderer;
                }
            }
        }
    }
    return groups;
}

TEST_F(BakedContent, TheCityDrawsStreetFurnitureOnlyNearAndItsBlocksWithoutPicturesFar) {
    auto groups = SceneryOf("Scenes/game_city");
    ASSERT_FALSE(groups["Details"].empty());
    for (const auto& [name, renderer] : groups["Details"]) {
        EXPECT_GT(renderer["maxDistance"].AsFloat(), 0) << name;
        EXPECT_FALSE(renderer.Contains("minDistance")) << name;
    }
    int pairs = 0;
    for (const auto& [name, renderer] : groups["Blocks"]) {
        // Far versions are reached through their near partner below, so each pair is checked once.
        if (name.ends_with(" far")) continue;
        SCOPED_TRACE(name);
        ASSERT_TRUE(groups["Blocks"].contains(name + " far"));
        const Json& far = groups["Blocks"][name + " far"];
        // The far mesh begins exactly where the near one ends; otherwise a block would vanish or
        // be drawn twice in between.
        EXPECT_EQ(far["minDistance"].AsFloat(), renderer["maxDistance"].AsFloat());
        for (const Json& material : far["materials"].AsArray()) {
            EXPECT_FALSE(material.AsText().starts_with("Materials/Scenery/")) << material.AsText();
            EXPECT_FALSE(material.AsText().starts_with("Materials/Signs/")) << material.AsText();
        }
        // Nothing looks down from the foot of a building, where no one sees it.
        const auto mesh = Resources::Require<Mesh>(renderer["mesh"].AsText());
        const MeshData& data = mesh->Data();
        for (const std::vector<uint32_t>& indices : data.subMeshes) {
            for (size_t i = 0; i + 2 < indices.size(); i += 3) {
                const Vector3 a = data.positions[indices[i]], b = data.positions[indices[i + 1]],
                              c = data.positions[indices[i + 2]];
                const Vector3 normal = Cross(b - a, c - a);
                // The normal's length cancels out, so the first part means within about 8 degrees
                // of straight down. The second limits the check to triangles wholly at or below
                // 0.3, which leaves undersides higher up alone. A triangle without area has a zero
                // normal and passes.
                EXPECT_FALSE(normal.y < -0.99f * normal.Length() && Max(a.y, Max(b.y, c.y)) <= 0.3f)
                    << a.x << ", " << a.z;
            }
        }
        ++pairs;
    }
    // Guards against a loop that found few or no blocks to check.
    EXPECT_GE(pairs, 100);
}

TEST_F(BakedContent, TheRaceCityIsTheCityWithItsMeshesAndNavigationButNoTraffic) {
    const auto hasTraffic = [](std::string_view scene) {
        return std::ranges::any_of(Resources::LoadJson(scene)->Find("objects")->AsArray(), [](const Json& object) {
            // Find gives null for an object without components, which counts as no traffic.
            const Json* components = object.Find("components");
            return components && components->Contains("TrafficManager");
        });
    };
    EXPECT_TRUE(hasTraffic("Scenes/game_city"));
    EXPECT_FALSE(hasTraffic("Scenes/game_racecity"));
    auto city = SceneryOf("Scenes/game_city"), race = SceneryOf("Scenes/game_racecity");
    for (const char* group : {"Blocks", "Ground", "Details"}) {
        // With equal counts, matching each of the city's names below also shows that the race city
        // has no renderers beyond them.
        ASSERT_EQ(race[group].size(), city[group].size()) << group;
        for (const auto& [name, renderer] : city[group]) EXPECT_EQ(race[group][name]["mesh"], renderer["mesh"]);
    }
    // The race scene refers to the city's meshes, so no model or navigation file may be baked
    // under its own name.
    EXPECT_FALSE(std::filesystem::exists(options.dataFolder / "Models/Scenes/game_racecity.glb"));
    EXPECT_FALSE(std::filesystem::exists(options.dataFolder / "Navigation/Scenes/game_racecity.nav"));
}

}  // namespace
}  // namespace tools
