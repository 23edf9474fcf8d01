/*
 * Reads a scene file into a probe screen and checks how its nodes, selectors and timeline player
 * reach the screen class. While the file is read, the probe's callbacks pass each name to
 * SceneFile, which binds a member or looks up a handler; onNodeLoaded follows, and the player is
 * handed over last. Other tests call the binding functions directly, without a file, to check
 * reference counts and names that do not match. Logged lines are captured where a mismatch has to
 * be reported or passed over quietly.
 */
#include "Ui/Toolkit/SceneFile.h"

#include <gtest/gtest.h>

#include "ScreenTest.h"
#include "Ui/Toolkit/BuilderLoad.h"
#include "reef/base/AutoreleasePool.h"
#include "reef/ccb/MemberVariableAssigner.h"
#include "reef/ccb/NodeLoaderListener.h"
#include "reef/ccb/SelectorResolver.h"
#include "reef/ccb/TimelinePlayer.h"
#include "reef/scene/LabelTTF.h"
#include "reef/scene/Layer.h"
#include "reef/ui/Menu.h"

namespace {

using reef::RefPtr;

// A screen with the contract of tests/fixtures/scenes/game_ui/probe.json.
class PatternProbe : public reef::Layer,
                     public reef::MemberVariableAssigner,
                     public reef::SelectorResolver,
                     public reef::NodeLoaderListener {
public:
    static PatternProbe* create() { return reef::createAutoreleased<PatternProbe>(); }

    // The type of each member decides what it accepts: label takes only a LabelTTF, node_ any
    // node. A node of the wrong kind is logged with this file and function as the place.
    bool onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) override {
        return SceneFile::bindMembers(this, target, memberName, node, SceneMember("m_label", label),
                                      SceneMember("m_node", node_));
    }
    // Only names in the table resolve; any other gives null, and the menu item made for it does
    // nothing.
    reef::MenuSelector onResolveMenuSelector(reef::Ref* target, const char* name) override {
        return SceneFile::resolveMenu(this, target, name,
                                      {{"press", reef::menuSelector(&PatternProbe::press)}});
    }
    reef::ControlHandler onResolveControlSelector(reef::Ref* target, const char* name) override {
        return SceneFile::resolveControl(
            this, target, name, {{"buttonClick", reef::controlSelector(&PatternProbe::click)}});
    }
    // Notes what is set at this moment, so that a test can tell afterwards which parts were there
    // on loading and which came later.
    void onNodeLoaded(reef::Node*, reef::NodeLoader*) override {
        labelWhenLoaded = label.get();
        playerWhenLoaded = player.get();
    }

    void setTimelinePlayer(reef::TimelinePlayer* timelinePlayer) { player.reset(timelinePlayer); }

    void press(reef::Ref*) { ++presses; }
    // Empty because the tests only look the handler up; it has to exist for its selector to
    // resolve.
    void click(reef::Ref*, reef::ControlEvent) {}

    RefPtr<reef::LabelTTF> label;
    RefPtr<reef::Node> node_;
    RefPtr<reef::TimelinePlayer> player;
    // Plain pointers kept for comparison; they hold no reference and so do not disturb the counts
    // checked below.
    reef::LabelTTF* labelWhenLoaded = nullptr;
    reef::TimelinePlayer* playerWhenLoaded = nullptr;
    int presses = 0;
};

class PatternProbeBuilderLoad : public BuilderLoad<PatternProbeBuilderLoad, PatternProbe> {};

// A root class the probe's file is not made for.
class OtherScreen : public reef::Layer {
public:
    // The root's class has to be checked before the player is handed over, so a call here fails
    // the test.
    void setTimelinePlayer(reef::TimelinePlayer*) { ADD_FAILURE() << "not this screen's file"; }
};

// Tests that go on using the root keep it in a RefPtr, which also carries it past a clearing of
// the autorelease pool.
PatternProbe* readProbe(const char* name = "fixtures/scenes/game_ui/probe") {
    return SceneFile::createRoot<PatternProbe>(
        name, {{"PatternProbe", PatternProbeBuilderLoad::loader()}});
}

class SceneFileTest : public screen_test::ScreenTest {};

