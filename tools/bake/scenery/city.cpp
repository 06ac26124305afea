// X.city.json: a whole city from a short plan. The plan gives where the streets run, which of them are avenues, and
// what kind of district fills each block between them; this lays the roads with their markings, kerbs, crossings,
// lights and signs, fills the blocks, and writes the lanes that traffic follows and the junctions that rule them.

#include <algorithm>

#include "platform/navigation/navigation_mesh.h"
#include "tools/bake/core/generator.h"
#include "tools/bake/mesh/model_file.h"
#include "tools/bake/scenery/city_map.h"
#include "tools/bake/scenery/pieces.h"
#include "tools/bake/scenery/scene_builder.h"

namespace tools {
namespace {

constexpr float kLaneWidth = 3.5f;
constexpr float kShoulder = 0.5f;
constexpr float kPavement = 4;  ///< From the kerb to the building line.
constexpr float kZebraWidth = 3.5f;
constexpr float kStopGap = 1;  ///< Between a zebra and the stop line, where lanes begin and end.
constexpr float kPointSpacing = 25;
constexpr float kLightsAt = 3;       ///< From the corner of a junction, on the pavement.
constexpr float kMapHeight = 1000;   ///< Of the map's picture of the city, above the city itself.
constexpr float kWalkInset = 2.6f;   ///< From the kerb to the line that pedestrians walk.
constexpr float kWalkSpacing = 12;   ///< Between the points of a pavement.
constexpr float kCornerGap = 1;      ///< Between a pavement's end and the corner where the next begins.
constexpr float kRim = 6;            ///< The pavement outside the ring road, to the wall.
constexpr float kExitLength = 220;   ///< Of a road out of the city, from the wall into the country.
constexpr float kWarningDepth = 12;  ///< Of the zone past the wall where a driver is told to turn back.
constexpr float kLimitAt = 70;       ///< From the wall to the zone that ends the play.
constexpr float kNoEntryDepth = 10;  ///< Of the no-entry sign's zone, from the ring road's edge out.

/// The four sides of a junction, in the order that the game numbers them: -z, +x, +z, -x.
enum Side { kBottom, kRight, kTop, kLeft };
constexpr std::array<std::string_view, 4> kSideNames{"Bottom", "Right", "Top", "Left"};
constexpr std::array<std::string_view, 4> kSideFields{"bottom", "right", "top", "left"};

/// The way out of a junction through a side.
Vector2 Outwards(int side) {
    switch (side) {
        case kBottom: return {0, -1};
        case kRight: return {1, 0};
        case kTop: return {0, 1};
        default: return {-1, 0};
    }
}

/// The right hand of someone heading that way: x right, z forward, y up.
Vector2 RightOf(Vector2 heading) { return {heading.y, -heading.x}; }

float YawOf(Vector2 heading) { return std::atan2(heading.x, heading.y) * 180 / kPi; }

Json Pair(Vector2 v) { return Json::Array{v.x, v.y}; }
Json Triple(Vector3 v) { return Json::Array{v.x, v.y, v.z}; }
Json At(Vector2 v, float y = 0) { return Json::Array{v.x, y, v.y}; }

/// One road between two junctions, or from a junction to the city's edge.
struct Street {
    float at = 0;   ///< x of a road along z, z of a road along x.
    int lanes = 2;  ///< Both ways together: 2 or 4.
    float HalfWidth() const { return lanes / 2 * kLaneWidth + kShoulder; }
};

enum class District { Centre, Housing, Park, Harbour, Airfield };

struct Plan {
    std::vector<Street> alongZ;                 ///< Roads that run north and south, west to east.
    std::vector<Street> alongX;                 ///< Roads that run east and west, south to north.
    std::vector<std::vector<District>> blocks;  ///< [row from the south][column from the west].
    float speed = 50;                           ///< km/h on streets.
    float avenueSpeed = 60;
};

Plan ReadPlan(const Recipe& root) {
    Plan plan;
    const std::vector<Recipe> avenues = root["avenues"].Items();
    const auto isAvenue = [&](float at) {
        return std::ranges::any_of(avenues, [&](const Recipe& a) { return a.Number() == at; });
    };
    for (const Recipe& at : root["streets"].Items()) {
        plan.alongZ.push_back({at.Number(), isAvenue(at.Number()) ? 4 : 2});
        plan.alongX.push_back({at.Number(), isAvenue(at.Number()) ? 4 : 2});
    }
    if (plan.alongZ.size() < 2) root["streets"].Refuse("needs at least two streets");
    for (size_t i = 1; i < plan.alongZ.size(); ++i) {
        if (plan.alongZ[i].at <= plan.alongZ[i - 1].at + 60) root["streets"].Refuse("must rise by more than 60");
    }
    const std::vector<Recipe> rows = root["blocks"].Items();
    if (rows.size() + 1 != plan.alongX.size()) root["blocks"].Refuse("needs a row for each gap between streets");
    // The plan reads like a map: the first row is the north.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        const std::string letters = row->Text();
        if (letters.size() + 1 != plan.alongZ.size()) row->Refuse("needs a letter for each gap between streets");
        std::vector<District>& line = plan.blocks.emplace_back();
        for (const char letter : letters) {
            const std::string_view known = "CHPBA";
            const size_t kind = known.find(letter);
            if (kind == std::string_view::npos) row->Refuse("letters are C, H, P, B and A");
            line.push_back(static_cast<District>(kind));
        }
    }
    plan.speed = root["speed"].Number(plan.speed);
    plan.avenueSpeed = root["avenueSpeed"].Number(plan.avenueSpeed);
    return plan;
}

/// Builds the list of pieces for the scenery, in the vocabulary that hand-made scenes use.
class Scenery {
public:
    Json pieces = Json::Array{};

    void Add(Json piece) { pieces.Push(std::move(piece)); }

    void Ground(Vector2 from, Vector2 to, std::string_view surface) {
        Add(Json::Object{{"add", "ground"}, {"from", Pair(from)}, {"to", Pair(to)}, {"surface", surface}});
    }
    void Island(Vector2 centre, Vector2 size, float round, std::string_view surface) {
        Add(Json::Object{
            {"add", "island"}, {"size", Pair(size)}, {"round", round}, {"at", At(centre)}, {"surface", surface}});
    }
    void Line(Vector2 from, Vector2 to, float width, float dash, std::string_view color = "marking") {
        Add(Json::Object{{"add", "line"},
                         {"from", Pair(from)},
                         {"to", Pair(to)},
                         {"width", width},
                         {"dash", dash},
                         {"color", color}});
    }
    void Zebra(Vector2 centre, Vector2 size, float turn) {
        Add(Json::Object{{"add", "zebra"}, {"size", Pair(size)}, {"at", At(centre)}, {"turn", turn}});
    }
    /// Street furniture, which is drawn only near the camera.
    void Model(std::string_view name, Vector2 at, float turn, float y = 0) {
        Add(Json::Object{{"add", "model"}, {"name", name}, {"at", At(at, y)}, {"turn", turn}, {"near", true}});
    }
    void Tree(Vector2 at, float height, std::string_view kind, std::string_view color, float y) {
        Add(Json::Object{{"add", "tree"}, {"kind", kind}, {"height", height}, {"at", At(at, y)}, {"color", color}});
    }
    void Box(Vector3 size, Vector3 at, std::string_view color, bool solid, float turn = 0) {
        Add(Json::Object{{"add", "box"},
                         {"size", Triple(size)},
                         {"at", Triple(at)},
                         {"color", color},
                         {"solid", solid},
                         {"turn", turn}});
    }
};

/// The lanes and junctions, as scene objects.
class Network {
public:
    struct Lane {
        std::string name;  ///< Its path below the root of the scene.
        std::string guid;
        std::vector<Vector2> points;
        Vector2 heading;
        int junctionAtEnd = -1;  ///< -1 at the city's edge.
        int junctionAtStart = -1;
        int endSide = 0;    ///< The side of the end junction that it enters through.
        int startSide = 0;  ///< The side of the start junction that it leaves through.
        int ordinal = 0;    ///< 0 nearest the middle of the road.
        float speed = 50;
        bool stopSign = false;
        Json connections = Json::Array{};
        Json gpsConnections = Json::Array{};  ///< Of its copy for the GPS, on the inner lane.
    };
    struct Junction {
        Vector2 at;
        Vector2 halfSize;  ///< The square where the roads cross.
        bool isLit = true;
        std::array<std::vector<int>, 4> incoming, outgoing;  ///< Lanes, by side, nearest the middle first.
    };

    /// A stretch of pavement, or a step onto and over a crossing.
    struct Walk {
        std::string name;
        std::string type = "Pavement";
        std::vector<Vector2> points;
        int junction = -1;  ///< The crossing that rules it, for the steps.
        int side = 0;       ///< The side whose light lets it go on.
        std::vector<int> next;
        float firstLength = kCornerGap;  ///< The way from the walk before it.
    };

    /// The middle line of a road between two junctions, from which its lanes are laid: the road's authoring curve.
    struct Road {
        std::string name;
        Vector2 start, end;
        int lanes = 2;
    };

