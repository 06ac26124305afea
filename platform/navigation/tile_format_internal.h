#pragma once

// A ".nav" file is a `NavigationFileHeader`, then for each layer of each tile its size as an int32_t and its bytes.
// Tiles are kept as height grids, not polygons, so that they can be made again around obstacles.

#include <cstdint>

#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

namespace platform {

struct NavigationFileHeader {
    static constexpr uint32_t kMagic = 0x3156414e;  // "NAV1"

    uint32_t magic = kMagic;
    dtTileCacheParams params{};  ///< `maxTiles` is the number of layers that follow.
};

/// Detour keeps area 0 for "nothing here".
inline constexpr int kFirstDetourArea = 1;

/// Packs a layer as pairs of a count and a byte. Its grids are mostly long runs.
struct RunLengthCompressor : dtTileCacheCompressor {
    int maxCompressedSize(int size) override { return 2 * size; }

    dtStatus compress(const unsigned char* plain, int size, unsigned char* packed, int, int* packedSize) override {
        *packedSize = 0;
        for (int i = 0, run; i < size; i += run) {
            for (run = 1; run < UINT8_MAX && i + run < size && plain[i + run] == plain[i];) ++run;
            packed[(*packedSize)++] = static_cast<unsigned char>(run);
            packed[(*packedSize)++] = plain[i];
        }
        return DT_SUCCESS;
    }

    dtStatus decompress(const unsigned char* packed, int packedSize, unsigned char* plain, int room,
                        int* size) override {
        *size = 0;
        for (int i = 0; i + 1 < packedSize; i += 2) {
            if (*size + packed[i] > room) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
            for (int n = 0; n < packed[i]; ++n) plain[(*size)++] = packed[i + 1];
        }
        return DT_SUCCESS;
    }
};

}  // namespace platform
