// X.car.json: a car's meshes, its paint, its three templates and its measurements. X.paints.json: paints for traffic.

#include "tools/bake/cars/car.h"

#include "tools/bake/cars/car_parts.h"
#include "tools/bake/core/generator.h"
#include "tools/bake/mesh/model_file.h"
#include "tools/bake/scenery/pieces.h"

namespace tools {
namespace {

constexpr char kTrim[] = "Materials/Cars/Trim";
// A parameter, not a path. Whoever includes a traffic or parked template fills it in, and
// WithPaintParameter supplies the default.
constexpr char kTrafficPaint[] = "$paint";
constexpr std::string_view kModels = "Models/";

Json PaintMaterial(Color color) {
    return Json::Object{{"shader", "CarPaint"}, {"properties", Json::Object{{"_Color", color.ToHex()}}}};
}

Json Anchor(const std::string& name, Vector3 position) {
    return Json::Object{{"name", name}, {"position", ToJson(position)}};
}

Json BoxFields(const Bounds& box) { return Json::Object{{"center", ToJson(box.center)}, {"size", ToJson(box.Size())}}; }

/// One car at one level of detail, put together from its parts.
class CarAssembly {
public:
    // Builds one half of the car and mirrors it. Parts that belong on both sides must join `half`
    // before Symmetrize; the exhausts, the profile's pieces and the plates come after it, because
    // they are already complete.
    CarAssembly(Kit& kit, const CarProfile& profile, CarDetail detail, const std::string& paint)
        : shell_(profile, kit.palette, detail), greenhouse_(BuildGreenhouse(shell_)), wheel_(BuildWheel(shell_)) {
        CarHalf half = shell_.Skin().Add(greenhouse_);
        // Works on a copy taken before the fittings, mirrors and bumpers join, so the details are
        // built against the skin and greenhouse alone.
        details_ = BuildDetails(shell_, Shape(half.painted).Add(half.trim));
        half.Add(shell_.Fittings()).Add(BuildMirror(shell_));
        half.trim.Add(shell_.Bumpers()).Add(details_.trim);

        half.painted.Symmetrize();
        // Exhausts mirrors its own pipe where needed, so adding it before Symmetrize would double
        // it.
        half.trim.Symmetrize().Add(Exhausts());
        // The material "paint" only sorts a piece's triangles here. Use below then gives each of
        // the two shapes its final material.
        for (const Triangle& triangle : ReadPieces(kit, profile["pieces"]).shape.triangles) {
            (triangle.material == "paint" ? half.painted : half.trim).triangles.push_back(triangle);
        }
        body_ = half.painted.Occlude(profile.clearance, shell_.EdgeHeight(0) * 0.8f, 0.74f).Use(paint);
        // The plates are added after Use, which would otherwise replace their material with the
        // trim's.
        body_.Add(half.trim.Use(kTrim)).Add(details_.plates);
        glass_ = half.glass.Symmetrize();
    }

    /// The car that the player drives.
    Json VisualTemplate(ModelFile& model) const {
        const Interior interior = BuildInterior(shell_);
        Json children;
        children.Push(Part(model, "Body", body_));
        children.Push(Part(model, "Glass", Shape(glass_).Use("Materials/Cars/Glass")));
        children.Push(Part(model, "Cabin", Shape(greenhouse_.lining).Symmetrize().Add(interior.cabin)));
        Json& steering = children.Push(Part(model, "SteeringWheel", interior.steeringWheel, false));
        // The wheel's mesh is modelled about its own hub and placed by its object, so it can turn
        // about that hub. The needle works the same way.
        steering["position"] = ToJson(interior.steeringHub);
        steering["rotation"] = ToJson({interior.steeringTilt, 0, 0});
        steering["components"]["CabinWheel"] = Json::Object{};
        Json& needle = children.Push(Part(model, "RpmNeedle", interior.rpmNeedle, false));
        needle["position"] = ToJson(interior.rpmHub);
        for (const auto& [name, shape] : Lights("Materials/Cars/")) children.Push(Part(model, name, shape, false));
        children.Push(WheelObjects(model, shell_.profile.wheels.drop));
        children.Push(Hull());
        children.Push(Anchor("Eye", interior.eye));
        children.Push(Anchor("Exhaust", ExhaustPlace()));
        return Json::Object{{"name", "Visual"}, {"children", children}};
    }