TEST_F(SceneFileTest, ReadsTheRootBindsItsMembersAndKeepsTheTimelinePlayer) {
    testing_support::LogCapture log;
    auto probe = RefPtr<PatternProbe>::retain(readProbe());
    ASSERT_TRUE(probe);
    ASSERT_TRUE(probe->label);
    EXPECT_EQ(probe->label->getString(), "probe");
    ASSERT_TRUE(probe->node_);
    // The nodes tagged 1 and 2 both ask for m_node; the later binding replaces the earlier one.
    EXPECT_EQ(probe->node_->getTag(), 2) << "the last node marked with the name wins";
    ASSERT_TRUE(probe->player);
    EXPECT_EQ(probe->player->getRunningSequenceName(), "show") << "the auto-played sequence runs";
    EXPECT_EQ(probe->labelWhenLoaded, probe->label.get()) << "members are bound when loaded";
    // A screen therefore cannot use its timeline player in onNodeLoaded, though its members are
    // ready there.
    EXPECT_EQ(probe->playerWhenLoaded, nullptr) << "the player is stored after the reader returns";

    // The node of the wrong kind is reported where the screen states the member.
    EXPECT_EQ(log.count("SceneFile_test.cpp function:"), 1u);
    EXPECT_EQ(log.count("nobody took member"), 0u) << "an unknown member is ignored quietly";
    // An unresolved selector is logged by name, unlike an unknown member.
    EXPECT_TRUE(log.contains("unknownPress"));
}

TEST_F(SceneFileTest, HoldsOneReferenceOnEachBoundNodeAndOnThePlayer) {
    auto probe = RefPtr<PatternProbe>::retain(readProbe());
    ASSERT_TRUE(probe);
    // Clearing the pool carries out the pending releases, so the counts below show lasting owners
    // only. The probe survives through the RefPtr above.
    reef::AutoreleasePool::current()->clear();
    // Parent plus member; the node bound first and then replaced has only its parent.
    EXPECT_EQ(probe->node_->getReferenceCount(), 2u);
    EXPECT_EQ(probe->label->getReferenceCount(), 2u);
    EXPECT_EQ(probe->getChildByTag(1)->getReferenceCount(), 1u);
    EXPECT_EQ(probe->getChildByTag(3)->getReferenceCount(), 1u);
    EXPECT_EQ(probe->player->getReferenceCount(), 2u) << "the probe's and its own tween's";
}

TEST_F(SceneFileTest, BindingTheSameNodeTwiceKeepsItsCountAndAnotherReleasesTheOld) {
    auto probe = RefPtr<PatternProbe>::retain(PatternProbe::create());
    auto first = RefPtr<reef::Node>::retain(reef::Node::create());
    auto second = RefPtr<reef::Node>::retain(reef::Node::create());
    reef::AutoreleasePool::current()->clear();

    EXPECT_TRUE(SceneFile::bindMembers(probe.get(), probe.get(), "m_node", first.get(),
                                       SceneMember("m_node", probe->node_)));
    // One reference is the test's own and one the member's. Binding the same node again must not
    // make it three.
    EXPECT_EQ(first->getReferenceCount(), 2u);
    SceneFile::bindMembers(probe.get(), probe.get(), "m_node", first.get(),
                           SceneMember("m_node", probe->node_));
    EXPECT_EQ(first->getReferenceCount(), 2u);

    SceneFile::bindMembers(probe.get(), probe.get(), "m_node", second.get(),
                           SceneMember("m_node", probe->node_));
    // Replacing the node gives up the member's reference to the old one, leaving only the test's.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(second->getReferenceCount(), 2u);
    EXPECT_EQ(probe->node_.get(), second.get());
}

TEST_F(SceneFileTest, IgnoresOtherTargetsAndUnknownNames) {
    auto probe = RefPtr<PatternProbe>::retain(PatternProbe::create());
    auto other = RefPtr<PatternProbe>::retain(PatternProbe::create());
    reef::Node* node = reef::Node::create();
    // The answer is true even when nothing is bound, for a foreign target as well as for an
    // unknown name; the member stays empty in both cases.
    EXPECT_TRUE(SceneFile::bindMembers(probe.get(), other.get(), "m_node", node,
                                       SceneMember("m_node", probe->node_)));
    // Names have to match in full: neither the longer "m_nodes" nor the shortened "pres" below
    // finds its entry.
    EXPECT_TRUE(SceneFile::bindMembers(probe.get(), probe.get(), "m_nodes", node,
                                       SceneMember("m_node", probe->node_)));
    EXPECT_FALSE(probe->node_);

    EXPECT_EQ(probe->onResolveMenuSelector(other.get(), "press"), nullptr);
    EXPECT_EQ(probe->onResolveMenuSelector(probe.get(), "pres"), nullptr);
    EXPECT_NE(probe->onResolveMenuSelector(probe.get(), "press"), nullptr);
    // Menu and control handlers have separate tables, so a name known to one is unknown to the
    // other.
    EXPECT_EQ(probe->onResolveControlSelector(probe.get(), "press"), nullptr);
}