    std::vector<Lane> lanes;
    std::vector<Junction> junctions;
    std::vector<Walk> walks;
    std::map<std::string, Road> roads;  ///< By the name of the road's object.
};

/// Where the GPS's copy of an inner lane lies: beside the traffic lanes of its road, under a parent of its own.
std::string GpsName(const Network::Lane& lane) {
    std::string name = lane.name;
    name.replace(name.find("/Traffic/"), 9, "/GPS/");
    return name;
}

/// The distance from a junction's middle at which lanes begin and end on the given side.
float EdgeOf(const Network::Junction& junction, int side) {
    const float half = side == kBottom || side == kTop ? junction.halfSize.y : junction.halfSize.x;
    return half + kZebraWidth + kStopGap;
}

class CityBuilder {
public:
    CityBuilder(Kit& kit, const Plan& plan) : kit_(kit), plan_(plan) {}

    void Build() {
        MakeJunctions();
        LayRoads();
        FillBlocks();
        Surround();
        ConnectLanes();
        LayWalks();
    }

    const Scenery& Pieces() const { return scenery_; }
    Json Objects() const;
    /// The city limits on the roads out: a warning as a driver passes the wall, and the end of the play farther on.
    Json Limits() const;
    /// The flat picture of the city that the map's camera looks down on: districts, streets and the sea.
    Scenery MapPieces() const;
    /// The lines on a stop sign's approach that judge whether the player stops there.
    Json StopSignJudge(const Network::Junction& junction, int side) const;
    /// The carriageways, where computer drivers find their way.
    std::vector<platform::NavigationTriangle> Carriageways() const;

private:
    int JunctionIndex(int column, int row) const { return row * Count(plan_.alongZ) + column; }
    float MinX() const { return plan_.alongZ.front().at; }
    float MaxX() const { return plan_.alongZ.back().at; }
    float MinZ() const { return plan_.alongX.front().at; }
    float MaxZ() const { return plan_.alongX.back().at; }

    void MakeJunctions();
    void LayRoads();
    void LaySegment(int from, int to, const Street& street, bool isAlongZ);
    void AddLane(int from, int to, int fromSide, int toSide, float offset, int ordinal, float speed);
    void MarkApproach(const Network::Junction& junction, int side, const Street& street);
    void FillBlocks();
    void FillBlock(District district, Vector2 min, Vector2 max);
    void Frontage(Vector2 min, Vector2 max, District district);
    void Surround();
    /// Where the avenues leave the city: a gap in the wall, a road out into the country, and the triggers that warn
    /// a driver and then end the play.
    void LayExits(Vector2 min, Vector2 max);
    void ConnectLanes();
    /// The GPS's line along the inner lane of a road: in the middle of the road's own side, so that its arrows lie
    /// under a car in either lane.
    Network::Lane GuideOf(const Network::Lane& lane) const;
    void LayWalks();
    int AddWalk(std::string name, std::string type, Vector2 from, Vector2 to, float spacing);

    /// A road that leaves the city through the wall.
    struct Exit {
        std::string name;
        Vector2 at;   ///< Where it crosses the ring road's outer edge.
        Vector2 out;  ///< Away from the city.
        float halfWidth = 0;
    };

    Kit& kit_;
    const Plan& plan_;
    Scenery scenery_;
    Network network_;
    std::vector<Exit> exits_;
};

void CityBuilder::MakeJunctions() {
    const int columns = Count(plan_.alongZ);
    const int rows = Count(plan_.alongX);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            Network::Junction& junction = network_.junctions.emplace_back();
            junction.at = {plan_.alongZ[column].at, plan_.alongX[row].at};
            junction.halfSize = {plan_.alongZ[column].HalfWidth(), plan_.alongX[row].HalfWidth()};
            const bool isEdge = row == 0 || column == 0 || row == rows - 1 || column == columns - 1;
            // Lights rule the inner junctions; on the ring road the side streets stop and give way.
            junction.isLit = !isEdge;
        }
    }
}

void CityBuilder::LayRoads() {
    const float minX = MinX() - plan_.alongZ.front().HalfWidth();
    const float maxX = MaxX() + plan_.alongZ.back().HalfWidth();
    const float minZ = MinZ() - plan_.alongX.front().HalfWidth();
    const float maxZ = MaxZ() + plan_.alongX.back().HalfWidth();
    // Roads along x run the whole width; those along z fill the gaps between them, so that no ground is laid twice.
    for (const Street& street : plan_.alongX) {
        scenery_.Ground({minX, street.at - street.HalfWidth()}, {maxX, street.at + street.HalfWidth()}, "asphalt");
    }
    for (const Street& street : plan_.alongZ) {
        for (int row = 0; row + 1 < Count(plan_.alongX); ++row) {
            const float z0 = plan_.alongX[row].at + plan_.alongX[row].HalfWidth();
            const float z1 = plan_.alongX[row + 1].at - plan_.alongX[row + 1].HalfWidth();
            scenery_.Ground({street.at - street.HalfWidth(), z0}, {street.at + street.HalfWidth(), z1}, "asphalt");
        }
    }
    (void)minZ;
    (void)maxZ;
    const int columns = Count(plan_.alongZ);
    for (int row = 0; row < Count(plan_.alongX); ++row) {
        for (int column = 0; column + 1 < columns; ++column) {
            LaySegment(JunctionIndex(column, row), JunctionIndex(column + 1, row), plan_.alongX[row], false);
        }
    }
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row + 1 < Count(plan_.alongX); ++row) {
            LaySegment(JunctionIndex(column, row), JunctionIndex(column, row + 1), plan_.alongZ[column], true);
        }
    }
    for (int j = 0; j < Count(network_.junctions); ++j) {
        const Network::Junction& junction = network_.junctions[j];
        const int column = j % columns;
        const int row = j / columns;
        for (int side = 0; side < 4; ++side) {
            if (junction.incoming[side].empty()) continue;
            const bool isAlongZ = side == kBottom || side == kTop;
            MarkApproach(junction, side, isAlongZ ? plan_.alongZ[column] : plan_.alongX[row]);
        }
    }
}

/// A road from junction `from` to junction `to`, which lies to its +x or +z: lanes both ways, and the lines between.
void CityBuilder::LaySegment(int from, int to, const Street& street, bool isAlongZ) {
    const Network::Junction& a = network_.junctions[from];
    const Network::Junction& b = network_.junctions[to];
    const int towardsB = isAlongZ ? kTop : kRight;
    const int towardsA = isAlongZ ? kBottom : kLeft;
    const float speed = street.lanes > 2 ? plan_.avenueSpeed : plan_.speed;
    for (int k = 0; k < street.lanes / 2; ++k) {
        const float offset = kLaneWidth * (k + 0.5f);
        AddLane(from, to, towardsB, towardsA, offset, k, speed);
        AddLane(to, from, towardsA, towardsB, offset, k, speed);
    }

    const Vector2 along = Outwards(towardsB);
    const Vector2 start = a.at + along * EdgeOf(a, towardsB);
    const Vector2 end = b.at - along * EdgeOf(b, towardsA);
    const std::string name = fmt::format("{}-{}", std::min(from, to), std::max(from, to));
    network_.roads[name] = {name, start, end, street.lanes};
    if (street.lanes > 2) {
        const Vector2 side = RightOf(along) * 0.15f;
        scenery_.Line(start + side, end + side, 0.12f, 0, "yellow");
        scenery_.Line(start - side, end - side, 0.12f, 0, "yellow");
        for (const float lane : {kLaneWidth, -kLaneWidth}) {
            scenery_.Line(start + RightOf(along) * lane, end + RightOf(along) * lane, 0.12f, 3);
        }
    } else {
        scenery_.Line(start, end, 0.12f, 3);
    }
    // Edge lines, and street lamps on both pavements.
    const float edge = street.HalfWidth() - 0.3f;
    for (const float s : {edge, -edge}) scenery_.Line(start + RightOf(along) * s, end + RightOf(along) * s, 0.12f, 0);
    const float length = Distance(start, end);
    const int lamps = std::max(1, static_cast<int>(length / 45));
    for (int i = 0; i < lamps; ++i) {
        const float t = (i + 0.5f) / lamps;
        const Vector2 at = start + (end - start) * t;
        const float kerb = street.HalfWidth() + 0.8f;
        const float yaw = YawOf(along) + 90;
        scenery_.Model("Models/Props/Lamp", at + RightOf(along) * kerb, yaw + 180, kKerbHeight);
        if (i % 2 == 1) scenery_.Model("Models/Props/Lamp", at - RightOf(along) * kerb, yaw, kKerbHeight);
    }
}

