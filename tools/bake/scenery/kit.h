#pragma once

#include "tools/bake/mesh/palette.h"
#include "tools/bake/mesh/solids.h"
#include "tools/bake/scenery/prop.h"
#include "tools/bake/scenery/sign_sheet.h"

// The pieces that streets and car parks are made of. Each is built about the origin, standing on y = 0 with its front
// towards -z, and is then put in place with `Prop::Place`. Lengths are metres; a plan is (x, z).

namespace tools {

/// What the pieces of one model or scene share. Call `signs.Write()` when all are made.
struct Kit {
    explicit Kit(Job& job) : job(job), palette(job), signs(job) {}

    Job& job;
    Palette palette;
    SignSheet signs;
    RandomStream random;
};

// Ground and what is painted on it: kit_ground.cpp

enum class Surfacing { Asphalt, Paving, Grass };

inline constexpr float kKerbHeight = 0.13f;

/// Level ground to drive on, in its place already, so that the textures of neighbours meet.
Prop Ground(Kit& kit, Rect plan, Surfacing surfacing);
/// A pavement or planted island, raised behind a kerb.
Prop Island(Kit& kit, Vector2 size, float cornerRadius, Surfacing surfacing);
/// A slope that rises towards +z, to `size.y`, with a parapet on either side.
Prop Ramp(Kit& kit, Vector3 size);
/// A raised floor for ramps to lead to. It has no parapet of its own.
Prop Deck(Kit& kit, Vector3 size);

/// A patch of paint. A higher `coat` covers a lower one.
Prop Marking(const Outline& outline, Color color, int coat = 1);
/// With a `dash` above 0, the line is broken into dashes and gaps of that length.
Prop PaintedLine(Vector2 from, Vector2 to, float width, Color color, float dash = 0);
Prop PaintedCircle(float radius, float width, Color color, bool isDashed);
/// Points towards +z.
Prop PaintedArrow(Color color);
/// Walked across along x.
Prop ZebraCrossing(Vector2 size, Color color);
/// A row along x, open towards -z.
Prop ParkingBays(int count, Vector2 baySize, Color color);

// Plants: kit_plants.cpp

enum class TreeKind { Round, Poplar, Pine };

Prop Tree(Kit& kit, TreeKind kind, float height, Color leaves);
Prop Bush(Kit& kit, float radius, Color leaves);
/// Runs along x.
Prop Hedge(Kit& kit, Vector3 size, Color leaves);
/// For the horizon; not solid.
Prop Hill(Kit& kit, Vector3 size, Color color);

// Buildings, and what stands between them: kit_buildings.cpp

struct Shop {
    std::string name;
    Color color;
};

struct BuildingPlan {
    enum class Roof { Flat, Pitched, Bare };

    Vector2 size;
    int floors = 3;      ///< With windows, above the shops if there are any.
    std::string facade;  ///< A material whose texture shows one window of one floor.
    Color color;
    Roof roof = Roof::Flat;   ///< A bare one suits the skyline, and is not solid.
    std::vector<Shop> shops;  ///< They share the ground floor's front.
};

Prop Building(Kit& kit, const BuildingPlan& plan);
/// Runs along x, under a coping.
Prop Wall(Kit& kit, Vector3 size, Color color);
/// Posts and rails along x.
Prop Fence(float length, float height, Color color);
/// A lettered board that can be read from both sides; its foot is at y = 0.
Prop Signboard(Kit& kit, std::string_view text, Vector2 size, Color board, Color letters);

}  // namespace tools
