/*
 * Drives a table view inside a running scene, partly with a simulated finger and partly by direct
 * calls, and compares the resulting cells, positions and callbacks with worked numbers. A single
 * recorder serves as data source and delegate: the table asks it for counts, sizes and cells, and
 * reports touches, highlights and recycling back to it. The tests change the recorder's answers
 * first and then reload, insert or remove, so that the source already describes the new list when
 * the table asks. Finger positions are in world coordinates, so the table's own position has to be
 * subtracted to find the cell that is hit.
 */
#include "reef/ui/TableView.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "Finger.h"
#include "TestSupport.h"
#include "reef/core/Director.h"
#include "reef/scene/Layer.h"
#include "reef/scene/Scene.h"
#include "reef/ui/TableViewCell.h"
#include "reef/ui/TableViewDataSource.h"
#include "reef/ui/TableViewDelegate.h"

namespace {

using reef::Point;
using reef::Size;
using reef::TableView;
using reef::TableViewCell;
using reef::TableViewVerticalFillOrder;
using testing_support::Finger;
using testing_support::stepFrames;

using Indices = std::vector<int>;

// Data source and delegate at once, as the game's screens are. Cells are `cellSize` unless
// `sizes` says otherwise; each cell's tag is the index it was last filled for.
class Recorder : public reef::TableViewDataSource, public reef::TableViewDelegate {
public:
    Size cellSizeForTable(TableView*) override { return cellSize; }
    Size tableCellSizeForIndex(TableView* table, int idx) override {
        auto it = sizes.find(idx);
        return it == sizes.end() ? cellSizeForTable(table) : it->second;
    }
    // Each request is logged, then served from the table's free cells if there is one, and by a
    // new cell otherwise. Every call therefore raises exactly one of the two counters. The tag is
    // set on both paths, so a reused cell that was not refilled would show its old index.
    TableViewCell* tableCellAtIndex(TableView* table, int idx) override {
        asked.push_back(idx);
        TableViewCell* cell = table->dequeueCell();
        if (cell) {
            ++reused;
        } else {
            cell = TableViewCell::create();
            ++created;
        }
        cell->setTag(idx);
        return cell;
    }
    int numberOfCellsInTableView(TableView*) override { return count; }

    void tableCellTouched(TableView*, TableViewCell* cell) override {
        // The index is stored before the hook runs, because the hook may reload or remove the
        // table and the cell could then stand for something else.
        touched.push_back(cell->getIdx());
        if (onTouched)
            onTouched();
    }
    void tableCellHighlight(TableView*, TableViewCell* cell) override {
        highlighted.push_back(cell->getIdx());
    }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override {
        unhighlighted.push_back(cell->getIdx());
    }
    void tableCellWillRecycle(TableView*, TableViewCell* cell) override {
        // This relies on the cell still carrying its old index when the table announces the
        // recycling.
        recycled.push_back(cell->getIdx());
    }

    int count = 10;
    Size cellSize{100, 80};
    std::map<int, Size> sizes;
    int created = 0;
    int reused = 0;
    // The logs keep growing, and the fixture's first reload already adds to them, so tests clear a
    // log before checking a single step.
    Indices asked, touched, highlighted, unhighlighted, recycled;
    std::function<void()> onTouched;
};

// A horizontal table, 300 x 80 at (100, 100), of ten cells 100 wide: cells 0 to 2 in sight.
class TableViewTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = reef::Scene::create();
        table = TableView::create(&recorder, {300, 80});
        table->setDirection(reef::ScrollViewDirection::Horizontal);
        table->setDelegate(&recorder);
        table->setPosition(100, 100);
        scene->addChild(table);
        reef::Director::getInstance()->runWithScene(scene);
        stepFrames(1);
        // Comes last so that direction, delegate and position are in place when the first cells
        // are built.
        table->reloadData();
    }

    // Walks the indices upwards, so the result is sorted, and checks that each cell knows its
    // index and sits in the container. The final count catches children that no index leads to,
    // such as a recycled cell left attached.
    Indices indicesOnTable() const {
        Indices result;
        for (int i = 0; i < table->getNumberOfCells(); ++i) {
            if (TableViewCell* cell = table->cellAtIndex(i)) {
                EXPECT_EQ(cell->getIdx(), i);
                EXPECT_EQ(cell->getParent(), table->getContainer());
                result.push_back(i);
            }
        }
        EXPECT_EQ(table->getContainer()->getChildrenCount(), result.size());
        return result;
    }

    void tap(Point at) {
        finger.down(at);
        finger.up();
    }

    reef::Scene* scene = nullptr;
    // A plain pointer: the scene holds the table as its child, so it must not be used once a test
    // has removed the table from its parent.
    TableView* table = nullptr;
    Recorder recorder;
    Finger finger;
};