void CityBuilder::AddLane(int from, int to, int fromSide, int toSide, float offset, int ordinal, float speed) {
    Network::Junction& a = network_.junctions[from];
    Network::Junction& b = network_.junctions[to];
    Network::Lane lane;
    lane.heading = Outwards(fromSide);
    const Vector2 right = RightOf(lane.heading) * offset;
    const Vector2 start = a.at + lane.heading * EdgeOf(a, fromSide) + right;
    const Vector2 end = b.at - lane.heading * EdgeOf(b, toSide) + right;
    const int spans = std::max(2, static_cast<int>(std::ceil(Distance(start, end) / kPointSpacing)));
    for (int i = 0; i <= spans; ++i) lane.points.push_back(start + (end - start) * (static_cast<float>(i) / spans));
    lane.junctionAtStart = from;
    lane.junctionAtEnd = to;
    lane.startSide = fromSide;
    lane.endSide = toSide;
    lane.ordinal = ordinal;
    lane.speed = speed;
    lane.guid = fmt::format("lane-{}-{}-{}", from, to, ordinal);
    lane.name = fmt::format("Roads/{}-{}/Traffic/Lane{}", std::min(from, to), std::max(from, to),
                            Count(a.outgoing[fromSide]) * 2 + (from < to ? 0 : 1));
    const int index = Count(network_.lanes);
    a.outgoing[fromSide].push_back(index);
    b.incoming[toSide].push_back(index);
    // At a junction on the ring road, the lanes that come in from a side street stop and give way.
    if (!b.isLit) {
        const bool isRingAlongX = b.at.y == MinZ() || b.at.y == MaxZ();
        const bool isRingAlongZ = b.at.x == MinX() || b.at.x == MaxX();
        const bool isCorner = isRingAlongX && isRingAlongZ;
        const bool entersAlongZ = toSide == kBottom || toSide == kTop;
        lane.stopSign = !isCorner && (isRingAlongX ? entersAlongZ : !entersAlongZ);
    }
    network_.lanes.push_back(std::move(lane));
}

/// Stop line, zebra and the signs or lights where a road comes into a junction.
void CityBuilder::MarkApproach(const Network::Junction& junction, int side, const Street& street) {
    const Vector2 out = Outwards(side);
    const Vector2 right = RightOf(out);
    const float edge = EdgeOf(junction, side);
    const float width = street.HalfWidth() * 2;
    const float zebraAt = edge - kStopGap - kZebraWidth / 2;
    const bool isAlongZ = side == kBottom || side == kTop;
    scenery_.Zebra(junction.at + out * zebraAt, {width - 1, kZebraWidth}, isAlongZ ? 0 : 90);
    // The stop line spans the lanes coming in, which lie to the left of `out`.
    const Vector2 stop = junction.at + out * (edge - 0.3f);
    scenery_.Line(stop, stop - right * (street.HalfWidth() - 0.4f), 0.45f, 0);
    const Vector2 corner = junction.at + out * (edge - kStopGap) - right * (street.HalfWidth() + kLightsAt - 1.5f);
    const float facing = YawOf(-out);
    if (junction.isLit) return;  // The lights are scene objects of their own.
    const bool isStop = std::ranges::any_of(junction.incoming[side], [&](int i) { return network_.lanes[i].stopSign; });
    if (isStop) scenery_.Model("Models/Props/StopSign", corner, facing, kKerbHeight);
    (void)kLightsAt;
}

void CityBuilder::FillBlocks() {
    for (int row = 0; row + 1 < Count(plan_.alongX); ++row) {
        for (int column = 0; column + 1 < Count(plan_.alongZ); ++column) {
            const Vector2 min{plan_.alongZ[column].at + plan_.alongZ[column].HalfWidth(),
                              plan_.alongX[row].at + plan_.alongX[row].HalfWidth()};
            const Vector2 max{plan_.alongZ[column + 1].at - plan_.alongZ[column + 1].HalfWidth(),
                              plan_.alongX[row + 1].at - plan_.alongX[row + 1].HalfWidth()};
            FillBlock(plan_.blocks[row][column], min, max);
        }
    }
}

/// Buildings along the four edges of a block, facing the streets, with trees on the pavement in front.
void CityBuilder::Frontage(Vector2 min, Vector2 max, District district) {
    RandomStream& random = kit_.random;
    const bool isCentre = district == District::Centre;
    const float depth = isCentre ? 22 : 12;
    struct Edge {
        Vector2 from;
        Vector2 along;
        float length;
        float turn;
    };
    const Vector2 inMin = min + Vector2{kPavement, kPavement};
    const Vector2 inMax = max - Vector2{kPavement, kPavement};
    const std::array<Edge, 4> edges{{
        {{inMin.x, inMin.y}, {1, 0}, inMax.x - inMin.x, 0},
        {{inMax.x, inMax.y}, {-1, 0}, inMax.x - inMin.x, 180},
        {{inMin.x, inMax.y - depth}, {0, -1}, inMax.y - inMin.y - 2 * depth, 90},
        {{inMax.x, inMin.y + depth}, {0, 1}, inMax.y - inMin.y - 2 * depth, 270},
    }};
    static constexpr std::array kCentreColours{"concrete", "glass", "cream", "slate", "silver", "sand"};
    static constexpr std::array kHouseColours{"brick", "cream", "coral", "mint", "sand", "lilac", "trim"};
    static constexpr std::array kShops{std::pair{"CAFE", "coral"},   std::pair{"BAKERY", "sand"},
                                       std::pair{"BOOKS", "teal"},   std::pair{"FLOWERS", "pink"},
                                       std::pair{"MARKET", "green"}, std::pair{"PHARMACY", "lime"},
                                       std::pair{"DELI", "orange"},  std::pair{"BIKES", "blue"}};
    for (const Edge& edge : edges) {
        const Vector2 inwards = RightOf(edge.along) * -1;
        float walked = 0;
        while (true) {
            const float width = isCentre ? random.Range(24.0f, 40.0f) : random.Range(12.0f, 20.0f);
            if (walked + width > edge.length) break;
            const Vector2 centre = edge.from + edge.along * (walked + width / 2);
            Json building = Json::Object{{"add", "building"}};
            const float ownDepth = isCentre ? depth : random.Range(9.0f, depth);
            const Vector2 at = centre + inwards * (ownDepth / 2);
            building["size"] = Pair({width, ownDepth});
            if (isCentre) {
                building["floors"] = random.Range(5, 13);
                // Offices with windows of their own, or towers banded with glass; never blank walls.
                building["facade"] = random.Chance(0.5f) ? "Offices" : "Ribbons";
                building["color"] = kCentreColours[random.Range(0, Count(kCentreColours))];
                building["roof"] = "flat";
                if (random.Chance(0.85f)) {
                    const auto& shop = kShops[random.Range(0, Count(kShops))];
                    building["shops"] = Json::Object{{shop.first, shop.second}};
                }
            } else {
                building["floors"] = random.Range(2, 4);
                building["facade"] = random.Chance(0.6f) ? "Townhouse" : "Flats";
                building["color"] = kHouseColours[random.Range(0, Count(kHouseColours))];
                building["roof"] = random.Chance(0.7f) ? "pitched" : "flat";
            }
            building["at"] = At(at, kKerbHeight);
            building["turn"] = edge.turn;
            // The building's front faces -z before it is turned; `inwards` is where its back lies.
            scenery_.Add(std::move(building));
            const Vector2 pavement = centre - inwards * (kPavement * 0.5f + 0.4f);
            if (district == District::Housing && random.Chance(0.6f)) {
                scenery_.Tree(pavement, random.Range(5.0f, 7.0f), "round",
                              random.Chance(0.5f) ? "leaves" : "leavesLight", kKerbHeight);
            }
            walked += width + (isCentre ? random.Range(2.0f, 6.0f) : random.Range(3.0f, 8.0f));
        }
    }
}