    /// Its wheels turn, and its brake lights and blinkers are objects of their own.
    Json TrafficTemplate(ModelFile& model) const {
        Shape body = SolidBody();
        Json children;
        for (const auto& [name, shape] : Lights("Materials/Cars/Traffic/")) {
            if (name == "HeadLights" || name == "ReverseLights") {
                // As trim they share a material that the body already has.
                body.Add(Shape(shape).Use(kTrim));
            } else {
                children.Push(Part(model, name, shape, false));
            }
        }
        // Comes after the loop, because the loop still adds lights to the body.
        children.Push(Part(model, "Body", body));
        // Without a drop, each mount stands right at its wheel's centre.
        children.Push(WheelObjects(model, 0));
        children.Push(Hull());
        return Json::Object{{"name", "Traffic"}, {"children", children}};
    }

    /// All in one mesh.
    Json ParkedTemplate(ModelFile& model) const {
        Shape car = SolidBody();
        // The prefix passed to Lights makes no difference, as Use replaces the materials that it
        // set. The lamps keep only a flat light grey.
        for (auto& [name, shape] : Lights("")) car.Add(shape.Paint(Shaded(Color::White(), 0.85f)).Use(kTrim));
        for (const auto& [name, center] : WheelPlaces()) car.Add(Wheel(center.x).Move(center));
        Json object = Part(model, "Parked", car);
        // The object itself carries the mesh, so the colliders go below it as a child.
        object["children"].Push(Hull());
        return object;
    }

    Json Measurements() const {
        const CarProfile::Wheels& wheels = shell_.profile.wheels;
        Json centers;
        for (const auto& [name, center] : WheelPlaces()) centers[name] = ToJson(center);
        // One wheel is added because the body ends above the ground; a wheel's lowest point is at
        // y 0, so the height is measured from there.
        return Json::Object{{"size", ToJson(Shape(body_).Add(Wheel(1).Move(WheelPlaces()[0].second)).Extent().Size())},
                            {"bodyBox", BoxFields(BodyBox())},
                            {"cabinBox", BoxFields(CabinBox())},
                            {"wheelCenters", centers},
                            {"wheelRadius", wheels.radius},
                            {"wheelWidth", wheels.width},
                            {"wheelDrop", wheels.drop},
                            {"eye", ToJson(BuildInterior(shell_).eye)},
                            {"mirror", ToJson(MirrorPlace(shell_))},
                            {"exhaust", ToJson(ExhaustPlace())}};
    }

private:
    // Adds the mesh to the model file and returns an object that draws it. The model must
    // therefore be written after its last Part.
    static Json Part(ModelFile& model, const std::string& name, const Shape& shape, bool castShadows = true) {
        Json renderer = model.Add(name, shape);
        if (!castShadows) renderer["castShadows"] = false;
        return ObjectWith(name, "MeshRenderer", renderer);
    }

    /// With windows that cannot be seen through.
    Shape SolidBody() const {
        // Both shapes are copied first, since Add, Paint and Use work in place and the members
        // serve several templates.
        return Shape(body_).Add(Shape(glass_).Paint(shell_.palette["glassDeep"]).Use("Materials/Scenery/Window"));
    }

    // The details hold only the right side, at positive x. Paired lights are mirrored into one
    // shape, but each side's blinkers stay a shape of their own so that they can be lit
    // separately. A light's material is the prefix plus its name, such as
    // Materials/Cars/BrakeLights.
    std::vector<std::pair<std::string, Shape>> Lights(const std::string& materials) const {
        std::vector<std::pair<std::string, Shape>> lights = {
            {"HeadLights", Shape(details_.headLights).Symmetrize()},
            {"BrakeLights", Shape(details_.brakeLights).Symmetrize()},
            {"ReverseLights", Shape(details_.reverseLights).Symmetrize()},
            {"LeftBlinkers", Shape(details_.blinkers).MirrorX()},
            {"RightBlinkers", details_.blinkers}};
        for (auto& [name, shape] : lights) shape.Use(materials + name);
        return lights;
    }

