// The extended position property (type 28) as the reader parses and applies it.
#include <gtest/gtest.h>

#include <algorithm>

#include "SceneTestSupport.h"
#include "TestSupport.h"
#include "reef/ccb/SceneReader.h"
#include "reef/ccb/TimelinePlayer.h"

namespace {

using scene_test::fixturePath;

class ExtendedPositionTest : public testing_support::EngineTest {};

TEST_F(ExtendedPositionTest, RegistersTheFiveRawValuesOnlyWhenTheFileAnimatesTheProperty) {
    testing_support::LogCapture log;
    reef::SceneReader* reader = reef::SceneReader::create(scene_test::testLibrary());
    reef::Node* root = reader->readNodeGraphFromFile(fixturePath("effects"));
    ASSERT_NE(root, nullptr);
    // The fixture's first child has a timeline for the property, the second only sets it.
    reef::Node* animated = root->getChildren()[0];
    reef::Node* still = root->getChildren()[1];

    // Base values are what a timeline works from, so one is stored only for a node and property
    // that some sequence animates; a null result means none was registered.
    const reef::PropertyValue* base =
        reader->getTimelinePlayer()->getBaseValue(animated, "bezierPos");
    ASSERT_NE(base, nullptr);
    reef::PropertyValue expected = {10.0f, 20.0f, 30.0f, 40.0f, int64_t{4}};
    EXPECT_EQ(*base, expected) << "raw numbers and the percent type, not converted points";
    EXPECT_EQ(reader->getTimelinePlayer()->getBaseValue(still, "bezierPos"), nullptr);

    // The first pair of raw values gives the position: 10% of the parent's width 200 is 20, and
    // 20% of its height 100 is 20.
    EXPECT_EQ(animated->getPosition(), reef::Point(20, 20));
    EXPECT_EQ(still->getPosition(), reef::Point(50, 50)) << "25% and 50% of the 200 by 100 parent";
}

TEST_F(ExtendedPositionTest, AnUnhandledNameIsLoggedAndIgnored) {
    testing_support::LogCapture log;
    reef::SceneReader* reader = reef::SceneReader::create(scene_test::testLibrary());
    ASSERT_NE(reader->readNodeGraphFromFile(fixturePath("effects")), nullptr);
    const auto& lines = log.lines();
    // An unknown property name does not fail the load. The comparison is with whole captured
    // lines, so the line break that ends the message is part of the text.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Unexpected property: 'otherPos'!\n"), 1);
}

}  // namespace
