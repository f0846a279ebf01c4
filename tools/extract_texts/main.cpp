// extract_texts [--check=TABLE.json] PATH...
//
// Lists every text the sources under PATH hand to a translation call ("file:line<TAB>context
// <TAB>text"), or with --check compares them with a translation table: each text without a
// translation is an error (exit code 1), each table entry no source uses is a note.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/file_system.h"
#include "engine/io/json.h"
#include "tools/extract_texts/scanner.h"

using namespace fellnest;

namespace {

// Exit code 2 keeps a wrong command line apart from 1, which stands for a failed check.
int usage() {
    std::fprintf(stderr, "usage: extract_texts [--check=TABLE.json] PATH...\n");
    return 2;
}

// Returns false on any trouble, after printing it. A read or parse error leaves the table
// untouched, while problems with single entries still fill it with what from_value returned, so
// the caller can go on checking.
bool load_table(const std::string& path, TranslationTable& table) {
    RealFileSystem fs;
    std::string text;
    if (FsStatus r = fs.read_file(path, text); !r) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), r.error.c_str());
        return false;
    }
    std::string error;
    std::optional<Value> stored = parse_json(text, &error);
    if (!stored) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    std::vector<std::string> problems;
    table = TranslationTable::from_value(*stored, &problems);
    for (const std::string& p : problems) std::fprintf(stderr, "%s: %s\n", path.c_str(), p.c_str());
    return problems.empty();
}

}  // namespace

int main(int argc, char** argv) {
    std::string table_path;
    std::vector<std::filesystem::path> roots;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // The prefix is 8 characters long and the rest is the path. A repeated option overrides
        // the earlier one, and an empty path counts as no check at all, because main later tests
        // table_path.empty().
        if (a.substr(0, 8) == "--check=")
            table_path = std::string(a.substr(8));
        else if (a.substr(0, 2) == "--")
            return usage();
        else
            roots.emplace_back(a);
    }
    if (roots.empty()) return usage();

    std::vector<std::string> notes;
    const std::vector<extract::FoundText> found = extract::scan_tree(roots, &notes);
    // Notes go to stderr, so the tab-separated listing on stdout can be piped into another
    // program.
    for (const std::string& n : notes) std::fprintf(stderr, "note: %s\n", n.c_str());

    if (table_path.empty()) {
        for (const extract::FoundText& f : found)
            std::printf("%s:%d\t%s\t%s\n", f.file.c_str(), f.line, f.context.c_str(), f.text.c_str());
        return 0;
    }

    TranslationTable table;
    // A bad table does not end the run here: the check still reports what it can, and table_ok
    // forces exit code 1 at the end.
    const bool table_ok = load_table(table_path, table);
    const extract::CheckResult result = extract::check_texts(found, table);
    for (const extract::FoundText& f : result.missing) {
        std::fprintf(stderr, "%s:%d: no translation for \"%s\" (context \"%s\") in %s\n", f.file.c_str(), f.line,
                     f.text.c_str(), f.context.c_str(), table_path.c_str());
    }
    // Unused entries are information only: they go to stdout and leave the exit code alone.
    for (const auto& [context, text] : result.unused)
        std::printf("note: \"%s\" (context \"%s\") is translated but no source uses it\n", text.c_str(), context.c_str());
    std::printf("%zu texts, %zu without translation\n", found.size(), result.missing.size());
    // Groups as (table_ok && missing.empty()) ? 0 : 1, so success needs both a clean load and no
    // missing text.
    return table_ok && result.missing.empty() ? 0 : 1;
}