TEST_F(SceneFileTest, WrongKindLeavesTheMemberEmptyAndReleasesTheOldNode) {
    auto probe = RefPtr<PatternProbe>::retain(PatternProbe::create());
    auto label = RefPtr<reef::LabelTTF>::retain(reef::LabelTTF::create());
    reef::AutoreleasePool::current()->clear();
    // Binding goes through the probe's own callback here, so that the logged function name can be
    // checked as well.
    probe->onAssignMember(probe.get(), "m_label", label.get());
    ASSERT_EQ(probe->label.get(), label.get());

    testing_support::LogCapture log;
    // A plain node is no LabelTTF, so the member is emptied instead of keeping its old label,
    // whose only remaining reference is the test's.
    probe->onAssignMember(probe.get(), "m_label", reef::Node::create());
    EXPECT_FALSE(probe->label);
    EXPECT_EQ(label->getReferenceCount(), 1u);
    // Exactly one line is required before the first is taken apart.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("SceneFile_test.cpp function:"), std::string::npos);
    EXPECT_NE(log.lines()[0].find("onAssignMember"), std::string::npos);
    EXPECT_NE(log.lines()[0].find(" line:"), std::string::npos);
}

TEST_F(SceneFileTest, NameWithAndWithoutTheSuffixReadsTheSameFile) {
    auto bare = RefPtr<PatternProbe>::retain(readProbe("fixtures/scenes/game_ui/probe"));
    auto suffixed = RefPtr<PatternProbe>::retain(readProbe("fixtures/scenes/game_ui/probe.ccbi"));
    ASSERT_TRUE(bare);
    ASSERT_TRUE(suffixed);
    EXPECT_EQ(bare->getContentSize(), suffixed->getContentSize());
    EXPECT_NE(bare->player.get(), suffixed->player.get()) << "each read has its own player";
}

TEST_F(SceneFileTest, MissingFileOrRootOfAnotherClassGivesNull) {
    // Two different failures: a name with no file behind it, and a file that is found and has a
    // loader for its root, but whose root is a PatternProbe where an OtherScreen is asked for.
    // Both give null.
    testing_support::LogCapture log;
    EXPECT_EQ(readProbe("no_such_screen"), nullptr);
    // A file whose root is another class is not taken for a probe.
    EXPECT_EQ(
        SceneFile::createRoot<OtherScreen>("fixtures/scenes/game_ui/probe",
                                           {{"PatternProbe", PatternProbeBuilderLoad::loader()}}),
        nullptr);
    EXPECT_TRUE(log.contains("is not of the class that reads it"));
}

TEST_F(SceneFileTest, FullSceneHoldsTheRootUnderItsTagAndRunsTheOwnSteps) {
    PatternProbe* seen = nullptr;
    // The last argument runs once the root is in the scene and has its player, so it suits steps
    // that need either of them, which onNodeLoaded comes too early for.
    reef::Scene* screen = SceneFile::createScene<PatternProbe>(
        "fixtures/scenes/game_ui/probe", {{"PatternProbe", PatternProbeBuilderLoad::loader()}}, 100,
        [&seen](PatternProbe* probe) {
            EXPECT_NE(probe->getParent(), nullptr) << "the root is in the scene already";
            EXPECT_TRUE(probe->player);
            seen = probe;
        });
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(screen->getChildByTag(100), seen);

    // The tag and the extra steps may be left out. A missing file still gives a scene, only with
    // nothing in it, unlike createRoot, which gives null.
    reef::Scene* empty = SceneFile::createScene<PatternProbe>(
        "no_such_screen", {{"PatternProbe", PatternProbeBuilderLoad::loader()}});
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
}

TEST_F(SceneFileTest, MenuItemsCallTheResolvedSelector) {
    auto probe = RefPtr<PatternProbe>::retain(readProbe());
    ASSERT_TRUE(probe);
    reef::Menu* menu = nullptr;
    // The menu is not bound to a member, so it is looked for by type among the root's children.
    for (reef::Node* child : probe->getChildren()) {
        if (auto* found = dynamic_cast<reef::Menu*>(child))
            menu = found;
    }
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->getChildrenCount(), 2u);
    // Both items are activated, but only one has a resolved selector, so press is counted once.
    for (reef::Node* child : menu->getChildren())
        static_cast<reef::MenuItem*>(child)->activate();
    EXPECT_EQ(probe->presses, 1) << "the item whose selector nobody resolves has no action";
}

}  // namespace
