/*
 * Builds a car, a set of wheel parts and a set of common parts as small object trees, runs the
 * assembly tool on them and checks which children, meshes and materials the car ends up with. The
 * fixture hands both part sets to the tool but loads nothing, so a test calls LoadCar before
 * stepping through the choices. The mesh storage and kit car tests build their own objects
 * instead.
 */
#include "game/vehicles/assembly/car_creator.h"

#include "game/vehicles/carkit/axles.h"
#include "game/vehicles/carkit/wheel.h"
#include "platform/physics/rigid_body.h"
#include "tests/support/engine_test.h"

namespace game {
namespace {

class CarCreatorTest : public EngineTest {
public:
    CarCreatorTest() {
        // The order of the materials matters, as the tests address them by index: the paint is
        // slot 0 and the brake light slot 1. Spare hangs among the wheels without a wheel's name,
        // to show that it is passed over.
        car = Spawn(R"({"name": "Car", "children": [{"name": "Body", "components": {"MeshRenderer": {
            "mesh": "Builtin/Cube", "materials": [{"name": "body_color_paint", "shader": "Lit"},
                                                  {"name": "lamp_stop", "shader": "Unlit"}, {"name": "trim", "shader": "Lit"}]}},
            "children": [
                {"name": "Wheels", "children": [{"name": "WheelFL"}, {"name": "WheelFR"}, {"name": "Spare"}]},
                {"name": "Lights_type", "children": [{"name": "Left"}, {"name": "Right"}]},
                {"name": "Registration_plate", "children": [{"name": "Front"}]},
                {"name": "Exhaust"}, {"name": "Neon"}, {"name": "Decals"},
                {"name": "Windows", "components": {"MeshRenderer": {"mesh": "Builtin/Quad", "materials": [{"shader": "Lit"}]}}}]}]})");
        // The two rims have different meshes, so that the mesh alone tells which one a wheel
        // wears.
        wheels = Spawn(R"({"name": "WheelElements", "children": [
            {"name": "Rims", "children": [{"name": "A", "components": {"MeshRenderer": {"mesh": "Builtin/Sphere", "materials": [{"shader": "Lit"}]}}},
                                          {"name": "B", "components": {"MeshRenderer": {"mesh": "Builtin/Cylinder", "materials": [{"shader": "Lit"}]}}}]},
            {"name": "Tires", "children": [{"name": "T", "components": {"MeshRenderer": {"mesh": "Builtin/Cylinder"}}}]},
            {"name": "Base", "children": [{"name": "D", "components": {"MeshRenderer": {"mesh": "Builtin/Quad"}}}]}]})");
        // There is no group for neon or decals here, so those two choices have nothing to add and
        // log instead.
        common = Spawn(R"({"name": "CommonElements", "children": [
            {"name": "Registration_plates", "children": [{"name": "P", "components": {"MeshRenderer": {"mesh": "Builtin/Quad"}}}]},
            {"name": "Exhausts", "children": [{"name": "E", "components": {"MeshRenderer": {"mesh": "Builtin/Cylinder"}}}]},
            {"name": "Flares", "children": [{"name": "F", "components": {"LensFlare": {"color": "#ff0000", "size": 2}}}]}]})");
        tool = car->Add<CarCreator>();
        tool->WheelElements = wheels;
        tool->CommonElements = common;
    }

    Ref<Object> car, wheels, common;
    Ref<CarCreator> tool;
};

TEST_F(CarCreatorTest, DressesEveryWheelAndStepsThroughTheChoices) {
    tool->LoadCar();
    const Ref<Object> front = car->FindChild("Body/Wheels/WheelFL");
    ASSERT_TRUE(front->FindChild("Rim") && front->FindChild("Base") && front->FindChild("Tire"));
    EXPECT_FALSE(car->FindChild("Body/Wheels/Spare/Rim"));  // Only the wheels count.
    EXPECT_EQ(tool->RimList.size(), 2u);
    // Looks the rim up afresh at each call, so a step that replaces the child cannot leave the
    // test reading the old one.
    const auto rimMesh = [&] { return front->FindChild("Rim")->Get<MeshRenderer>()->mesh; };
    const auto meshOf = [&](const char* choice) { return wheels->FindChild(choice)->Get<MeshRenderer>()->mesh; };
    EXPECT_EQ(rimMesh(), meshOf("Rims/A"));
    EXPECT_EQ(car->FindChild("Body/Exhaust/Exhaust")->Get<MeshRenderer>()->mesh,
              common->FindChild("Exhausts/E")->Get<MeshRenderer>()->mesh);
    EXPECT_EQ(tool->materialNumber, 0);
    EXPECT_EQ(CountLogged("Wrong material"), 1);

    // Loading already shows A and the first step shows A again; the second gives B, and the third
    // wraps round to A, as there are only two rims.
    for (const char* expected : {"Rims/A", "Rims/B", "Rims/A"}) {
        tool->ChangeRims();
        EXPECT_EQ(rimMesh(), meshOf(expected));
    }
    tool->ChangeFlare();
    EXPECT_EQ(car->FindChild("Body/Lights_type/Right/Flare")->Get<LensFlare>()->size, 2);

    tool->rimsColor = Color(0, 0, 1);
    tool->CarColor = Color(1, 0, 0);
    // The colours are plain fields, so frames run before they are looked for on the materials.
    RunFrames();
    EXPECT_EQ(front->FindChild("Rim")->Get<MeshRenderer>()->SharedMaterial()->GetColor("_RimColor"), Color(0, 0, 1));
    EXPECT_EQ(car->FindChild("Body")->Get<MeshRenderer>()->materials[0]->GetColor(), Color(1, 0, 0));

    // Loading again clears the old parts first.
    tool->LoadCar();
    RunFrames();
    // WheelFL starts without children, so three means one rim, one base and one tire; parts kept
    // from the first load would make it six.
    EXPECT_EQ(front->ChildCount(), 3);
}