void CityBuilder::FillBlock(District district, Vector2 min, Vector2 max) {
    RandomStream& random = kit_.random;
    const Vector2 size = max - min;
    const Vector2 centre = (min + max) * 0.5f;
    const Vector2 inner = size - Vector2{2 * kPavement, 2 * kPavement};
    scenery_.Island(centre, size, 3, "paving");
    switch (district) {
        case District::Centre:
            Frontage(min, max, district);
            // A square in the middle, with a fountain and trees.
            scenery_.Island(centre, {40, 40}, 6, "grass");
            scenery_.Add(Json::Object{{"add", "cylinder"},
                                      {"radius", 5},
                                      {"height", 0.6f},
                                      {"sides", 16},
                                      {"at", At(centre, 2 * kKerbHeight)},
                                      {"color", "concrete"},
                                      {"solid", true}});
            scenery_.Add(Json::Object{{"add", "cylinder"},
                                      {"radius", 4.4f},
                                      {"height", 0.05f},
                                      {"sides", 16},
                                      {"at", At(centre, 2 * kKerbHeight + 0.56f)},
                                      {"color", "sky"}});
            for (const Vector2 corner : {Vector2{-14, -14}, Vector2{14, -14}, Vector2{-14, 14}, Vector2{14, 14}}) {
                scenery_.Tree(centre + corner, 7, "round", "blossom", 2 * kKerbHeight);
            }
            break;
        case District::Housing:
            Frontage(min, max, district);
            scenery_.Island(centre, inner - Vector2{30, 30}, 4, "grass");
            for (int i = 0; i < 10; ++i) {
                const Vector2 at =
                    centre + Vector2{random.Range(-0.3f, 0.3f) * inner.x, random.Range(-0.3f, 0.3f) * inner.y};
                scenery_.Tree(at, random.Range(5.0f, 9.0f), random.Chance(0.3f) ? "poplar" : "round", "leaves",
                              2 * kKerbHeight);
            }
            break;
        case District::Park: {
            scenery_.Island(centre, inner, 6, "grass");
            // A pond, paths across, and trees in clumps.
            scenery_.Add(Json::Object{{"add", "patch"},
                                      {"radius", std::min(inner.x, inner.y) * 0.15f},
                                      {"at", At(centre + Vector2{inner.x * 0.2f, inner.y * 0.15f}, 2 * kKerbHeight)},
                                      {"color", "sky"}});
            scenery_.Add(Json::Object{{"add", "patch"},
                                      {"size", Pair({inner.x, 3})},
                                      {"at", At(centre, 2 * kKerbHeight)},
                                      {"color", "sand"}});
            scenery_.Add(Json::Object{{"add", "patch"},
                                      {"size", Pair({3, inner.y})},
                                      {"at", At(centre, 2 * kKerbHeight)},
                                      {"color", "sand"},
                                      {"coat", 2}});
            for (int i = 0; i < 36; ++i) {
                Vector2 at{random.Range(-0.45f, 0.45f) * inner.x, random.Range(-0.45f, 0.45f) * inner.y};
                if (std::abs(at.x) < 4 || std::abs(at.y) < 4) continue;
                const bool isPine = random.Chance(0.35f);
                scenery_.Tree(centre + at, random.Range(6.0f, 11.0f), isPine ? "pine" : "round",
                              isPine ? "pine" : (random.Chance(0.2f) ? "autumn" : "leaves"), 2 * kKerbHeight);
            }
            for (int i = 0; i < 6; ++i) {
                scenery_.Model("Models/Props/Bench", centre + Vector2{-30.0f + 12 * i, 3.2f}, 180, 2 * kKerbHeight);
            }
            break;
        }
        case District::Harbour: {
            // Warehouses on the landward side, stacks of containers and a crane on the quay.
            scenery_.Island(centre, inner, 2, "paving");
            for (int i = 0; i < 3; ++i) {
                const Vector2 at{min.x + kPavement + 30 + i * (inner.x - 60) / 2, min.y + kPavement + 18};
                scenery_.Add(Json::Object{{"add", "building"},
                                          {"size", Pair({44, 26})},
                                          {"floors", 2},
                                          {"facade", "Cladding"},
                                          {"color", i % 2 ? "teal" : "steel"},
                                          {"roof", "flat"},
                                          {"at", At(at, 2 * kKerbHeight)}});
            }
            static constexpr std::array kBoxes{"red", "blue", "orange", "green", "teal", "yellow", "navy"};
            for (int row = 0; row < 4; ++row) {
                for (int column = 0; column < 6; ++column) {
                    const int height = random.Range(1, 4);
                    const Vector2 at = centre + Vector2{-inner.x * 0.35f + column * 14, -10.0f + row * 8};
                    for (int level = 0; level < height; ++level) {
                        scenery_.Box({12, 2.6f, 2.5f}, {at.x, 2 * kKerbHeight + level * 2.6f + 1.3f, at.y},
                                     kBoxes[random.Range(0, Count(kBoxes))], level == 0);
                    }
                }
            }
            const Vector2 crane = centre + Vector2{inner.x * 0.3f, inner.y * 0.3f};
            for (const Vector2 leg : {Vector2{-4, -4}, Vector2{4, -4}, Vector2{-4, 4}, Vector2{4, 4}}) {
                scenery_.Box({0.8f, 24, 0.8f}, {crane.x + leg.x, 2 * kKerbHeight + 12, crane.y + leg.y}, "orange",
                             true);
            }
            scenery_.Box({10, 2, 40}, {crane.x, 2 * kKerbHeight + 25, crane.y - 8}, "orange", false);
            scenery_.Box({4, 3, 4}, {crane.x, 2 * kKerbHeight + 27, crane.y}, "yellow", false);
            break;
        }
        case District::Airfield: {
            scenery_.Island(centre, inner, 2, "grass");
            scenery_.Add(Json::Object{{"add", "patch"},
                                      {"size", Pair({30, inner.y - 20})},
                                      {"at", At(centre - Vector2{inner.x * 0.15f, 0}, 2 * kKerbHeight)},
                                      {"color", "asphalt"}});
            const Vector2 runway = centre - Vector2{inner.x * 0.15f, 0};
            scenery_.Add(Json::Object{{"add", "line"},
                                      {"from", Pair(runway - Vector2{0, inner.y * 0.42f})},
                                      {"to", Pair(runway + Vector2{0, inner.y * 0.42f})},
                                      {"width", 0.9f},
                                      {"dash", 8},
                                      {"color", "marking"},
                                      {"at", At({0, 0}, 2 * kKerbHeight)}});
            for (int i = 0; i < 2; ++i) {
                const Vector2 at{max.x - kPavement - 30, centre.y - 45 + i * 90};
                scenery_.Add(Json::Object{{"add", "building"},
                                          {"size", Pair({40, 36})},
                                          {"floors", 3},
                                          {"facade", "Cladding"},
                                          {"color", "silver"},
                                          {"roof", "flat"},
                                          {"at", At(at, 2 * kKerbHeight)},
                                          {"turn", 270}});
            }
            // A windsock and a little tower.
            const Vector2 tower{max.x - kPavement - 20, centre.y};
            scenery_.Box({6, 14, 6}, {tower.x, 2 * kKerbHeight + 7, tower.y}, "white", true);
            scenery_.Box({8, 3, 8}, {tower.x, 2 * kKerbHeight + 15.5f, tower.y}, "glass", false);
            scenery_.Box({0.2f, 6, 0.2f}, {runway.x + 25, 2 * kKerbHeight + 3, runway.y + 40}, "white", true);
            scenery_.Box({0.7f, 0.7f, 2.4f}, {runway.x + 25, 2 * kKerbHeight + 5.6f, runway.y + 41.2f}, "orange",
                         false);
            break;
        }
    }
}

/// Cuts a hole out of a rectangle: what is left, as up to four rectangles.
std::vector<std::pair<Vector2, Vector2>> Around(Vector2 min, Vector2 max, Vector2 holeMin, Vector2 holeMax) {
    holeMin = Max(holeMin, min);
    holeMax = Min(holeMax, max);
    if (holeMin.x >= holeMax.x || holeMin.y >= holeMax.y) return {{min, max}};
    std::vector<std::pair<Vector2, Vector2>> parts;
    if (holeMin.x > min.x) parts.push_back({min, {holeMin.x, max.y}});
    if (holeMax.x < max.x) parts.push_back({{holeMax.x, min.y}, max});
    if (holeMin.y > min.y) parts.push_back({{holeMin.x, min.y}, {holeMax.x, holeMin.y}});
    if (holeMax.y < max.y) parts.push_back({{holeMin.x, holeMax.y}, {holeMax.x, max.y}});
    return parts;
}

