// Receives the nodes a scene file marks as members of the document root or
// of the owner, as they are read.
#pragma once

namespace reef {

class Node;
class Ref;

class MemberVariableAssigner {
public:
    /// `target` is the object the file names (root or owner). Returns whether the
    /// binding was handled; a reader asks its own assigner when it was not.
    virtual bool onAssignMember(Ref* target, const char* memberName, Node* node) = 0;

protected:
    ~MemberVariableAssigner() = default;
};

}  // namespace reef
