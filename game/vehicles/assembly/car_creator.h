#pragma once

#include <optional>

#include "platform/engine.h"
#include "platform/render/lens_flare.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

// Tools for preparing car templates: they dress a model, and keep a decal's mesh inside the template.

namespace game {

/// Keeps the mesh of a decal in its fields, so that a template carries it, and builds it again on an object that comes
/// without one.
class MeshSerializer : public Component {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Vector3> normals;
    std::vector<int> triangles;

    /// Copies the object's mesh into the fields.
    void Serialize();
    /// Gives an object without a mesh the one that the fields hold.
    void Deserializer();

private:
    void OnCreate() override { Deserializer(); }
};

/// Dresses the car model it sits on with parts from element libraries: rims, tyres and brake discs on every wheel,
/// number plates, an exhaust, a neon, light flares and decals, all coloured; and swaps the body's materials for a dirty
/// one. Each change steps through its library's choices, one a call. `SaveCar` keeps the decal's mesh and takes the
/// tool off the car. The car's parts are found under "Body": "Wheels", "Lights_type", "Registration_plate",
/// "Exhaust", "Neon", "Windows" and "Decals".
class CarCreator : public Component {
public:
    // The libraries. Each group's children are its choices.
    Ref<Object> WheelElements;   ///< "Rims", "Tires" and "Base" (the brake discs).
    Ref<Object> CommonElements;  ///< "Registration_plates", "Exhausts" and "Flares".
    Ref<Object> Neons;           ///< "Neon".
    Ref<Object> Decals;          ///< "Decals".
    bool DirtUsage = false;

    int i = 0;                          ///< The next choice, shared by every kind of part.
    std::optional<int> materialNumber;  ///< The body's paintable material.
    Color CarColor = Color::White(), rimsColor = Color::White(), brakeColor = Color::White();
    Color windowsColor = Color::Black(), NeonColor = Color::Black(), DecalColor = Color::White();
    std::vector<std::shared_ptr<Material>> mats;

    std::vector<Ref<Object>> WheelsPosition;
    std::vector<Ref<Object>> NewBase, NewTire, NewRim;                       ///< The choices.
    std::vector<Ref<MeshRenderer>> BaseList, TireList, RimList, EmptyList2;  ///< The placeholders.
    std::vector<Ref<Object>> FlaresPosition;
    std::vector<Ref<Object>> NewFlare;
    std::vector<Ref<LensFlare>> FlareList;
    std::vector<Ref<Object>> EmptyList;
    Ref<Object> OriginalWindow;
    std::vector<Ref<Object>> OriginalPlate;
    std::vector<Ref<Object>> NewPlate;
    std::vector<Ref<MeshRenderer>> PlateList;
    Ref<Object> OriginalExhaust;
    std::vector<Ref<Object>> NewExhaust;
    Ref<Object> Neon;
    std::vector<Ref<Object>> NewNeon;
    Ref<MeshRenderer> ActualNeon;
    Ref<Object> DefaultPosition;  ///< Where the decals go.
    Ref<MeshRenderer> ActualDecal;
    std::vector<Ref<Object>> NewDecals;
    std::vector<Ref<MeshRenderer>> DecalsList;
    Ref<Object> Body;

    // Which parts of the tool's panel apply.
    bool CarColorInt = true, CarInt = true, DecalsInt = true, NeonInt = true, FlaresInt = true;
    std::shared_ptr<Material> standardMaterial, dirtMaterial;

    void LoadCar();
    void Clear();
    void ChangeRims() { ChangeWheelPart(NewRim, RimList); }
    void ChangeTire() { ChangeWheelPart(NewTire, TireList); }
    void ChangeBase() { ChangeWheelPart(NewBase, BaseList); }
    void ChangePlate();
    void ChangeExhaust();
    void ChangeNeon();
    void RemoveNeon();
    void ChangeFlare();
    void ChangeDecals();
    void ChangeMaterialDirt(bool option);
    void SaveCar();

private:
    void OnFrame() override;

    Ref<Object> Part(std::string_view path) const;
    void FindHierarchy();
    void TakeMaterials();
    void ClearOldParts();
    void CreatePlaceholders();
    void FillChoices();
    void FirstSetup();
    /// Gives every placeholder choice `i`, then moves `i` on; false when there was nothing to give.
    bool ChangeWheelPart(const std::vector<Ref<Object>>& choices, const std::vector<Ref<MeshRenderer>>& placeholders);
    int NextChoice(size_t count);
};

/// The tool's panel in the developer GUI: a button for each of the car creator's operations, and the dirt switch.
class CarCreatorPanel : public Component {
public:
    Ref<CarCreator> creator;

private:
    void OnFirstFrame() override;
    void OnDebugGui() override;

    bool dirty_ = false;
};

/// The skeleton of a new kit car: a body with its centre of mass, the kit's components, a box body and its colliders,
/// and four wheels with round models, ready for a setup and a model.
class KalderCar {
public:
    static constexpr float kMass = 1000;
    static constexpr Vector3 kBodyScale = {1.5f, 0.5f, 4};

    /// Builds the car into a new object named "KalderCar".
    static Object& CreateCar();
    /// Adds what is missing to an object: nothing that it has is replaced.
    static void Complete(Object& car);
};

}  // namespace game
