// X.vehicles.json: the vehicles that the player drives. See "Adding a vehicle" in docs/content.md.

#include "game/cameras/settings/vehicle_settings_manager.h"
#include "tools/bake/cars/car.h"
#include "tools/bake/cars/vehicle_setup.h"
#include "tools/bake/core/generator.h"
#include "tools/bake/documents/document.h"
#include "tools/bake/mesh/model_file.h"

namespace tools {
namespace {

using game::CameraTarget;
using game::RelativeCameraPosition;

// Mount hangs the wheel's mount this far above the resting wheel and the wheel as far below the
// mount. The setup's bumpTravel adds kTireSag, so it comes to 0.116 m.
constexpr float kBumpTravel = 0.1f;
constexpr float kTireSag = 0.016f;      ///< How far the weight of a car flattens its tyres.
constexpr float kRimShare = 0.75f;      ///< Of the radius, for the physics: low tyres follow the steering promptly.
constexpr float kKeyedWheelLock = 180;  ///< Degrees that a keyed steering wheel turns to either side.
// The underscore keeps this file from being baked by itself, as IsOnlyAnIngredient passes over
// such names. Components reads it as a table of presets.
const std::string kEngineSoundsFile = "Vehicles/_engine_sounds.json";

Vector3 ToVector(const Json& list) { return {list[0].AsFloat(), list[1].AsFloat(), list[2].AsFloat()}; }

/// One vehicle: a body, stretched to proportions of its own.
class VehicleBaker {
public:
    // The order matters: Measured needs both stretch_ and model_, so shape_ comes last. The model
    // is baked without the stretch, which is applied afterwards to its measurements here and to
    // its parts in Visual.
    VehicleBaker(Kit& kit, std::string name, Recipe vehicle)
        : job_(kit.job), name_(std::move(name)), vehicle_(std::move(vehicle)) {
        vehicle_.Allow({"body", "stretch", "rims", "spokes", "roof", "mass", "power", "rpm", "gears", "top", "grip",
                        "rearGrip", "drive", "sound", "components", "keyedSteeringWheel"});
        stretch_ = vehicle_["stretch"].Triple(Vector3::One());
        CarProfile profile(job_, vehicle_["body"], kit.palette);
        // What the vehicle sets for itself has to be in the profile before BakeCarModel gets it. A
        // key that is left out keeps the value of the body's profile.
        if (vehicle_["rims"]) profile.wheels.color = kit.palette.Read(vehicle_["rims"]);
        if (vehicle_["roof"]) profile.cabin.roofColor = kit.palette.Read(vehicle_["roof"]);
        profile.wheels.spokes = vehicle_["spokes"].Integer(profile.wheels.spokes);
        hasRearWindow_ = profile.cabin.hasRearWindow;
        model_ = BakeCarModel(kit, profile, "Models/Vehicles/" + name_, "Materials/Vehicles/" + name_);
        // Width and radius of a wheel both follow the stretch's y, because Mount scales the whole
        // wheel by that one number. With a stretch of (1.1, 0.9, 1.2), a radius of 0.3 becomes
        // 0.27 and a wheel base of 2.5 becomes 3.
        shape_ = {.size = Measured("size"),
                  .wheelBase = profile.wheels.base * stretch_.z,
                  .wheelRadius = profile.wheels.radius * stretch_.y,
                  .wheelWidth = profile.wheels.width * stretch_.y,
                  .bumpTravel = kBumpTravel + kTireSag};
    }