/// The city's edge: a pavement and a wall round the ring road, open country with hills beyond, and the sea to the
/// north. The avenues go on out of the city through the wall.
void CityBuilder::Surround() {
    const float minX = MinX() - plan_.alongZ.front().HalfWidth();
    const float maxX = MaxX() + plan_.alongZ.back().HalfWidth();
    const float minZ = MinZ() - plan_.alongX.front().HalfWidth();
    const float maxZ = MaxZ() + plan_.alongX.back().HalfWidth();
    constexpr float kCountry = 700;
    LayExits({minX, minZ}, {maxX, maxZ});
    // A strip of the rim, or of the country, with the roads out left open.
    const auto open = [&](Vector2 min, Vector2 max) {
        std::vector<std::pair<Vector2, Vector2>> parts{{min, max}};
        for (const Exit& exit : exits_) {
            const Vector2 side = RightOf(exit.out) * exit.halfWidth;
            const Vector2 end = exit.at + exit.out * (kRim + kExitLength);
            const Vector2 holeMin = Min(exit.at - side, end + side), holeMax = Max(exit.at - side, end + side);
            std::vector<std::pair<Vector2, Vector2>> cut;
            for (const auto& [a, b] : parts) {
                for (const auto& part : Around(a, b, holeMin, holeMax)) cut.push_back(part);
            }
            parts = std::move(cut);
        }
        return parts;
    };
    const auto rim = [&](Vector2 min, Vector2 max) {
        for (const auto& [a, b] : open(min, max)) scenery_.Island((a + b) / 2, b - a, 0, "paving");
    };
    rim({minX - kRim, minZ - kRim}, {maxX + kRim, minZ});
    rim({minX - kRim, maxZ}, {maxX + kRim, maxZ + kRim});
    rim({minX - kRim, minZ}, {minX, maxZ});
    rim({maxX, minZ}, {maxX + kRim, maxZ});
    // The wall that keeps cars in, but for the roads out.
    const float wallOut = kRim - 0.5f;
    const auto wall = [&](Vector2 from, Vector2 to) {
        const Vector2 half{0.25f, 0.25f};
        for (const auto& [a, b] : open(Min(from, to) - half, Max(from, to) + half)) {
            const Vector2 size = b - a;
            const bool alongX = size.x >= size.y;
            Json piece = Json::Object{{"add", "wall"},
                                      {"size", Triple({alongX ? size.x : size.y, 1.2f, 0.5f})},
                                      {"at", At((a + b) / 2, kKerbHeight)},
                                      {"color", "concrete"}};
            if (!alongX) piece["turn"] = 90;
            scenery_.Add(std::move(piece));
        }
    };
    wall({minX - kRim, minZ - wallOut}, {maxX + kRim, minZ - wallOut});
    wall({minX - kRim, maxZ + wallOut}, {maxX + kRim, maxZ + wallOut});
    wall({minX - wallOut, minZ - kRim}, {minX - wallOut, maxZ + kRim});
    wall({maxX + wallOut, minZ - kRim}, {maxX + wallOut, maxZ + kRim});
    const float x0 = minX - kRim, x1 = maxX + kRim, z0 = minZ - kRim, z1 = maxZ + kRim;
    const auto country = [&](Vector2 min, Vector2 max) {
        for (const auto& [a, b] : open(min, max)) scenery_.Ground(a, b, "grass");
    };
    country({x0 - kCountry, z1}, {x1 + kCountry, z1 + kCountry});
    country({x0 - kCountry, z0 - kCountry}, {x1 + kCountry, z0});
    country({x0 - kCountry, z0}, {x0, z1});
    country({x1, z0}, {x1 + kCountry, z1});
    // The sea to the north, beyond a beach below the promenade, with a pier and its lighthouse; hills round the rest.
    constexpr float kBeach = 18, kPier = 140;
    scenery_.Add(Json::Object{{"add", "patch"},
                              {"size", Pair({x1 - x0 + 2 * kCountry, kBeach})},
                              {"at", At({(x0 + x1) / 2, z1 + kBeach / 2})},
                              {"color", "sand"}});
    scenery_.Add(Json::Object{{"add", "patch"},
                              {"size", Pair({x1 - x0 + 2 * kCountry, kCountry - kBeach})},
                              {"at", At({(x0 + x1) / 2, z1 + kBeach + (kCountry - kBeach) / 2})},
                              {"color", "blue"}});
    for (float x = x0 + 20; x < x1 - 10; x += 40) {
        scenery_.Model("Models/Props/Lamp", {x, maxZ + kRim - 1.2f}, 180, kKerbHeight);
        scenery_.Model("Models/Props/Bench", {x + 20, maxZ + kRim - 1.4f}, 180, kKerbHeight);
    }
    RandomStream& random = kit_.random;
    static constexpr std::array kShades{"coral", "yellow", "teal", "white", "blue"};
    for (float x = x0 + 30; x < x1 - 30; x += random.Range(30.0f, 60.0f)) {
        const Vector2 at{x, z1 + random.Range(6.0f, 12.0f)};
        scenery_.Box({0.1f, 2.4f, 0.1f}, {at.x, 1.2f, at.y}, "white", false);
        scenery_.Add(Json::Object{{"add", "cylinder"},
                                  {"radius", 1.6f},
                                  {"height", 0.3f},
                                  {"sides", 8},
                                  {"at", At(at, 2.3f)},
                                  {"color", kShades[random.Range(0, Count(kShades))]}});
    }
    const Vector2 pier{x0 + (x1 - x0) * 0.3f, z1};
    scenery_.Box({5, 1.2f, kPier}, {pier.x, 0.6f, pier.y + kPier / 2}, "concrete", false);
    scenery_.Add(Json::Object{{"add", "cylinder"},
                              {"radius", 2.2f},
                              {"height", 14},
                              {"sides", 12},
                              {"at", At(pier + Vector2{0, kPier - 3}, 1.2f)},
                              {"color", "white"}});
    scenery_.Add(Json::Object{{"add", "cylinder"},
                              {"radius", 2.3f},
                              {"height", 2.5f},
                              {"sides", 12},
                              {"at", At(pier + Vector2{0, kPier - 3}, 6.5f)},
                              {"color", "red"}});
    scenery_.Add(Json::Object{{"add", "cylinder"},
                              {"radius", 1.5f},
                              {"height", 2.4f},
                              {"sides", 12},
                              {"at", At(pier + Vector2{0, kPier - 3}, 15.2f)},
                              {"color", "glass"}});
    // Boats at their moorings beside the pier.
    for (int i = 0; i < 4; ++i) {
        const Vector2 at = pier + Vector2{(i % 2 ? 9.0f : -9.0f), 40.0f + i * 22};
        scenery_.Box({3, 1.2f, 9}, {at.x, 0.4f, at.y}, i % 2 ? "navy" : "white", false);
        scenery_.Box({2.2f, 1.6f, 3}, {at.x, 1.8f, at.y - 1}, i % 2 ? "white" : "teal", false);
    }
    for (int i = 0; i < 14; ++i) {
        const float t = i / 13.0f;
        const float along = x0 - 200 + t * (x1 - x0 + 400);
        scenery_.Add(Json::Object{
            {"add", "hill"},
            {"size", Triple({random.Range(140.0f, 260.0f), random.Range(40.0f, 90.0f), random.Range(90.0f, 160.0f)})},
            {"at", At({along, z0 - random.Range(250.0f, 400.0f)})},
            {"color", random.Chance(0.5f) ? "hedge" : "olive"}});
    }
    for (const float x : {x0 - 320, x1 + 320}) {
        for (int i = 0; i < 6; ++i) {
            scenery_.Add(Json::Object{{"add", "hill"},
                                      {"size", Triple({random.Range(100.0f, 160.0f), random.Range(30.0f, 70.0f),
                                                       random.Range(160.0f, 240.0f)})},
                                      {"at", At({x + random.Range(-60.0f, 60.0f), z0 + 60 + i * (z1 - z0) / 6})},
                                      {"color", random.Chance(0.5f) ? "hedge" : "olive"}});
        }
    }
}

void CityBuilder::LayExits(Vector2 min, Vector2 max) {
    for (const Street& street : plan_.alongZ) {
        if (street.lanes > 2) exits_.push_back({"South", {street.at, min.y}, {0, -1}, street.HalfWidth()});
    }
    for (const Street& street : plan_.alongX) {
        if (street.lanes <= 2) continue;
        exits_.push_back({"West", {min.x, street.at}, {-1, 0}, street.HalfWidth()});
        exits_.push_back({"East", {max.x, street.at}, {1, 0}, street.HalfWidth()});
    }
    for (Exit& exit : exits_) {
        exit.name += fmt::format("{}", RoundToInt(exit.out.x == 0 ? exit.at.x : exit.at.y));
        const Vector2 right = RightOf(exit.out);
        const Vector2 end = exit.at + exit.out * (kRim + kExitLength);
        const Vector2 side = right * exit.halfWidth;
        scenery_.Ground(Min(exit.at - side, end + side), Max(exit.at - side, end + side), "asphalt");
        // A country road: one lane each way past the wall, between white edges.
        for (const float offset : {0.15f, -0.15f}) {
            scenery_.Line(exit.at + right * offset, end + right * offset, 0.12f, 0, "yellow");
        }
        // No entry for the city's drivers where the road leaves through the wall, on their right as they go out.
        scenery_.Model("Models/Props/NoEntrySign", exit.at + exit.out * 1.0f + right * (exit.halfWidth + 0.8f),
                       YawOf(exit.out), 0);
        const float edge = exit.halfWidth - 0.3f;
        for (const float offset : {edge, -edge}) {
            scenery_.Line(exit.at + right * offset, end + right * offset, 0.12f, 0);
        }
        for (const float offset : {kLaneWidth, -kLaneWidth}) {
            scenery_.Line(exit.at + right * offset, end + right * offset, 0.12f, 3);
        }
        // Trees along the road into the country.
        for (float along = kRim + 20; along < kRim + kExitLength - 10; along += 18) {
            for (const float hand : {-1.0f, 1.0f}) {
                const Vector2 at = exit.at + exit.out * along + right * hand * (exit.halfWidth + 4);
                scenery_.Tree(at, kit_.random.Range(6.0f, 9.0f), kit_.random.Chance(0.4f) ? "poplar" : "round",
                              "leaves", 0);
            }
        }
    }
}

Json CityBuilder::Limits() const {
    Json exits = Json::Array{};
    const auto zone = [](const std::string& name, const std::string& kind, float from, float depth,
                         float width) -> Json {
        return Json::Object{
            {"name", name},
            {"layer", "IgnoreRaycast"},
            {"position", Triple({0, 0, from + depth / 2})},
            {"components", Json::Object{{kind, Json::Object{}},
                                        {"BoxCollider", Json::Object{{"isTrigger", true},
                                                                     {"center", Triple({0, 2, 0})},
                                                                     {"size", Triple({width, 4, depth})}}}}}};
    };
    const auto line = [](const std::string& name, const std::string& kind, float z, Vector3 size) -> Json {
        return Json::Object{
            {"name", name},
            {"layer", "IgnoreRaycast"},
            {"position", Triple({0, 0, z})},
            {"components", Json::Object{{kind, Json::Object{{"triggerLayer", Json::Array{Json("Vehicle")}}}},
                                        {"BoxCollider", Json::Object{{"isTrigger", true},
                                                                     {"center", Triple({0, 1.5f, 0})},
                                                                     {"size", Triple(size)}}}}}};
    };
    for (const Exit& exit : exits_) {
        // The no-entry sign judges whoever drives out through the wall; one who turns back in its mouth is not.
        const float road = 2 * exit.halfWidth;
        const Json noEntry = Json::Object{
            {"name", "NoEntry"},
            {"components", Json::Object{{"NoEntrySign", Json::Object{}}}},
            {"children",
             Json::Array{line("StartLine", "SignStartLineTrigger", kNoEntryDepth / 2, {road, 3, kNoEntryDepth}),
                         line("EndLine", "SignEndLineTrigger", kNoEntryDepth - 2, {road, 3, 1})}}};
        // Each zone lies across the road and reaches past its edges, so that no way out misses it.
        const float width = 2 * exit.halfWidth + 16;
        exits.Push(Json::Object{
            {"name", exit.name},
            {"position", At(exit.at, 0)},
            {"rotation", Triple({0, YawOf(exit.out), 0})},
            {"children",
             Json::Array{zone("Warning", "EndGameWarningTrigger", kRim - 1, kWarningDepth, width),
                         zone("Limit", "EndGameTrigger", kRim + kLimitAt, kWarningDepth, width), noEntry}}});
    }
    return Json::Object{{"name", "CityLimits"}, {"children", exits}};
}

