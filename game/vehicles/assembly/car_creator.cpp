/*
 * Fits a car with interchangeable parts and builds a plain kit car from nothing. LoadCar finds the
 * mounting points below the car's object, puts empty renderers there and lists the choices held by
 * the library objects; changing a part then copies the next choice onto its placeholders, with one
 * counter shared by the kinds of part. OnFrame repaints continually, so a colour also reaches a
 * part just exchanged. SaveCar stores the decal mesh in plain arrays and removes the tool, while
 * Clear takes the parts off, after which LoadCar has to run again before parts can be changed.
 */
#include "game/vehicles/assembly/car_creator.h"

#include "game/vehicles/carkit/axles.h"
#include "game/vehicles/carkit/car_dynamics.h"
#include "game/vehicles/carkit/drivetrain.h"
#include "game/vehicles/carkit/kit_drivers.h"
#include "game/vehicles/carkit/wheel.h"
#include "platform/debug_gui/debug_gui.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace game {
namespace {

constexpr std::string_view kColorMaterial = "_color_";
constexpr std::string_view kBrakeLightMaterial = "stop";

// A match anywhere in the name counts, and a missing material matches nothing.
bool Holds(const std::shared_ptr<Material>& material, std::string_view part) {
    return material && material->name.find(part) != std::string::npos;
}

std::vector<Ref<Object>> ChildrenOf(const Ref<Object>& object) {
    // Hands out a copy, so a caller may destroy the children while going through them, and gives
    // an empty list for a missing object.
    return object ? object->Children() : std::vector<Ref<Object>>();
}

/// A renderer's first material as its own, so that a colour reaches this part only.
std::shared_ptr<Material> OwnMaterial(const Ref<MeshRenderer>& renderer) {
    // An empty placeholder has no material yet, so painting it does nothing until a choice has
    // been copied onto it.
    if (!renderer || !renderer->SharedMaterial()) return nullptr;
    return renderer->OwnMaterial();
}

void Paint(const Ref<MeshRenderer>& renderer, std::string_view property, Color color) {
    if (const std::shared_ptr<Material> material = OwnMaterial(renderer)) material->SetColor(property, color);
}

/// A child with an empty renderer, which takes a choice's mesh and material later.
Ref<MeshRenderer> Placeholder(const Ref<Object>& parent, const std::string& name) {
    return Object::Create(name, parent).Add<MeshRenderer>();
}

void TakeShape(MeshRenderer& placeholder, const Object& choice) {
    const Ref<MeshRenderer> source = choice.Get<MeshRenderer>();
    // A choice without a renderer empties the placeholder. The materials are shared with the
    // choice until painting asks for a copy of its own.
    placeholder.mesh = source ? source->mesh : nullptr;
    placeholder.materials = source ? source->materials : std::vector<std::shared_ptr<Material>>();
}

void DestroyChildren(const Ref<Object>& object) {
    for (const Ref<Object>& child : ChildrenOf(object)) child->DestroyNow();
}

}  // namespace

// ---- Decal meshes

void MeshSerializer::Serialize() {
    const Ref<MeshRenderer> renderer = Owner().Get<MeshRenderer>();
    if (!renderer || !renderer->mesh) return;
    const MeshData& data = renderer->mesh->Data();
    vertices = data.positions;
    uv = data.uvs;
    normals = data.normals;
    const std::vector<uint32_t> indices = renderer->mesh->Triangles();
    // The indices are kept as one flat list, and Deserializer accordingly rebuilds the mesh with a
    // single sub-mesh.
    triangles.assign(indices.begin(), indices.end());
    Log::Info("Serialization Complete, decals meshes saved.");
}

void MeshSerializer::Deserializer() {
    Ref<MeshRenderer> renderer = Owner().Get<MeshRenderer>();
    if (!renderer) renderer = Owner().Add<MeshRenderer>();
    // A mesh already present wins over the stored arrays, so calling this twice changes nothing.
    if (renderer->mesh) return;
    MeshData data;
    data.positions = vertices;
    data.uvs = uv;
    data.normals = normals;
    data.subMeshes.emplace_back(triangles.begin(), triangles.end());
    auto mesh = std::make_shared<Mesh>(std::move(data));
    mesh->Validate();
    renderer->mesh = std::move(mesh);
}

// ---- Loading the car