    // Visual and Car are written once for a vehicle. Each difficulty then gets a thin Car template
    // that includes the common one, and a settings file with the cameras.
    void Write(const Recipe& root) const {
        const std::string folder = "Prefabs/Vehicles/" + name_ + '/';
        WriteJson(job_, folder + "Visual", Visual());
        WriteJson(job_, folder + "Car", Car(root["base"].Text(), folder + "Visual"));
        job_.Write(SetupPath() + ".txt", SetupText(vehicle_, shape_));

        for (const game::GameDifficulty difficulty : EnumValues<game::GameDifficulty>()) {
            const Recipe rules = root["difficulties"][EnumName(difficulty)];
            rules.Allow({"components", "steering"});
            // Without components for this difficulty, Patched gets a Json that is no object, and
            // the template is a bare include.
            WriteJson(job_, fmt::format("Prefabs/PerLevel/Vehicles/{}/{}/Car", name_, EnumName(difficulty)),
                      Patched(folder + "Car", rules["components"] ? rules["components"].Value() : Json()));
            // A vehicle outside the garage drives with the steering of the player's car, and frames its own body.
            if (!root["garage"] || root["garage"].Flag())
                WriteSettings(difficulty, rules["steering"]);
            else
                WriteCameras(difficulty);
        }
    }

private:
    Vector3 Measured(std::string_view name) const { return ToVector(model_.measurements[name]) * stretch_; }
    // The stretch is about the model's origin, so centre and size scale alike: a box from 0 to 1,
    // stretched by 2, goes from centre 0.5 and size 1 to centre 1 and size 2, which is 0 to 2.
    Bounds MeasuredBox(std::string_view name) const {
        const Json& box = model_.measurements[name];
        return {ToVector(box["center"]) * stretch_, ToVector(box["size"]) * stretch_};
    }
    // Without an extension, as the "setup" parameter of Car names it; Write adds ".txt" for the
    // file itself.
    std::string SetupPath() const { return "CarSettings/" + name_; }

    /// A steering wheel that winds round while the steering is held, half a turn to either side, and winds back when it
    /// is let go: a keyed turn each way, played at the speed that the wheel's component gives.
    static Json KeyedSteeringWheel(const Json& rotation) {
        // Both keys repeat the wheel's tilt about x, so that the turn about z starts and ends with
        // the wheel leaning as it was modelled.
        const float tilt = rotation[0].AsFloat();
        // One side's state. "back" is the condition for returning to Idle and "other" names both
        // the opposite state and the parameter that leads there, so steering can cross over
        // without passing through Idle.
        const auto turn = [&](float lock, const char* back, const char* other) {
            Json keys = Json::Array{Json::Array{0, tilt, 0, 0}, Json::Array{1, tilt, 0, lock}};
            Json track = Json::Object{{"path", ""}, {"property", "rotation"}, {"keys", keys}};
            return Json::Object{
                {"clip", Json::Object{{"tracks", Json::Array{track}}}},
                {"speedParameter", "Speed"},
                {"transitions", Json::Array{Json::Object{{"to", other}, {"when", Json::Array{other}}},
                                            Json::Object{{"to", "Idle"}, {"when", Json::Array{back}}}}}};
        };
        // Idle has no clip of its own, only the ways out to either side.
        Json idle =
            Json::Object{{"transitions", Json::Array{Json::Object{{"to", "Left"}, {"when", Json::Array{"Left"}}},
                                                     Json::Object{{"to", "Right"}, {"when", Json::Array{"Right"}}}}}};
        Json states = Json::Object{{"Idle", idle},
                                   {"Left", turn(-kKeyedWheelLock, "!Left", "Right")},
                                   {"Right", turn(kKeyedWheelLock, "!Right", "Left")}};
        Json graph =
            Json::Object{{"parameters", Json::Object{{"Left", 0}, {"Right", 0}, {"Speed", 0}}}, {"states", states}};
        return Json::Object{{"AnimationMachine", Json::Object{{"graph", graph}}},
                            {"CabinWheelAnimation", Json::Object{}}};
    }

    /// What turns is moved rather than stretched, so that it stays round.
    Json Visual() const {
        Json visual = model_.visual;
        const bool keyedWheel = vehicle_["keyedSteeringWheel"].Flag(false);
        for (Json& part : visual["children"].AsArray()) {
            // The part's components are replaced as a whole. Only its MeshRenderer is carried
            // over, without which the wheel would not be drawn.
            if (keyedWheel && part["name"].AsText() == "SteeringWheel") {
                Json components = KeyedSteeringWheel(part["rotation"]);
                components["MeshRenderer"] = part["components"]["MeshRenderer"];
                part["components"] = components;
            }
            // There are three cases. Wheels are placed one by one by Mount, a part with a position
            // is moved and keeps its own size, and a part without one is scaled about the origin,
            // which matches how Measured treats the measurements.
            if (part["name"].AsText() == "Wheels") {
                for (Json& mount : part["children"].AsArray()) Mount(mount);
            } else if (part.Contains("position")) {
                part["position"] = ToJson(ToVector(part["position"]) * stretch_);
            } else {
                part["scale"] = ToJson(stretch_);
            }
        }
        return visual;
    }

