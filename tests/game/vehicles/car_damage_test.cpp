/*
 * Crashes one of the game's cars into a wall through the player's controls and checks what that
 * takes from its hit points, its mesh and its list of parts. The helpers accelerate a parked car,
 * put a wall in its way and let it coast, so the impact speed is measured rather than set, and the
 * expected losses carry tolerances. The last test leaves driving aside and checks the stored
 * damage and the collision penalty.
 */
#include "game/vehicles/damage/car_damage_bones.h"
#include "game/vehicles/damage/vehicle_damage_manager.h"
#include "platform/animation/clip_player.h"
#include "platform/animation/keyed_clip.h"
#include "platform/render/renderer.h"
#include "platform/storage/stored_settings.h"
#include "tests/game/vehicles/driving_test.h"

namespace game {
namespace {

constexpr int kFirstCar = 0;

// Starts from the first vertex, not from zero, so that vertices wholly at negative z give the
// right answer; an empty list throws.
float MaxZ(const std::vector<Vector3>& vertices) {
    float most = vertices.at(0).z;
    for (const Vector3& vertex : vertices) most = Max(most, vertex.z);
    return most;
}

class CarDamageTest : public DrivingTest {
public:
    /// Drives straight at a wall from `kmh`; answers the speed in m/s just before the impact.
    float HitWall(float kmh) {
        Park(kFirstCar);
        return DriveIntoWall(kmh);
    }

    /// The same with the car that is parked.
    float DriveIntoWall(float kmh) {
        AccelerateTo(kmh);
        wall = Position().z + 8;
        // The box is 1 m deep, so its centre lies half a metre past the near face: with the car at
        // z 100, the face is at 108 and the centre at 108.5.
        Spawn(R"({"components": {"BoxCollider": {"size": [20, 3, 1]}}})").SetPosition({0, 1.5f, wall + 0.5f});
        float before = 0;
        // Coasts and notes the speed before each frame, stopping near the wall or at the first
        // damage, before a speed already cut by the impact could overwrite it.
        Drive({}, 5, [&] {
            if (Position().z > wall - 2 || Damage().carHitPoints < Damage().carMaxHitPoints) return true;
            before = car->Rigidbody()->Velocity().Length();
            return false;
        });
        // The loop above can end before contact, so this half second lets the impact play out.
        Drive({}, 0.5f);
        return before;
    }

    CarDamageBones& Damage() const { return *car->Owner().Get<CarDamageBones>(); }
    const DeformablePart& Body() const { return Damage().deformableParts.at(0); }

    float wall = 0;  ///< Where its near face is.
};

TEST_F(CarDamageTest, AHeadOnHitDentsTheFrontAndCostsTheFrontShare) {
    Park(kFirstCar);
    // Copied before the impact from the car already parked, which is why DriveIntoWall follows:
    // HitWall would park a new one.
    const std::vector<Vector3> normals = Body().meshFilter->mesh->Data().normals;
    const float speed = DriveIntoWall(40);
    // The relative speed scaled twice by a tenth, and by the front's 1.1.
    const float expected = speed * 0.01f * 1.1f;
    // At 11 m/s the expected loss is about 0.121 points, give or take 0.024.
    EXPECT_NEAR(Damage().carMaxHitPoints - Damage().carHitPoints, expected, expected * 0.2f);
    EXPECT_NEAR(Body().hitPoints, Body().maxHitPoints - speed * 0.01f, speed * 0.002f);

    const std::vector<Vector3>& now = Body().meshFilter->mesh->Positions();
    ASSERT_EQ(now.size(), Body().originalMeshData.size());
    float deepest = 0;
    for (size_t i = 0; i < now.size(); ++i) {
        const float moved = Distance(now[i], Body().originalMeshData[i]);
        deepest = Max(deepest, moved);
        if (moved > 0.001f) {
            EXPECT_GT(Body().originalMeshData[i].z, 0) << "a vertex behind the middle moved";
        }
    }
    EXPECT_GT(deepest, 0.01f);
    EXPECT_LE(deepest, 0.5f + 1e-4f);
    // A dent moves the vertices and the bounds, not the shading.
    EXPECT_TRUE(Body().meshFilter->mesh->Data().normals == normals);
    EXPECT_NEAR(Body().meshFilter->mesh->GetBounds().Max().z, MaxZ(now), 1e-5f);
}

TEST_F(CarDamageTest, ABumpBelowTheLeastForceLeavesTheBodyWhole) {
    HitWall(12);
    // Without this, a car that never reached the wall would pass as unharmed.
    EXPECT_GT(Position().z, wall - 3) << "it stopped short of the wall";
    EXPECT_EQ(Damage().carHitPoints, Damage().carMaxHitPoints);
    EXPECT_EQ(Body().meshFilter->mesh->Positions(), Body().originalMeshData);
}

TEST_F(CarDamageTest, APartBeatenToNothingThatCannotComeOffHangsLoose) {
    struct Case {
        bool detachable;
        bool wobbles, staysOn;
    };
    for (const Case& test : {Case{false, true, true}, Case{true, false, false}}) {
        SCOPED_TRACE(test.detachable);
        Park(kFirstCar);
        // Not to be read after the drive: in the detachable case the part leaves the list that
        // this refers into.
        DeformablePart& body = Damage().deformableParts.at(0);
        body.detachable = test.detachable;
        body.hitPoints = 0.01f;  // Gone at the first hard hit.
        ClipPlayer& loose = body.gameObject->GetOrAdd<ClipPlayer>();
        loose.clips["Loose"] = std::make_shared<KeyedClip>();
        const size_t parts = Damage().deformableParts.size();
        DriveIntoWall(40);
        EXPECT_EQ(loose.IsPlaying(), test.wobbles);
        EXPECT_EQ(Damage().deformableParts.size(), test.staysOn ? parts : parts - 1);
    }
}

TEST_F(CarDamageTest, TheStoredDamageOfASlotIsKeptUnderItsName) {
    EXPECT_EQ(VehicleDamageManager::GeneratePrefName(VehicleType::Car3), "VehicleDamageState_Car3");
    // Has to come before the save, as it shows what a slot without stored damage answers.
    EXPECT_EQ(VehicleDamageManager::GetVehicleDamage(VehicleType::Car3), 0);
    VehicleDamageManager::SaveVehicleDamage(12.5f, VehicleType::Car3);
    EXPECT_EQ(StoredSettings::GetFloat("VehicleDamageState_Car3"), 12.5f);
    const VehicleDamageManager& manager = VehicleDamageManager::Instance();
    // The penalty loses its fraction and is held between 10 and 100.
    EXPECT_EQ(manager.CollisionPenalty(0), 10);
    EXPECT_EQ(manager.CollisionPenalty(42.7f), 42);
    EXPECT_EQ(manager.CollisionPenalty(300), 100);
}

}  // namespace
}  // namespace game
