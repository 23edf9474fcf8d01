// The battle's entities as the player sees them: fish of several kinds, the cannon, a
// bullet in flight and an open net, drawn offscreen over a dark sea and read back.
#include <memory>

#include "CoreTest.h"
#include "PngImage.h"
#include "reef/platform/Platform.h"
#include "reef/scene/LayerColor.h"

namespace {

using testing_support::PngImage;
using testing_support::Rgba;

// One colour serves both to paint the background and to recognise it in the picture, so the two
// cannot drift apart.
const Rgba kSea{10, 30, 60, 255};

bool isSea(Rgba p) {
    return testing_support::near(p, kSea, 12);
}

class CorePictures : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The battle joined the scene first, so the sea needs order -1; at the default order it
        // would be drawn after the battle and cover it.
        scene->addChild(reef::LayerColor::create({kSea.r, kSea.g, kSea.b, 255}), -1);
        setCoins(100000);
    }
    PngImage render(const std::string& name) {
        // The size matches the scene's 1024 x 768, so drawnShare can use screen points as pixel
        // offsets. The member keeps the platform alive after the call.
        platform = reef::Platform::createHeadless({1024, 768});
        return testing_support::renderOffscreen(*platform, name);
    }
    /// How much of the square of `half` around `at` (screen points) is not sea.
    static double drawnShare(const PngImage& image, reef::Point at, int half) {
        const int x = static_cast<int>(at.x) - half;
        // Picture rows count down from the top while screen y counts up. The turret's square at
        // (512, 40) with half 20 thus starts at column 492 and row 708 of a 768-row picture.
        const int y = image.height() - static_cast<int>(at.y) - half;
        const int drawn = image.count(x, y, 2 * half, 2 * half, [](Rgba p) { return !isSea(p); });
        return drawn / double(4 * half * half);
    }
    std::unique_ptr<reef::Platform> platform;
};

TEST_F(CorePictures, FishCannonBulletAndNetAreDrawn) {
    const char* models[] = {"yu_xiaohuangyu.ccbi", "yu_landiao.ccbi", "yu_hetun.ccbi",
                            "yu_haigui.ccbi",      "yu_jinsha.ccbi",  "yu_shayuwang.ccbi",
                            "yu_cannonfish.ccbi",  "yu_longwang.ccbi"};
    std::vector<reef::Point> places;
    for (int i = 0; i < 8; ++i) {
        FishInfo* kind = makeKind();
        kind->model = models[i];
        // Four columns by two rows: fish 5 lands at (140 + 250, 640 - 200) = (390, 440).
        const reef::Point at(140.0f + 250 * (i % 4), 640.0f - 200 * (i / 4));
        Fish* fish = battle->addFishAt(kind, at);
        fish->setFishFlip(i % 2 == 1);
        places.push_back(at);
    }
    battle->addCannon();
    Bullet* flying = Bullet::createWithBulletType(battle, battle->batch.get(), 1, {700, 160});
    ASSERT_NE(flying, nullptr);
    flying->setRotation(30);
    Bullet* net = Bullet::createWithBulletType(battle, battle->batch.get(), 1, {300, 160});
    ASSERT_NE(net, nullptr);
    net->showNet();
    testing_support::stepFrames(15);

    PngImage image = render("core_entities");
    ASSERT_FALSE(image.empty());
    for (size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(models[i]);
        EXPECT_GT(drawnShare(image, places[i], 16), 0.5) << "the fish's body is drawn";
    }
    EXPECT_GT(drawnShare(image, {512, 40}, 20), 0.5) << "the turret";
    EXPECT_GT(drawnShare(image, {512, 85}, 6), 0.5) << "the barrel";
    EXPECT_GT(drawnShare(image, {700, 160}, 5), 0.5) << "the bullet";
    EXPECT_GT(drawnShare(image, {300, 160}, 50), 0.5) << "the open net";
    // Together with the check above this bounds the net from both sides: over half of a 100 x 100
    // square is drawn, yet under 70 percent of a 160 x 160 one. The test places nothing else
    // between x 220 and 380, y 80 and 240.
    EXPECT_LT(drawnShare(image, {300, 160}, 80), 0.7) << "and the sea around it";
}

}  // namespace
