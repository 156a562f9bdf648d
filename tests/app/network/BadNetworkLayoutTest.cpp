// The bad-network dialog's layout: it builds, and its one button reports the
// callback the dialog binds.
#include "engine/asset/FileUtils.h"
#include "engine/asset/LayoutReader.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// Builds the dialog's layout straight from the resource directory, with no dialog object, and
// collects each binding the reader reports, so that the final comparison fails on a missing, extra
// or renamed one.
TEST(BadNetworkLayoutTest, BuildsWithTheOkButtonBound) {
    engine::FileUtils::reset();
    // The layout name below is relative to this directory, so the path has to be added before
    // createNode runs.
    engine::FileUtils::instance().addSearchPath(std::string(SLOTS_RUNTIME_RES_DIR) + "/ui");
    std::vector<std::pair<std::string, std::string>> bound;
    auto root = engine::LayoutReader::instance().createNode(
        "badnetwork/BadNetworkLayer",
        [&](const std::string& name, const std::string& type, const std::shared_ptr<engine::Widget>& widget) {
            bound.emplace_back(name, type);
            EXPECT_EQ(widget->getName(), "okBtn");
        });
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(bound, (std::vector<std::pair<std::string, std::string>>{{"onClickOkCallback", "Click"}}));
    engine::LayoutReader::reset();
    engine::FileUtils::reset();
}
