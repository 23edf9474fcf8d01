#include "reef/ccb/SceneReader.h"

#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "TestSupport.h"
#include "reef/base/AutoreleasePool.h"
#include "reef/base/RefPtr.h"
#include "reef/ccb/SceneFileNode.h"
#include "reef/ccb/TimelinePlayer.h"
#include "reef/io/FileUtils.h"
#include "reef/scene/LayerColor.h"

namespace {

using scene_test::fixturePath;
using scene_test::TestScreen;
using testing_support::LogCapture;

class SceneReaderTest : public testing_support::EngineTest {
protected:
    // Gives a new reader on each call, so a test can compare two independent reads. Only the
    // listener varies; the two null arguments leave the reader without reader-wide handlers, and
    // members and selectors are then left to the nodes of the file.
    reef::SceneReader* reader(reef::NodeLoaderListener* listener = nullptr) {
        return reef::SceneReader::create(scene_test::testLibrary(), nullptr, nullptr, listener);
    }
};

/// A reader-wide listener that notes on the screen what the timeline was doing when called.
struct RunningSequenceRecorder : reef::NodeLoaderListener {
    // Filled in after construction, because the recorder has to exist before the reader that
    // receives it.
    reef::SceneReader* reader = nullptr;
    // The cast is unchecked, so this recorder suits only files whose reported node is a
    // TestScreen. It writes into the screen's own event list, which puts both listeners' calls
    // into one order.
    void onNodeLoaded(reef::Node* node, reef::NodeLoader*) override {
        static_cast<TestScreen*>(node)->events.push_back(
            "reader listener, running '" + reader->getTimelinePlayer()->getRunningSequenceName() +
            "'");
    }
};

TEST_F(SceneReaderTest, BuildsTheTreeWithConvertedPositionsSizesAndFragments) {
    LogCapture log;
    reef::Node* root = reader()->readNodeGraphFromFile(fixturePath("basic.ccbi"));
    ASSERT_NE(root, nullptr);
    auto* layer = dynamic_cast<reef::Layer*>(root);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isTouchEnabled());
    EXPECT_EQ(root->getContentSize(), reef::Size(800, 600));
    ASSERT_EQ(root->getChildrenCount(), 4u);

    // The expected numbers are already in points: in a parent of 800 by 600, the size 400 by 300
    // is half of each side.
    auto* background = dynamic_cast<reef::LayerColor*>(root->getChildren()[0]);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getContentSize(), reef::Size(400, 300));
    EXPECT_EQ(background->getPosition(), reef::Point(200, 450));
    EXPECT_EQ(background->getColor(), (reef::Color3B{10, 20, 30}));
    EXPECT_EQ(background->getOpacity(), 128);

    reef::Node* mover = root->getChildren()[1];
    // The auto-played sequence set its first keyframe, (0, 0) from the top left as the
    // property's type says (the property itself put the node 20 down from the top).
    EXPECT_EQ(mover->getPosition(), reef::Point(0, 600));
    EXPECT_FLOAT_EQ(mover->getRotation(), 12.5f);
    EXPECT_FLOAT_EQ(mover->getScaleX(), 0.1f);
    EXPECT_FLOAT_EQ(mover->getScaleY(), 2);
    EXPECT_EQ(mover->getTag(), reef::Node::kInvalidTag) << "the tag is for the phone build only";

    EXPECT_EQ(root->getChildren()[2]->getPosition(), reef::Point(1, 2));
    EXPECT_EQ(root->getChildren()[2]->getTag(), 11);
    EXPECT_EQ(root->getChildren()[3]->getPosition(), reef::Point(3, 4.25f));
    EXPECT_EQ(root->getChildren()[3]->getTag(), 12);
}

