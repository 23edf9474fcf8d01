// A toast: one line of text over the current screen that goes away by itself.
// Any screen shows one with TipsLayer::show(parent, text), which reads it, sets
// the text of getInfo() and adds it as a child. The scene file's auto-played sequence shows the
// toast; when it ends the toast removes itself, so it lives exactly as long as its animation.
#pragma once

#include <string>

#include "Ui/Toolkit/BuilderLoad.h"
#include "Ui/Toolkit/SceneFileRoot.h"
#include "reef/base/RefPtr.h"
#include "reef/scene/LabelTTF.h"
#include "reef/scene/Layer.h"

class TipsLayer : public reef::Layer, public SceneFileRoot {
public:
    static TipsLayer* create();
    /// Reads "TipsLayer.ccbi": a toast, autoreleased and not yet added anywhere, or null.
    static TipsLayer* createTipsLayer();
    /// Shows `text` (already translated) as a toast over `parent`: the toast, or null (and
    /// nothing shown) without a parent or when "TipsLayer.ccbi" cannot be read.
    static TipsLayer* show(reef::Node* parent, const std::string& text);
    ~TipsLayer() override;

    /// The label of the message ("info" in the scene file).
    reef::LabelTTF* getInfo() const { return info.get(); }

    /// The end of the toast's animation: removes the toast from its parent.
    void complete();

    bool onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) override;

private:
    reef::RefPtr<reef::LabelTTF> info;
};

class TipsLayerBuilderLoad : public BuilderLoad<TipsLayerBuilderLoad, TipsLayer> {};