    // Needs a mount whose name is among the measured wheel centres and whose first child is the
    // wheel. A centre 0.3 m high puts the mount at 0.4 m and the wheel 0.1 m below it, so the
    // wheel still shows at 0.3 m.
    void Mount(Json& mount) const {
        const Vector3 center = ToVector(model_.measurements["wheelCenters"][mount["name"].AsText()]) * stretch_;
        mount["position"] = ToJson(center + Vector3::Up() * kBumpTravel);
        Json& wheel = mount["children"].AsArray().front();
        wheel["position"] = ToJson(Vector3::Down() * kBumpTravel);
        // One number for all axes: the three parts of the stretch may differ, and would make the
        // wheel oval.
        wheel["scale"] = stretch_.y;
    }

    /// A template that includes another, with changes to the components of its vehicle.
    static Json Patched(const std::string& base, const Json& components) {
        Json object = Json::Object{{"name", "Car"}, {"include", base}};
        // The vehicle's components are touched only if there are changes; the rest comes from the
        // included template.
        if (components.IsObject()) object["overrides"]["Vehicle"]["components"] = components;
        return object;
    }

    /// The components of the engine sound that "sound" names, with those that the vehicle lists over them.
    Json Components() const {
        Json components = Json::Object{};
        if (const Recipe sound = vehicle_["sound"]) {
            const Recipe preset = job_.ReadRecipe(kEngineSoundsFile)[sound.Text()];
            if (!preset) sound.Refuse("no such engine sound in " + kEngineSoundsFile);
            components = preset.Value();
        }
        // These come after the preset, so the vehicle's own win. A component in both is replaced
        // whole, not merged field by field.
        if (const Recipe own = vehicle_["components"]) {
            for (const auto& [name, component] : own.Members()) components[name] = component.Value();
        }
        return components;
    }

    Json Car(const std::string& base, const std::string& visual) const {
        const Bounds body = MeasuredBox("bodyBox");
        // The top of the body box, not of the cabin. The front, back, left and right points lie at
        // this height on the box's faces, while the bonnet point is 0.35 m higher and 0.4 m ahead
        // of the cabin.
        const float waist = body.Max().y;
        Json car = Patched(base, Components());
        car["params"] = Json::Object{{"visual", visual},
                                     {"setup", SetupPath()},
                                     {"rimRadius", shape_.wheelRadius * kRimShare},
                                     // Above the roof, which leaves the middle of the screen to the road ahead.
                                     {"center", ToJson({0, shape_.size.y + 0.1f, body.center.z})},
                                     {"front", ToJson({0, waist, body.Max().z})},
                                     {"back", ToJson({0, waist, body.Min().z})},
                                     {"left", ToJson({body.Min().x, waist, body.center.z})},
                                     {"right", ToJson({body.Max().x, waist, body.center.z})},
                                     {"bonnet", ToJson({0, waist + 0.35f, MeasuredBox("cabinBox").Max().z + 0.4f})}};
        return car;
    }

    game::CarCameraSettings CameraSettings() const {
        game::CarCameraSettings cameras;
        FitCabinCameras(cameras);
        FitOutsideCamera(cameras);
        return cameras;
    }

