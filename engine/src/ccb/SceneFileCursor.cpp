/*
 * Splits off the next count bytes as a cursor of their own, without copying them, and moves past
 * them. If they are not available, take leaves its own position alone and returns an empty cursor
 * already marked as failed.
 */
#include "reef/ccb/SceneFileCursor.h"

namespace reef {

SceneFileCursor SceneFileCursor::take(size_t count) {
    if (!has(count)) {
        SceneFileCursor empty;
        empty.failed_ = true;
        return empty;
    }
    SceneFileCursor part(data_ + offset_, count);
    offset_ += count;
    return part;
}

}  // namespace reef
