/*
 * Checks that registered types, enumerations and type-erased values keep their exact meaning when
 * read by name, from JSON or as map keys. The sample types at the top are registered the way real
 * ones are, and the tests then find them in the registry, fill them from JSON and convert them
 * back.
 */
#include <gmock/gmock.h>

#include "platform/core/json.h"
#include "platform/reflect/register.h"
#include "platform/resources/authored_json.h"

namespace platform {
namespace {

enum class Doors { None = 0, Left = 1, Right = 2 };
REGISTER_FLAGS(Doors, None, Left, Right);

struct Padding {
    virtual ~Padding() = default;
    double unused = 0;
};

struct Vehicle {
    virtual ~Vehicle() = default;
    int wheels = 4;
};
REGISTER(Vehicle) { type.Storable().Stored("Wheels", &Vehicle::wheels); }

/// Its registered base does not lie at its start.
struct Bus : Padding, Vehicle {
    // The setter caps the value at 50, which lets the test tell a call of the setter from a plain
    // write to the field.
    int Seats() const { return seats; }
    void SetSeats(int value) { seats = std::min(value, 50); }
    int seats = 0;
};
// The authored field is "seats" and the stored member "Seats", so the two sets can be told apart
// by name.
REGISTER(Bus, Vehicle) { FIELDS(seats).Storable().Stored("Seats", &Bus::Seats, &Bus::SetSeats); }

TEST(Registry, StoredMembersGoThroughSettersAndAreApartFromAuthoredOnes) {
    EXPECT_EQ(Registry::Find("platform.Bus"), Registry::Find("Bus"));
    EXPECT_EQ(TypeOf<Bus>().Members().back()->name, "Wheels");

    std::shared_ptr<Vehicle> vehicle;
    ReadJson(vehicle, Json::Parse(R"({"class": "Bus", "Seats": 80, "Wheels": 6})"), {.use = Use::Stored});
    // Padding comes first in Bus, so the Vehicle pointer does not equal the Bus pointer. The cast
    // and the access to the inherited wheels both have to shift the address.
    const auto bus = Any(vehicle).AsShared<Bus>();
    ASSERT_TRUE(bus);
    EXPECT_EQ(bus->seats, 50);
    EXPECT_EQ(bus->wheels, 6);
    // Without Use::Stored the authored names apply, and "Seats" is not one of them.
    EXPECT_THROW(ReadJson(*bus, Json::Parse(R"({"Seats": 1})")), Fault);
}

TEST(Registry, EnumerationsKeepFlagsAndUndefinedValues) {
    // 3 is 1 | 2 and is written as both names. 9 contains an undefined bit, so the whole value is
    // written as a number, with no "Left" split off, and reads back as 9.
    for (const auto& [value, text] : {std::pair(0, "None"), {2, "Right"}, {3, "Left, Right"}, {9, "9"}}) {
        EXPECT_EQ(EnumName(static_cast<Doors>(value)), text);
        EXPECT_EQ(TryParseEnum<Doors>(text), static_cast<Doors>(value));
    }
    EXPECT_FALSE(TryParseEnum<Doors>("left"));
}

TEST(Any, KeepsItsExactTypeAndCanBeAKey) {
    // The int 1, the float 1 and the text "1" stay separate keys, since the type is part of the
    // comparison. The literal is found again as a std::string.
    OrderedMap<Any, int> map{{1, 10}, {1.0f, 20}, {Doors::Left, 30}, {"1", 40}};
    EXPECT_EQ(map.size(), 4u);
    EXPECT_EQ(map.At(Doors::Left), 30);
    EXPECT_EQ(map.At(std::string("1")), 40);
    EXPECT_THROW(Any(1).As<float>(), Fault);
    EXPECT_EQ(Any(std::vector{1, 2}), Any(std::vector{1, 2}));
}

}  // namespace
}  // namespace platform
