// X.document.json: a record that the game ships in its serializer's binary or XML form.
//
//     {"class": "GameConfig", "form": "binary", "value": { its stored members }}

#include "tools/bake/documents/document.h"

#include "platform/resources/authored_json.h"
#include "tools/bake/core/generator.h"

namespace tools {
namespace {

// Creates an empty record of the named class, fills it from `value` and writes it under the job's
// name. The class is checked first, since the record is created through its type.
void BakeDocument(Job& job) {
    const Recipe& recipe = job.Root();
    recipe.Allow({"class", "form", "value"});
    const Type* type = Registry::Find(recipe["class"].Text());
    if (!type || !type->isStorable) recipe["class"].Refuse("no storable class has this name");
    // Without a "form" the record is binary.
    const bool isXml = recipe["form"] && recipe["form"].Choice({"binary", "xml"}) == 1;

    // Owns the record until the end of the function; the calls below only get its raw pointer.
    const std::shared_ptr<void> record = type->CreateShared();
    ReadStored({record.get(), type}, recipe["value"]);
    WriteDocumentResource(job, {record.get(), type}, isXml ? game::DocumentForm::Xml : game::DocumentForm::Binary);
}

// Runs alone because `ReadStored` belongs to the main thread.
const Generator kDocument("document", &BakeDocument, Generator::Threading::Alone);

}  // namespace

void ReadStored(Instance record, const Recipe& members) {
    // Stays outside the `try`: its own complaint already names file and path, and would otherwise
    // be caught as a `Fault` and get them twice.
    const Json& json = members.Value();
    try {
        ReadJson(*record.type, record.object, json, {.use = Use::Stored});
    } catch (const Fault& fault) {
        // Gives a fault from the reader the place in the recipe where it arose.
        members.Refuse(fault.what());
    }
}

void WriteDocumentResource(Job& job, Instance record, game::DocumentForm form) {
    const char* extension = form == game::DocumentForm::Xml ? ".xml" : ".bytes";
    job.Write(job.Name() + extension, std::string(AsText(game::WriteDocument(record, form))));
}

}  // namespace tools
