/*
 * Holds the fixture that the session tests share. The constructor starts a level in memory with a
 * car in it, Place adds further records, Open saves the level and starts a session on it, and
 * Reaches lets the game run until a state is met. Records must be placed before Open, which saves
 * the level as it stands at that moment.
 */
#pragma once

#include "game/foundation/settings/game_settings.h"
#include "game/foundation/storage/serializer.h"
#include "game/menus/stack/menu_manager.h"
#include "game/session/config/game_config_data_manager.h"
#include "game/session/game_manager.h"
#include "tests/support/engine_test.h"
#include "tests/support/player_profile.h"

namespace game {

/// The session's own objects with a level of the test's making, a vehicle that only stands there, and no scenery.
class SessionTest : public EngineTest {
public:
    SessionTest() {
        for (const GameDifficulty difficulty : EnumValues<GameDifficulty>()) {
            // The difficulty is part of the path, so each one needs its own template. Without
            // gravity the body stays at its height with no ground under it.
            WriteResource("Prefabs/PerLevel/Vehicles/Car0/" + EnumName(difficulty) + "/Car.json", R"({
                "components": {"LevelElement": {}},
                "children": [{"name": "Body", "layer": "Vehicle", "components": {
                    "Vehicle": {}, "BoxCollider": {}, "RigidBody": {"useGravity": false}}}]})");
        }
        level.settings = std::make_shared<levels::LevelSettings>();
        level.settings->targetTime = 10;
        Place("Vehicles/Car", {5, 0, 0});
    }

    // Appends, so one path may be placed several times. The reference points into a record that
    // `level` owns and is good while that record stays there.
    ParameterMap& Place(const std::string& path, Vector3 position) {
        const auto record = level.elements[path].emplace_back(std::make_shared<LevelElementSerializable>());
        record->transformValue.SetPosition(position);
        return *record->elementParameters;
    }

    /// Writes `level`, chooses it and starts a session. Settings and the configuration may be changed just after.
    void Open() {
        WriteResource("Levels/Template/test.bytes", AsText(*Serializer::Serialize(level)));
        Relaunch();
        Config().scoringMode = ScoringMode::ReversedTime;
        Config().endGameAtCrash = true;
        *Config().timeSettings = {};
        Chosen().SetLevelName("test");
        PassFirstRunLessons();
        Scenes::Load("common");
        for (const char* part : {"Session/Session", "Session/Messages", "Windows/PauseMenu"}) {
            Templates::Require(std::string("Prefabs/") + part).Clone();
        }
    }

    // Gives false when the time runs out, so callers assert on it before they touch the session's
    // objects.
    bool Reaches(GameState state, double seconds = 10) {
        return RunUntil([state] { return Session().GetGameState() == state; }, seconds);
    }

    static GameManager& Session() { return *GameManager::Instance(); }
    static GameConfig& Config() { return *GameConfigDataManager::Instance().config; }
    static LevelSettings& Chosen() { return GameSettings::Instance().levelSettings; }
    static MenuManager& Menus() { return MenuManager::Instance(); }

    LevelData level;
};

}  // namespace game
