#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sdk {

/// The apps of one icon priority in the icon queue's order, built one app at a time. A new app goes before the first
/// one that is shorter than it or sorts before it, and after all of them when there is none. That order is no sort, so
/// each app's place depends on those before it; a tree by place, which knows the shortest and the first-sorting app
/// under each of its nodes, finds the place without walking the apps before it.
class IconQueueOrder {
public:
    void Insert(std::string appId);
    int Count() const { return Count(root_); }
    /// The apps in order, added to the end of `apps`.
    void AppendTo(std::vector<std::string>& apps) const;
    /// Nodes looked at by the inserts so far: a measure of the work, which grows with the apps times their logarithm.
    long Steps() const { return steps_; }

private:
    struct Node {
        std::string appId;
        uint32_t weight = 0;  ///< Heavier nodes stand higher, which keeps the tree about balanced.
        int left = -1, right = -1;
        int count = 1;        ///< Nodes in this subtree.
        size_t shortest = 0;  ///< The length of the shortest app id in this subtree.
        int least = -1;       ///< The node whose app id sorts first in this subtree.
    };

    int Count(int node) const { return node < 0 ? 0 : nodes_[size_t(node)].count; }
    /// Whether an app of this subtree would stand behind `appId`.
    bool HasPlaceFor(int node, const std::string& appId) const;
    /// The number of apps before the place of `appId`.
    int PlaceOf(const std::string& appId);
    void Update(int node);
    /// The first `count` apps of the subtree and the rest.
    void Split(int node, int count, int& first, int& rest);
    int Merge(int first, int rest);

    std::vector<Node> nodes_;
    int root_ = -1;
    uint32_t draw_ = 0x9E3779B9u;
    long steps_ = 0;
};

}  // namespace sdk