TEST_F(TableViewTest, TapOnACellTouchesItOnceAtTheEnd) {
    finger.down({250, 140});  // 150 points into the view: cell 1
    // A wobble of 3 by 1 points is too small to count as a drag, so the release still touches the
    // cell and the content stays put.
    finger.moveTo({253, 141});
    EXPECT_EQ(recorder.highlighted, Indices{1});
    EXPECT_TRUE(recorder.touched.empty());
    finger.up();
    EXPECT_EQ(recorder.touched, Indices{1});
    EXPECT_EQ(recorder.unhighlighted, Indices{1});
    EXPECT_EQ(table->getContentOffset(), Point(0, 0));
}

TEST_F(TableViewTest, ThirtyPointDragTouchesNoCellAndScrolls) {
    finger.down({250, 140});
    // Ten points are already enough for a drag. They count towards the scroll as well: the finger
    // goes from 250 to 220, which gives the offset of -30.
    finger.moveTo({240, 140});
    EXPECT_EQ(recorder.unhighlighted, Indices{1});  // the drag took the highlight away
    finger.moveTo({220, 140});
    finger.up();
    // Lets any movement after the release play out, so the check sees the resting offset.
    stepFrames(30);
    EXPECT_TRUE(recorder.touched.empty());
    EXPECT_EQ(recorder.highlighted, Indices{1});
    EXPECT_EQ(recorder.unhighlighted, Indices{1});
    EXPECT_NEAR(table->getContentOffset().x, -30, 0.01f);
    // The view's left edge at 100, plus the cell's 100 in the content, minus the 30 scrolled,
    // gives 170.
    EXPECT_FLOAT_EQ(table->cellAtIndex(1)->convertToWorldSpace({0, 0}).x, 170);
}

TEST_F(TableViewTest, TouchEndingOutsideTheViewTouchesNothing) {
    finger.down({250, 140});
    finger.moveTo({250, 143});
    finger.moveTo({250, 140});
    finger.up();  // a tap, for the record
    EXPECT_EQ(recorder.touched, Indices{1});
    recorder.touched.clear();

    // The view spans x 100 to 400, so this press is 295 points in, on cell 2, and the next move of
    // 6 points ends one point outside.
    finger.down({395, 140});
    finger.moveTo({401, 140});  // past the right edge, under the threshold
    finger.up();
    EXPECT_TRUE(recorder.touched.empty());
}

TEST_F(TableViewTest, OnlyCellsInSightExistAndLeavingCellsAreReused) {
    EXPECT_EQ(indicesOnTable(), (Indices{0, 1, 2}));  // cell 3 only touches the edge
    EXPECT_EQ(recorder.created, 3);

    table->setContentOffset({-250, 0});  // content 250 to 550 in sight
    EXPECT_EQ(indicesOnTable(), (Indices{2, 3, 4, 5}));
    EXPECT_EQ(recorder.recycled, (Indices{0, 1}));
    // Cells 3, 4 and 5 are needed and two have just been freed, so only one new cell is built.
    // This holds only if leaving cells are recycled before new ones are requested.
    EXPECT_EQ(recorder.reused, 2);
    EXPECT_EQ(recorder.created, 4);
    EXPECT_EQ(table->cellAtIndex(3)->getPosition(), Point(300, 0));
    for (int idx : {2, 3, 4, 5})
        EXPECT_EQ(table->cellAtIndex(idx)->getTag(), idx);
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
}

TEST_F(TableViewTest, ScrollingThroughTheWholeListBuildsOnlyAFewCells) {
    recorder.count = 200;
    table->reloadData();
    // Steps of 37 do not divide the cell width of 100, so cell edges meet the view's edges at many
    // different offsets. The loop stops at -19684, and the call after it lands on the true end,
    // 200 * 100 - 300 = 19700.
    for (int x = 0; x >= -19700; x -= 37)
        table->setContentOffset({static_cast<float>(x), 0});
    table->setContentOffset({-19700, 0});
    EXPECT_LE(recorder.created, 5);
    EXPECT_EQ(indicesOnTable(), (Indices{197, 198, 199}));
    EXPECT_LE(table->getFreeCellCount(), 2u);
}