// The paths start at the car's own object.
Ref<Object> CarCreator::Part(std::string_view path) const { return Owner().FindChild(path.substr(1)); }

// Missing decals or neons are only reported, while missing wheel or common elements end the call
// before anything is cleared. The order matters: the later steps work on the objects FindHierarchy
// finds, old parts must go before new placeholders are made, or those would be removed as old, and
// the choices must be listed before FirstSetup picks from them.
void CarCreator::LoadCar() {
    if (!Decals) Log::Error("YOU DONT HAVE DECALS ASSET");
    if (!Neons) Log::Error("YOU DONT HAVE NEONS ASSET");
    if (!WheelElements || !CommonElements) return Log::Error("Car Elements are not loaded!");

    BaseList.clear(), TireList.clear(), RimList.clear(), EmptyList2.clear(), FlareList.clear(), EmptyList.clear();
    PlateList.clear(), DecalsList.clear();
    FindHierarchy();
    // Comes before the dirt, which replaces the body's materials and would hide the names that are
    // searched here.
    TakeMaterials();
    if (DirtUsage) ChangeMaterialDirt(true);
    ClearOldParts();
    CreatePlaceholders();
    FillChoices();
    FirstSetup();
}

void CarCreator::FindHierarchy() {
    Body = Part("/Body");
    WheelsPosition.clear();
    for (const Ref<Object>& wheel : ChildrenOf(Part("/Body/Wheels"))) {
        // Other objects may sit beside the wheels; only those with "Wheel" in their name become
        // mounting points.
        if (wheel->Name().find("Wheel") != std::string::npos) WheelsPosition.push_back(wheel);
    }
    FlaresPosition = ChildrenOf(Part("/Body/Lights_type"));
    OriginalPlate = ChildrenOf(Part("/Body/Registration_plate"));
    OriginalExhaust = Part("/Body/Exhaust");
    Neon = Part("/Body/Neon");
    OriginalWindow = Part("/Body/Windows");
    DefaultPosition = Part("/Body/Decals");
}

void CarCreator::TakeMaterials() {
    const Ref<MeshRenderer> body = Body ? Body->Get<MeshRenderer>() : nullptr;
    mats = body ? body->materials : std::vector<std::shared_ptr<Material>>();
    materialNumber.reset();
    // With materials named glass, car_color_ and stop_light, materialNumber ends as 1 and
    // standardMaterial as car_color_: the last match wins in both cases, and a brake light is
    // never taken as the standard one.
    for (size_t index = 0; index < mats.size(); ++index) {
        if (Holds(mats[index], kColorMaterial)) materialNumber = static_cast<int>(index);
        if (Holds(mats[index], kBrakeLightMaterial)) {
            Log::Error("Wrong material");
        } else {
            standardMaterial = mats[index];
        }
    }
    CarColorInt = materialNumber.has_value();
    if (!CarColorInt) Log::Error("You can't edit vehicle color, there is no _color material");
}

void CarCreator::ClearOldParts() {
    // Only the first position is looked at, as CreatePlaceholders fills all positions of a kind
    // together.
    const auto filled = [](const std::vector<Ref<Object>>& positions) {
        return !positions.empty() && positions.front()->ChildCount() > 0;
    };
    const bool exhaustFilled = OriginalExhaust && OriginalExhaust->ChildCount() > 0;
    const bool neonFilled = Neon && Neon->ChildCount() > 0;
    // The decal position has no part in this test, although it is emptied with the rest once
    // another kind is found filled.
    if (!filled(WheelsPosition) && !filled(FlaresPosition) && !filled(OriginalPlate) && !exhaustFilled && !neonFilled)
        return;

    Log::Error("The car's placeholders are already filled: their old parts are removed");
    for (const auto* positions : {&WheelsPosition, &OriginalPlate, &FlaresPosition}) {
        for (const Ref<Object>& position : *positions) DestroyChildren(position);
    }
    DestroyChildren(DefaultPosition);
    DestroyChildren(Neon);
    if (const Ref<Object> exhaust = Part("/Body/Exhaust/Exhaust")) exhaust->DestroyNow();
    if (OriginalWindow) Paint(OriginalWindow->Get<MeshRenderer>(), "_EmissionColor", Color::Black());
    if (Neon) Paint(Neon->Get<MeshRenderer>(), "_Color", Color::Black());
}

