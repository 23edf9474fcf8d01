// The demo's scene drawn offscreen at 1024 x 576, where a design point is a
// pixel. A part is found on the picture by drawing the frame twice, with and
// without it: what changes must lie inside the part's rectangle. Then the
// button, a row and the back key, driven through the headless input path.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "DemoApp.h"
#include "DemoLayer.h"
#include "FishList.h"
#include "PngImage.h"
#include "TestSupport.h"
#include "reef/core/Director.h"
#include "reef/io/FileUtils.h"
#include "reef/platform/Platform.h"
#include "reef/scene/Scene.h"

namespace {

using testing_support::PngImage;
using testing_support::Rgba;

constexpr int kWidth = 1024;
constexpr int kHeight = 576;

// A rectangle of whole pixels, rows counted from the top.
struct PixelRect {
    int x0, y0, x1, y1;  // x1 and y1 excluded
    bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    int area() const { return (x1 - x0) * (y1 - y0); }
};

// The pixels a design-point rectangle covers, grown by `margin` on every side.
PixelRect pixelsOf(const reef::Rect& r, int margin = 0) {
    return {
        static_cast<int>(r.getMinX()) - margin, kHeight - static_cast<int>(r.getMaxY()) - margin,
        static_cast<int>(r.getMaxX()) + margin, kHeight - static_cast<int>(r.getMinY()) + margin};
}

reef::Rect worldRect(const reef::Node* node) {
    return node->nodeToWorldTransform().apply(reef::Rect{{}, node->getContentSize()});
}

// Pixels that differ between two pictures, inside and outside a region.
struct Changes {
    int inside = 0;
    int outside = 0;
};

Changes compare(const PngImage& a, const PngImage& b, const PixelRect& region) {
    Changes changes;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (near(a.at(x, y), b.at(x, y), 12))
                continue;
            ++(region.contains(x, y) ? changes.inside : changes.outside);
        }
    }
    return changes;
}

bool isBright(const Rgba& c) {
    return c.r >= 220 && c.g >= 220 && c.b >= 220;
}

class DemoScene : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform = reef::Platform::createHeadless({kWidth, kHeight});
        director->setFrameSize(platform->frameSize());
        app = std::make_unique<demo::DemoApp>(DEMO_ASSETS);
        ASSERT_TRUE(app->run()) << "the demo art is missing under " << DEMO_ASSETS;
        testing_support::stepFrames(1);
        layer = dynamic_cast<demo::DemoLayer*>(director->getRunningScene()->getChildren().front());
        ASSERT_NE(layer, nullptr);
    }
    void TearDown() override {
        EngineTest::TearDown();
        app.reset();
        reef::FileUtils::getInstance()->reset();
    }

    PngImage render(const std::string& name) {
        PngImage image = testing_support::renderOffscreen(*platform, name);
        EXPECT_EQ(image.width(), kWidth);
        return image;
    }
    // The frame, and the same frame without `node`.
    std::pair<PngImage, PngImage> renderWithAndWithout(reef::Node* node) {
        PngImage with = render("with");
        node->setVisible(false);
        PngImage without = render("without");
        node->setVisible(true);
        return {std::move(with), std::move(without)};
    }
    void tap(const reef::Point& at, const reef::Point& releaseAt) {
        platform->inject({0, reef::ScriptedInput::Kind::Press, at});
        testing_support::stepFrames(2);
        platform->inject({0, reef::ScriptedInput::Kind::Release, releaseAt});
        testing_support::stepFrames(1);
    }
    void tap(const reef::Point& at) { tap(at, at); }

    reef::Director* director = reef::Director::getInstance();
    std::unique_ptr<reef::Platform> platform;
    std::unique_ptr<demo::DemoApp> app;
    demo::DemoLayer* layer = nullptr;
};

// A part of the screen and the least share of its rectangle it must paint.
struct Part {
    std::string name;
    std::function<reef::Node*(const demo::DemoLayer&)> node;
    double coverage;
};

void PrintTo(const Part& part, std::ostream* out) {
    *out << part.name;
}

class DemoParts : public DemoScene, public ::testing::WithParamInterface<Part> {};