/// An edge from the end of a lane to the start of another, through a junction: a line straight on, a curve in a turn
/// whose control point is the corner where the two lanes' lines meet, taken from the lane's own place.
Json Connection(const Network::Lane& lane, const Network::Lane& target, int turn, std::string_view kind) {
    const Vector2 from = lane.points.back();
    const Vector2 to = target.points.front();
    const std::string name = kind == "GPS" ? GpsName(target) : target.name;
    Json connection = Json::Object{{"group", "/" + name + ":TrafficLineGroup"},
                                   {"direction", turn == 2   ? "Straight"
                                                 : turn == 1 ? "Right"
                                                             : "Left"}};
    if (turn == 2) {
        connection["transitionType"] = "Line";
        connection["transitionLength"] = Distance(from, to);
        return connection;
    }
    const Vector2 corner = std::abs(lane.heading.x) > 0.5f ? Vector2{to.x, from.y} : Vector2{from.x, to.y};
    const Vector2 origin = lane.points.front();
    connection["transitionType"] = "CurveBezier2";
    connection["curvePoint"] = Triple({corner.x - origin.x, 0, corner.y - origin.y});
    float length = 0;
    Vector2 previous = from;
    for (int i = 1; i <= 10; ++i) {
        const float t = i / 10.0f, u = 1 - t;
        const Vector2 sample = from * (u * u) + corner * (2 * t * u) + to * (t * t);
        length += Distance(previous, sample);
        previous = sample;
    }
    connection["transitionLength"] = length;
    return connection;
}

/// The ways on from each lane through the junction at its end: straight on, and turns that keep to their lanes. The
/// GPS follows the inner lane of each road, and may take every turn from it.
void CityBuilder::ConnectLanes() {
    for (Network::Lane& lane : network_.lanes) {
        const Network::Junction& junction = network_.junctions[lane.junctionAtEnd];
        const int in = lane.endSide;
        const int inLanes = Count(junction.incoming[in]);
        for (const int turn : {2, 1, 3}) {  // Straight, right, left.
            const int out = (in + turn) % 4;
            const std::vector<int>& targets = junction.outgoing[out];
            if (targets.empty()) continue;
            if (lane.ordinal == 0) {
                lane.gpsConnections.Push(Connection(GuideOf(lane), GuideOf(network_.lanes[targets[0]]), turn, "GPS"));
            }
            // On a road with two lanes each way, the inner one turns left and the outer one right.
            if (inLanes > 1 && turn == 3 && lane.ordinal != 0) continue;
            if (inLanes > 1 && turn == 1 && lane.ordinal != inLanes - 1) continue;
            const int pick = turn == 2   ? std::min(lane.ordinal, Count(targets) - 1)
                             : turn == 3 ? 0
                                         : Count(targets) - 1;
            lane.connections.Push(Connection(lane, network_.lanes[targets[pick]], turn, "Traffic"));
        }
    }
}

Network::Lane CityBuilder::GuideOf(const Network::Lane& lane) const {
    Network::Lane guide = lane;
    const int lanesThisWay = Count(network_.junctions[lane.junctionAtEnd].incoming[lane.endSide]);
    const Vector2 shift = RightOf(lane.heading) * ((lanesThisWay - 1) * kLaneWidth / 2);
    for (Vector2& point : guide.points) point += shift;
    return guide;
}

int CityBuilder::AddWalk(std::string name, std::string type, Vector2 from, Vector2 to, float spacing) {
    Network::Walk& walk = network_.walks.emplace_back();
    walk.name = std::move(name);
    walk.type = std::move(type);
    const int spans = std::max(2, static_cast<int>(std::ceil(Distance(from, to) / spacing)));
    for (int i = 0; i <= spans; ++i) walk.points.push_back(from + (to - from) * (static_cast<float>(i) / spans));
    return Count(network_.walks) - 1;
}

/// A loop of pavement round every block, and at each junction with lights a way over each of its roads: a step from
/// the corner to the kerb, then over the zebra to the far kerb, from where the pavement of the next block goes on.
void CityBuilder::LayWalks() {
    const int columns = Count(plan_.alongZ);
    // For each junction and quadrant (x sign, z sign as bits 1 and 2): the walks that end and begin at that corner.
    std::map<std::pair<int, int>, std::pair<int, int>> corners;
    const auto quadrant = [](int sx, int sz) { return (sx > 0 ? 1 : 0) + (sz > 0 ? 2 : 0); };
    for (int row = 0; row + 1 < Count(plan_.alongX); ++row) {
        for (int column = 0; column + 1 < columns; ++column) {
            const Vector2 min{plan_.alongZ[column].at + plan_.alongZ[column].HalfWidth() + kWalkInset,
                              plan_.alongX[row].at + plan_.alongX[row].HalfWidth() + kWalkInset};
            const Vector2 max{plan_.alongZ[column + 1].at - plan_.alongZ[column + 1].HalfWidth() - kWalkInset,
                              plan_.alongX[row + 1].at - plan_.alongX[row + 1].HalfWidth() - kWalkInset};
            // Round the block anticlockwise seen from above: south-west, south-east, north-east, north-west.
            const std::array<Vector2, 4> corner{min, Vector2{max.x, min.y}, max, Vector2{min.x, max.y}};
            const std::array<int, 4> junction{JunctionIndex(column, row), JunctionIndex(column + 1, row),
                                              JunctionIndex(column + 1, row + 1), JunctionIndex(column, row + 1)};
            const std::array<int, 4> quadrantAt{quadrant(1, 1), quadrant(-1, 1), quadrant(-1, -1), quadrant(1, -1)};
            std::array<int, 4> walk{};
            for (int k = 0; k < 4; ++k) {
                const Vector2 from = corner[k], to = corner[(k + 1) % 4];
                const Vector2 along = (to - from).Normalized();
                walk[k] = AddWalk(fmt::format("Pavements/Block{}-{}/Walk{}", row, column, k), "Pavement",
                                  from + along * kCornerGap, to - along * kCornerGap, kWalkSpacing);
                network_.walks[walk[k]].firstLength = kCornerGap * std::sqrt(2.0f);
            }
            for (int k = 0; k < 4; ++k) {
                const int ending = walk[(k + 3) % 4];
                network_.walks[ending].next.push_back(walk[k]);
                corners[{junction[k], quadrantAt[k]}] = {ending, walk[k]};
            }
        }
    }
    for (int j = 0; j < Count(network_.junctions); ++j) {
        const Network::Junction& junction = network_.junctions[j];
        if (!junction.isLit) continue;
        for (int side = 0; side < 4; ++side) {
            const Vector2 out = Outwards(side);
            const Vector2 across = RightOf(out);
            const bool isAlongZ = side == kBottom || side == kTop;
            const float half = isAlongZ ? junction.halfSize.x : junction.halfSize.y;
            const float zebraAt = EdgeOf(junction, side) - kStopGap - kZebraWidth / 2;
            // The two corners beside this road, on its right and its left seen from the junction.
            for (const float hand : {1.0f, -1.0f}) {
                const Vector2 fromSide = across * hand;
                const Vector2 toSide = across * -hand;
                const auto quadrantOf = [&](Vector2 direction) {
                    const Vector2 spot = out + direction;
                    return quadrant(spot.x > 0 ? 1 : -1, spot.y > 0 ? 1 : -1);
                };
                const auto start = corners.find({j, quadrantOf(fromSide)});
                const auto end = corners.find({j, quadrantOf(toSide)});
                if (start == corners.end() || end == corners.end()) continue;
                const Vector2 corner{junction.at.x + (out + fromSide).x * (junction.halfSize.x + kWalkInset),
                                     junction.at.y + (out + fromSide).y * (junction.halfSize.y + kWalkInset)};
                const Vector2 kerb = junction.at + out * zebraAt + fromSide * (half + 0.4f);
                const Vector2 farKerb = junction.at + out * zebraAt + toSide * (half + 0.4f);
                const std::string base =
                    fmt::format("Pavements/Crossing{}/Cross{}{}", j, kSideNames[side], hand > 0 ? 0 : 1);
                const int step = AddWalk(base + "Step", "PavementConnector", corner, kerb, 1);
                const int over = AddWalk(base + "Over", "PavementConnector", kerb + toSide * 0.6f, farKerb, 3);
                for (const int w : {step, over}) {
                    network_.walks[w].junction = j;
                    // Walkers cross while the cars of this road wait: when the other road has green.
                    network_.walks[w].side = (side + 1) % 4;
                }
                network_.walks[step].firstLength = Distance(network_.walks[start->second.first].points.back(), corner);
                network_.walks[over].firstLength = 0.6f;
                network_.walks[start->second.first].next.push_back(step);
                network_.walks[step].next.push_back(over);
                network_.walks[over].next.push_back(end->second.second);
            }
        }
    }
}