    // Centres of the wheels, with the origin on the ground midway between the axles. Half the
    // width is taken off so that the outer face lies at the half track: 0.8 with a width of 0.2
    // gives a centre at 0.7 and a face at 0.8. Measurements takes the first entry as its sample
    // wheel.
    std::array<std::pair<std::string, Vector3>, 4> WheelPlaces() const {
        const float x = shell_.HalfTrack() - shell_.profile.wheels.width / 2, y = shell_.profile.wheels.radius,
                    z = shell_.Axle();
        return {{{"FL", {-x, y, z}}, {"FR", {x, y, z}}, {"RL", {-x, y, -z}}, {"RR", {x, y, -z}}}};
    }

    // The wheel is built for the right side and mirrored for the left; only the sign of `side`
    // counts.
    Shape Wheel(float side) const {
        Shape wheel =
            Shape(wheel_.tyre)
                .Add(Shape(wheel_.rim).Use(shell_.detail == CarDetail::Full ? "Materials/Cars/Rim" : kPlainMaterial));
        return side < 0 ? wheel.MirrorX() : wheel;
    }

    /// Each wheel's object stands at the top of its travel, with the `Model` that spins and steers hanging below it.
    Json WheelObjects(ModelFile& model, float drop) const {
        // Two meshes serve all four wheels.
        const Json left = model.Add("LeftWheel", Wheel(-1)), right = model.Add("RightWheel", Wheel(1));
        Json wheels = Json::Object{{"name", "Wheels"}};
        for (const auto& [name, center] : WheelPlaces()) {
            Json visible = ObjectWith("Model", "MeshRenderer", center.x < 0 ? left : right);
            visible["position"] = ToJson({0, -drop, 0});
            visible["layer"] = "Wheel";
            // With a radius of 0.3 and a drop of 0.1, the mount is at y 0.4 and Model at -0.1
            // below it, so the wheel is drawn at 0.3, resting on the ground.
            Json& mount = wheels["children"].Push(Anchor(name, center + Vector3(0, drop, 0)));
            mount["layer"] = "Wheel";
            mount["children"].Push(visible);
        }
        return wheels;
    }

    /// It stays clear of kerbs, whatever the skirts do.
    Bounds BodyBox() const {
        constexpr float kLeastClearance = 0.26f;
        const float half = shell_.profile.width / 2;
        // The larger of the two clearances wins: a profile with 0.18 gets a box that starts at
        // 0.26, one with 0.3 keeps 0.3. The box ends 0.03 inside nose and tail.
        return Bounds::FromMinMax({-half, Max(shell_.profile.clearance, kLeastClearance), shell_.Tail() + 0.03f},
                                  {half, shell_.EdgeHeight(shell_.profile.cabin.foot.y), shell_.Nose() - 0.03f});
    }

    Bounds CabinBox() const {
        const CarProfile::Cabin& cabin = shell_.profile.cabin;
        // One upright box has to do for sloping windows, so it spans the roof lengthwise plus 30%
        // of the way to the foot. A roof from -1 to 0.2 over a foot from -1.8 to 1.2 gives -1.24
        // to 0.5.
        const Vector2 span = Lerp(cabin.roof, cabin.foot, 0.3f);
        const float half = shell_.OnTop(1, 0).x - cabin.taper / 2;
        // Starts at the top of the body's box, so the two colliders meet without a gap.
        return Bounds::FromMinMax({-half, BodyBox().Max().y, span.x},
                                  {half, greenhouse_.lining.Extent().Max().y, span.y});
    }

    Json Hull() const {
        return Json::Object{{"name", "Hull"},
                            {"children", Json::Array{ObjectWith("Lower", "BoxCollider", BoxFields(BodyBox())),
                                                     ObjectWith("Upper", "BoxCollider", BoxFields(CabinBox()))}}};
    }

