/*
 * Tests how performance settings written as text become structures, and how a device's class is
 * then judged by them. The parsers run through tables of texts, and each result is turned back
 * into a short text to compare; a part that does not fit is dropped without failing the rest. The
 * lookup test takes one DevicePerformance instance through its life, before InitPerformance, after
 * it and through changes of class, so its later steps depend on the earlier ones.
 */
#include "game/audio_performance/performance/device_performance.h"
#include "tests/support/phone_test.h"

namespace game {
namespace {

/// A setting in a few words: "classes Slow{a:b} Medium | devices - | cleared classes".
std::string Describe(const std::optional<DisabledFunctionalityParams>& setting) {
    if (!setting) return "none";
    const auto parameters = [](const std::optional<PerformanceParameters>& map) {
        // A missing map gives no braces and an empty one gives a bare pair, so the two can be told
        // apart.
        if (!map) return std::string();
        std::string text = "{";
        for (const auto& [name, value] : *map) text += (text.size() > 1 ? "," : "") + name + ":" + value;
        return text + "}";
    };
    std::string text = "classes";
    for (const DisabledClassParam& entry : setting->classParams)
        text += " " + EnumName(entry.performanceClass) + parameters(entry.parameters);
    text += " | devices";
    for (const DisabledDeviceParam& entry : setting->deviceParams)
        text += " " + entry.deviceIdentifier + parameters(entry.parameters);
    if (setting->clearClassSettings) text += " | cleared classes";
    if (setting->clearDeviceSettings) text += " | cleared devices";
    return text;
}

TEST(PerformanceSettingsTest, RemoteTextKeepsWhatFitsAndDropsTheRest) {
    // Bars separate lists, semicolons entries, @ parameters, and a colon a name from its value.
    // Each level drops its own misfits: in Slow@a:b:c@d:e the pair with two colons goes, while
    // Slow and d:e stay. Spaces around a part do not count, and of two values for one name the
    // later wins. Names need their exact case, but clear may be in capitals.
    const std::pair<const char*, const char*> cases[] = {
        {" \t\n", "none"},
        {"||==;@", "none"},
        {"CLASSES=Slow@a:b", "none"},
        {"classes=slow@a:b", "none"},
        {"classes=CLEAR", "classes | devices | cleared classes"},
        {"classes=Slow@a:b:c@d:e", "classes Slow{d:e} | devices"},
        {"classes=Slow;Medium@q:1", "classes Slow Medium{q:1} | devices"},
        {"classes = Slow @ a : b @ a : c ; None", "classes Slow{a:c} None | devices"},
        {"classes=Slow@distance:300@allowLayerCulling:True;Medium@distance:600|devices=clear",
         "classes Slow{distance:300,allowLayerCulling:True} Medium{distance:600} | devices | cleared devices"},
        {"devices=Undefined@quality:Low;brand,model;Pixel", "classes | devices Undefined{quality:Low} brand,model"},
        // A later list replaces an earlier one, a list of nothing usable empties it, and "clear" keeps the entries.
        {"classes=Slow|classes=Fast", "classes Fast | devices"},
        {"classes=Slow|classes=slow|devices=iPad1", "classes | devices iPad1"},
        {"classes=Slow|classes=clear", "classes Slow | devices | cleared classes"},
        {"classes=Slow=Fast|other=Fast", "none"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Describe(DisabledFunctionalityParams::ParseFromString(text)), expected) << text;
    }
}

TEST(PerformanceSettingsTest, ClassRedefinitionsListDeviceTypesThatFitUnderExactClassNames) {
    // A part with two equals signs is dropped whole, so in the last case iPad1 gets no class.
    // Devices come out in the order of the text, not sorted.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"Slow=iPhone4;iPod5 | Medium = iPad2 ; brand,model ; Pixel",
         "iPhone4:Slow iPod5:Slow iPad2:Medium brand,model:Medium"},
        {"slow=iPhone4|Fastest=iPad1|Fast=|Medium=Pixel", ""},
        {"Slow=iPhone4=iPad1|Fast=iPhone4", "iPhone4:Fast"},
    };
    for (const auto& [text, expected] : cases) {
        std::string table;
        if (const auto config = PerformanceClassConfig::ParseFromString(text)) {
            for (const auto& [device, performanceClass] : config->ClassesByDeviceType())
                table += (table.empty() ? "" : " ") + device + ":" + EnumName(performanceClass);
        }
        EXPECT_EQ(table, expected) << text;
    }
}