Json CityBuilder::Objects() const {
    Json objects = Json::Array{};
    // Lanes, grouped by the road they run on.
    std::map<std::string, Json> roads, gpsRoads;
    std::vector<std::string> order;
    for (const Network::Lane& lane : network_.lanes) {
        const std::string road = lane.name.substr(0, lane.name.find("/Traffic/"));
        Json points = Json::Array{};
        const Vector2 origin = lane.points.front();
        for (int i = 0; i < Count(lane.points); ++i) {
            const Vector2 p = lane.points[i] - origin;
            // The first point is reached through a junction: its length is that of the way across.
            const float length = i == 0 ? EdgeOf(network_.junctions[lane.junctionAtStart], lane.startSide) * 2
                                        : Distance(lane.points[i], lane.points[i - 1]);
            points.Push(Json::Object{
                {"position", Triple({p.x, 0, p.y})}, {"rotation", Triple({0, 0, 0})}, {"transitionLength", length}});
        }
        Json group = Json::Object{{"GUID", lane.guid},
                                  {"points", points},
                                  {"crossing", fmt::format("/Junctions/J{}:TrafficCrossing", lane.junctionAtEnd)},
                                  {"generateSpeedSign", false},
                                  {"stopSign", lane.stopSign},
                                  {"groupType", lane.ordinal},
                                  {"incomingSide", kSideNames[lane.endSide]},
                                  {"outgoingSide", kSideNames[lane.startSide]},
                                  {"autoIncommingSide", false},
                                  {"autoOutgoingSide", false},
                                  {"maxAllowedSpeed", lane.speed},
                                  {"lineWidth", kLaneWidth},
                                  {"lineDistance", Distance(lane.points.front(), lane.points.back())},
                                  {"nextGroups", lane.connections}};
        const std::string laneName = lane.name.substr(lane.name.rfind('/') + 1);
        Json object = Json::Object{{"name", laneName},
                                   {"position", At(origin, 0.05f)},
                                   {"rotation", Triple({0, YawOf(lane.heading), 0})},
                                   {"components", Json::Object{{"TrafficLineGroup", group}}}};
        if (!roads.contains(road)) {
            order.push_back(road);
            roads[road] = Json::Array{};
            gpsRoads[road] = Json::Array{};
        }
        if (lane.ordinal == 0) {
            Json guide = object;
            guide["position"] = At(GuideOf(lane).points.front(), 0.05f);
            Json& lineGroup = guide["components"]["TrafficLineGroup"];
            lineGroup["GUID"] = "gps-" + lane.guid;
            lineGroup["pointType"] = "GPS";
            lineGroup["nextGroups"] = lane.gpsConnections;
            lineGroup["stopSign"] = false;
            gpsRoads[road].Push(std::move(guide));
        }
        roads[road].Push(std::move(object));
    }
    Json roadObjects = Json::Array{};
    for (const std::string& road : order) {
        const std::string name = road.substr(road.find('/') + 1);
        Json children = Json::Array{Json::Object{{"name", "Traffic"}, {"children", roads[road]}},
                                    Json::Object{{"name", "GPS"}, {"children", gpsRoads[road]}}};
        Json object = Json::Object{{"name", name}};
        // The straight middle line as a curve through three control points, with the layout that its lanes have.
        if (const auto found = network_.roads.find(name); found != network_.roads.end()) {
            const Network::Road& middle = found->second;
            Json controls = Json::Array{};
            for (const Vector2 at : {middle.start, (middle.start + middle.end) * 0.5f, middle.end}) {
                controls.Push(Json::Object{{"name", fmt::format("C{}", controls.Size())}, {"position", At(at)}});
            }
            children.Push(Json::Object{{"name", "ControlPoints"}, {"children", controls}});
            object["components"] = Json::Object{{"TrafficRoad", Json::Object{{"forwardLinesCount", middle.lanes / 2},
                                                                             {"backwardLinesCount", middle.lanes / 2},
                                                                             {"lineWidth", kLaneWidth},
                                                                             {"pointsDistance", kPointSpacing},
                                                                             {"controlPoints", "ControlPoints"},
                                                                             {"trafficPoints", "Traffic"},
                                                                             {"gpsPoints", "GPS"}}}};
        }
        object["children"] = std::move(children);
        roadObjects.Push(std::move(object));
    }
    objects.Push(Json::Object{{"name", "Roads"}, {"children", roadObjects}});

    Json walkParents = Json::Array{};
    std::map<std::string, Json> walkGroups;
    std::vector<std::string> walkOrder;
    for (const Network::Walk& walk : network_.walks) {
        const std::string parent = walk.name.substr(0, walk.name.rfind('/'));
        const Vector2 origin = walk.points.front();
        Json points = Json::Array{};
        for (int i = 0; i < Count(walk.points); ++i) {
            const Vector2 p = walk.points[i] - origin;
            const float length = i == 0 ? walk.firstLength : Distance(walk.points[i], walk.points[i - 1]);
            points.Push(Json::Object{
                {"position", Triple({p.x, 0, p.y})}, {"rotation", Triple({0, 0, 0})}, {"transitionLength", length}});
        }
        Json next = Json::Array{};
        for (const int n : walk.next) {
            next.Push(
                Json::Object{{"group", "/" + network_.walks[n].name + ":TrafficLineGroup"},
                             {"direction", "Straight"},
                             {"transitionType", "Line"},
                             {"transitionLength", Distance(walk.points.back(), network_.walks[n].points.front())}});
        }
        Json group =
            Json::Object{{"GUID", walk.name},      {"points", points},
                         {"pointType", walk.type}, {"generateSpeedSign", false},
                         {"lineWidth", 2},         {"lineDistance", Distance(walk.points.front(), walk.points.back())},
                         {"nextGroups", next}};
        if (walk.junction >= 0) {
            group["crossing"] = fmt::format("/Junctions/J{}:TrafficCrossing", walk.junction);
            group["incomingSide"] = kSideNames[walk.side];
            group["autoIncommingSide"] = false;
        }
        const Vector2 heading = (walk.points.back() - walk.points.front()).Normalized();
        Json object = Json::Object{{"name", walk.name.substr(walk.name.rfind('/') + 1)},
                                   {"position", At(origin, kKerbHeight)},
                                   {"rotation", Triple({0, YawOf(heading), 0})},
                                   {"components", Json::Object{{"TrafficLineGroup", group}}}};
        if (!walkGroups.contains(parent)) {
            walkOrder.push_back(parent);
            walkGroups[parent] = Json::Array{};
        }
        walkGroups[parent].Push(std::move(object));
    }
    for (const std::string& parent : walkOrder) {
        walkParents.Push(Json::Object{{"name", parent.substr(parent.find('/') + 1)}, {"children", walkGroups[parent]}});
    }
    objects.Push(Json::Object{{"name", "Pavements"}, {"children", walkParents}});

    Json junctions = Json::Array{};
    for (int j = 0; j < Count(network_.junctions); ++j) {
        const Network::Junction& junction = network_.junctions[j];
        Json crossing =
            Json::Object{{"allwaysGreen", !junction.isLit}, {"connectionRange", Pair(junction.halfSize * 2)}};
        if (junction.isLit) crossing["pavementConnectionType"] = "FourSide";
        Json children = Json::Array{};
        for (int side = 0; side < 4; ++side) {
            const std::string field(kSideFields[side]);
            Json incoming = Json::Array{}, outgoing = Json::Array{};
            for (const int i : junction.incoming[side])
                incoming.Push("/" + network_.lanes[i].name + ":TrafficLineGroup");
            for (const int i : junction.outgoing[side])
                outgoing.Push("/" + network_.lanes[i].name + ":TrafficLineGroup");
            crossing[field + "SideIncomming"] = incoming;
            crossing[field + "SideOutgoing"] = outgoing;
            if (junction.incoming[side].empty()) continue;
            if (!junction.isLit) {
                const bool isStop =
                    std::ranges::any_of(junction.incoming[side], [&](int i) { return network_.lanes[i].stopSign; });
                if (isStop) children.Push(StopSignJudge(junction, side));
                continue;
            }
            const Vector2 out = Outwards(side);
            const float across = side == kBottom || side == kTop ? junction.halfSize.x : junction.halfSize.y;
            // On the right of the cars that come in, beside the stop line, facing them.
            const Vector2 at = out * (EdgeOf(junction, side) - kStopGap) - RightOf(out) * (across + 1.2f);
            const std::string name = std::string(kSideNames[side]) + "Lights";
            children.Push(Json::Object{{"name", name},
                                       {"include", "Prefabs/Traffic/TrafficLight"},
                                       {"position", At(at, kKerbHeight)},
                                       {"rotation", Triple({0, YawOf(-out), 0})}});
            crossing[field + "Lights"] = name;
        }
        junctions.Push(Json::Object{
            {"name", fmt::format("J{}", j)},
            {"layer", "Crossroad"},
            {"position", At(junction.at)},
            {"components", Json::Object{{"TrafficCrossing", crossing},
                                        {"BoxCollider", Json::Object{{"isTrigger", true},
                                                                     {"center", Triple({0, 1.5f, 0})},
                                                                     {"size", Triple({junction.halfSize.x * 2, 3,
                                                                                      junction.halfSize.y * 2})}}}}},
            {"children", children}});
    }
    objects.Push(Json::Object{{"name", "Junctions"}, {"children", junctions}});
    return objects;
}

