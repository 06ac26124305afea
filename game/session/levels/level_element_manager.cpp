/*
 * Keeps one list of level elements and one of scenery elements, which the elements join in
 * OnCreate and leave in OnDestroy. DestroyElements and GetDuplicates work on the active elements
 * found in the scenes, while ClearScenery and GetIntersections work on the lists. Destroying an
 * element changes its list, so the loops that destroy must not walk a list that shrinks under
 * them.
 */
#include "game/session/levels/level_element_manager.h"

#include <algorithm>

#include "game/foundation/utils/util.h"

namespace game {
namespace {

constexpr float kSamePlaceDistance = 0.01f;

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& element) {
    // Compares addresses, so an element that registers twice keeps its first position in the list.
    if (std::find(list.begin(), list.end(), &element) == list.end()) list.emplace_back(element);
}

template <class Test>
std::vector<LevelElementManager::ObjectPair> PairsWhere(const std::vector<Ref<LevelElement>>& elements, Test test) {
    std::vector<LevelElementManager::ObjectPair> pairs;
    // Starting second after first tests each pair once and no element against itself: 4 elements
    // give 6 tests. The entries are dereferenced unchecked, so they must be live.
    for (size_t first = 0; first < elements.size(); ++first) {
        for (size_t second = first + 1; second < elements.size(); ++second) {
            Object& a = elements[first]->Owner();
            Object& b = elements[second]->Owner();
            if (test(a, b)) pairs.push_back({a, b});
        }
    }
    return pairs;
}

}  // namespace

LevelElementManager& LevelElementManager::Instance() {
    static RunLocal<LevelElementManager> instance;
    return *instance;
}

void LevelElementManager::RegisterClient(LevelElement& element) { AddOnce(elements_, element); }
void LevelElementManager::RemoveClient(LevelElement& element) { std::erase(elements_, &element); }
void LevelElementManager::RegisterClient(NestedLevelElement& element) { AddOnce(sceneryElements_, element); }
void LevelElementManager::RemoveClient(NestedLevelElement& element) { std::erase(sceneryElements_, &element); }

void LevelElementManager::DestroyElements(std::vector<Ref<LevelElement>>& list) {
    // Walks a separate result, not `list`: DestroyNow leads to OnDestroy, and RemoveClient then
    // erases from elements_, which may be the very list passed in.
    for (const Ref<LevelElement>& element : GetAllElements()) {
        if (element) element->Owner().DestroyNow();  // One may have gone with another.
    }
    list.clear();
}

void LevelElementManager::ClearScenery() {
    // The deferred Destroy matters here, because RemoveClient would otherwise erase from
    // sceneryElements_ during the loop.
    for (const Ref<NestedLevelElement>& element : sceneryElements_) element->Owner().Destroy();
}

std::vector<LevelElementManager::ObjectPair> LevelElementManager::GetIntersections() const {
    return PairsWhere(elements_, [](const Object& a, const Object& b) {
        return Util::CalculateObjectBounds(a).Intersects(Util::CalculateObjectBounds(b));
    });
}

std::vector<LevelElementManager::ObjectPair> LevelElementManager::GetDuplicates() {
    return PairsWhere(GetAllElements(), [](const Object& a, const Object& b) {
        return Distance(a.Position(), b.Position()) < kSamePlaceDistance;
    });
}

}  // namespace game