class PerformanceLookupTest : public PhoneTest {};

TEST_F(PerformanceLookupTest, TheClassAThresholdAndAnEntryStandFor) {
    DevicePerformance& performance = DevicePerformance::Instance();
    // Before InitPerformance the class counts as Slow or below and no device is known, so even an
    // entry for Undefined matches nothing.
    EXPECT_TRUE(performance.ClassSlowerEqual(DevicePerformanceClass::Slow));
    EXPECT_FALSE(performance.GetCurrentStringIdentifier());
    const auto anyDevice = DisabledFunctionalityParams::ParseFromString("devices=Undefined");
    EXPECT_FALSE(performance.ContainsCurrentDevice(*anyDevice)) << "no device before the start";

    int initialised = 0, changed = 0;
    performance.PerformanceInitialized.Subscribe(this, [&] { ++initialised; });
    performance.PerformanceClassChanged.Subscribe(this, [&] { ++changed; });
    performance.InitPerformance();
    EXPECT_EQ(performance.PerformanceClass(), DevicePerformanceClass::Fast);
    EXPECT_EQ(performance.GetCurrentStringIdentifier(), "Undefined");
    EXPECT_TRUE(performance.ContainsCurrentDevice(*anyDevice));
    EXPECT_FALSE(
        performance.ContainsCurrentDevice(*DisabledFunctionalityParams::ParseFromString("devices=brand,model")));
    // Setting the class it already has must not raise the change event.
    performance.SetPerformanceClass(DevicePerformanceClass::Fast);
    EXPECT_EQ(std::pair(initialised, changed), std::pair(1, 0));

    // The first entry moves the threshold, unless it is None or the setting is of no feature.
    auto cleared = *DisabledFunctionalityParams::ParseFromString("classes=clear");
    // The text does not name a feature, so it is set by hand. With NONE the setting is passed over
    // and the plain threshold applies.
    cleared.functionalityType = PerformanceFunctionality::CAMERA_SETTINGS;
    // A cleared setting has no first entry, and then the answer is no even for a Fast device at
    // the threshold Fast. Without a setting the same question is answered yes, as equal classes
    // count.
    EXPECT_FALSE(performance.ClassSlowerEqual(&cleared, DevicePerformanceClass::Fast));
    EXPECT_TRUE(performance.ClassSlowerEqual(nullptr, DevicePerformanceClass::Fast));
    auto none = *DisabledFunctionalityParams::ParseFromString("classes=None;Slow");
    none.functionalityType = PerformanceFunctionality::CAMERA_SETTINGS;
    EXPECT_TRUE(performance.ClassSlowerEqual(&none, DevicePerformanceClass::Fast));
    cleared.functionalityType = PerformanceFunctionality::NONE;
    EXPECT_TRUE(performance.ClassSlowerEqual(&cleared, DevicePerformanceClass::Fast));

    // The entry of the nearest class at or above the device's; the entries stay sorted.
    auto entries = *DisabledFunctionalityParams::ParseFromString("classes=Medium@q:m;Slow@q:s");
    const std::pair<DevicePerformanceClass, const char*> classes[] = {{DevicePerformanceClass::Medium_Slow, "Medium"},
                                                                      {DevicePerformanceClass::Fast, "none"},
                                                                      {DevicePerformanceClass::Slow, "Slow"}};
    // For Medium_Slow the next entry upwards is Medium. Nothing stands at or above Fast, so null
    // comes back, and Slow finds its own entry.
    for (const auto& [current, expected] : classes) {
        performance.SetPerformanceClass(current);
        const DisabledClassParam* entry = performance.GetValueForCurrentClass(&entries);
        EXPECT_EQ(entry ? EnumName(entry->performanceClass) : "none", expected) << EnumName(current);
    }
    // The text names Medium first, yet Slow stands in front after the lookups. The order matters,
    // because the first entry is the one that moves a threshold.
    EXPECT_EQ(entries.classParams.front().performanceClass, DevicePerformanceClass::Slow);
    // The loop goes from Fast to Medium_Slow, back to Fast and on to Slow, which makes three real
    // changes.
    EXPECT_EQ(changed, 3);
}

}  // namespace
}  // namespace game