void CarCreator::CreatePlaceholders() {
    // A missing position is reported and skipped, so a car without a neon or plates still gets its
    // other parts.
    if (WheelsPosition.empty()) Log::Error("WheelsPosition is null!");
    for (const Ref<Object>& wheel : WheelsPosition) {
        RimList.push_back(Placeholder(wheel, "Rim"));
        BaseList.push_back(Placeholder(wheel, "Base"));
        TireList.push_back(Placeholder(wheel, "Tire"));
    }
    if (FlaresPosition.empty()) Log::Error("FlaresPosition is null!");
    for (const Ref<Object>& light : FlaresPosition)
        FlareList.push_back(Object::Create("Flare", light).Add<LensFlare>());
    if (OriginalPlate.empty()) Log::Error("OriginalPlate is null!");
    for (const Ref<Object>& plate : OriginalPlate) PlateList.push_back(Placeholder(plate, "Plate"));
    if (OriginalExhaust) {
        // The name matters: ChangeExhaust and Clear find this object again by its path.
        Placeholder(OriginalExhaust, "Exhaust");
    } else {
        Log::Error("OriginalExhaust is null!");
    }
    if (!Neon) {
        Log::Error("Neon is null!");
    } else if (Neon->ChildCount() == 0) {
        ActualNeon = Placeholder(Neon, "Neon");
    }
    if (!DefaultPosition) {
        Log::Error("DefaultPosition is null!");
    } else if (DefaultPosition->ChildCount() == 0 && Decals) {
        Object& decal = Object::Create("Decals", DefaultPosition);
        ActualDecal = decal.Add<MeshRenderer>();
        // SaveCar writes the shown decal's mesh into this component.
        decal.Add<MeshSerializer>();
        DecalsList.push_back(ActualDecal);
    }
}

void CarCreator::FillChoices() {
    // Lists the children of a named group; a missing library or group is logged and gives an empty
    // list, which the methods that change parts test for.
    const auto group = [](const Ref<Object>& library, std::string_view name) {
        const Ref<Object> found = library ? library->FindChild(name) : nullptr;
        if (!found) Log::Error("{} ARE NULL", name);
        return ChildrenOf(found);
    };
    NewRim = group(WheelElements, "Rims");
    NewTire = group(WheelElements, "Tires");
    NewBase = group(WheelElements, "Base");
    NewPlate = group(CommonElements, "Registration_plates");
    NewExhaust = group(CommonElements, "Exhausts");
    NewFlare = group(CommonElements, "Flares");
    if (NewFlare.empty()) FlareList.clear();
    if (Neons) NewNeon = group(Neons, "Neon");
    if (Decals) NewDecals = group(Decals, "Decals");
}

void CarCreator::FirstSetup() {
    for (const auto step : {&CarCreator::ChangeRims, &CarCreator::ChangeTire, &CarCreator::ChangeBase,
                            &CarCreator::ChangePlate, &CarCreator::ChangeExhaust}) {
        // Each kind starts from its first choice; without the reset the tyres would begin at the
        // second, since the counter is shared.
        i = 0;
        (this->*step)();
    }
    if (Neons) {
        i = 0;
        ChangeNeon();
    }
    for (const Ref<Object>& decal : NewDecals) {
        // Rebuilds the stored meshes before ChangeDecals can copy them onto the car.
        if (const Ref<MeshSerializer> stored = decal->Get<MeshSerializer>()) stored->Deserializer();
    }
    i = 0;
}

// ---- Changing parts

int CarCreator::NextChoice(size_t count) {
    // With three choices the calls give 0, 1, 2 and then 0 again. The range is tested on entry
    // because lists of different lengths share i, which may stand past the end of a shorter one.
    // The count must not be zero, as 0 would then be returned for an empty list.
    if (i < 0 || i >= static_cast<int>(count)) i = 0;
    return i++;
}

bool CarCreator::ChangeWheelPart(const std::vector<Ref<Object>>& choices,
                                 const std::vector<Ref<MeshRenderer>>& placeholders) {
    if (!WheelElements) return Log::Error("YOU DONT HAVE WHEEL ASSET"), false;
    if (choices.empty() || placeholders.empty()) return Log::Error("Lists are null!"), false;
    // Picked once for all wheels, so that they match and the counter moves by one per change.
    const Object& choice = *choices[NextChoice(choices.size())];
    for (const Ref<MeshRenderer>& placeholder : placeholders) TakeShape(*placeholder, choice);
    return true;
}

