// The start/stop interface of a node whose effect a timeline can start and
// stop through the animated property "start".
#pragma once

namespace reef {

class Node;

class GPlayOperation {
public:
    virtual void DoStartPlay() = 0;
    virtual void DoStopPlay() = 0;

    /// Starts (`start` true) or stops the node's effect; nothing for null or for
    /// a node that does not implement this interface.
    static void DoPlay(Node* node, bool start);

protected:
    ~GPlayOperation() = default;
};

}  // namespace reef
