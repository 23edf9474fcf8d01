/*
 * Reads an animated button from a scene file, offering loaders for the button and a nested
 * ModularLayer; presses are handled by the base class.
 */
#include "Ui/Toolkit/CcbMenu.h"

#include "Ui/Toolkit/ModularLayer.h"
#include "reef/base/Log.h"

CcbMenu* CcbMenu::create() {
    return reef::createAutoreleased<CcbMenu>();
}

CcbMenu* CcbMenu::createWithNameAndDelegate(const char* file, CcbMenuDelegate* delegate) {
    return readButton<CcbMenu>(
        file,
        {{"CcbMenu", CcbMenuBuilderLoad::loader()}, {"ModularLayer", ModularLayerLoader::loader()}},
        delegate);
}

CcbMenu::~CcbMenu() {
    reef::log("~CcbMenu");
}