void CarCreator::ChangePlate() {
    if (!CommonElements) return Log::Error("YOU DONT HAVE COMMON ASSET");
    if (NewPlate.empty() || PlateList.empty()) return Log::Error("Lists are null!");
    const Object& choice = *NewPlate[NextChoice(NewPlate.size())];
    for (const Ref<MeshRenderer>& plate : PlateList) TakeShape(*plate, choice);
}

void CarCreator::ChangeExhaust() {
    if (!CommonElements) return Log::Error("YOU DONT HAVE COMMON ASSET");
    const Ref<Object> exhaust = Part("/Body/Exhaust/Exhaust");
    if (!exhaust || NewExhaust.empty()) return Log::Error("Position or Exhaust lists are null!");
    TakeShape(*exhaust->Get<MeshRenderer>(), *NewExhaust[NextChoice(NewExhaust.size())]);
}

void CarCreator::ChangeNeon() {
    if (!Neons) return Log::Error("YOU DONT HAVE NEON ASSET");
    if (!ActualNeon || NewNeon.empty()) return Log::Error("Position or Neon lists are null!");
    const Object& choice = *NewNeon[NextChoice(NewNeon.size())];
    TakeShape(*ActualNeon, choice);
    // The scale belongs to the choice's object and is not among the things TakeShape copies, so it
    // is taken over separately.
    ActualNeon->Owner().SetLocalScale(choice.LocalScale());
}

void CarCreator::RemoveNeon() {
    if (!ActualNeon || ActualNeon->materials.empty()) {
        return Log::Error("You don't have Neon asset attached. Use Change Neon");
    }
    // The placeholder itself stays, so ChangeNeon can fill it again; without materials it is no
    // longer painted either.
    ActualNeon->materials.clear();
    ActualNeon->mesh = nullptr;
}

void CarCreator::ChangeFlare() {
    if (!CommonElements) return Log::Error("YOU DONT HAVE COMMON ASSET");
    if (NewFlare.empty() || FlareList.empty()) return Log::Error("Lists are null!");
    const Ref<LensFlare> choice = NewFlare[NextChoice(NewFlare.size())]->Get<LensFlare>();
    // The counter has moved on already, so the next call tries the following choice.
    if (!choice) return;
    for (const Ref<LensFlare>& flare : FlareList) {
        flare->color = choice->color;
        flare->brightness = choice->brightness;
        flare->size = choice->size;
    }
}

void CarCreator::ChangeDecals() {
    if (!Decals) return Log::Error("YOU DONT HAVE DECALS ASSET");
    if (!ActualDecal || NewDecals.empty()) return Log::Error("Position or Decals lists are null!");
    TakeShape(*ActualDecal, *NewDecals[NextChoice(NewDecals.size())]);
    ActualDecal->Owner().SetLocalScale(Vector3::One());
}

void CarCreator::ChangeMaterialDirt(bool option) {
    // Turning dirt off without a dirt material is allowed as long as DirtUsage is off, which lets
    // Clear put the standard material back.
    if (!dirtMaterial && (option || DirtUsage)) return Log::Error("You don't have DIRT MATERIAL!");
    const Ref<MeshRenderer> body = Body ? Body->Get<MeshRenderer>() : nullptr;
    if (!body) return;
    for (std::shared_ptr<Material>& material : body->materials) {
        // Works on whole slots: true puts the one dirt material, and false standardMaterial, in
        // each slot except those of the brake light.
        if (!Holds(material, kBrakeLightMaterial)) material = option ? dirtMaterial : standardMaterial;
    }
}

// ---- Colours, clearing and saving

void CarCreator::OnFrame() {
    for (const Ref<MeshRenderer>& rim : RimList) Paint(rim, "_RimColor", rimsColor);
    for (const Ref<MeshRenderer>& disc : BaseList) Paint(disc, "_BrakeColor", brakeColor);
    if (OriginalWindow) Paint(OriginalWindow->Get<MeshRenderer>(), "_Color", windowsColor);
    // Paint accepts a missing renderer, so no test is needed before a neon or decal exists.
    Paint(ActualNeon, "_Color", NeonColor);
    Paint(ActualDecal, "_Color", DecalColor);
    const Ref<MeshRenderer> body = Body ? Body->Get<MeshRenderer>() : nullptr;
    // The slot was found when the car was loaded, so it is checked against the materials the body
    // has now.
    if (body && materialNumber && *materialNumber < static_cast<int>(body->materials.size())) {
        body->OwnMaterial(*materialNumber)->SetColor("_Color", CarColor);
    }
}

