// The title screen: the player's user id, a list of stage cards that slides in,
// the cannon unlock button and the quit dialog. The first tap on an unlocked
// card selects it, a second tap on the selected card starts its battle. On
// loading it counts the stages, centres the list on the highest unlocked stage,
// offers the daily check-in and starts the title music; its one-second timer
// keeps the profile's network clock going.
#pragma once

#include <string>
#include <vector>

#include "Ui/Screens/CardList.h"
#include "Ui/Toolkit/BuilderLoad.h"
#include "Ui/Toolkit/CommonMenuDelegate.h"
#include "Ui/Toolkit/SceneFileRoot.h"
#include "reef/base/RefPtr.h"
#include "reef/base/WeakRef.h"
#include "reef/scene/LabelTTF.h"
#include "reef/scene/Layer.h"
#include "reef/scene/Scale9Sprite.h"
#include "reef/scene/Scene.h"

class ExitLayer;

class IntroLayer : public reef::Layer,
                   public CardList,
                   public CommonMenuDelegate,
                   public SceneFileRoot {
public:
    /// The title screen's scene, read from "IntroLayer.ccbi"; the layer is its child.
    static reef::Scene* scene();
    static IntroLayer* create();
    ~IntroLayer() override;

    /// The user id the host gave, as the title screen last showed it (host diagnostics).
    static const std::string& shownUserId();

    /// The quit dialog while it is open, else null. Not owned: it is a child of this layer,
    /// and its close button clears the pointer.
    ExitLayer* getExitLayer() const;
    void setExitLayer(ExitLayer* dialog);

    /// The number (from 1) of the stage whose card is selected.
    int getSelectedStage() const { return selectedStage_; }
    /// Stages counted in "stage.csv".
    int getStageCount() const { return stageCount_; }
    bool isStageListOpen() const { return stageListOpen_; }
    reef::LabelTTF* getUserId() const { return userId.get(); }
    reef::LabelTTF* getTitle() const { return title.get(); }

    /// One second of the profile's network clock.
    void time(float dt);

    /// "onFastStart": slides the stage list in.
    void onFastStart(reef::Ref* sender);
    /// "closeClick": slides the stage list out.
    void closeClick(reef::Ref* sender);
    /// "unlockClick": the cannon unlock panel, without a battle.
    void unlockClick(reef::Ref* sender);
    /// "settingsClick": the gear's settings panel.
    void settingsClick(reef::Ref* sender);
    /// Closes the settings panel, or the stage list, or asks whether to quit.
    void keyBackClicked() override;

    /// A card's button was tapped: the same as a touch on the cell that holds it.
    void commonMenuClick(CommonMenu* menu) override;

    reef::TableViewCell* tableCellAtIndex(reef::TableView* table, int idx) override;
    int numberOfCellsInTableView(reef::TableView* table) override;
    void tableCellTouched(reef::TableView* table, reef::TableViewCell* cell) override;

    bool onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) override;
    reef::MenuSelector onResolveMenuSelector(reef::Ref* target, const char* selectorName) override;
    void onNodeLoaded(reef::Node* node, reef::NodeLoader* loader) override;

private:
    void countStages();
    void touchStage(int index);
    void startBattle(int number);
    /// The look of stage `number`'s card: selected or not, locked, finished or current.
    const char* cardLook(int number, bool selected) const;
    void offerCheckIn();

    int stageCount_ = 0;
    std::vector<std::string> stageIcons_;
    std::vector<std::string> stageNames_;
    int selectedStage_ = 0;
    reef::RefPtr<reef::Layer> scrollView;
    bool stageListOpen_ = false;
    reef::RefPtr<reef::LabelTTF> userId;
    reef::RefPtr<reef::Scale9Sprite> userId9Bg;
    reef::RefPtr<reef::LabelTTF> title;
    reef::WeakRef<ExitLayer> exitLayer_;  ///< the exit question while open; a child, watched
    bool battleStarting_ = false;
};

class IntroLayerBuilderLoad : public BuilderLoad<IntroLayerBuilderLoad, IntroLayer> {};