    Vector3 ExhaustPlace() const {
        const Vector2 place = shell_.profile.exhaust;
        const float across = place.x / (shell_.profile.width / 2);
        // The tail curves forwards towards the sides with the square of the distance from the
        // middle. A pipe halfway out sits a quarter of the bow ahead of the tail's end, less 0.01
        // so that it sticks out.
        return Vector3(place, shell_.Tail() + shell_.profile.tail.bow * across * across - 0.01f);
    }

    Shape Exhausts() const {
        if (shell_.detail == CarDetail::Simple) return {};
        // The pipe is drawn standing up, with its mouth at y 0 and 0.2 of its length below. The
        // black disc closes the mouth.
        Shape pipe = Lathe({{0.045f, -0.2f}, {0.045f, 0}, {0.034f, 0}}, 8).Smooth().Paint(shell_.palette["chrome"]);
        pipe.Add(Face(AtHeight(Circle({}, 0.034f, 8), 0), Vector3::Up()).Paint(shell_.palette["black"]));
        // The quarter turn points the mouth backwards, towards negative z, before the pipe is
        // moved into place.
        pipe.Turn(-90, 0, 0).Move(ExhaustPlace());
        // A pipe in the middle stays single, since mirroring would put a second one on top of it.
        return ExhaustPlace().x > 0 ? pipe.Symmetrize() : pipe;
    }

    // Must stay the first member: greenhouse_ and wheel_ are built from it, and members are
    // initialised in the order of declaration.
    CarShell shell_;
    Greenhouse greenhouse_;
    WheelShapes wheel_;
    CarDetails details_;
    Shape body_, glass_;
};

/// Lets whoever includes a template choose its paint.
Json WithPaintParameter(Json object) {
    object["defaults"]["paint"] = "Materials/Paints/Silver";
    return object;
}

void BakeCar(Job& job) {
    // The substr below cuts this prefix off unchecked. Models/Cars/Van gives the path Cars/Van,
    // and from it Prefabs/Cars/Van/Visual and Materials/Cars/Van.
    if (!job.Name().starts_with(kModels)) Fail("a car belongs in {}", kModels);
    const std::string path = job.Name().substr(kModels.size());
    const std::string templates = "Prefabs/" + path + '/';
    Kit kit(job);
    const CarProfile profile(job, job.Root(), kit.palette);

    const CarModel full = BakeCarModel(kit, profile, job.Name(), "Materials/" + path);
    WriteJson(job, templates + "Visual", full.visual);
    WriteJson(job, job.Name() + "Measurements", full.measurements);

    const CarAssembly simple(kit, profile, CarDetail::Simple, kTrafficPaint);
    // The parked and the traffic template share this one file, as in Models/Cars/VanSimple.
    ModelFile simpleModel(job.Name() + "Simple");
    WriteJson(job, templates + "Parked", WithPaintParameter(simple.ParkedTemplate(simpleModel)));
    WriteJson(job, templates + "Traffic", WithPaintParameter(simple.TrafficTemplate(simpleModel)));
    // Written last, when both templates have added their meshes.
    simpleModel.Write(job);
}

/// {"Red": "red"} in Materials/Paints gives Materials/Paints/Red.
void BakePaints(Job& job) {
    const Palette palette(job);
    for (const auto& [name, color] : job.Root().Members()) {
        WriteJson(job, job.Name() + '/' + name, PaintMaterial(palette.Read(color)));
    }
}

const Generator kCar("car", &BakeCar);
const Generator kPaints("paints", &BakePaints);

}  // namespace

// Bakes the full car's meshes and paint, but returns the template and measurements unwritten, so
// the caller chooses where they go.
CarModel BakeCarModel(Kit& kit, const CarProfile& profile, const std::string& model, const std::string& paint) {
    const CarAssembly car(kit, profile, CarDetail::Full, paint);
    ModelFile file(model);
    // VisualTemplate fills `file` as it goes, so it has to run before file.Write.
    CarModel baked{car.VisualTemplate(file), car.Measurements()};
    WriteJson(kit.job, paint, PaintMaterial(profile.paint));
    file.Write(kit.job);
    return baked;
}

}  // namespace tools