void CarCreator::Clear() {
    // Must run while Body is still set, as ChangeMaterialDirt changes nothing without it.
    if (standardMaterial) ChangeMaterialDirt(false);
    for (const auto* list : {&RimList, &BaseList, &TireList, &PlateList}) {
        for (const Ref<MeshRenderer>& placeholder : *list) {
            if (placeholder) placeholder->Owner().DestroyNow();
        }
    }
    for (const Ref<LensFlare>& flare : FlareList) {
        if (flare) flare->Owner().DestroyNow();
    }
    for (const char* path : {"/Body/Exhaust/Exhaust", "/Body/Decals/Decals", "/Body/Neon/Neon"}) {
        if (const Ref<Object> part = Part(path)) part->DestroyNow();
    }
    for (auto* list : {&WheelsPosition, &NewBase, &NewTire, &NewRim, &FlaresPosition, &NewFlare, &EmptyList,
                       &OriginalPlate, &NewPlate, &NewExhaust, &NewNeon, &NewDecals}) {
        list->clear();
    }
    for (auto* list : {&BaseList, &TireList, &RimList, &EmptyList2, &PlateList, &DecalsList}) list->clear();
    FlareList.clear();
    mats.clear();
    OriginalWindow = OriginalExhaust = Neon = DefaultPosition = Body = nullptr;
    ActualNeon = ActualDecal = nullptr;
    materialNumber.reset();
    i = 0;
    CarColor = rimsColor = brakeColor = DecalColor = Color::White();
    windowsColor = NeonColor = Color::Black();
}

void CarCreator::SaveCar() {
    const Ref<MeshSerializer> decal = ActualDecal ? ActualDecal->Owner().Get<MeshSerializer>() : nullptr;
    if (decal && Decals) {
        decal->Serialize();
        Log::Info("CAR SAVED");
    } else {
        Log::Info("CAR SAVED (WITHOUT DECALS)");
    }
    // Takes only this tool off; the placeholders with their chosen parts stay on the car. The
    // decal mesh has to be stored before this.
    DestroyComponent();
}

// ---- The panel

void CarCreatorPanel::OnFirstFrame() {
    // A creator assigned beforehand is kept; otherwise the first one in the scene is used, and
    // without one the panel draws nothing.
    if (!creator) creator = Find::First<CarCreator>();
    if (creator) creator->LoadCar();
}

void CarCreatorPanel::OnDebugGui() {
    if (!creator) return;
    CarCreator& tool = *creator;
    // The buttons are drawn in this order. A new operation needs only a row here, as long as it
    // takes no arguments and returns nothing.
    const std::pair<const char*, void (CarCreator::*)()> buttons[] = {
        {"RIMS", &CarCreator::ChangeRims},       {"TYRES", &CarCreator::ChangeTire},
        {"DISCS", &CarCreator::ChangeBase},      {"PLATES", &CarCreator::ChangePlate},
        {"EXHAUST", &CarCreator::ChangeExhaust}, {"NEON", &CarCreator::ChangeNeon},
        {"NO NEON", &CarCreator::RemoveNeon},    {"FLARES", &CarCreator::ChangeFlare},
        {"DECALS", &CarCreator::ChangeDecals},   {"RELOAD", &CarCreator::LoadCar},
        {"CLEAR", &CarCreator::Clear},           {"SAVE", &CarCreator::SaveCar}};
    for (const auto& [text, operation] : buttons) {
        if (DebugGui::Button(text)) (tool.*operation)();
        if (!creator) return;  // Saving takes the tool off the car.
    }
    if (DebugGui::Toggle(dirty_, "DIRT")) tool.ChangeMaterialDirt(dirty_);
}

// ---- A new kit car

namespace {

/// Where the wheels go on the box body: half its width out, a quarter of its length from each end.
constexpr float kWheelAcross = 0.75f, kWheelAlong = 1.3f, kWheelHeight = -0.25f;

template <class T>
T& AddMissing(Object& object) {
    // Returns what is there or adds it, so that Complete can run on a half-built car without
    // doubling components.
    const Ref<T> found = object.Get<T>();
    return found ? *found : object.Add<T>();
}

Ref<Object> ChildNamed(Object& parent, const std::string& name) {
    const Ref<Object> found = parent.FindChild(name);
    return found ? found : Ref<Object>(Object::Create(name, parent));
}

}  // namespace

