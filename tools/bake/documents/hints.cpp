// Hints/<Mode or "default">Hints.hints.json: {"hints": [texts]} for the loading screen.

#include "tools/bake/core/generator.h"
#include "tools/bake/documents/document.h"

namespace tools {
namespace {

void BakeHints(Job& job) {
    job.Root().Allow({"hints"});
    Array<std::string> texts;
    for (const Recipe& hint : job.Root()["hints"].Items()) texts.push_back(hint.Text());
    WriteDocumentResource(job, InstanceOf(texts), game::DocumentForm::Xml);
}

const Generator kHints("hints", &BakeHints, Generator::Threading::Alone);

}  // namespace
}  // namespace tools
