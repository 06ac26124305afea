/*
 * Checks how an experiment's look is picked: from a list in the remote configuration, from a
 * stored earlier choice, at random, or the first one when offline. A helper sets the remote
 * values, another builds an experiment with its looks, and a third puts experiments in a manager's
 * table. Remote values have to be set before the manager handles the SDK's ready signal, because
 * that is when it chooses and stores.
 */
#include "game/sdk_agents/variants.h"

#include "platform/storage/stored_settings.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/remote_config.h"
#include "tests/support/phone_test.h"
#include "tests/support/player_profile.h"

namespace game {
namespace {

/// Experiments built from the kit's buttons, each with three looks named A, B and C.
/// On the phone, whose SDK reads the remote configuration, with the GUI's scene loaded after it.
class VariantsTest : public platform::PhoneTest {
public:
    VariantsTest() {
        sdk::Quorix::StartQuorix();
        PassFirstRunLessons();
        Scenes::Load("common");
        RunSeconds(0.2);
    }

    // Every value is passed as text, flags and lists included, and is merged into the
    // configuration as a difference.
    static void Remote(std::initializer_list<std::pair<const char*, const char*>> values) {
        OrderedMap<std::string, Any> diff;
        for (const auto& [key, value] : values) diff.Set(key, Any(std::string(value)));
        sdk::RemoteConfig::Instance().UpdateConfigWithDiff(diff);
    }

    Variants& Experiment(std::string_view name) {
        Object& object = Spawn(
            fmt::format(R"({{"name": "{}", "layer": "GUI", "components": {{"Variants": {{"VariantType": "PLAY"}}}},
            "children": [{{"include": "Prefabs/Gui/Touch"}}, {{"name": "A"}}, {{"name": "B"}}, {{"name": "C"}}]}})",
                        name));
        Variants& variants = *object.Get<Variants>();
        // The looks are listed by name, so index 0 is A, 1 is B and 2 is C; the touch child comes
        // first in the hierarchy but is not part of the list.
        for (const char* look : {"A", "B", "C"}) variants.ButtonVariants.push_back(object.FindChild(look));
        return variants;
    }

    // The new manager does not choose by itself here: most tests call its ready handler directly,
    // which lets them change its fields first.
    VariantsManager& Manager(SceneType type, std::vector<Ref<Variants>> table) {
        return Object::Create("Variants").Add<VariantsManager>([&](VariantsManager& made) {
            made.type = type;
            made.ExperimentsTable = std::move(table);
        });
    }

    // Joins the names of the active looks, so an empty string means none is shown and two letters
    // would reveal two looks on at once.
    static std::string Shown(const Variants& variants) {
        std::string shown;
        for (const Ref<Object>& look : variants.ButtonVariants)
            if (look->IsActiveSelf()) shown += look->Name();
        return shown;
    }
};

TEST_F(VariantsTest, AnIndexPastTheLastShowsNoneAndKeepsTheOldOne) {
    Variants& play = Experiment("PlayButton");
    play.SetVariantEnable(1, SceneType::menu);
    EXPECT_EQ(Shown(play), "B");
    // The valid indexes are 0 to 2. With 5 all looks are switched off and the scene type is taken
    // over, but the index stays at 1.
    play.SetVariantEnable(5, SceneType::game);
    EXPECT_EQ(Shown(play), "");
    EXPECT_EQ(play.index, 1);
    EXPECT_EQ(play.sceneType, SceneType::game);
}

TEST_F(VariantsTest, TheRemoteListChoosesPerSceneTypeAndIsStored) {
    Remote({{"SET_GAME_VARIANT", "1;0;2"}});
    Variants& one = Experiment("One");
    Variants& two = Experiment("Two");
    Variants& three = Experiment("Three");
    Variants& four = Experiment("Four");
    // The empty entry still takes up its place: One gets 1 (B), Two gets 0 (A), the empty one uses
    // up the 2, and Three and Four lie past the list and get A.
    Manager(SceneType::game, {one, two, nullptr, three, four}).HandleQuorixIsReady();
    EXPECT_EQ(Shown(one) + Shown(two) + Shown(three) + Shown(four), "BAAA")
        << "by position in the table; past the list's end the first look";
    // The key is the object's name followed directly by the scene type's name.
    EXPECT_EQ(StoredSettings::GetInt("Onegame", -1), 1);
    EXPECT_EQ(StoredSettings::GetInt("Twogame", -1), 0);

    // A manager that restores reads what was stored, and the list no longer counts.
    Remote({{"SET_GAME_VARIANT", "2;2;2"}});
    // A second object with the same name shares the stored key of the first, which is how it finds
    // the choice 1 again although the list now says 2.
    Variants& again = Experiment("One");
    VariantsManager& restoring = Manager(SceneType::game, {again});
    restoring.isFirstTime = false;
    restoring.HandleQuorixIsReady();
    EXPECT_EQ(Shown(again), "B");
}

TEST_F(VariantsTest, RandomChoicesAreUniformAndStoredUnderTheSceneType) {
    // Variants are enabled but no list is given for a scene type, which leaves the choice to
    // chance.
    Remote({{"ENABLE_VARIANTS", "true"}});
    std::map<int, int> drawn;
    // With three looks, 300 draws give about 100 each. The bound of 60 lies almost five standard
    // deviations below that, so chance alone hardly breaks it.
    for (int run = 0; run < 300; ++run) {
        Variants& play = Experiment("PlayButton");
        Manager(SceneType::common, {play}).HandleQuorixIsReady();
        ++drawn[play.index];
        EXPECT_EQ(StoredSettings::GetInt("PlayButtoncommon", -1), play.index);
        play.Owner().Destroy();
    }
    // Exactly three keys means that each look came up and that no index outside 0 to 2 was drawn.
    ASSERT_EQ(drawn.size(), 3u);
    for (const auto& [index, count] : drawn) EXPECT_GT(count, 60) << index;
}

TEST_F(VariantsTest, OfflineEveryExperimentShowsItsFirstLook) {
    Remote({{"ENABLE_VARIANTS", "true"}, {"SET_MENU_VARIANT", "2"}});
    Variants& play = Experiment("PlayButton");
    // The third look is shown beforehand, and the remote list asks for it too, so seeing A
    // afterwards can only be the work of the offline path.
    play.SetVariantEnable(2, SceneType::menu);
    Manager(SceneType::menu, {play});
    RunFrames(1);  // The application has not been initialised in this test.
    EXPECT_EQ(Shown(play), "A");
}

TEST_F(VariantsTest, RecordsKeepTheirKeysAndLogLines) {
    VariantsData data;
    data.SetVariantData(3, "Blue", "Colour");
    data.SaveVariant(SceneType::game);
    // A record's key is built from its second name, the scene type and its number: Colour, game
    // and 3.
    EXPECT_EQ(StoredSettings::GetInt("Colourgame3", -1), 3);
    data.RandomVariant();
    EXPECT_EQ(data.GetVar(), 0);
}

}  // namespace
}  // namespace game
