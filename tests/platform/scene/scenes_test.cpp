/*
 * Checks how scenes and templates written as JSON become objects, and how these are cloned,
 * unloaded and refused when the content is bad. The fixture writes small resource files, which the
 * tests then load through Scenes, Templates and Resources. Gadget has one field for each kind of
 * value under test, such as references, records and assets, and notes at its creation what its
 * partner held, which shows whether references were in place by then.
 */
#include "tests/support/engine_test.h"

namespace platform {
namespace {

using testing::AllOf;
using testing::HasSubstr;

enum class Mood { Calm, Wild };
REGISTER_ENUM(Mood, Calm, Wild);

struct Wire {
    Ref<Object> end;
    float length = 1;
};
// Lists the fields that files may set and clones carry over.
REGISTER(Wire) { FIELDS(end, length); }

struct Paint : Asset {
    Color color;
};
REGISTER(Paint, Asset) { FIELDS(color); }

class Gadget : public Component {
public:
    std::string text;
    Mood mood = Mood::Calm;
    Ref<Gadget> partner;
    std::vector<Wire> wires;
    // A plain record behind a pointer: a clone gets its own copy, whereas the paint below is an
    // asset and stays shared.
    std::shared_ptr<Wire> spare;
    std::shared_ptr<Paint> paint;
    OrderedMap<Mood, Any> notes;

    // Left out of FIELDS, so its value can come only from OnCreate.
    std::string partnerTextAtCreation;

private:
    void OnCreate() override { partnerTextAtCreation = partner ? partner->text : ""; }
};
REGISTER(Gadget, Component) { FIELDS(text, mood, partner, wires, spare, paint, notes); }

class SceneFiles : public EngineTest {
protected:
    SceneFiles() {
        WriteResource("Test/Red.json", R"({"color": "#ff0000"})");
        // Includes itself, for the test of endless nesting.
        WriteResource("Test/Loop.json", R"({"children": [{"include": "Test/Loop"}]})");
        // The label appears both inside a text, as "${label}", and as a whole value, as "$label".
        // "Lid" names a child, and "." the object itself.
        WriteResource("Test/Box.json", R"({
            "defaults": {"label": "plain"},
            "components": {"Gadget": {"text": "a ${label} box", "partner": "Lid", "wires": [{"end": "Lid"}],
                                      "spare": {"end": "."}, "paint": "Test/Red"}},
            "children": [{"name": "Lid", "components": {"Gadget": {"text": "$label", "mood": "Wild"}}},
                         {"name": "Handle"}]})");
    }

