#pragma once

#include "game/session/levels/level_element.h"

namespace game {

/// The registry in which every live level element and scenery element enrols itself.
class LevelElementManager {
public:
    using ObjectPair = std::array<Ref<Object>, 2>;

    static LevelElementManager& Instance();

    void RegisterClient(LevelElement& element);
    void RemoveClient(LevelElement& element);
    void RegisterClient(NestedLevelElement& element);
    void RemoveClient(NestedLevelElement& element);

    /// A snapshot, in the order of registration.
    std::vector<Ref<LevelElement>> Elements() const { return elements_; }
    /// The active elements of the loaded scenes, registered or not.
    static std::vector<Ref<LevelElement>> GetAllElements() { return Find::All<LevelElement>(); }

    /// Destroys every active element at once, listed or not, and empties `list`.
    static void DestroyElements(std::vector<Ref<LevelElement>>& list);
    void ClearElements() { DestroyElements(elements_); }
    /// Destroys the registered scenery elements at the end of the frame.
    void ClearScenery();

    // Aids for those who lay out levels.
    /// The pairs of registered elements whose bounds overlap.
    std::vector<ObjectPair> GetIntersections() const;
    /// The pairs of active elements that stand in the same place.
    static std::vector<ObjectPair> GetDuplicates();

private:
    std::vector<Ref<LevelElement>> elements_;
    std::vector<Ref<NestedLevelElement>> sceneryElements_;
};

}  // namespace game
