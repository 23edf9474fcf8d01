// One member of a scene-file class's contract: the name its file marks a node
// with, and the field that node is bound to. A screen lists its members where
// it binds them (SceneFile::bindMembers), so the list is the contract.
#pragma once

#include "reef/base/Log.h"
#include "reef/base/RefPtr.h"
#include "reef/scene/Node.h"

/// Where a line of source stands. Filled in at the caller, like std::source_location,
/// through builtins that both our compilers have (clang 14 lacks std::source_location).
struct SourceLine {
    const char* file;
    const char* function;
    int line;

    static constexpr SourceLine current(const char* file = __builtin_FILE(),
                                        const char* function = __builtin_FUNCTION(),
                                        int line = __builtin_LINE()) {
        return {file, function, line};
    }
};

template <typename T>
class SceneMember {
public:
    /// `where` is the line that states the member; a node of the wrong kind is reported there.
    SceneMember(const char* name, reef::RefPtr<T>& field, SourceLine where = SourceLine::current())
        : name_(name), field_(field), where_(where) {}

    const char* name() const { return name_; }

    /// Binds `node` to the field, converted to the member's type. A node of another type
    /// leaves the field empty and logs the line that states the member. The field holds one
    /// reference: binding the node it already holds changes no count, binding another node
    /// releases the old one.
    void bind(reef::Node* node) const {
        T* converted = dynamic_cast<T*>(node);
        if (!converted) {
            reef::log("%s function:%s line:%d", where_.file, where_.function, where_.line);
        }
        field_.reset(converted);
    }

private:
    const char* name_;
    reef::RefPtr<T>& field_;
    SourceLine where_;
};
