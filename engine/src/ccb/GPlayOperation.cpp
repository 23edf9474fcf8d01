/*
 * Starts or stops the play operation of a node, and does nothing for null or a node of another
 * class.
 */
#include "reef/ccb/GPlayOperation.h"

#include "reef/scene/Node.h"

namespace reef {

void GPlayOperation::DoPlay(Node* node, bool start) {
    auto* operation = dynamic_cast<GPlayOperation*>(node);
    if (!operation)
        return;
    if (start) {
        operation->DoStartPlay();
    } else {
        operation->DoStopPlay();
    }
}

}  // namespace reef
