// How the game's screens, panels and buttons are built from their scene files.
//
// Every scene-file class is a node class that binds the nodes its file marks as
// members of the root (MemberVariableAssigner), resolves the file's selector
// names to its member functions (SelectorResolver) and hears when its tree is
// read (NodeLoaderListener). This file holds what they all share, so each
// class states only its contract:
//
//     TipsLayer* TipsLayer::createTipsLayer() {
//         return SceneFile::createRoot<TipsLayer>(
//             "TipsLayer.ccbi",
//             {{"TipsLayer", TipsLayerBuilderLoad::loader()},
//              {"ModularLayer", ModularLayerLoader::loader()}},
//             [](TipsLayer* toast) { ... the class's own steps ... });
//     }
//     bool TipsLayer::onAssignMember(reef::Ref* target, const char* name, reef::Node* node) {
//         return SceneFile::bindMembers(this, target, name, node, SceneMember("info", info_));
//     }
//
// A root class keeps its file's timeline player with one reference, through
// `void setTimelinePlayer(reef::TimelinePlayer*)`. The player is stored after
// the reader returns, so onNodeLoaded can use the bound members but not it.
//
// Ownership: the roots come back autoreleased and not yet added anywhere; the
// caller adds them in the same frame. A bound member and the timeline player
// each hold one reference, dropped when the root is destroyed.
#pragma once

#include <initializer_list>
#include <string_view>

#include "Ui/Toolkit/SceneMember.h"
#include "reef/base/RefPtr.h"
#include "reef/base/Selectors.h"
#include "reef/ccb/NodeLoader.h"
#include "reef/ccb/SceneReader.h"
#include "reef/scene/Scene.h"
#include "reef/ui/Control.h"

/// A loader to register: the class name scene files use and a fresh loader for it.
struct SceneLoader {
    const char* className;
    reef::NodeLoader* loader;
};

/// A selector name of a scene file and the member function it resolves to.
template <typename Handler>
struct NamedHandler {
    const char* name;
    Handler handler;
};

class SceneFile {
public:
    /// Nothing to do beyond the shared steps.
    struct NoSteps {
        void operator()(auto*) const {}
    };

    /// Registers each loader under its class name with the shared loader library. A name
    /// already known keeps its first loader for the rest of the run.
    static void registerLoaders(std::initializer_list<SceneLoader> loaders);

    /// A panel or widget from `fileName` (".ccbi" appended when missing): registers `loaders`,
    /// reads the file with a reader of its own and no owner, keeps the reader's timeline
    /// player in the root, runs `ownSteps(root)` and returns the root, autoreleased. Null
    /// when the file gives no node or its root is not a `Root`.
    template <typename Root, typename OwnSteps = NoSteps>
    static Root* createRoot(const char* fileName, std::initializer_list<SceneLoader> loaders,
                            OwnSteps ownSteps = {}) {
        Reading reading = read(fileName, loaders, nullptr);
        Root* root = rootOf<Root>(reading, fileName);
        if (!root)
            return nullptr;
        root->setTimelinePlayer(reading.reader->getTimelinePlayer());
        ownSteps(root);
        return root;
    }

    /// A panel or dialog over a screen: as createRoot, and the root is laid out again as its
    /// file gives it whenever the design size changes (a resized window), from before
    /// `ownSteps` on, so what those steps add rides along with the node it is added to.
    template <typename Root, typename OwnSteps = NoSteps>
    static Root* createPanel(const char* fileName, std::initializer_list<SceneLoader> loaders,
                             OwnSteps ownSteps = {}) {
        return createRoot<Root>(fileName, loaders, [fileName, &ownSteps](Root* root) {
            root->followDesignSize(root, fileName);
            ownSteps(root);
        });
    }

    /// A full screen: a new scene, the file read with that scene as its owner, the timeline
    /// player kept in the root, the root added to the scene (under `tag` unless it is
    /// kInvalidTag), then `ownSteps(root)`. A file that gives no root leaves the scene empty.
    template <typename Root, typename OwnSteps = NoSteps>
    static reef::Scene* createScene(const char* fileName,
                                    std::initializer_list<SceneLoader> loaders,
                                    int tag = reef::Node::kInvalidTag, OwnSteps ownSteps = {}) {
        reef::Scene* scene = reef::Scene::create();
        Reading reading = read(fileName, loaders, scene);
        Root* root = rootOf<Root>(reading, fileName);
        if (!root)
            return scene;
        root->setTimelinePlayer(reading.reader->getTimelinePlayer());
        reading.reader = nullptr;
        scene->addChild(root, root->getZOrder(),
                        tag == reef::Node::kInvalidTag ? root->getTag() : tag);
        ownSteps(root);
        return scene;
    }

    /// The member-binding step: when `target` is `self`, binds `node` to the first of
    /// `members` named `memberName`; a name none of them has is ignored. Always handled.
    template <typename... Types>
    static bool bindMembers(reef::Ref* self, reef::Ref* target, const char* memberName,
                            reef::Node* node, const SceneMember<Types>&... members) {
        if (target == self) {
            std::string_view name(memberName);
            (void)((name == members.name() ? (members.bind(node), true) : false) || ...);
        }
        return true;
    }
    /// Binds `node` to the first of `members` named `memberName`; whether one was. For a
    /// part of a screen that binds the members it uses itself.
    template <typename... Types>
    static bool bindNamed(const char* memberName, reef::Node* node,
                          const SceneMember<Types>&... members) {
        std::string_view name(memberName);
        return ((name == members.name() ? (members.bind(node), true) : false) || ...);
    }
    /// The member-binding step of a class that binds no members: every name is ignored.
    static bool bindMembers(reef::Ref*, reef::Ref*, const char*, reef::Node*) { return true; }

    /// The menu-item action named `name` when `target` is `self`, else none.
    static reef::MenuSelector resolveMenu(
        reef::Ref* self, reef::Ref* target, const char* name,
        std::initializer_list<NamedHandler<reef::MenuSelector>> selectors);
    /// The control action named `name` when `target` is `self`, else none.
    static reef::ControlHandler resolveControl(
        reef::Ref* self, reef::Ref* target, const char* name,
        std::initializer_list<NamedHandler<reef::ControlHandler>> selectors);

private:
    struct Reading {
        reef::RefPtr<reef::SceneReader> reader;
        reef::Node* root = nullptr;
    };

    static Reading read(const char* fileName, std::initializer_list<SceneLoader> loaders,
                        reef::Ref* owner);
    /// Logs a root of the wrong class; the file's tree is dropped with the frame.
    static void logWrongRoot(const char* fileName);

    template <typename Root>
    static Root* rootOf(const Reading& reading, const char* fileName) {
        if (!reading.root)
            return nullptr;
        Root* root = dynamic_cast<Root*>(reading.root);
        if (!root)
            logWrongRoot(fileName);
        return root;
    }
};
