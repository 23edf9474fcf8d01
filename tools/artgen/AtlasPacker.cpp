/*
 * Finds the smallest power-of-two atlas by trial: the pictures are sorted once, then laid out in
 * shelves at every power-of-two width up to the limit, and the best layout is kept. Positions are
 * stored under the caller's indices, so the sorting does not show in the result.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <numeric>

namespace artgen {
namespace {

// Gives 8 for both 5 and 8, and 1 for anything up to 1.
int nextPowerOfTwo(int value) {
    int power = 1;
    while (power < value)
        power *= 2;
    return power;
}

// Fills shelves across `width`; nothing when a picture is wider than the atlas or the shelves
// grow taller than `maxHeight`.
std::optional<AtlasLayout> fillShelves(const std::vector<PictureSize>& sizes,
                                       const std::vector<size_t>& order, int padding, int width,
                                       int maxHeight) {
    AtlasLayout layout;
    layout.width = width;
    layout.positions.resize(sizes.size());
    int x = padding, y = padding, shelfHeight = 0;
    for (size_t index : order) {
        const PictureSize& size = sizes[index];
        if (size.width + 2 * padding > width)
            return std::nullopt;
        // At width 64 and padding 2, pictures of 30 × 20, 20 × 10 and 20 × 10 land at (2, 2), (34,
        // 2) and (2, 24): the third would need 56 + 20 + 2 = 78. The height is then 24 + 10 + 2 =
        // 36, rounded up to 64.
        if (x + size.width + padding > width) {
            y += shelfHeight + padding;
            x = padding;
            shelfHeight = 0;
        }
        layout.positions[index] = {x, y};
        x += size.width + padding;
        shelfHeight = std::max(shelfHeight, size.height);
    }
    layout.height = nextPowerOfTwo(y + shelfHeight + padding);
    if (layout.height > maxHeight)
        return std::nullopt;
    return layout;
}

}  // namespace

std::optional<AtlasLayout> packAtlas(const std::vector<PictureSize>& sizes, int padding,
                                     int maxSize) {
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // A stable sort keeps pictures of equal size in the given order, so the same input gives the
    // same atlas.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sizes[a].height != sizes[b].height)
            return sizes[a].height > sizes[b].height;
        return sizes[a].width > sizes[b].width;
    });
    std::optional<AtlasLayout> best;
    for (int width = 1; width <= maxSize; width *= 2) {
        auto layout = fillShelves(sizes, order, padding, width, maxSize);
        if (!layout)
            continue;
        const long area = static_cast<long>(layout->width) * layout->height;
        // 128 × 128 beats 64 × 256, for example; a full tie keeps the narrower atlas, which was
        // tried first.
        const long bestArea = best ? static_cast<long>(best->width) * best->height : 0;
        // Of equal areas the squarer atlas wins.
        if (!best || area < bestArea ||
            (area == bestArea &&
             std::max(layout->width, layout->height) < std::max(best->width, best->height)))
            best = std::move(layout);
    }
    return best;
}

}  // namespace artgen