TEST_F(CarCreatorTest, DirtLeavesTheBrakeLightsAndMissingPartsOnlyLog) {
    tool->dirtMaterial = std::make_shared<Material>("Lit");
    tool->LoadCar();
    tool->ChangeMaterialDirt(true);
    // A reference to the renderer's own list, so the check after the dirt is switched off sees the
    // current contents.
    const auto& materials = car->FindChild("Body")->Get<MeshRenderer>()->materials;
    EXPECT_EQ(materials[0], tool->dirtMaterial);
    EXPECT_EQ(materials[1]->name, "lamp_stop");
    tool->ChangeMaterialDirt(false);
    EXPECT_EQ(materials[0], tool->standardMaterial);

    tool->ChangeNeon();
    tool->ChangeDecals();
    // The one entry comes from the call above: loading logs nothing about neon, unlike decals.
    EXPECT_EQ(CountLogged("YOU DONT HAVE NEON ASSET"), 1);
    EXPECT_EQ(CountLogged("YOU DONT HAVE DECALS ASSET"), 2);  // Once at loading.

    // A missing part set must end in a log entry, and the tool must still be able to save
    // afterwards.
    tool->WheelElements = nullptr;
    tool->LoadCar();
    EXPECT_EQ(CountLogged("Car Elements are not loaded!"), 1);
    tool->SaveCar();
    RunFrames();
    EXPECT_EQ(CountLogged("CAR SAVED (WITHOUT DECALS)"), 1);
    EXPECT_FALSE(car->Get<CarCreator>());
}

TEST_F(CarCreatorTest, ADecalKeepsItsMeshInTheTemplate) {
    Object& decal = Object::Create("Decal");
    decal.Add<MeshRenderer>().mesh = Resources::Load<Mesh>("Builtin/Quad");
    MeshSerializer& stored = decal.Add<MeshSerializer>();
    stored.Serialize();
    EXPECT_EQ(stored.vertices.size(), 4u);
    EXPECT_EQ(stored.triangles.size(), 6u);

    Object& copy = decal.Clone();
    // With its mesh taken away, the copy has to rebuild one from the lists that its cloned
    // serializer carries.
    copy.Get<MeshRenderer>()->mesh = nullptr;
    copy.Get<MeshSerializer>()->Deserializer();
    const std::shared_ptr<Mesh> rebuilt = copy.Get<MeshRenderer>()->mesh;
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->Positions(), decal.Get<MeshRenderer>()->mesh->Positions());
    EXPECT_EQ(rebuilt->GetBounds().Size(), decal.Get<MeshRenderer>()->mesh->GetBounds().Size());
}

TEST_F(CarCreatorTest, TheKitCarSkeletonHasItsParts) {
    Object& kit = KalderCar::CreateCar();
    EXPECT_EQ(kit.Name(), "KalderCar");
    EXPECT_EQ(kit.Get<RigidBody>()->Mass(), 1000);
    for (const char* part :
         {"COG", "Body", "Collider/ColliderDown", "Collider/ColliderUp", "wheelFL/modelFL", "wheelRR/modelRR"}) {
        EXPECT_TRUE(kit.FindChild(part)) << part;
    }
    EXPECT_TRUE(kit.Get<Axles>()->rearAxle.rightWheel);
    EXPECT_EQ(kit.FindChild("Body")->LocalScale(), KalderCar::kBodyScale);
}

}  // namespace
}  // namespace game
