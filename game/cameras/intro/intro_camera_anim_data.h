#pragma once

#include "game/foundation/storage/data_managers.h"
#include "game/session/levels/transform_value.h"

namespace game {

/// An intro flight: where each channel of the outside camera starts, and how fast it glides to the view from behind.
/// A speed is the share of the way covered each second. A channel that is not enabled starts at its end.
struct IntroCameraAnimData {
    std::string name = "anim test";

    bool pitchAnimEnable = false;
    float pitchSpeed = 0;
    float pitchAngleStart = 0;

    bool yawAnimEnable = false;
    float yawSpeed = 0;
    float yawAngleStart = 0;

    bool distanceAnimEnable = false;
    float distanceSpeed = 0;
    float distanceStart = 0;

    bool targetOffsetAnimEnable = false;
    TransformValue targetOffsetStart;  ///< Only its position counts.
    float targetOffsetSpeed = 0;
};

/// Reads the flights that the game ships.
class IntroCameraAnimDataManager : public BinaryResourcesDataManager {
public:
    static constexpr std::string_view animsResourceFolder = "IntroCameraAnimations";

    static IntroCameraAnimDataManager& Instance();

    static std::string CreateDataPath(std::string_view fileName);
    /// Sorted.
    static std::vector<std::string> GetAnimList() { return Resources::List(animsResourceFolder); }

    /// Null when it is missing or unreadable.
    std::shared_ptr<IntroCameraAnimData> LoadAnim(std::string_view fileName);
    const std::shared_ptr<IntroCameraAnimData>& LastLoadedAnimData() const { return lastLoadedAnimData_; }

private:
    std::shared_ptr<IntroCameraAnimData> lastLoadedAnimData_;
};

}  // namespace game