    // Takes the objects as a comma-separated list without the brackets, which are added here.
    void WriteScene(const std::string& name, const std::string& objects) {
        WriteResource("Scenes/" + name + ".json", R"({"objects": [)" + objects + "]}");
    }
};

TEST_F(SceneFiles, IncludesParametersOverridesAndReferences) {
    // The shelf refers to an object further down in the file and picks its second Gadget by "#2".
    // The override leads the lid's partner out of the included template, with "/" starting at the
    // top of the scene, and the null removes the handle.
    WriteScene("room", R"(
        {"name": "Shelf", "layer": "GUI", "position": [1, 2, 3],
         "components": {"Gadget": {"partner": "Gift:Gadget#2", "notes": {"Wild": 2.5}}}},
        {"name": "Gift", "include": "Test/Box", "params": {"label": "gift"},
         "components": {"Gadget#2": {"text": "second"}},
         "overrides": {"Lid": {"components": {"Gadget": {"partner": "/Shelf"}}}, "Handle": null}})");
    Scenes::Load("room");

    const Ref<Gadget> shelf = Find::Named("Shelf")->Get<Gadget>(), box = Find::Named("Gift")->Get<Gadget>();
    EXPECT_EQ(shelf->Owner().Layer(), Layers::Require("GUI"));
    EXPECT_EQ(shelf->Owner().Position(), Vector3(1, 2, 3));
    // The text was there when the shelf's create hook ran, so objects that come later in the file
    // are filled in before any hook.
    EXPECT_EQ(shelf->partnerTextAtCreation, "second");
    EXPECT_EQ(shelf->notes.At(Mood::Wild), Any(2.5f));
    EXPECT_EQ(box->text, "a gift box");
    EXPECT_EQ(box->partner->mood, Mood::Wild);
    EXPECT_TRUE(box->partner->partner == shelf);
    // Only the lid is left, as the override has removed the handle.
    EXPECT_EQ(box->Owner().ChildCount(), 1);
    EXPECT_EQ(box->paint->color, Color::Red());
}

TEST_F(SceneFiles, BadContentIsRefusedWithFileAndPathAndLeavesNothingBehind) {
    const std::pair<const char*, const char*> cases[] = {
        {R"("components": {"Gizmo": {}})", "unknown class 'Gizmo'"},
        {R"("components": {"Gadget": {"colour": 1}})", "no field 'colour'"},
        {R"("components": {"Gadget": {"wires": [{"end": "Nowhere"}]}})", "wires: 0: end: there is no object 'Nowhere'"},
        {R"("components": {"Gadget": {"partner": ".."}})", "'..' has no such Gadget"},
        {R"("components": {"Gadget": {"mood": "Sad"}})", "Mood has no 'Sad'"},
        {R"("components": {"Gadget": {"paint": "Test/Blue"}})", "no Paint at 'Test/Blue'"},
        {R"("layer": "Attic")", "unknown layer 'Attic'"},
        {R"("postion": [0, 0, 0])", "no field 'postion'"},
        {R"("include": "Test/Box", "params": {"lable": 1})", "no parameter 'lable'"},
        {R"("include": "Test/Box", "overrides": {"Lock": {}})", "no child 'Lock'"},
        {R"("include": "Test/Loop")", "includes itself"},
    };
    for (const auto& [members, reason] : cases) {
        // The faulty members go into a child, so the message has to give the path down to it and
        // not just the file. Doubled braces stand for single ones in the format string.
        WriteScene("bad", fmt::format(R"({{"name": "Top", "children": [{{"name": "Inner", {}}}]}})", members));
        // Each round writes the same file again; letting unused resources go keeps the text of an
        // earlier round from being used.
        Resources::ReleaseUnused();
        EXPECT_THAT([] { Scenes::Load("bad"); },
                    testing::ThrowsMessage<Fault>(
                        AllOf(HasSubstr("Scenes/bad.json: Top"), HasSubstr("Inner"), HasSubstr(reason))));
        EXPECT_FALSE(Scenes::IsLoaded("bad"));
        // Top was sound in itself, but a failed load must not leave it behind half built.
        EXPECT_TRUE(Find::Roots().empty());
    }
}

TEST_F(SceneFiles, ACloneRemapsInnerReferencesCopiesRecordsAndSharesAssets) {
    Object& outsider = Object::Create("Outsider");
    const Ref<Gadget> original = Templates::Require("Test/Box").Clone().Get<Gadget>();
    // The one reference that points out of the cloned tree. It must stay as it is, while those to
    // the lid and to the object itself move to their counterparts in the copy.
    original->wires.push_back({outsider});
    const Ref<Gadget> copy = CloneWithObject(original);

    EXPECT_TRUE(copy->partner->Owner().IsWithin(copy->Owner()));
    EXPECT_EQ(copy->partnerTextAtCreation, "plain");
    EXPECT_TRUE(copy->wires[0].end == &copy->partner->Owner());
    EXPECT_TRUE(copy->wires[1].end == &outsider);
    EXPECT_TRUE(copy->spare->end == &copy->Owner());
    EXPECT_TRUE(original->spare->end == &original->Owner());
    // Compares pointers: both gadgets hold the same asset.
    EXPECT_EQ(copy->paint, original->paint);
}

TEST_F(SceneFiles, UnloadingTakesAScenesObjectsButNotTheKeptOnes) {
    WriteScene("room", R"({"name": "Chair"}, {"name": "Cat"})");
    const auto load = Scenes::LoadAsync("room");
    EXPECT_FALSE(load->IsDone());
    RunFrames();
    ASSERT_TRUE(load->IsDone());
    const Ref<Object> chair = Find::Named("Chair"), cat = Find::Named("Cat"), made = Object::Create("Made");
    cat->KeepAcrossScenes();

    // Unloading is only asked for here and happens later, which is why the chair is still there on
    // the next line.
    Scenes::Unload("room");
    EXPECT_TRUE(chair);
    Scenes::Load("room");
    // The second load has carried out the unloading. It also took the object made by hand while
    // the scene was loaded.
    EXPECT_FALSE(chair || made);
    RunFrames();
    EXPECT_TRUE(cat && Find::Named("Chair"));

    Scenes::Unload("room");
    RunFrames();
    // The reload brought a second cat, which leaves with its scene. Only the kept one remains.
    EXPECT_EQ(Find::Roots().size(), 1u);
}

TEST_F(SceneFiles, ResourcesAreListedByFolderAndNeverReadOutsideTheData) {
    EXPECT_THAT(Resources::List("Test"), testing::ElementsAre("Box", "Loop", "Red"));
    EXPECT_TRUE(Resources::LoadText("Test/Red"));
    // A path that climbs out of the data folder finds nothing, even if it leads back in; an
    // absolute path finds nothing either.
    EXPECT_FALSE(Resources::LoadText("../data/Test/Red"));
    EXPECT_FALSE(Resources::LoadText("/etc/passwd"));
}

}  // namespace
}  // namespace platform
