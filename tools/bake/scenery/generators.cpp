// X.model.json and X.scenery.json: a prop and a whole scene, each from a list of pieces.

#include "tools/bake/core/generator.h"
#include "tools/bake/mesh/model_file.h"
#include "tools/bake/scenery/pieces.h"
#include "tools/bake/scenery/scene_builder.h"

namespace tools {
namespace {

constexpr std::string_view kModels = "Models/";

/// Models/Props/Cone gives that mesh, and the template Prefabs/Props/Cone.
void BakeModel(Job& job) {
    job.Root().Allow({"pieces"});
    if (!job.Name().starts_with(kModels)) Fail("a model belongs in {}", kModels);
    Kit kit(job);
    Prop prop = ReadPieces(kit, job.Root()["pieces"]);
    // Shop fronts and signboards put their lettering on the sheet while ReadPieces runs, so it can
    // be written only once that has returned.
    kit.signs.Write();

    ModelFile model(job.Name());
    // Ground and near detail join the same mesh here, so the split that `near` makes among the
    // pieces is gone in a model.
    Json object = ObjectWith(job.ShortName(), "MeshRenderer",
                             model.Add(job.ShortName(), prop.shape.Add(prop.ground).Add(prop.detail)));
    object["children"] = prop.ColliderObjects();
    model.Write(job);
    // The check at the top ensures that the prefix is there, so cutting off its length leaves the
    // rest of the name whole.
    WriteJson(job, "Prefabs/" + job.Name().substr(kModels.size()), object);
}

void BakeScenery(Job& job) {
    const Recipe& root = job.Root();
    root.Allow({"pieces", "objects"});
    Kit kit(job);
    Json objects;
    objects.Push(BuildScenery(job, ReadPieces(kit, root["pieces"]), "Models/" + job.Name()));
    kit.signs.Write();
    // The built scenery comes first in the list, and the recipe's own objects follow it.
    for (const Recipe& object : root["objects"].Items()) objects.Push(object.Value());
    WriteJson(job, job.Name(), Json::Object{{"objects", objects}});
}

const Generator kModel("model", &BakeModel);
const Generator kScenery("scenery", &BakeScenery);

}  // namespace
}  // namespace tools
