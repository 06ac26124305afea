/*
 * Turns a build's details into one line of text and moves them between memory and an XML file.
 * Loading and saving build the same path and go through the storage registration at the end, so
 * what one writes the other can find.
 */
#include "game/session/build_version/build_info.h"

#include "game/foundation/storage/serializer.h"

namespace game {

std::string BuildInfoDefinition::ToString() const {
    return fmt::format("{} BUILD, version {}, build {}, {}", EnumName(buildType), buildVersion, buildCount,
                       buildDate.Format(defaultDateFormat));
}

std::shared_ptr<BuildInfoDefinition> BuildInfoDataManager::LoadBuildInfo() {
    const std::optional<Bytes> document = ReadBytes(FileDirectory() / fileName);
    return document ? Serializer::DeserializeXML<BuildInfoDefinition>(*document) : nullptr;
}

void BuildInfoDataManager::SaveBuildInfo(const BuildInfoDefinition& buildInfo) {
    const std::optional<Bytes> document = Serializer::SerializeXML(buildInfo);
    // Leaving here before the write keeps the file of an earlier save as it was.
    if (!document) return;
    const FileResult written = WriteFileAtomically(FileDirectory() / fileName, *document);
    if (!written) Log::Error(written.error);
}

REGISTER_ENUM(BuildInfoType, NONE, DEVELOPMENT, RELEASE);

// These names tie each field to its entry in the file, so files already written depend on them.
REGISTER(BuildInfoDefinition) {
    type.Storable()
        .Stored("BuildType", &BuildInfoDefinition::buildType)
        .Stored("BuildDate", &BuildInfoDefinition::buildDate)
        .Stored("BuildCount", &BuildInfoDefinition::buildCount)
        .Stored("BuildVersion", &BuildInfoDefinition::buildVersion);
}

}  // namespace game
