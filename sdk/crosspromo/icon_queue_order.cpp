/*
 * Keeps app ids in a binary tree ordered by place, with random weights that decide which node
 * stands above which. Nodes live in one vector and link to each other by index, with -1 for no
 * child. An insert finds the place by descending the tree, splits the tree there and merges the
 * two parts around the new node. Each relinking ends in Update, because the search trusts the
 * counts and minima stored in the nodes.
 */
#include "sdk/crosspromo/icon_queue_order.h"

#include <algorithm>

namespace sdk {

namespace {

/// Whether `appId` goes before `entry`.
bool GoesBefore(const std::string& appId, const std::string& entry) {
    // Two ids can each go before the other: "aa" goes before "b" because "b" is shorter, and "b"
    // goes before "aa" because "aa" sorts first. So std::sort cannot take this as its comparison.
    return entry.size() < appId.size() || entry < appId;
}

}  // namespace

bool IconQueueOrder::HasPlaceFor(int node, const std::string& appId) const {
    if (node < 0) return false;
    const Node& n = nodes_[size_t(node)];
    // One match on either minimum is enough, and the two may belong to different apps. This must
    // stay equivalent to asking GoesBefore of every app in the subtree.
    return n.shortest < appId.size() || nodes_[size_t(n.least)].appId < appId;
}

int IconQueueOrder::PlaceOf(const std::string& appId) {
    int before = 0;
    for (int node = root_; node >= 0;) {
        ++steps_;
        const Node& n = nodes_[size_t(node)];
        // The first match is wanted, so the left subtree comes first, then the node, then the
        // right. With "bb", "c" in the tree, "aa" skips "bb" (same length, sorts later) and stops
        // at "c" (shorter): place 1, giving "bb", "aa", "c".
        if (HasPlaceFor(n.left, appId)) {
            node = n.left;
            continue;
        }
        if (GoesBefore(appId, n.appId)) return before + Count(n.left);
        before += Count(n.left) + 1;
        node = n.right;
    }
    return before;
}

// Reads the children's stored values, so they must be up to date first; callers work from the
// bottom up.
void IconQueueOrder::Update(int node) {
    Node& n = nodes_[size_t(node)];
    n.count = 1 + Count(n.left) + Count(n.right);
    n.shortest = n.appId.size();
    n.least = node;
    for (const int child : {n.left, n.right}) {
        if (child < 0) continue;
        const Node& c = nodes_[size_t(child)];
        n.shortest = std::min(n.shortest, c.shortest);
        if (nodes_[size_t(c.least)].appId < nodes_[size_t(n.least)].appId) n.least = c.least;
    }
}

void IconQueueOrder::Split(int node, int count, int& first, int& rest) {
    if (node < 0) {
        first = rest = -1;
        return;
    }
    ++steps_;
    Node& n = nodes_[size_t(node)];
    // Fewer than `count` apps to the left means this node belongs to the first part. With 2 on the
    // left and a count of 5, the node is the third and 5 - 2 - 1 = 2 more come from the right.
    if (Count(n.left) < count) {
        int right = n.right;
        Split(right, count - Count(n.left) - 1, first, rest);
        nodes_[size_t(node)].right = first;
        first = node;
    } else {
        int left = n.left;
        Split(left, count, first, rest);
        nodes_[size_t(node)].left = rest;
        rest = node;
    }
    Update(node);
}

// All apps of `first` must stand before those of `rest`. The heavier root stays on top and the
// other tree goes down its inner side, which keeps the places.
int IconQueueOrder::Merge(int first, int rest) {
    if (first < 0) return rest;
    if (rest < 0) return first;
    ++steps_;
    if (nodes_[size_t(first)].weight > nodes_[size_t(rest)].weight) {
        const int merged = Merge(nodes_[size_t(first)].right, rest);
        nodes_[size_t(first)].right = merged;
        Update(first);
        return first;
    }
    const int merged = Merge(first, nodes_[size_t(rest)].left);
    nodes_[size_t(rest)].left = merged;
    Update(rest);
    return rest;
}

void IconQueueOrder::Insert(std::string appId) {
    const int place = PlaceOf(appId);
    // The weights only shape the tree, never the order, so a fixed sequence serves every run alike.
    draw_ ^= draw_ << 13;
    draw_ ^= draw_ >> 17;
    draw_ ^= draw_ << 5;
    // The index stays valid while the vector grows, which a pointer to a node would not, and nodes
    // are never removed.
    const int node = int(nodes_.size());
    nodes_.push_back({std::move(appId), draw_});
    // Sets `shortest` and `least` from the id; the merges below read both from this node.
    Update(node);
    int first = -1, rest = -1;
    Split(root_, place, first, rest);
    root_ = Merge(Merge(first, node), rest);
}

void IconQueueOrder::AppendTo(std::vector<std::string>& apps) const {
    // In order without recursion, for a tree that is only about balanced.
    std::vector<int> path;
    for (int node = root_; node >= 0 || !path.empty();) {
        if (node >= 0) {
            path.push_back(node);
            node = nodes_[size_t(node)].left;
            continue;
        }
        node = path.back();
        path.pop_back();
        apps.push_back(nodes_[size_t(node)].appId);
        node = nodes_[size_t(node)].right;
    }
}

}  // namespace sdk
