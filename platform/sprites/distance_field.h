#pragma once

#include <cstdint>
#include <vector>

namespace platform {

/// One byte a pixel, the top row first.
struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

/// Turns a shape's coverage, drawn `oversampling` times too large, into its signed distance field: 128 on the edge, 255
/// at `spread` texels inside and 0 at as many outside. Such a picture keeps a sharp edge at any magnification.
GreyImage MakeDistanceField(const GreyImage& coverage, int oversampling, float spread);

}  // namespace platform