Scenery CityBuilder::MapPieces() const {
    static constexpr std::array<std::string_view, 5> kDistrictColours{"sand", "coral", "leaves", "sky", "silver"};
    Scenery map;
    const float minX = MinX() - plan_.alongZ.front().HalfWidth();
    const float maxX = MaxX() + plan_.alongZ.back().HalfWidth();
    const float minZ = MinZ() - plan_.alongX.front().HalfWidth();
    const float maxZ = MaxZ() + plan_.alongX.back().HalfWidth();
    const auto patch = [&](Vector2 min, Vector2 max, float y, std::string_view color) {
        map.Add(Json::Object{
            {"add", "patch"}, {"size", Pair(max - min)}, {"at", At((min + max) / 2, y)}, {"color", color}});
    };
    patch({minX - 900, minZ - 900}, {maxX + 900, maxZ + kRim}, 0, "grass");
    patch({minX - 900, maxZ + kRim}, {maxX + 900, maxZ + kRim + 18}, 0, "sand");
    patch({minX - 900, maxZ + kRim + 18}, {maxX + 900, maxZ + 900}, 0, "blue");
    patch({minX - 6, minZ - 6}, {maxX + 6, maxZ + 6}, 0.1f, "cream");
    for (int row = 0; row + 1 < Count(plan_.alongX); ++row) {
        for (int column = 0; column + 1 < Count(plan_.alongZ); ++column) {
            const Vector2 min{plan_.alongZ[column].at + plan_.alongZ[column].HalfWidth() + 4,
                              plan_.alongX[row].at + plan_.alongX[row].HalfWidth() + 4};
            const Vector2 max{plan_.alongZ[column + 1].at - plan_.alongZ[column + 1].HalfWidth() - 4,
                              plan_.alongX[row + 1].at - plan_.alongX[row + 1].HalfWidth() - 4};
            patch(min, max, 0.2f, kDistrictColours[static_cast<int>(plan_.blocks[row][column])]);
        }
    }
    for (const Street& street : plan_.alongX) {
        patch({minX, street.at - street.HalfWidth()}, {maxX, street.at + street.HalfWidth()}, 0.3f, "white");
    }
    for (const Street& street : plan_.alongZ) {
        patch({street.at - street.HalfWidth(), minZ}, {street.at + street.HalfWidth(), maxZ}, 0.3f, "white");
    }
    return map;
}

Json CityBuilder::StopSignJudge(const Network::Junction& junction, int side) const {
    const Vector2 out = Outwards(side);
    const float across = side == kBottom || side == kTop ? junction.halfSize.x : junction.halfSize.y;
    const float inner = side == kBottom || side == kTop ? junction.halfSize.y : junction.halfSize.x;
    // The zone runs from well before the stop line to the junction's edge, where the end line lies inside it.
    const float length = EdgeOf(junction, side) - inner + 12.5f;
    const auto trigger = [](const std::string& name, const std::string& kind, float z, Vector3 size) -> Json {
        return Json::Object{
            {"name", name},
            {"layer", "IgnoreRaycast"},
            {"position", Triple({0, 0, z})},
            {"components", Json::Object{{kind, Json::Object{{"triggerLayer", Json::Array{Json("Vehicle")}}}},
                                        {"BoxCollider", Json::Object{{"isTrigger", true},
                                                                     {"center", Triple({0, 1.5f, 0})},
                                                                     {"size", Triple(size)}}}}}};
    };
    return Json::Object{{"name", std::string(kSideNames[side]) + "StopSign"},
                        {"position", At(out * inner + RightOf(out) * (-across / 2), 0)},
                        {"rotation", Triple({0, YawOf(-out), 0})},
                        {"components", Json::Object{{"SignStop", Json::Object{}}}},
                        {"children", Json::Array{trigger("StartLine", "SignStartLineTrigger", -(length / 2 - 0.5f),
                                                         {across, 3, length}),
                                                 trigger("EndLine", "SignEndLineTrigger", 0, {across, 3, 1})}}};
}

std::vector<platform::NavigationTriangle> CityBuilder::Carriageways() const {
    std::vector<platform::NavigationTriangle> triangles;
    const auto rectangle = [&](Vector2 min, Vector2 max) {
        const Vector3 a{min.x, 0, min.y}, b{min.x, 0, max.y}, c{max.x, 0, max.y}, d{max.x, 0, min.y};
        triangles.push_back({a, b, c});
        triangles.push_back({a, c, d});
    };
    const float minX = MinX() - plan_.alongZ.front().HalfWidth();
    const float maxX = MaxX() + plan_.alongZ.back().HalfWidth();
    const float minZ = MinZ() - plan_.alongX.front().HalfWidth();
    const float maxZ = MaxZ() + plan_.alongX.back().HalfWidth();
    for (const Street& street : plan_.alongX) {
        rectangle({minX, street.at - street.HalfWidth()}, {maxX, street.at + street.HalfWidth()});
    }
    for (const Street& street : plan_.alongZ) {
        rectangle({street.at - street.HalfWidth(), minZ}, {street.at + street.HalfWidth(), maxZ});
    }
    for (const Exit& exit : exits_) {
        const Vector2 side = RightOf(exit.out) * exit.halfWidth, end = exit.at + exit.out * (kRim + kExitLength);
        rectangle(Min(exit.at - side, end + side), Max(exit.at - side, end + side));
    }
    return triangles;
}

/// Puts an object and all below it on one layer.
void PutOnLayer(Json& object, std::string_view layer) {
    object["layer"] = layer;
    if (Json* children = object.Find("children")) {
        for (Json& child : children->AsArray()) PutOnLayer(child, layer);
    }
}

void BakeCity(Job& job) {
    const Recipe& root = job.Root();
    root.Allow({"streets", "avenues", "blocks", "speed", "avenueSpeed", "objects", "map", "sameStreetsAs"});
    // A city may be another's streets with other objects: it shares that one's meshes and navigation.
    const bool isShared = bool(root["sameStreetsAs"]);
    const std::string streets = isShared ? root["sameStreetsAs"].Text() : job.Name();
    if (isShared && streets == job.Name()) root["sameStreetsAs"].Refuse("must name another city");
    for (const std::string_view key : {"streets", "avenues", "blocks", "speed", "avenueSpeed"}) {
        if (isShared && root[key]) root[key].Refuse("comes from the city that it has the same streets as");
    }
    const Recipe streetsRecipe = isShared ? job.ReadRecipe(streets + ".city.json") : root;
    const Plan plan = ReadPlan(streetsRecipe);
    Kit kit(job);
    CityBuilder city(kit, plan);
    city.Build();
    const Recipe pieces =
        Recipe::Parse(job.Name() + " (streets)", Json(Json::Object{{"pieces", city.Pieces().pieces}}).Dump());
    Json objects = Json::Array{};
    objects.Push(BuildScenery(job, ReadPieces(kit, pieces["pieces"]), "Models/" + streets,
                              {.isShared = isShared, .isWide = true}));
    kit.signs.Write();
    // The map lies far above the city, where only the map's camera sees it.
    const Recipe mapPieces =
        Recipe::Parse(job.Name() + " (map)", Json(Json::Object{{"pieces", city.MapPieces().pieces}}).Dump());
    Json map = BuildScenery(job, ReadPieces(kit, mapPieces["pieces"]), "Models/" + streets + "Map",
                            {.isSeenWhole = true, .isShared = isShared});
    map["name"] = "CityPlan";
    map["position"] = Triple({0, kMapHeight, 0});
    PutOnLayer(map, "Map");
    objects.Push(std::move(map));
    Json network = city.Objects();
    for (Json& object : network.AsArray()) objects.Push(std::move(object));
    objects.Push(city.Limits());
    // A car's mesh: it keeps a car's half width from the kerbs, in cells of a metre, which is fine enough for streets.
    const std::string navigation = "Navigation/" + streets;
    if (!isShared) {
        job.Write(navigation + ".nav",
                  platform::BuildNavigationMesh(city.Carriageways(), {.agentRadius = 1.5f, .cellSize = 1}));
    }
    objects.Push(Json::Object{{"name", "Navigation"},
                              {"components", Json::Object{{"NavigationSurface", Json::Object{{"mesh", navigation}}}}}});
    for (const Recipe& object : root["objects"].Items()) objects.Push(object.Value());
    WriteJson(job, job.Name(), Json::Object{{"objects", objects}});
    PaintCityMap(job, root, streetsRecipe);
}

const Generator kCity("city", &BakeCity);

}  // namespace
}  // namespace tools
