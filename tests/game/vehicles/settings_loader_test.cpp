/*
 * Checks how settings texts for a car and its trailer are applied, downloaded and held. LoadCar
 * applies texts at once, while LoadCarWWW answers through a callback some frames later, so those
 * tests run the engine until the answer is there. The held texts are static and are set by the
 * tests that rely on them.
 */
#include "game/vehicles/carkit/settings_loader.h"

#include "game/vehicles/trailer.h"
#include "tests/game/session/session_test.h"
#include "tests/game/vehicles/driving_test.h"

namespace game {
namespace {

class SettingsLoaderTest : public DrivingTest {
public:
    void SetUp() override {
        DrivingTest::SetUp();
        // The folder holds no settings, so a download through this loader fails.
        loader = Spawn(R"({"components": {"SettingsLoader": {"levelURL": "http://bundled.invalid/missing/"}}})")
                     .Get<SettingsLoader>();
        Park(0);
    }

    Ref<SettingsLoader> loader;
};

TEST_F(SettingsLoaderTest, AppliesACarTextAndIgnoresTheTrailersWithoutATrailer) {
    // The trailer's weight differs from the car's, so a mass of 9 would show that it had reached
    // the wrong body.
    SettingsLoader::LoadCar(std::string("[body]\nweight = 1500\n"), std::string("[body]\nweight = 9\n"));
    EXPECT_EQ(car->Rigidbody()->Mass(), 1500);
    SettingsLoader::LoadCar(std::string(), std::string("[body]\nweight = 9\n"));
    EXPECT_EQ(car->Rigidbody()->Mass(), 1500);
    EXPECT_EQ(SettingsLoader::GetTrailerFileName("Car3"), "Car3_trailer");
}

TEST_F(SettingsLoaderTest, AFailedDownloadSaysSoAndKeepsTheTextsHeld) {
    SettingsLoader::SettingsData() = "[body]\nweight = 1400\n";
    // The outer optional tells whether the callback has run, the inner one carries the error
    // message; an answer holding nullopt means success.
    std::optional<std::optional<std::string>> answer;
    SettingsLoader::LoadCarWWW("Car0", [&](std::optional<std::string> text) { answer = text; });
    ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, "CAR SETTING\nNOT FOUND");
    // Loads from the held text: the mass of 1400 proves that the failed download did not overwrite
    // it.
    SettingsLoader::LoadCar("Car0", false);
    EXPECT_EQ(car->Rigidbody()->Mass(), 1400);
}

class SettingsDownloadTest : public SessionTest {};

// Without a text of its own the trailer keeps the one held before, and the car's text still counts.
TEST_F(SettingsDownloadTest, ACarTextIsTakenEvenWhenItsTrailersIsMissing) {
    // Only the car's text is written, with none under the trailer's name Car0_trailer, so that
    // half of the download finds nothing.
    WriteResource("Bundled/cars/Car0.txt", "[body]\nweight = 1234\n");
    Open();
    ASSERT_TRUE(Reaches(GameState::Playing));
    Spawn(R"({"name": "Trailer", "components": {"Trailer": {}}})");
    // The trailer is spawned into a running level; the restart lets the session take it up, which
    // the assertion below confirms.
    Session().RestartLevel();
    ASSERT_TRUE(Reaches(GameState::Playing));
    ASSERT_TRUE(Session().GetTrailer());

    Spawn(R"({"components": {"SettingsLoader": {"levelURL": "http://bundled.invalid/cars/"}}})");
    SettingsLoader::SettingsData() = "[body]\nweight = 1400\n";
    SettingsLoader::SettingsDataTrailer() = "[body]\nweight = 400\n";
    std::optional<std::optional<std::string>> answer;
    SettingsLoader::LoadCarWWW("Car0", [&](std::optional<std::string> text) { answer = text; });
    ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::nullopt);
    EXPECT_EQ(SettingsLoader::SettingsData(), "[body]\nweight = 1234\n");
    EXPECT_EQ(SettingsLoader::SettingsDataTrailer(), "[body]\nweight = 400\n");
}

}  // namespace
}  // namespace game