Object& KalderCar::CreateCar() {
    Object& car = Object::Create("KalderCar");
    Complete(car);
    return car;
}

// Existing parts are reused, but their settings are written afresh: mass, angular drag, centre of
// mass and wheel positions return to the kit's values, while a Body already there is left alone.
void KalderCar::Complete(Object& car) {
    RigidBody& body = AddMissing<RigidBody>(car);
    body.SetMass(kMass);
    body.angularDrag = 0;
    body.interpolate = true;
    ChildNamed(car, "COG")->SetLocalPosition({});

    CarDynamics& dynamics = AddMissing<CarDynamics>(car);
    dynamics.centerOfMass = car.FindChild("COG");
    AddMissing<Drivetrain>(car);
    AddMissing<AxisCarController>(car);
    Axles& axles = AddMissing<Axles>(car);

    if (!car.FindChild("Body")) {
        Object& box = Object::Create("Body", car);
        box.SetLocalScale(kBodyScale);
        box.Add<MeshRenderer>().mesh = Resources::Load<Mesh>("Builtin/Cube");
    }
    const Ref<Object> colliders = ChildNamed(car, "Collider");
    const Ref<Object> down = ChildNamed(*colliders, "ColliderDown");
    // The collider gets the same scale as the box body, even when the car brings a body of its
    // own.
    down->SetLocalScale(kBodyScale);
    AddMissing<BoxCollider>(*down);
    ChildNamed(*colliders, "ColliderUp");

    // Left is negative x and the front is positive z, so FL lies at -0.75, -0.25, 1.3.
    const std::pair<const char*, Vector3> corners[] = {{"FL", {-kWheelAcross, kWheelHeight, kWheelAlong}},
                                                       {"FR", {kWheelAcross, kWheelHeight, kWheelAlong}},
                                                       {"RL", {-kWheelAcross, kWheelHeight, -kWheelAlong}},
                                                       {"RR", {kWheelAcross, kWheelHeight, -kWheelAlong}}};
    std::vector<Ref<Wheel>> wheels;
    for (const auto& [corner, place] : corners) {
        const Ref<Object> mount = ChildNamed(car, fmt::format("wheel{}", corner));
        mount->SetLocalPosition(place);
        Wheel& wheel = AddMissing<Wheel>(*mount);
        const Ref<Object> model = ChildNamed(*mount, fmt::format("model{}", corner));
        // Flattens a sphere into a wheel shape: a radius of 0.3 and a width of 0.2 give a scale of
        // 0.2 across and 0.6 in height and length.
        model->SetLocalScale({wheel.width, wheel.radius * 2, wheel.radius * 2});
        if (!model->Get<MeshRenderer>()) model->Add<MeshRenderer>().mesh = Resources::Load<Mesh>("Builtin/Sphere");
        wheel.model = model;
        wheels.push_back(wheel);
    }
    // The indices follow the order of corners, so reordering that table would put wheels on the
    // wrong axle or side.
    axles.frontAxle.leftWheel = wheels[0], axles.frontAxle.rightWheel = wheels[1];
    axles.rearAxle.leftWheel = wheels[2], axles.rearAxle.rightWheel = wheels[3];
}

REGISTER(MeshSerializer, Component) {
    FIELDS(vertices, uv, normals, triangles);
    METHODS(Serialize, Deserializer);
}
REGISTER(CarCreatorPanel, Component) { FIELDS(creator); }
REGISTER(CarCreator, Component) {
    FIELDS(WheelElements, CommonElements, Neons, Decals, DirtUsage, CarColor, rimsColor, brakeColor, windowsColor,
           NeonColor, DecalColor, CarColorInt, CarInt, DecalsInt, NeonInt, FlaresInt, standardMaterial, dirtMaterial);
    type.Field("i", &CarCreator::i, Use::None);
    METHODS(LoadCar, Clear, ChangeRims, ChangeTire, ChangeBase, ChangePlate, ChangeExhaust, ChangeNeon, RemoveNeon,
            ChangeFlare, ChangeDecals, SaveCar);
}

}  // namespace game
