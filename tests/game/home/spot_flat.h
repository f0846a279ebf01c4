// The spot table's test flat (tests/fixtures/spots/flat.json): every piece the table reads, as
// plain boxes at the heights of their tops, built by the layout loader. Shared by the spot
// table tests and benchmark.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "engine/layout/layout.h"
#include "engine/scene/node.h"

namespace fellnest::testing {

struct SpotFlat {
    std::unique_ptr<Node> root;
    int errors = 0;
    int warnings = 0;
    std::string messages;
};

// `fixtures` is the folder that holds "spots/flat.json".
inline SpotFlat load_spot_flat(const std::filesystem::path& fixtures) {
    RealFileSystem fs;
    SpotFlat flat;
    Log log{[&flat](LogLevel level, std::string_view text) { flat.messages += log_line(level, text) + "\n"; }};
    LayoutResult r = load_layout_file("flat.json", LayoutContext{fs, fixtures / "spots", log, nullptr});
    flat.root = std::move(r.root);
    flat.errors = r.errors;
    flat.warnings = r.warnings;
    return flat;
}

}  // namespace fellnest::testing