    void FitCabinCameras(game::CarCameraSettings& cameras) const {
        const Vector3 eye = Measured("eye");
        // The middle mirror hangs 15 cm above the eye, or 12 cm under the cabin's top if that is
        // lower. With the eye at 1.1 m, a top at 1.4 m gives 1.25 m and a top at 1.3 m gives 1.18
        // m. It is half a metre ahead of the eye.
        const Vector3 belowRoof(0, Min(MeasuredBox("cabinBox").Max().y - 0.12f, eye.y + 0.15f), eye.z + 0.5f);
        game::CabCameraPlacement& cab = cameras.cabCameraPlacement;
        cab.cabSensorOffset = {eye, Quaternion::Euler(5, 0, 0), Vector3::One()};
        cab.mirrorPlacement = {Measured("mirror"), Quaternion::Euler(1, 171, 0), Vector3::One()};
        cab.mirrorPlacementMiddle = {belowRoof, Quaternion::Euler(2, 180, 0), Vector3::One()};
        // The placement is filled in either way; without a rear window the middle mirror is just
        // not used.
        cameras.useMiddleMirror = hasRearWindow_;
    }

    void FitOutsideCamera(game::CarCameraSettings& cameras) const {
        using enum RelativeCameraPosition;
        // Only the bonnet view gets another target here; the others keep the one that their
        // position gave them.
        const auto view = [](RelativeCameraPosition position, float distance, float pitch) {
            game::OutsideCameraSetting setting(position);
            setting.distance = distance;
            setting.pitchAngle = pitch;
            if (position == Bonnet) setting.target = CameraTarget::SensorBonnet;
            return setting;
        };
        // Grows with length and height, so that a tall van is seen from farther off than a low car
        // of the same length. A body 4.4 m long and 1.5 m high gives 2.86 + 2.85 = 5.71 m, and
        // 6.57 m for the front view.
        const float chase = shape_.size.z * 0.65f + shape_.size.y * 1.9f;
        cameras.outsideCameraPositions = {
            view(Back, chase, 13), view(Front, chase * 1.15f, 18),       view(Right, chase, 8),
            view(Left, chase, 8),  view(Center, shape_.size.z + 11, 72), view(Bonnet, 0, 4)};
        cameras.outsideMaxDistance = 24;
    }

    // For a vehicle of the garage, whose name has to be a VehicleType, since the settings path is
    // made from that type. The steering comes from the difficulty and the cameras from the
    // vehicle, so the cameras are the same at each difficulty.
    void WriteSettings(game::GameDifficulty difficulty, const Recipe& steering) const {
        const std::optional<game::VehicleType> type = TryParseEnum<game::VehicleType>(name_);
        if (!type) vehicle_.Refuse("no slot of the garage has this name");
        game::VehicleSettingsData settings{.cameraSettings = CameraSettings()};
        ReadStored(InstanceOf(settings.steeringSettings), steering);
        job_.Write(game::VehicleSettingsManager::CreateSettingsPath(difficulty, *type) + ".xml",
                   std::string(AsText(game::WriteDocument(InstanceOf(settings), game::DocumentForm::Xml))));
    }

    // Takes the name as it stands, so a vehicle outside the garage needs no VehicleType. No
    // steering is read, and those settings stay at their defaults.
    void WriteCameras(game::GameDifficulty difficulty) const {
        game::VehicleSettingsData settings{.cameraSettings = CameraSettings()};
        job_.Write(game::VehicleSettingsManager::CreateSettingsPath(difficulty, name_) + ".xml",
                   std::string(AsText(game::WriteDocument(InstanceOf(settings), game::DocumentForm::Xml))));
    }

    Job& job_;
    std::string name_;
    Recipe vehicle_;
    Vector3 stretch_;
    // Kept from the profile, which lives only as long as the constructor; CameraSettings needs it
    // later.
    bool hasRearWindow_ = true;
    CarModel model_;
    VehicleShape shape_;
};

// The vehicles of one recipe share a Kit, and each is baked and written before the next begins.
void BakeVehicles(Job& job) {
    const Recipe& root = job.Root();
    root.Allow({"base", "garage", "difficulties", "vehicles"});
    Kit kit(job);
    for (const auto& [name, vehicle] : root["vehicles"].Members()) VehicleBaker(kit, name, vehicle).Write(root);
}

// The name is the kind that the bakery takes from "X.vehicles.json". Alone makes it run on the
// calling thread, before any worker starts.
const Generator kVehicles("vehicles", &BakeVehicles, Generator::Threading::Alone);

}  // namespace
}  // namespace tools
