/*
 * Shrinks an oversampled coverage image into a signed distance field in which the outline lies at
 * half brightness and the inside is brighter. Two grids are seeded with squared distances, one
 * towards the inside and one towards the outside, and each is completed by the same transform.
 * Roots are taken only at the end, when their difference is averaged over each block of fine
 * pixels.
 */
#include "platform/sprites/distance_field.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Exceeds the squared distances expected in an image, yet is finite, so that subtracting two far
// values gives 0 and not NaN.
constexpr float kFar = 1e12f;

/// The exact squared distance transform of a grid, as the lower envelope of parabolas along each column and row.
class DistanceTransform {
public:
    DistanceTransform(int width, int height)
        : width_(width),
          height_(height),
          values_(std::max(width, height)),
          apexes_(values_.size()),
          starts_(values_.size() + 1) {}

    void Apply(std::vector<float>& grid) {
        // Squared distances add up per axis, so the rows can build on the columns' results: a seed
        // 4 down and 3 across gives 16, then 16 + 9 = 25.
        for (int x = 0; x < width_; ++x) ApplyToLine(grid.data() + x, width_, height_);
        for (int y = 0; y < height_; ++y) ApplyToLine(grid.data() + y * width_, 1, width_);
    }

private:
    void ApplyToLine(float* line, int stride, int length) {
        float* values = values_.data();
        float* starts = starts_.data();
        int* apexes = apexes_.data();
        for (int i = 0; i < length; ++i) values[i] = line[i * stride];
        // Many lines lie wholly in the margin.
        if (std::equal(values + 1, values + length, values)) return;

        apexes[0] = 0;
        starts[0] = -kFar;
        starts[1] = kFar;
        for (int i = 1, last = 0; i < length; ++i) {
            float crossing = 0;
            // Drops parabolas that the new one hides, namely those it crosses at or before their
            // own start. Seeds of 0 at 0 and 5 at 4 cross at (5 + 16) / 8 = 2.625.
            do {
                const int apex = apexes[last];
                crossing = (values[i] - values[apex] + float(i * i - apex * apex)) / float(2 * (i - apex));
            } while (crossing <= starts[last] && --last >= 0);
            apexes[++last] = i;
            starts[last] = crossing;
            starts[last + 1] = kFar;
        }
        // Starts ascend, so the current parabola only moves forward, and the closing kFar stops
        // the search.
        for (int i = 0, current = 0; i < length; ++i) {
            while (starts[current + 1] < float(i)) ++current;
            const int apex = apexes[current];
            line[i * stride] = values[apex] + float((i - apex) * (i - apex));
        }
    }

    int width_;
    int height_;
    std::vector<float> values_;
    std::vector<int> apexes_;
    std::vector<float> starts_;
};

}  // namespace

GreyImage MakeDistanceField(const GreyImage& coverage, int oversampling, float spread) {
    // A partly covered pixel knows how far the edge is from its centre, which gives the field sub-pixel accuracy.
    std::vector<float> toInside(coverage.pixels.size());
    std::vector<float> toOutside(coverage.pixels.size());
    for (size_t i = 0; i < coverage.pixels.size(); ++i) {
        const uint8_t covered = coverage.pixels[i];
        const float depth = float(covered) / 255 - 0.5f;
        // Coverage 64 gives a depth of about -0.25, so the inside is a quarter pixel away and the
        // outside 0.
        toInside[i] = covered == 0 ? kFar : depth < 0 ? depth * depth : 0;
        toOutside[i] = covered == 255 ? kFar : depth > 0 ? depth * depth : 0;
    }
    DistanceTransform transform(coverage.width, coverage.height);
    transform.Apply(toInside);
    transform.Apply(toOutside);

    GreyImage field{coverage.width / oversampling, coverage.height / oversampling};
    field.pixels.reserve(field.width * field.height);
    // One factor of the oversampling turns fine pixels into field pixels, the other two average
    // the samples. With oversampling 4 and spread 3, sixteen samples 4 fine pixels inside sum to
    // 64; 0.5 + 64 / 384 is stored as 170.
    const float toUnit = 1 / (2 * spread * float(oversampling * oversampling * oversampling));
    for (int y = 0; y < field.height; ++y) {
        for (int x = 0; x < field.width; ++x) {
            float sum = 0;
            for (int sample = 0; sample < oversampling * oversampling; ++sample) {
                const int i = (y * oversampling + sample / oversampling) * coverage.width + x * oversampling +
                              sample % oversampling;
                sum += std::sqrt(toOutside[i]) - std::sqrt(toInside[i]);
            }
            field.pixels.push_back(uint8_t(std::lround(255 * std::clamp(0.5f + sum * toUnit, 0.0f, 1.0f))));
        }
    }
    return field;
}

}  // namespace platform