TEST_F(SceneReaderTest, ReadsTheSameFileWithAndWithoutTheSuffix) {
    reef::SceneReader* withSuffix = reader();
    reef::SceneReader* without = reader();
    reef::Node* a = withSuffix->readNodeGraphFromFile(fixturePath("basic.ccbi"));
    reef::Node* b = without->readNodeGraphFromFile(fixturePath("basic"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getChildrenCount(), b->getChildrenCount());
    EXPECT_EQ(withSuffix->getTimelinePlayer()->getSequences().size(),
              without->getTimelinePlayer()->getSequences().size());
}

// The name is passed without a suffix, yet the log names the .ccbi file: the suffix is added
// before the file is looked up.
TEST_F(SceneReaderTest, AMissingFileGivesNoNodeAndALogLine) {
    LogCapture log;
    EXPECT_EQ(reader()->readNodeGraphFromFile(fixturePath("no_such_scene")), nullptr);
    EXPECT_TRUE(log.contains("no_such_scene.ccbi' cannot be read"));
}

// The order matters to screens that start animations when loaded: their members are bound by then,
// but no sequence is running yet.
TEST_F(SceneReaderTest, BindsMembersDuringTheReadThenTellsTheRootThenPlaysTheAutoSequence) {
    RunningSequenceRecorder recorder;
    reef::SceneReader* sceneReader = reader(&recorder);
    // Must be set before the read, since the listener uses this pointer during it.
    recorder.reader = sceneReader;
    auto* screen =
        dynamic_cast<TestScreen*>(sceneReader->readNodeGraphFromFile(fixturePath("screen.ccbi")));
    ASSERT_NE(screen, nullptr);
    // The title appears twice because two nodes of the file carry that member name. The empty name
    // in the last entry shows that the automatic sequence starts only after the listeners have
    // been told.
    std::vector<std::string> expected = {
        "bind m_title", "bind m_panel", "bind notAMemberOfTheScreen",
        "bind m_title", "loaded",       "reader listener, running ''"};
    EXPECT_EQ(screen->events, expected);
    EXPECT_EQ(sceneReader->getTimelinePlayer()->getRunningSequenceName(), "Intro");
}

TEST_F(SceneReaderTest, ABindingReplacesTheOldNodeAndRebindingKeepsTheCount) {
    reef::RefPtr<TestScreen> screen;
    {
        // The inner pool drops the temporary references of the read when the block ends. Without
        // it the exact counts below would still include them. The screen survives because the
        // RefPtr holds its own reference.
        reef::AutoreleasePool pool;
        LogCapture log;
        screen.reset(
            dynamic_cast<TestScreen*>(reader()->readNodeGraphFromFile(fixturePath("screen.ccbi"))));
        ASSERT_TRUE(screen);
        EXPECT_FALSE(log.contains("nobody took member")) << "the screen handles unknown names";
    }
    reef::Node* first = screen->getChildByTag(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(screen->title, nullptr);
    EXPECT_EQ(screen->title->getTag(), 4) << "the later node of the same name wins";
    EXPECT_EQ(first->getReferenceCount(), 1u) << "only its parent holds the replaced node";
    // One reference belongs to the parent and one to the screen's member.
    EXPECT_EQ(screen->title->getReferenceCount(), 2u);
    ASSERT_NE(screen->panel, nullptr);
    EXPECT_EQ(screen->panel->getTag(), 2);

    // Binding the same node again must neither add a reference nor drop one, so the count stays at
    // 2.
    screen->onAssignMember(screen.get(), "m_title", screen->title);
    EXPECT_EQ(screen->title->getReferenceCount(), 2u);
    EXPECT_NE(screen->panel->getChildByTag(3), nullptr) << "an unknown member still loads";
}

// Follows a selector name from the file to a callable pair of target and method. The loader stores
// each pair under its property name, and the test then calls it as a menu item or a button would.
TEST_F(SceneReaderTest, ResolvesSelectorsOnTheTargetAndLogsTheOnesNobodyKnows) {
    LogCapture log;
    auto* screen =
        dynamic_cast<TestScreen*>(reader()->readNodeGraphFromFile(fixturePath("screen.ccbi")));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->blocks.size(), 2u);
    EXPECT_EQ(screen->blocks[0].first, "onPlay");
    reef::BlockData play = screen->blocks[0].second;
    ASSERT_NE(play.selector, nullptr);
    EXPECT_EQ(play.target, screen);
    (play.target->*play.selector)(nullptr);
    EXPECT_EQ(screen->plays, 1);
    // An unresolved name still reaches the loader's handler, with a null selector, so code that
    // receives a block has to check it before calling.
    EXPECT_EQ(screen->blocks[1].second.selector, nullptr);
    EXPECT_TRUE(log.contains("skipped selector 'noSuchSelector'"));

    ASSERT_EQ(screen->controls.size(), 1u);
    reef::BlockControlData click = screen->controls[0].second;
    ASSERT_NE(click.selector, nullptr);
    (click.target->*click.selector)(nullptr, click.controlEvents);
    EXPECT_EQ(screen->clickedEvent, reef::ControlEvent::TouchUpInside);
}

TEST_F(SceneReaderTest, SkipsANodeOfAnUnknownClassWithItsChildren) {
    LogCapture log;
    auto* screen =
        dynamic_cast<TestScreen*>(reader()->readNodeGraphFromFile(fixturePath("screen.ccbi")));
    ASSERT_NE(screen, nullptr);
    // Only the nodes of known classes are counted. The rest of the file still has to load
    // correctly after the skipped branch, which means the reader consumes its data and does not
    // stop there.
    EXPECT_EQ(screen->getChildrenCount(), 3u);
    EXPECT_TRUE(log.contains("no node of class 'NoSuchClass'"));
}

TEST_F(SceneReaderTest, BindsOwnerMembersThroughTheReaderWideAssigner) {
    // An empty type is enough, because the owner serves only as an address to compare targets
    // with.
    struct Owner : reef::Ref {};
    struct Recorder : reef::MemberVariableAssigner {
        std::vector<std::string> names;
        std::vector<reef::Ref*> targets;
        // Returning true reports the member as taken. Names and targets grow together, so equal
        // indexes belong to the same call.
        bool onAssignMember(reef::Ref* target, const char* name, reef::Node*) override {
            names.emplace_back(name);
            targets.push_back(target);
            return true;
        }
    };
    reef::RefPtr<Owner> owner = reef::RefPtr<Owner>::adopt(new Owner());
    Recorder recorder;
    auto* sceneReader = reef::SceneReader::create(scene_test::testLibrary(), &recorder);
    reef::Node* root = sceneReader->readNodeGraphFromFile(fixturePath("basic"), owner.get());
    ASSERT_NE(root, nullptr);
    // Root members go to the root (a plain layer, which binds nothing) and then to the
    // reader-wide assigner; the owner's member goes to it with the owner as target.
    std::vector<std::string> expected = {"m_background", "m_mover", "m_first", "m_second"};
    EXPECT_EQ(recorder.names, expected);
    ASSERT_EQ(recorder.targets.size(), 4u);
    EXPECT_EQ(recorder.targets[0], root);
    EXPECT_EQ(recorder.targets[1], owner.get());
}

TEST_F(SceneReaderTest, PutsASubFileRootInPlaceOfItsStandIn) {
    LogCapture log;
    // The sub-files are found by name through the search path, so the fixture directory has to be
    // on it during the read.
    reef::FileUtils::getInstance()->addSearchPath(fixturePath(""));
    reef::Node* root = reader()->readNodeGraphFromFile("subfile");
    // Stands before the assertions because a failing ASSERT leaves the test at once and would skip
    // it.
    reef::FileUtils::getInstance()->reset();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 3u);
    // Looking the node up by tag shows that the embedded root can be found in the outer tree like
    // an ordinary child.
    reef::Node* embedded = root->getChildByTag(42);
    ASSERT_NE(embedded, nullptr);
    EXPECT_NE(dynamic_cast<reef::Layer*>(embedded), nullptr) << "the sub-file's root layer";
    EXPECT_EQ(embedded->getPosition(), reef::Point(7, 8));
    EXPECT_EQ(embedded->getChildrenCount(), 4u);
    EXPECT_NE(dynamic_cast<reef::SceneFileNode*>(root->getChildren()[1]), nullptr)
        << "a sub-file that cannot be read leaves its stand-in";
    EXPECT_TRUE(log.contains("no_such_file.ccbi' cannot be read"));
    // Nesting has a fixed limit, which also ends a chain of files that embed one another. Reaching
    // it is logged and the outer scene still loads.
    EXPECT_TRUE(log.contains("sub-files nested deeper than 8"));
}

// This test does not use the engine fixture, so it opens its own pool for the autoreleased library
// and loaders.
TEST(NodeLoaderLibrary, KeepsTheFirstLoaderRegisteredUnderAName) {
    reef::AutoreleasePool pool;
    reef::NodeLoaderLibrary* library = reef::NodeLoaderLibrary::create();
    reef::NodeLoader* first = scene_test::TestEffectLoader::loader();
    library->registerNodeLoader("Effect", first);
    // The second loader is of another class and is ignored without replacing the first, so
    // registration order decides which one a name gets.
    library->registerNodeLoader("Effect", scene_test::TestScreenLoader::loader());
    EXPECT_EQ(library->getNodeLoader("Effect"), first);
    EXPECT_NE(reef::NodeLoaderLibrary::getInstance()->getNodeLoader("Layer"), nullptr);
    EXPECT_NE(reef::NodeLoaderLibrary::getInstance()->getNodeLoader("CCBFile"), nullptr);
}

}  // namespace
