#pragma once

#include <algorithm>
#include <vector>

namespace platform {

/// Finds room for rectangles in a strip that grows upwards, by standing those of like height side by side.
class ShelfPacker {
public:
    struct Place {
        int x = 0;
        int y = 0;
    };

    explicit ShelfPacker(int width) : width_(width) {}

    /// The rectangle must not be wider than the strip.
    Place Add(int width, int height) {
        auto shelf = std::ranges::find_if(shelves_, [&](const Shelf& s) {
            return s.free.x + width <= width_ && height <= s.height && s.height <= height * 3 / 2;
        });
        if (shelf == shelves_.end()) shelf = shelves_.insert(shelf, {{0, Height()}, height});
        const Place place = shelf->free;
        shelf->free.x += width;
        return place;
    }

    int Height() const { return shelves_.empty() ? 0 : shelves_.back().free.y + shelves_.back().height; }

private:
    struct Shelf {
        Place free;
        int height;
    };

    int width_;
    std::vector<Shelf> shelves_;
};

}  // namespace platform
