// Stand-ins for the scene-file tests: a screen that binds members and
// resolves selectors the way the game's screens do, an effect node that can
// be started and stopped, and their loaders.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reef/base/Log.h"
#include "reef/ccb/GExPosProperty.h"
#include "reef/ccb/GPlayOperation.h"
#include "reef/ccb/LayerLoader.h"
#include "reef/ccb/MemberVariableAssigner.h"
#include "reef/ccb/NodeLoaderLibrary.h"
#include "reef/ccb/NodeLoaderListener.h"
#include "reef/ccb/SelectorResolver.h"
#include "reef/scene/Layer.h"

namespace scene_test {

/// Where the build puts the compiled fixtures of tests/fixtures/scenes.
inline std::string fixturePath(const std::string& name) {
    // An empty name gives the directory itself with its trailing slash, which is the form used as
    // a search path.
    return std::string(FISHING_BINARY_DIR) + "/assets/fixtures/scenes/" + name;
}

// One object takes all the roles a scene root can have: it is the node, takes its members,
// resolves its selectors and hears that it was loaded. What happens is kept in public fields for
// the tests to read. The two bound nodes are held by reference, while the stored blocks only copy
// what the loader received.
class TestScreen : public reef::Layer,
                   public reef::MemberVariableAssigner,
                   public reef::SelectorResolver,
                   public reef::NodeLoaderListener {
public:
    static TestScreen* create() { return reef::createAutoreleased<TestScreen>(); }
    // Gives back the references taken in bind, one for each member that is set.
    ~TestScreen() override {
        reef::safeRelease(title);
        reef::safeRelease(panel);
    }

    // The event is noted before the target or name is looked at, so calls for foreign targets and
    // unknown names show up too. The answer is true in every case, which keeps the reader from
    // reporting the member as unclaimed.
    bool onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) override {
        events.push_back(std::string("bind ") + memberName);
        if (target != this)
            return true;
        std::string_view name(memberName);
        if (name == "m_title")
            bind(title, node);
        // A node that is not a Layer becomes null here, which clears the panel and releases the
        // one bound before.
        if (name == "m_panel")
            bind(panel, dynamic_cast<reef::Layer*>(node));
        return true;
    }

    // Null means that the name is unknown or meant for another target; the caller then has to
    // treat the selector as unresolved.
    reef::MenuSelector onResolveMenuSelector(reef::Ref* target, const char* name) override {
        if (target == this && std::string_view(name) == "play") {
            return reef::menuSelector(&TestScreen::play);
        }
        return nullptr;
    }

    reef::ControlHandler onResolveControlSelector(reef::Ref* target, const char* name) override {
        if (target == this && std::string_view(name) == "buttonClick") {
            return reef::controlSelector(&TestScreen::buttonClick);
        }
        return nullptr;
    }

    void onNodeLoaded(reef::Node*, reef::NodeLoader*) override { events.push_back("loaded"); }

    void play(reef::Ref*) { ++plays; }
    void buttonClick(reef::Ref*, reef::ControlEvent event) { clickedEvent = event; }

    /// The member pattern of the game's screens: one reference per bound node.
    template <typename T>
    void bind(T*& member, T* node) {
        // Without this check, rebinding the same node would release it first, and if the member
        // held the last reference the node would be destroyed before being retained again.
        if (node == member)
            return;
        reef::safeRelease(member);
        member = node;
        reef::safeRetain(member);
    }

    // Both pointers own a reference and should change only through bind, or the destructor's
    // releases no longer match.
    reef::Node* title = nullptr;
    reef::Layer* panel = nullptr;
    std::vector<std::string> events;
    // Kept in the order of the file, under the property name and not the selector name. Entries
    // with a null selector are kept as well.
    std::vector<std::pair<std::string, reef::BlockData>> blocks;
    std::vector<std::pair<std::string, reef::BlockControlData>> controls;
    int plays = 0;
    reef::ControlEvent clickedEvent = reef::ControlEvent::None;
};

// Leaves the ordinary layer properties to the base loader and only records the two kinds of
// selector blocks.
class TestScreenLoader : public reef::LayerLoader {
public:
    static TestScreenLoader* loader() {
        // The reference from new is handed to the pool, so whoever keeps the loader beyond the
        // pool's life must take its own.
        auto* loader = new TestScreenLoader();
        loader->autorelease();
        return loader;
    }
    reef::Node* createNode(reef::Node*, reef::SceneReader*) override {
        return TestScreen::create();
    }
    void onHandlePropTypeBlock(reef::Node* node, reef::Node*, const char* name,
                               reef::BlockData block, reef::SceneReader*) override {
        // The unchecked cast relies on createNode above, which makes nothing but TestScreen nodes
        // for this loader.
        static_cast<TestScreen*>(node)->blocks.emplace_back(name, block);
    }
    void onHandlePropTypeBlockControl(reef::Node* node, reef::Node*, const char* name,
                                      reef::BlockControlData block, reef::SceneReader*) override {
        static_cast<TestScreen*>(node)->controls.emplace_back(name, block);
    }
};

// Counts starts and stops separately, so a test can tell a repeated call from a missing one.
class TestEffect : public reef::Node, public reef::GPlayOperation, public reef::GExPosProperty {
public:
    static TestEffect* create() { return reef::createAutoreleased<TestEffect>(); }
    void DoStartPlay() override { ++starts; }
    void DoStopPlay() override { ++stops; }
    int starts = 0;
    int stops = 0;
};

class TestEffectLoader : public reef::NodeLoader {
public:
    static TestEffectLoader* loader() {
        auto* loader = new TestEffectLoader();
        loader->autorelease();
        return loader;
    }
    reef::Node* createNode(reef::Node*, reef::SceneReader*) override {
        return TestEffect::create();
    }
    void onHandlePropTypeExPos(reef::Node* node, reef::Node* parent, const char* name,
                               reef::GExPos position, reef::SceneReader* reader) override {
        // Only this property places the node, at the first point of the value. Other names get the
        // base class's treatment, so an override for one name does not swallow the rest.
        if (std::string_view(name) == "bezierPos") {
            node->setPosition(position.first);
        } else {
            NodeLoader::onHandlePropTypeExPos(node, parent, name, position, reader);
        }
    }
};

/// A library with the engine's loaders and the stand-ins above.
inline reef::NodeLoaderLibrary* testLibrary() {
    // A new library for each call keeps one test's registrations out of the next.
    reef::NodeLoaderLibrary* library = reef::NodeLoaderLibrary::create();
    library->registerNodeLoader("TestScreen", TestScreenLoader::loader());
    library->registerNodeLoader("TestEffect", TestEffectLoader::loader());
    return library;
}

}  // namespace scene_test
