// The game's particle node read from effect files: "start", "bezierPos",
// "positionType", and the particle image from a sprite frame.
#include "Ui/Toolkit/GParticleSystem.h"

#include <gtest/gtest.h>

#include "RecordingRenderer.h"
#include "ScreenTest.h"
#include "Ui/Toolkit/GParticleSystemLoader.h"
#include "Ui/Toolkit/SceneFile.h"
#include "reef/ccb/NodeLoaderLibrary.h"
#include "reef/ccb/SceneReader.h"
#include "reef/ccb/TimelinePlayer.h"
#include "reef/render/SpriteFrame.h"

namespace {

using reef::RefPtr;
using testing_support::stepFrames;

constexpr const char* kBubbles = "effects/bubbles";  // under the "ios" search path
constexpr const char* kTextureThenFrame = "fixtures/scenes/game_ui/particles/texture_then_frame";
constexpr const char* kFrameThenTexture = "fixtures/scenes/game_ui/particles/frame_then_texture";
constexpr const char* kTextureOnly = "fixtures/scenes/game_ui/particles/texture_only";

// The parent size the effect files are read against.
const reef::Size kContainer{400, 200};

// Effect files read the way the battle and the title screen read them: GParticleSystem
// registered with the shared loader library, which keeps its first loader.
class GParticleSystemTest : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The library is shared by the whole process, and a loader remembers whether it has met a
        // sprite frame. Without this reset a test's result would depend on the tests run before
        // it.
        reef::NodeLoaderLibrary::getInstance()->reset();
    }
    void TearDown() override {
        reef::NodeLoaderLibrary::getInstance()->reset();
        ScreenTest::TearDown();
    }

    /// The file's particle node (its root's first child), with the file's timeline player.
    GParticleSystem* read(const char* fileName) {
        // Runs on every read, but within one test the second call changes nothing: the loader from
        // the first read stays, with what it has seen.
        SceneFile::registerLoaders({{"GParticleSystem", GParticleSystemLoader::loader()}});
        auto* reader = reef::SceneReader::create(reef::NodeLoaderLibrary::getInstance());
        // Replaces the root of the previous read, whose nodes may die with it. Finish with an
        // earlier returned pointer before calling read() again.
        root.reset(reader->readNodeGraphFromFile(fileName, nullptr, kContainer));
        player.reset(reader->getTimelinePlayer());
        if (!root || root->getChildrenCount() == 0)
            return nullptr;
        // Gives null when the first child is of another class, so the callers' null checks also
        // prove that the registered loader built the node.
        return dynamic_cast<GParticleSystem*>(root->getChildren().front());
    }

    reef::SpriteFrame* digitSeven() const {
        return reef::SpriteFrameCache::getInstance()->spriteFrameByName("no7_f_fish_ui.PNG");
    }

    // Keeps the node graph alive for the test, as read() hands out only a raw pointer into it.
    RefPtr<reef::Node> root;
    RefPtr<reef::TimelinePlayer> player;
};

TEST_F(GParticleSystemTest, StartFalseInTheFileLeavesItStoppedUntilATimelineStartsIt) {
    GParticleSystem* bubbles = read(kBubbles);
    ASSERT_NE(bubbles, nullptr);
    EXPECT_FALSE(bubbles->isActive());
    // From here the frame steps drive the node. The second that follows shows that being in a
    // running scene does not start it.
    scene->addChild(root.get());
    stepFrames(60);
    EXPECT_EQ(bubbles->getParticleCount(), 0u);

    // "rise": false at 0, true at 0.5, false at 3.
    player->runSequence("rise");
    stepFrames(24);  // 0.4 s
    EXPECT_FALSE(bubbles->isActive());
    stepFrames(12);  // 0.6 s
    EXPECT_TRUE(bubbles->isActive());
    // The timeline started it about 0.1 s ago. A clock running since the node joined the scene
    // would show about 1.6 s.
    EXPECT_LT(bubbles->getElapsed(), 0.2f) << "started from the beginning of its duration";
    stepFrames(120);  // 2.6 s
    EXPECT_TRUE(bubbles->isActive());
    EXPECT_GT(bubbles->getParticleCount(), 0u);
    stepFrames(30);  // 3.1 s
    EXPECT_FALSE(bubbles->isActive());
    // Stopping ends only the emission; particles already born stay until their own time is up.
    EXPECT_GT(bubbles->getParticleCount(), 0u) << "living bubbles run out their lives";
}

TEST_F(GParticleSystemTest, StartingAgainRemovesTheLivingParticles) {
    GParticleSystem* bubbles = read(kBubbles);
    ASSERT_NE(bubbles, nullptr);
    scene->addChild(root.get());
    reef::GPlayOperation::DoPlay(bubbles, true);
    stepFrames(60);
    // Without living particles here, the zero count after the restart would prove nothing.
    ASSERT_GT(bubbles->getParticleCount(), 0u);

    reef::GPlayOperation::DoPlay(bubbles, true);
    // No frame is stepped after the restart, so the count and the elapsed time are seen before new
    // particles can appear.
    EXPECT_EQ(bubbles->getParticleCount(), 0u);
    EXPECT_EQ(bubbles->getElapsed(), 0);
    EXPECT_TRUE(bubbles->isActive());
    reef::GPlayOperation::DoPlay(bubbles, false);
    EXPECT_FALSE(bubbles->isActive());
}

