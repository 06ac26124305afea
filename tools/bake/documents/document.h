#pragma once

#include "game/foundation/storage/serializer.h"
#include "tools/bake/core/job.h"

namespace tools {

/// Fills a record from a part of a recipe that names its stored members. Main thread only.
void ReadStored(Instance record, const Recipe& members);

/// Writes a record as the job's resource, in one of the game's document forms.
void WriteDocumentResource(Job& job, Instance record, game::DocumentForm form);

}  // namespace tools
