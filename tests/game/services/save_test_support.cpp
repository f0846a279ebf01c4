/*
 * Builds save files for the tests and reads back what a start or a save left on disk. It uses
 * standard streams directly, so faults injected into the test file system do not disturb the
 * set-up or the checks. Text from save_with_coins is usually handed to put, and coins_in reads
 * through bytes.
 */
#include "save_test_support.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/io/json.h"
#include "game/data/cat_data.h"

namespace fellnest::testing {

void SaveStoreTest::put(const std::string& name, const std::string& data) {
    std::filesystem::create_directories(path(name).parent_path());
    std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
    out << data;
    ASSERT_TRUE(out.good()) << name;
}

std::string SaveStoreTest::bytes(const std::string& name) {
    std::ifstream in(path(name), std::ios::binary);
    EXPECT_TRUE(in.good()) << name << " is missing";
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string SaveStoreTest::save_with_coins(std::int64_t coins, std::int64_t version, double last_seen) {
    HomeData h;
    h.owner_id = "player-1";
    h.coins = coins;
    h.last_seen = last_seen;
    h.cats.push_back(std::make_shared<CatData>(create_brumo(h.owner_id, last_seen)));
    Value envelope = Value::object();
    envelope["version"] = Value(version);
    envelope["home"] = h.to_dict();
    return to_json(envelope);
}

// Gives -1 for a missing file, one that does not load, or one of another version, so a real amount
// proves a complete current save.
std::int64_t SaveStoreTest::coins_in(const std::string& name) {
    if (!exists(name)) return -1;
    SaveText s = read_save_text(bytes(name));
    if (s.state != SaveTextState::Loaded || s.version != SAVE_VERSION) return -1;
    return s.home->coins;
}

// Folders are left out, so an empty backups folder goes unseen.
std::vector<std::string> SaveStoreTest::tree() {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
        if (e.is_regular_file()) out.push_back(std::filesystem::relative(e.path(), dir.path()).string());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace fellnest::testing