TEST_P(DemoParts, DrawsInsideItsRectangleOnly) {
    testing_support::stepFrames(90);
    reef::Node* node = GetParam().node(*layer);
    ASSERT_NE(node, nullptr);
    reef::Rect rect = worldRect(node);
    auto [with, without] = renderWithAndWithout(node);
    // Filtering may soften an edge by a pixel.
    PixelRect region = pixelsOf(rect, 2);
    Changes changes = compare(with, without, region);
    EXPECT_GE(changes.inside, GetParam().coverage * pixelsOf(rect).area())
        << "at " << rect.getMinX() << "," << rect.getMinY() << " size " << rect.size.width << "x"
        << rect.size.height;
    EXPECT_EQ(changes.outside, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Screen, DemoParts,
    ::testing::Values(
        Part{"Title", [](const demo::DemoLayer& l) { return l.getTitleLabel(); }, 0.1},
        Part{"Clownfish", [](const demo::DemoLayer& l) { return l.getFish().at(0); }, 0.3},
        Part{"Tang", [](const demo::DemoLayer& l) { return l.getFish().at(1); }, 0.3},
        Part{"Lemonfish", [](const demo::DemoLayer& l) { return l.getFish().at(2); }, 0.3},
        Part{"Button", [](const demo::DemoLayer& l) { return l.getButton(); }, 0.5},
        // Clipped: the row cut by the bottom edge paints nothing below it.
        Part{"List", [](const demo::DemoLayer& l) { return l.getFishList(); }, 0.5}),
    [](const ::testing::TestParamInfo<Part>& param) { return param.param.name; });

TEST_F(DemoScene, TitleIsBrightChineseTextOnTheBanner) {
    EXPECT_EQ(layer->getTitleLabel()->getString(), "欢迎来到海底世界");
    PixelRect label = pixelsOf(worldRect(layer->getTitleLabel()));
    ASSERT_GT(label.area(), 200 * 30) << "eight characters at 40 points";
    auto [with, without] = renderWithAndWithout(layer->getTitleLabel());
    int bright = with.count(label.x0, label.y0, label.x1 - label.x0, label.y1 - label.y0, isBright);
    int brightUnder =
        without.count(label.x0, label.y0, label.x1 - label.x0, label.y1 - label.y0, isBright);
    EXPECT_GE(bright, label.area() / 20);
    EXPECT_LT(brightUnder, bright / 10);
}

TEST_F(DemoScene, ListRowCutByTheBottomEdgeIsDrawnUpToIt) {
    demo::FishList* list = layer->getFishList();
    reef::Rect view = worldRect(list);
    // The premise: a row reaches past the bottom edge of the view.
    reef::TableViewCell* cut = nullptr;
    for (int i = 0; i < list->getNumberOfCells(); ++i) {
        reef::TableViewCell* cell = list->cellAtIndex(i);
        reef::Rect cellRect = cell ? worldRect(cell) : reef::Rect{};
        if (cell && cellRect.getMinY() < view.getMinY() - 10 && cellRect.getMaxY() > view.getMinY())
            cut = cell;
    }
    ASSERT_NE(cut, nullptr) << "no row crosses the bottom edge; the clipping goes unseen";

    auto [with, without] = renderWithAndWithout(list);
    reef::Rect insideEdge{view.getMinX() + 10, view.getMinY(), view.size.width - 20, 8};
    reef::Rect outsideEdge{view.getMinX(), view.getMinY() - 10, view.size.width, 9};
    EXPECT_GT(compare(with, without, pixelsOf(insideEdge)).inside, pixelsOf(insideEdge).area() / 4);
    EXPECT_EQ(compare(with, without, pixelsOf(outsideEdge)).inside, 0);
}

TEST_F(DemoScene, BubblesRiseFromTheSeaFloor) {
    testing_support::stepFrames(90);
    reef::ParticleSystemQuad* bubbles = layer->getBubbles();
    ASSERT_NE(bubbles, nullptr);
    EXPECT_GT(bubbles->getParticleCount(), 5u);
    EXPECT_EQ(bubbles->getTextureRect().size, (reef::Size{32, 32})) << "the bubble.png frame";
    auto [with, without] = renderWithAndWithout(bubbles);
    // After a second and a half no bubble has risen above the lower third.
    Changes changes = compare(with, without, pixelsOf({0, -20, kWidth, 220}));
    EXPECT_GT(changes.inside, 100);
    EXPECT_EQ(changes.outside, 0);
}

TEST_F(DemoScene, ButtonChangesTheTitleOncePerPress) {
    testing_support::LogCapture log;
    reef::Point centre = layer->getButton()->getPosition();
    tap(centre);
    EXPECT_EQ(layer->getTitleLabel()->getString(), "小鱼游来游去");
    EXPECT_EQ(log.count("demo: button pressed"), 1u);
    // Dragged off before letting go: no press.
    tap(centre, {centre.x - 300, centre.y + 200});
    EXPECT_EQ(log.count("demo: button pressed"), 1u);
    tap(centre);
    EXPECT_EQ(layer->getTitleLabel()->getString(), "泡泡慢慢升起");
}

TEST_F(DemoScene, TappedRowNamesItsFish) {
    testing_support::LogCapture log;
    reef::TableViewCell* first = layer->getFishList()->cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    reef::Rect row = worldRect(first);
    tap({row.getMidX(), row.getMidY()});
    EXPECT_EQ(layer->getTitleLabel()->getString(), "你点了：小丑鱼");
    EXPECT_TRUE(log.contains("demo: row 0 touched (小丑鱼)"));
}

TEST_F(DemoScene, BackKeyEndsTheDirector) {
    testing_support::LogCapture log;
    platform->inject({0, reef::ScriptedInput::Kind::Back, {}});
    EXPECT_TRUE(director->hasEnded());
    EXPECT_TRUE(log.contains("demo: back key, quitting"));
}

}  // namespace
