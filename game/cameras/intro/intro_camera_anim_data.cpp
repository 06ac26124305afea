/*
 * Finds intro flights by name in one resource folder, loads them and remembers the latest, and
 * registers the names under which a flight's values are stored.
 */
#include "game/cameras/intro/intro_camera_anim_data.h"

namespace game {

IntroCameraAnimDataManager& IntroCameraAnimDataManager::Instance() {
    static RunLocal<IntroCameraAnimDataManager> instance;
    return *instance;
}

std::string IntroCameraAnimDataManager::CreateDataPath(std::string_view fileName) {
    return fmt::format("{}/{}", animsResourceFolder, fileName);
}

std::shared_ptr<IntroCameraAnimData> IntroCameraAnimDataManager::LoadAnim(std::string_view fileName) {
    // A failed load is remembered too: it replaces the previous flight with null. The caller gets
    // the same object that LastLoadedAnimData returns, so changes made to it show up there as
    // well.
    return lastLoadedAnimData_ = LoadData<IntroCameraAnimData>(CreateDataPath(fileName));
}

REGISTER(IntroCameraAnimData) {
    using Data = IntroCameraAnimData;
    // A value added to the struct needs an entry here as well, or it keeps its default when a
    // flight is loaded.
    type.Storable()
        .Stored("name", &Data::name)
        .Stored("pitchAnimEnable", &Data::pitchAnimEnable)
        .Stored("pitchSpeed", &Data::pitchSpeed)
        .Stored("pitchAngleStart", &Data::pitchAngleStart)
        .Stored("yawAnimEnable", &Data::yawAnimEnable)
        .Stored("yawSpeed", &Data::yawSpeed)
        .Stored("yawAngleStart", &Data::yawAngleStart)
        .Stored("distanceAnimEnable", &Data::distanceAnimEnable)
        .Stored("distanceSpeed", &Data::distanceSpeed)
        .Stored("distanceStart", &Data::distanceStart)
        .Stored("targetOffsetAnimEnable", &Data::targetOffsetAnimEnable)
        .Stored("targetOffsetStart", &Data::targetOffsetStart)
        .Stored("targetOffsetSpeed", &Data::targetOffsetSpeed);
}

}  // namespace game
