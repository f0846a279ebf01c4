// The real home scene (res/scenes/home.json with the generated props of the build's resource
// tree) loaded without the game's classes, and its spot table built with the bedroom in front.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "engine/layout/layout.h"
#include "game/home/spot_table.h"
#include "game/home/spot_table_layout.h"

namespace fellnest {

class RealFlatTest : public ::testing::Test {
protected:
    std::unique_ptr<Node> root;
    std::string messages;  // what loading logged
    SpotTable table;

    void SetUp() override {
        RealFileSystem fs;
        Log log{[this](LogLevel level, std::string_view text) { messages += log_line(level, text) + "\n"; }};
        // The game's classes do not matter to the table and its grid: plain nodes stand in.
        LayoutClasses classes;
        for (const char* name : {"Main", "CardboardBox", "LitterBox", "ToiletPaper"}) classes.add<Node>(name);
        LayoutResult r = load_layout_file("scenes/home.json", LayoutContext{fs, FELLNEST_RES_DIR, log, &classes});
        root = std::move(r.root);
        ASSERT_NE(root, nullptr) << messages;
        ASSERT_NE(root->get_node("Room"), nullptr) << messages;
        table.rebuild(*root, "bedroom");
    }
};

}  // namespace fellnest
