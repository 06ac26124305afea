/*
 * Reads the quality table and keeps a working copy of the chosen level. A new shadow distance goes
 * into that copy and a new level-of-detail bias into a value of its own, so the table stays as
 * loaded, and setting a level, even the present one, restores both.
 */
#include "platform/render/quality.h"

#include "platform/core/run_local.h"
#include "platform/reflect/register.h"
#include "platform/resources/resources.h"

namespace platform {

/// The resource Settings/Quality.
struct QualityTable : Asset {
    std::vector<QualityLevel> levels;
    int startLevel = 0;
};

namespace {

struct QualityState {
    std::shared_ptr<const QualityTable> table = Resources::Require<QualityTable>("Settings/Quality");
    // Members are initialised in the order they are declared, so `table` must precede `level`, and
    // both must precede the two lookups below.
    int level = table->startLevel;
    float lodBias = At(table->levels, level).lodBias;
    QualityLevel current = At(table->levels, level);  ///< The level's entry with the shadow distance in force.
};

RunLocal<QualityState> state;

}  // namespace

std::vector<std::string> Quality::Names() {
    std::vector<std::string> names;
    for (const QualityLevel& level : state->table->levels) names.push_back(level.name);
    return names;
}

int Quality::Level() { return state->level; }

void Quality::SetLevel(int index) {
    state->lodBias = At(state->table->levels, index).lodBias;
    state->level = index;
    state->current = At(state->table->levels, index);
}

const QualityLevel& Quality::Current() { return state->current; }

void Quality::SetShadowDistance(float metres) { state->current.shadowRadius = metres; }

float Quality::LodBias() { return state->lodBias; }

// `Current().lodBias` keeps the level's own value; only `LodBias` shows the change.
void Quality::SetLodBias(float bias) { state->lodBias = bias; }

REGISTER(QualityLevel) {
    FIELDS(name, shadowMapSize, shadowRadius, softShadows, multisample, edgeFilter, lodBias, softwareHeight);
}
REGISTER(QualityTable) { FIELDS(levels, startLevel); }

}  // namespace platform