// A vertical view 200 x 250 over five cells 100 high (content 500 high).
TEST_F(TableViewTest, FirstCellStartsAtTheTopOrTheBottomByFillOrder) {
    struct Case {
        TableViewVerticalFillOrder order;
        float startOffsetY;
        float firstCellY;
        int cellAtTopOfView;
    };
    table->setDirection(reef::ScrollViewDirection::Vertical);
    table->setViewSize({200, 250});
    recorder.count = 5;
    recorder.cellSize = {200, 100};
    // Top-down, cell 0 lies at 500 - 100 = 400 and the offset is 250 - 500 = -250. The tap is 240
    // points up the view, so it hits content y 490, in cell 0. Bottom-up, the offset is 0 and the
    // same tap hits y 240, in cell 2.
    for (const Case& c : {Case{TableViewVerticalFillOrder::TopDown, -250, 400, 0},
                          Case{TableViewVerticalFillOrder::BottomUp, 0, 0, 2}}) {
        SCOPED_TRACE(c.order == TableViewVerticalFillOrder::TopDown ? "top-down" : "bottom-up");
        table->setVerticalFillOrder(c.order);
        table->reloadData();
        EXPECT_FLOAT_EQ(table->getContentOffset().y, c.startOffsetY);
        ASSERT_NE(table->cellAtIndex(0), nullptr);
        EXPECT_FLOAT_EQ(table->cellAtIndex(0)->getPositionY(), c.firstCellY);
        EXPECT_EQ(indicesOnTable(), (Indices{0, 1, 2}));
        recorder.touched.clear();
        tap({200, 340});  // 10 points below the top of the view
        EXPECT_EQ(recorder.touched, Indices{c.cellAtTopOfView});
    }
}

TEST_F(TableViewTest, CellsOfTheirOwnSizesFollowOneAnother) {
    recorder.sizes = {{0, {50, 80}}, {1, {170, 80}}};
    table->reloadData();
    EXPECT_EQ(table->getContainerSize(), Size(50 + 170 + 8 * 100, 80));
    EXPECT_EQ(table->cellAtIndex(1)->getPosition(), Point(50, 0));
    EXPECT_EQ(table->cellAtIndex(2)->getPosition(), Point(220, 0));
    EXPECT_EQ(indicesOnTable(), (Indices{0, 1, 2}));
    // Cell 1 covers 50 to 220. With equal widths of 100 the same point would fall in cell 2, so
    // this shows that hit testing uses the individual sizes.
    tap({310, 140});  // 210 points in: cell 1
    EXPECT_EQ(recorder.touched, Indices{1});
}

TEST_F(TableViewTest, InsertRemoveAndUpdateKeepTheCellsInPlace) {
    // Kept to prove that inserting and removing shift the same cell object, from index 1 to 2 and
    // back, and do not rebuild it.
    TableViewCell* second = table->cellAtIndex(1);
    recorder.count = 11;
    table->insertCellAtIndex(1);
    EXPECT_EQ(second->getIdx(), 2);
    EXPECT_EQ(table->cellAtIndex(2), second);
    EXPECT_EQ(second->getPosition(), Point(200, 0));
    EXPECT_EQ(recorder.asked.back(), 1);
    EXPECT_EQ(table->getContainerSize().width, 1100);

    recorder.count = 10;
    table->removeCellAtIndex(0);
    EXPECT_EQ(table->cellAtIndex(1), second);
    EXPECT_EQ(second->getPosition(), Point(100, 0));

    recorder.asked.clear();
    recorder.recycled.clear();
    table->updateCellAtIndex(1);
    EXPECT_EQ(recorder.recycled, Indices{1});
    EXPECT_EQ(recorder.asked, Indices{1});
    EXPECT_EQ(indicesOnTable(), (Indices{0, 1, 2}));
}

TEST_F(TableViewTest, TopDownTableKeepsItsTopWhenACellIsInserted) {
    table->setDirection(reef::ScrollViewDirection::Vertical);
    table->setViewSize({300, 240});
    table->reloadData();  // ten cells 80 high: cells 0 to 2 in sight
    Point firstBefore = table->cellAtIndex(0)->convertToWorldSpace({0, 0});
    recorder.count = 11;
    // Index 5 is out of sight, but in top-down order the content grows by 80 and cell 0 moves up
    // by as much inside it. The offset has to drop by 80 for the cell to stay still on screen.
    table->insertCellAtIndex(5);
    ASSERT_NE(table->cellAtIndex(0), nullptr);
    EXPECT_EQ(table->cellAtIndex(0)->convertToWorldSpace({0, 0}), firstBefore);
}