TEST_F(GParticleSystemTest, BezierPosInPercentStandsAtThatShareOfTheParent) {
    GParticleSystem* bubbles = read(kBubbles);
    ASSERT_NE(bubbles, nullptr);
    // The percentages are taken of the parent's size, so the expected position holds only if the
    // root took on the container's size.
    ASSERT_EQ(root->getContentSize(), kContainer);
    // [50, 5, 30, 40] in percent of 400 x 200.
    EXPECT_EQ(bubbles->getPosition(), reef::Point(200, 10));

    // The timeline's immediate setting keeps the raw numbers in the node.
    player->runSequence("rise");
    const reef::GExPosProperty& raw = *bubbles;
    EXPECT_EQ(raw.firstX, 50);
    EXPECT_EQ(raw.firstY, 5);
    EXPECT_EQ(raw.secondX, 30);
    EXPECT_EQ(raw.secondY, 40);
    // The raw 50 and 5 must not be taken for points once the timeline has applied them.
    EXPECT_EQ(bubbles->getPosition(), reef::Point(200, 10));
}

TEST_F(GParticleSystemTest, TextureAndSpriteFrameInEitherOrderDrawTheFramesPartOfTheAtlas) {
    for (const char* file : {kTextureThenFrame, kFrameThenTexture}) {
        SCOPED_TRACE(file);
        reef::NodeLoaderLibrary::getInstance()->reset();  // a loader that has seen no frame
        GParticleSystem* system = read(file);
        ASSERT_NE(system, nullptr);
        reef::SpriteFrame* seven = digitSeven();
        ASSERT_NE(seven, nullptr);
        EXPECT_EQ(system->getTexture(), seven->getTexture());
        EXPECT_EQ(system->getTextureRect(), seven->getRect());

        // Every particle's corners sample inside the frame's rectangle.
        system->resetSystem();
        // The system is not in the scene here, so it is advanced by hand: half a second in one
        // step, enough to have particles to draw.
        system->update(0.5f);
        ASSERT_GT(system->getParticleCount(), 0u);
        testing_support::RecordingRenderer renderer;
        system->draw(renderer, reef::AffineTransform::identity(), 1);
        // All particles go out in one draw call, so its vertices cover every corner to be checked.
        ASSERT_EQ(renderer.calls.size(), 1u);
        const reef::Size atlas = seven->getTexture()->getContentSize();
        const reef::Rect& rect = seven->getRect();
        for (const reef::Vertex& corner : renderer.calls[0].vertices) {
            // Texture coordinates are fractions of the whole atlas, so multiplying by its size
            // makes them comparable with the frame's rectangle: u 0.25 in an atlas 1024 wide is
            // 256. The 0.01 allows for float rounding.
            EXPECT_GE(corner.u * atlas.width, rect.getMinX() - 0.01f);
            EXPECT_LE(corner.u * atlas.width, rect.getMaxX() + 0.01f);
            EXPECT_GE(corner.v * atlas.height, rect.getMinY() - 0.01f);
            EXPECT_LE(corner.v * atlas.height, rect.getMaxY() + 0.01f);
        }
    }
}

TEST_F(GParticleSystemTest, OnceTheLoaderHasMetASpriteFrameTexturesOfLaterFilesAreIgnored) {
    // The control half: with a fresh loader this same file does set a texture, so the null at the
    // end comes from the loader's memory and not from the file.
    GParticleSystem* first = read(kTextureOnly);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->getTexture(), nullptr) << "a loader that has seen no frame applies textures";

    reef::NodeLoaderLibrary::getInstance()->reset();
    ASSERT_NE(read(kBubbles), nullptr);
    // There must be no reset between these two reads, since the loader has to carry over what it
    // met in the bubbles file.
    GParticleSystem* later = read(kTextureOnly);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->getTexture(), nullptr);
}

TEST_F(GParticleSystemTest, PositionTypeComesFromTheFile) {
    GParticleSystem* relative = read(kTextureOnly);
    ASSERT_NE(relative, nullptr);
    EXPECT_EQ(relative->getPositionType(), reef::ParticleSystem::PositionType::Relative);
    // Releases the first file's nodes, which is why the relative system is checked before this
    // read.
    GParticleSystem* grouped = read(kFrameThenTexture);
    ASSERT_NE(grouped, nullptr);
    EXPECT_EQ(grouped->getPositionType(), reef::ParticleSystem::PositionType::Grouped);
}

TEST_F(GParticleSystemTest, OtherExtendedPositionsAreLoggedAndIgnored) {
    // Capturing has to begin before the read, as the message is logged while the file is loaded.
    testing_support::LogCapture log;
    GParticleSystem* system = read(kTextureOnly);
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(log.contains("Unexpected property: 'otherPos'!"));
    EXPECT_EQ(system->getPosition(), reef::Point(0, 0));
}

}  // namespace
