/*
 * Reads a scene file into a node tree and looks up the selector names the tree asks for. The
 * header's templates call read(), then check the class of the root and take the timeline player
 * from the returned reader. Menu and control lookups share one template and differ only in handler
 * type.
 */
#include "Ui/Toolkit/SceneFile.h"

#include "reef/base/Log.h"
#include "reef/ccb/NodeLoaderLibrary.h"

namespace {

template <typename Handler>
Handler resolve(reef::Ref* self, reef::Ref* target, const char* name,
                std::initializer_list<NamedHandler<Handler>> handlers) {
    // These handlers belong to self, so a name meant for another target finds none.
    if (target != self)
        return nullptr;
    for (const NamedHandler<Handler>& named : handlers) {
        if (std::string_view(name) == named.name)
            return named.handler;
    }
    return nullptr;
}

}  // namespace

void SceneFile::registerLoaders(std::initializer_list<SceneLoader> loaders) {
    reef::NodeLoaderLibrary* library = reef::NodeLoaderLibrary::getInstance();
    for (const SceneLoader& entry : loaders)
        library->registerNodeLoader(entry.className, entry.loader);
}

SceneFile::Reading SceneFile::read(const char* fileName, std::initializer_list<SceneLoader> loaders,
                                   reef::Ref* owner) {
    // Must come before the read, which builds the file's classes through this library.
    registerLoaders(loaders);
    // No reader-wide helpers: the root binds its members and resolves its selectors itself.
    Reading reading;
    reading.reader = reef::RefPtr<reef::SceneReader>::adopt(
        new reef::SceneReader(reef::NodeLoaderLibrary::getInstance()));
    // The root is a bare pointer here; the reader travels with it because the callers still need
    // its timeline player.
    reading.root = reading.reader->readNodeGraphFromFile(fileName, owner);
    return reading;
}

void SceneFile::logWrongRoot(const char* fileName) {
    reef::log("scene file '%s': its root is not of the class that reads it; nothing is shown",
              fileName);
}

reef::MenuSelector SceneFile::resolveMenu(
    reef::Ref* self, reef::Ref* target, const char* name,
    std::initializer_list<NamedHandler<reef::MenuSelector>> selectors) {
    return resolve(self, target, name, selectors);
}

reef::ControlHandler SceneFile::resolveControl(
    reef::Ref* self, reef::Ref* target, const char* name,
    std::initializer_list<NamedHandler<reef::ControlHandler>> selectors) {
    return resolve(self, target, name, selectors);
}