TEST_F(TableViewTest, BadIndicesAreLoggedAndIgnored) {
    testing_support::LogCapture capture;
    // With ten cells, 10 is the first index past the end. Insertion is tried at 11, because 10 is
    // the place right after the last cell.
    table->removeCellAtIndex(10);
    table->updateCellAtIndex(-1);
    table->insertCellAtIndex(11);
    EXPECT_EQ(capture.count("TableView:"), 3u);
    EXPECT_EQ(indicesOnTable(), (Indices{0, 1, 2}));
}

TEST_F(TableViewTest, BadDataSourceAnswersAreLoggedAndShowNothing) {
    testing_support::LogCapture capture;
    recorder.count = -3;
    table->reloadData();
    EXPECT_TRUE(capture.contains("counts -3 cells"));
    EXPECT_TRUE(indicesOnTable().empty());

    // Inherits the count of 10, so the table does ask for cell 0 and gets null.
    struct NoCells : Recorder {
        TableViewCell* tableCellAtIndex(TableView*, int) override { return nullptr; }
    } empty;
    table->setDataSource(&empty);
    table->reloadData();
    EXPECT_TRUE(capture.contains("gave no cell for index 0"));
    EXPECT_TRUE(indicesOnTable().empty());
    tap({150, 140});
    EXPECT_TRUE(recorder.touched.empty());
    // The local source dies at the end of this test while the table lives on, so the table must
    // not be left pointing at it.
    table->setDataSource(&recorder);
}

// The unlock panel slides the bought cell out, then reloads with one cell less.
TEST_F(TableViewTest, ReloadReturnsToTheStartAndRefillsTheCells) {
    table->setContentOffsetInDuration({-100, 0}, 0.3f);
    stepFrames(19);
    EXPECT_FLOAT_EQ(table->getContentOffset().x, -100);
    recorder.count = 9;
    // The slide itself recycled cell 0. After clearing, the log holds just the cells that the
    // reload takes from sight, 1 to 3 at offset -100.
    recorder.recycled.clear();
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Point(0, 0));
    EXPECT_EQ(recorder.recycled, (Indices{1, 2, 3}));
    EXPECT_EQ(indicesOnTable(), (Indices{0, 1, 2}));
    EXPECT_EQ(table->getNumberOfCells(), 9);
}

TEST_F(TableViewTest, CellTouchedMayReloadOrRemoveTheTable) {
    // The reload runs while the table is still handling the touch that caused it.
    recorder.onTouched = [&] {
        recorder.count = 2;
        table->reloadData();
    };
    tap({250, 140});
    EXPECT_EQ(recorder.touched, Indices{1});
    EXPECT_EQ(indicesOnTable(), (Indices{0, 1}));

    recorder.onTouched = [&] { table->removeFromParent(); };
    tap({150, 140});
    EXPECT_EQ(recorder.touched, (Indices{1, 0}));
    stepFrames(1);
    tap({150, 140});
    EXPECT_EQ(recorder.touched.size(), 2u);
}

// A screen that is the data source and the delegate of the table it owns, as the title
// screen and the unlock panel are: the table must not keep its owner alive.
class ListScreen : public reef::Layer, public Recorder {
public:
    explicit ListScreen(bool* destroyed) : destroyed_(destroyed) {
        init();
        TableView* list = TableView::create(this, {300, 80});
        list->setDelegate(this);
        addChild(list);
        // The table calls back into this object during construction, which works because the
        // Recorder base is complete before this body runs.
        list->reloadData();
    }
    ~ListScreen() override { *destroyed_ = true; }

private:
    bool* destroyed_;
};

TEST_F(TableViewTest, OwnerThatIsDataSourceAndDelegateIsFreedWithItsTable) {
    bool destroyed = false;
    auto* screen = new ListScreen(&destroyed);
    scene->addChild(screen);
    // Gives up the reference from new, leaving the scene as the holder. Removing the screen then
    // drops the last reference, unless the table retains its owner, in which case the two would
    // keep each other alive and the flag would stay false.
    screen->release();
    stepFrames(1);
    screen->removeFromParent();
    stepFrames(1);
    EXPECT_TRUE(destroyed);
}

}  // namespace
