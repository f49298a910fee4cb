// Bad input at every door of the program: the commands and their options, sim scripts, content
// files and balance slices. Each row builds one fault in a folder of its own (a copy of the
// shipped content, a settings store holding known values, an empty home), runs the real binary
// and expects the documented exit status, exactly one error line naming the file and the field
// or the option, and the folder exactly as it was: no store written or made, no report, no trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "engine/store/settings_file.h"
#include "tests/support/child_process.h"

namespace sk {
namespace {

namespace fs = std::filesystem;
using Build = std::function<void(const fs::path& dir)>;

// One row of the table, holding the command to run, the fault to plant and the outcome to expect.
// The rows are written as plain brace lists, so the order of the fields matters: a new field in
// the middle would shift the values of every row.
struct Door {
    const char* name;
    // "{dir}" stands for the row's folder: the content copy is {dir}/content, the prepared store
    // {dir}/store/settings.db, and {dir}/new.db a store that does not exist.
    std::vector<std::string> args;
    Build build;  // makes the bad input; null when the arguments are the fault
    // In the table, 2 goes with faults in the arguments and in scripts, and 1 with faults found in
    // content, in the rows of a slice or in the settings store.
    int status;
    // Searched for as a substring, so a row may leave out the start or the tail of the line, such
    // as the parser's own wording after "parse error".
    const char* error;  // a piece of the one error line, "{dir}" substituted
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter. Without
// it, a failing row would be shown as a dump of the struct's bytes.
void PrintTo(const Door& d, std::ostream* os) {
    *os << d.name;
}

// Binary mode keeps the bytes as they are, which the snapshots depend on. A file that cannot be
// opened gives an empty string and no error, so a wrong path in Edit shows up as the missing
// `from` text.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Makes the parent folders first, so a row can put a file into a folder that does not exist yet,
// such as a/games.csv. An existing file is replaced whole. The stream is a temporary and closes at
// the end of the statement, so the bytes are on file before Huge resizes it.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Replaces the first `from` in a content file; the row is wrong if it is not there.
Build Edit(const std::string& file, const std::string& from, const std::string& to) {
    // Captures by value because the lambda runs much later, inside the test, when the strings
    // passed while the table was built are gone. The same holds for the other builders here. It
    // returns void because the ASSERT macros can only be used in a function that does.
    return [=](const fs::path& dir) {
        const fs::path path = dir / "content" / file;
        std::string text = Read(path);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " is not in " << file;
        // Only the first match changes, so `from` has to be long enough to hit the intended field:
        // "fireRate": 0.5 rather than just 0.5.
        text.replace(at, from.size(), to);
        Write(path, text);
    };
}

Build Put(const std::string& file, const std::string& text) {
    // The path is relative to the row's folder, not to the content copy as in Edit, so rows that
    // replace a content file write content/ in front of it.
    return [=](const fs::path& dir) { Write(dir / file, text); };
}

// `file` made `bytes` long: its text, then zero bytes (sparse, so cheap to make).
Build Huge(const std::string& file, const std::string& text, uintmax_t bytes) {
    return [=](const fs::path& dir) {
        Write(dir / file, text);
        // Growing a file with resize_file fills the new part with zero bytes. These hold no
        // newline, so in a CSV the last line simply goes on to the end: "1,4,won" followed by
        // zeros is still one row of three columns.
        fs::resize_file(dir / file, bytes);
    };
}

// `file` (in the content copy) becomes a link to `target`, which gets the file's text.
Build LinkOut(const std::string& file, const std::string& target) {
    return [=](const fs::path& dir) {
        const fs::path path = dir / "content" / file;
        // The text is copied out before the original is removed, since it could not be read
        // afterwards, and the removal has to come before the link because create_symlink fails on
        // a name already taken. The target stays valid content, so the place it lies in is the
        // only fault.
        Write(dir / target, Read(path));
        fs::remove(path);
        fs::create_symlink(dir / target, path);
    };
}

// Runs a and then b on the same folder, for faults that need two changes: a reference edited to
// point outside the content folder, and a real file waiting there. With the file present, the row
// cannot pass merely because the target is missing.
Build Both(Build a, Build b) {
    return [=](const fs::path& dir) {
        a(dir);
        b(dir);
    };
}

// 64 * 1048576 = 67108864 bytes, the size quoted in the expected errors. It lies above both limits
// named there, 16777216 for a script and 8388608 for a content file.
constexpr uintmax_t k64MB = 64u << 20;
// The eight columns that a slice must begin with. This string and kDeep are defined above the
// table because its initialisers read them, and objects in one source file are initialised from
// top to bottom.
const std::string kGamesHeader =
    "level,seed,outcome,seconds,kills,damage_taken,money_earned,guns\n";
// The brackets are balanced, so the nesting is the only fault: the object and 100 lists make 101
// levels where 64 are allowed.
const std::string kDeep = "{\"steps\": " + std::string(100, '[') + std::string(100, ']') + "}";

// Each row becomes one test named after its first string, so the names must be unique and hold
// only letters, digits and underscores. An empty {} in third place is a null build. Numbers are
// chosen to cross one limit each: 18446744073709551616 is one more than the largest 64-bit
// unsigned value, and levels 1-9 with 2147483647 seeds make 9 * 2147483647 = 19327352823 games
// against a cap of 1000000. A row expecting a script or content error must leave the rest of its
// command valid, or a different error would come first.
const Door kDoors[] = {
    // The command line.
    {"SimSecondsOverflow",
     {"sim", "--store", "{dir}/store/settings.db", "--seconds", "1e400"},
     {},
     2,
     "--seconds: expected a number of seconds above 0 and below 3.4e38, got \"1e400\""},
    {"SimDtNotANumber",
     {"sim", "--store", "{dir}/store/settings.db", "--dt", "abc"},
     {},
     2,
     "--dt: expected a number of seconds, got \"abc\""},
    {"SimSeedNegative",
     {"sim", "--store", "{dir}/store/settings.db", "--seed", "-1"},
     {},
     2,
     "--seed: expected a whole number from 0 to 18446744073709551615, got \"-1\""},
    {"SimSeedTooBig",
     {"sim", "--store", "{dir}/store/settings.db", "--seed", "1e400"},
     {},
     2,
     "--seed: expected a whole number from 0 to 18446744073709551615, got \"1e400\""},
    {"SimStoreAndFresh",
     {"sim", "--store", "{dir}/store/settings.db", "--fresh"},
     {},
     2,
     "--store excludes --fresh"},
    {"SimContentMissing",
     {"sim", "--store", "{dir}/new.db", "--content", "{dir}/nowhere"},
     {},
     2,
     "--content: Directory does not exist: {dir}/nowhere"},
    {"SimScriptMissing",
     {"sim", "--store", "{dir}/new.db", "--script", "{dir}/none.json"},
     {},
     2,
     "--script: File does not exist: {dir}/none.json"},
    {"SimTraceInAMissingFolder",
     {"sim", "--store", "{dir}/store/settings.db", "--trace", "{dir}/no/such/trace.jsonl"},
     {},
     2,
     "{dir}/no/such/trace.jsonl: cannot be written"},
    {"SimStoreIsAFolder",
     {"sim", "--store", "{dir}/store"},
     {},
     1,
     "settings store {dir}/store: it is a folder"},
    {"SimUnknownOption",
     {"sim", "--store", "{dir}/store/settings.db", "--sed", "3"},
     {},
     2,
     "The following arguments were not expected: 3 --sed"},
    {"PlayWindowSizeZero",
     {"play", "--store", "{dir}/store/settings.db", "--size", "0x0"},
     {},
     2,
     "--size: expected WxH from 1x1 to 16384x16384, got \"0x0\""},
    {"PlayFramesTooMany",
     {"play", "--store", "{dir}/store/settings.db", "--screenshot", "{dir}/x.png", "--frames",
      "5e9"},
     {},
     2,
     "--frames: expected a whole number from 1 to 2147483647, got \"5e9\""},
    {"PlayTimedShotWithoutTime",
     {"play", "--store", "{dir}/store/settings.db", "--screenshot-at", "{dir}/x.png"},
     {},
     2,
     "--screenshot-at: expected SECONDS:FILE, e.g. 2.5:start.png, got \"{dir}/x.png\""},
    {"PlayTimedShotOverflow",
     {"play", "--store", "{dir}/store/settings.db", "--screenshot-at", "1e400:{dir}/x.png"},
     {},
     2,
     "--screenshot-at: expected SECONDS:FILE, e.g. 2.5:start.png, got \"1e400:{dir}/x.png\""},
    {"PlaySeedPastTheLargest",
     {"play", "--store", "{dir}/store/settings.db", "--seed", "18446744073709551616"},
     {},
     2,
     "--seed: expected a whole number from 0 to 18446744073709551615, got "
     "\"18446744073709551616\""},
    {"PlayRecordIntoAStore",
     {"play", "--store", "{dir}/store/settings.db", "--record", "{dir}/r.json"},
     {},
     2,
     "--store excludes --record"},
    {"CheckContentMissing",
     {"check", "--content", "{dir}/nowhere"},
     {},
     2,
     "--content: Directory does not exist: {dir}/nowhere"},
    {"BalanceLevelZero",
     {"balance", "--levels", "0", "--out", "{dir}/report"},
     {},
     2,
     "--levels: expected a level or a range of levels such as 1-9, got \"0\""},
    {"BalanceLevelOverflow",
     {"balance", "--levels", "1-99999999999", "--out", "{dir}/report"},
     {},
     2,
     "--levels: expected a level or a range of levels such as 1-9, got \"1-99999999999\""},
    {"BalanceLevelsWithAControlCharacter",
     {"balance", "--levels", "1\n\x1b[2J", "--out", "{dir}/report"},
     {},
     2,
     "got \"1\\x0a\\x1b[2J\""},
    {"BalanceSeedsOverflow",
     {"balance", "--seeds", "5000000000", "--out", "{dir}/report"},
     {},
     2,
     "--seeds: expected a whole number from 1 to 2147483647, got \"5000000000\""},
    {"BalanceBatchTooBigToHold",
     {"balance", "--levels", "1-9", "--seeds", "2147483647", "--out", "{dir}/report"},
     {},
     2,
     "--seeds: 19327352823 games, 19327352823 of them in this run, more than the 1000000 one run "
     "holds"},
    {"BalanceNoJobs",
     {"balance", "--jobs", "0", "--out", "{dir}/report"},
     {},
     2,
     "--jobs: expected a whole number from 1 to 2147483647, got \"0\""},
    {"BalanceShardPastItsCount",
     {"balance", "--shard", "3/2", "--out", "{dir}/report"},
     {},
     2,
     "--shard: expected K/N with 1 <= K <= N, got \"3/2\""},

    // Balance slices.
    {"MergeMissingSlice",
     {"balance", "merge", "{dir}/nowhere", "--out", "{dir}/report"},
     {},
     2,
     "slices: Directory does not exist: {dir}/nowhere"},
    {"MergeNegativeSeed",
     {"balance", "merge", "{dir}/a", "--out", "{dir}/report"},
     Put("a/games.csv", kGamesHeader + "1,-4,won,30.5,3,10,50,pistol\n"),
     1,
     "{dir}/a/games.csv:2: seed: expected a number of 0 or more, got \"-4\""},
    {"MergeSecondsOverflow",
     {"balance", "merge", "{dir}/a", "--out", "{dir}/report"},
     Put("a/games.csv", kGamesHeader + "1,4,won,1e400,3,10,50,pistol\n"),
     1,
     "{dir}/a/games.csv:2: seconds: expected a number of 0 or more, got \"1e400\""},
    {"MergeLevelOverflow",
     {"balance", "merge", "{dir}/a", "--out", "{dir}/report"},
     Put("a/games.csv", kGamesHeader + "5000000000,4,won,3,3,10,50,pistol\n"),
     1,
     "{dir}/a/games.csv:2: level: expected a number of 0 or more, got \"5000000000\""},
    {"MergeSliceGivenTwice",
     {"balance", "merge", "{dir}/a", "{dir}/a", "--out", "{dir}/report"},
     Put("a/games.csv", kGamesHeader + "1,4,won,3,3,10,50,pistol\n"),
     1,
     "level 1 seed 4 is there twice"},
    {"MergeHugeLine",
     {"balance", "merge", "{dir}/a", "--out", "{dir}/report"},
     Huge("a/games.csv", kGamesHeader + "1,4,won", k64MB),
     1,
     "{dir}/a/games.csv:2: expected 8 columns, got 3"},
    {"MergeDeviceInPlaceOfTheSlice",
     {"balance", "merge", "{dir}/a", "--out", "{dir}/report"},
     [](const fs::path& dir) {
         // create_symlink does not make parent folders, and nothing else in this row creates the
         // slice folder.
         fs::create_directories(dir / "a");
         // /dev/zero opens like a file but never ends, so a reader that did not look at the file
         // type first would run until the deadline.
         fs::create_symlink("/dev/zero", dir / "a/games.csv");
     },
     1,
     "{dir}/a/games.csv: is not a file"},

    // Scripts.
    {"ScriptNotJson",
     {"sim", "--store", "{dir}/store/settings.db", "--script", "{dir}/s.json"},
     Put("s.json", "{\"steps\": [{\"at\": 1,"),
     2,
     "{dir}/s.json: not valid JSON: parse error"},
    {"ScriptStepsNotAList",
     {"sim", "--store", "{dir}/store/settings.db", "--script", "{dir}/s.json"},
     Put("s.json", R"({"steps": {"at": 1, "do": "quit"}})"),
     2,
     "{dir}/s.json: expected an object with a list \"steps\""},
    {"ScriptStepNotAnObject",
     {"sim", "--store", "{dir}/store/settings.db", "--script", "{dir}/s.json"},
     Put("s.json", R"({"steps": [{"at": 1, "do": "quit"}, "quit"]})"),
     2,
     "{dir}/s.json: /steps/1: expected an object"},
    {"ScriptTimeNegative",
     {"sim", "--store", "{dir}/store/settings.db", "--script", "{dir}/s.json"},
     Put("s.json", R"({"steps": [{"at": -2, "do": "quit"}]})"),
     2,
     "{dir}/s.json: /steps/0/at: expected a number of seconds >= 0"},
    {"ScriptTimeOverflow",
     {"sim", "--store", "{dir}/store/settings.db", "--script", "{dir}/s.json"},
     Put("s.json", R"({"steps": [{"at": 1, "do": "joystick", "x": 0, "y": 1e400}]})"),
     2,
     "{dir}/s.json: /steps/0/y: expected a number from -1.8e308 to 1.8e308, got 1e400"},
    {"ScriptTimeBackwards",
     {"sim", "--store", "{dir}/store/settings.db", "--script", "{dir}/s.json"},
     Put("s.json", R"({"steps": [{"at": 2, "do": "quit"}, {"at": 1, "do": "quit"}]})"),
     2,
     "{dir}/s.json: /steps/1/at: steps must be in time order"},
    {"ScriptWithoutAction",
     {"sim", "--store", "{dir}/store/settings.db", "--script", "{dir}/s.json"},
     Put("s.json", R"({"steps": [{"at": 2, "object": "Canvas"}]})"),
     2,
     "{dir}/s.json: /steps/0/do: expected the action's name"},
    {"ScriptMisspeltKey",
     {"sim", "--store", "{dir}/store/settings.db", "--script", "{dir}/s.json"},
     Put("s.json", R"({"steps": [{"at": 0, "do": "joystick", "x": 0, "Y": 1}]})"),
     2,
     "{dir}/s.json: /steps/0/Y: unknown key \"Y\" of a joystick step"},
    {"ScriptUnknownTopKey",
     {"sim", "--store", "{dir}/store/settings.db", "--script", "{dir}/s.json"},
     Put("s.json", R"({"steps": [], "seed": 3})"),
     2,
     "{dir}/s.json: /seed: unknown key \"seed\" of a script"},
    {"ScriptNestedTooDeep",
     {"sim", "--store", "{dir}/store/settings.db", "--script", "{dir}/s.json"},
     Put("s.json", kDeep),
     2,
     "{dir}/s.json: not valid JSON: nested deeper than 64 levels"},
    {"ScriptHuge",
     {"sim", "--store", "{dir}/store/settings.db", "--script", "{dir}/s.json"},
     Huge("s.json", R"({"steps": [)", k64MB),
     2,
     "{dir}/s.json: is 67108864 bytes, more than the 16777216 a script may have"},
    {"ScriptIsADevice",
     {"sim", "--store", "{dir}/store/settings.db", "--script", "/dev/zero"},
     {},
     2,
     "/dev/zero: is not a file"},
    {"ScriptInTheWindow",
     {"play", "--store", "{dir}/store/settings.db", "--script", "{dir}/s.json"},
     Put("s.json", R"({"steps": [{"at": 1, "do": "click", "objekt": "Canvas"}]})"),
     2,
     "{dir}/s.json: /steps/0/objekt: unknown key \"objekt\" of a click step"},

    // Content, through the checker and through the runs that load it.
    {"ContentWrongType",
     {"check", "--content", "{dir}/content"},
     Edit("assets/guns/pistol.json", "\"fireRate\": 0.5", "\"fireRate\": \"fast\""),
     1,
     "{dir}/content/assets/guns/pistol.json: /fireRate: expected a number, got \"fast\""},
    {"ContentOutOfRange",
     {"sim", "--store", "{dir}/store/settings.db", "--content", "{dir}/content"},
     Edit("assets/guns/pistol.json", "\"fireRate\": 0.5", "\"fireRate\": 0"),
     1,
     "{dir}/content/assets/guns/pistol.json: /fireRate: expected at least 0.01, got 0"},
    {"ContentIntOverflow",
     {"sim", "--store", "{dir}/new.db", "--content", "{dir}/content"},
     Edit("assets/guns/pistol.json", "\"magazine\": 12", "\"magazine\": 5000000000"),
     1,
     "{dir}/content/assets/guns/pistol.json: /magazine: expected an integer, got 5000000000"},
    {"ContentNumberOverflow",
     {"check", "--content", "{dir}/content"},
     Edit("assets/guns/pistol.json", "\"magazine\": 12", "\"magazine\": 1e400"),
     1,
     "{dir}/content/assets/guns/pistol.json: /magazine: expected a number from -1.8e308 to "
     "1.8e308, got 1e400"},
    {"ContentUnknownType",
     {"check", "--content", "{dir}/content"},
     Edit("templates/crate.json", "\"MeshView\"", "\"MeshVeiw\""),
     1,
     "{dir}/content/templates/crate.json: /components/1/type: unknown component type "
     "\"MeshVeiw\""},
    {"ContentUnknownField",
     {"sim", "--store", "{dir}/store/settings.db", "--content", "{dir}/content"},
     Edit("templates/crate.json", "\"navigationStatic\"", "\"navigationStatik\""),
     1,
     "{dir}/content/templates/crate.json: /components/0/navigationStatik: unknown field "
     "\"navigationStatik\" of BoxCollider"},
    {"ContentDanglingReference",
     {"check", "--content", "{dir}/content"},
     Edit("templates/crate.json", "asset:materials/crate", "asset:materials/crat"),
     1,
     "{dir}/content/templates/crate.json: /components/1/material: no asset \"materials/crat\""},
    {"ContentTemplateCycle",
     {"check", "--content", "{dir}/content"},
     Put("content/templates/crate.json", R"({"template": "template:crate", "name": "Crate"})"),
     1,
     "{dir}/content/templates/crate.json: /template: template \"crate\" contains itself: crate "
     "-> crate"},
    // Every level places the crate: the broken file is the one fault, told once.
    {"ContentBrokenTemplateUsedEverywhere",
     {"sim", "--store", "{dir}/store/settings.db", "--content", "{dir}/content"},
     Put("content/templates/crate.json", "{\"name\": \"Crate\","),
     1,
     "{dir}/content/templates/crate.json: parse error at line 1"},
    {"ContentLinkOutOfTheFolder",
     {"check", "--content", "{dir}/content"},
     LinkOut("assets/materials/crate.json", "elsewhere/crate.json"),
     1,
     "{dir}/content/assets/materials/crate.json: leads out of the content folder"},
    // A sibling whose name begins with the content folder's is still outside it.
    {"ContentLinkIntoAPrefixSibling",
     {"sim", "--store", "{dir}/store/settings.db", "--content", "{dir}/content"},
     LinkOut("assets/materials/crate.json", "content2/assets/materials/crate.json"),
     1,
     "{dir}/content/assets/materials/crate.json: leads out of the content folder"},
    {"ContentPathIntoAPrefixSibling",
     {"check", "--content", "{dir}/content"},
     Both(Edit("templates/crate.json", "asset:materials/crate",
               "asset:../../content2/assets/materials/crate"),
          Put("content2/assets/materials/crate.json", R"({"type": "material"})")),
     1,
     "{dir}/content/templates/crate.json: /components/1/material: asset "
     "\"../../content2/assets/materials/crate\": path \"../../content2/assets/materials/crate\" "
     "leaves the content folder"},
    {"ContentAbsolutePath",
     {"check", "--content", "{dir}/content"},
     Edit("templates/crate.json", "asset:materials/crate", "asset:/etc/passwd"),
     1,
     "{dir}/content/templates/crate.json: /components/1/material: asset \"/etc/passwd\": path "
     "\"/etc/passwd\" leaves the content folder"},
    {"ContentSceneOutsideTheFolder",
     {"sim", "--store", "{dir}/store/settings.db", "--content", "{dir}/content"},
     Both(Edit("build.json", "\"scenes/level09.json\"", "\"../content2/scenes/level09.json\""),
          Put("content2/scenes/level09.json", R"({"objects": []})")),
     1,
     "{dir}/content/build.json: /scenes/9: path \"../content2/scenes/level09.json\" leaves the "
     "content folder"},
    // Without the build no layer or tag is known: the build's error is the only one.
    {"ContentBuildNotJson",
     {"check", "--content", "{dir}/content"},
     Put("content/build.json", "{\"scenes\": ["),
     1,
     "{dir}/content/build.json: parse error at line 1"},
    // Never referred to, yet the checker looks at every file there.
    {"ContentLinkToADevice",
     {"check", "--content", "{dir}/content"},
     [](const fs::path& dir) {
         // The link is judged by where it leads before its type matters, so the expected error
         // speaks of leaving the folder and not of a device, unlike the slice and script rows that
         // use /dev/zero.
         fs::create_symlink("/dev/zero", dir / "content/assets/materials/zero.json");
     },
     1,
     "{dir}/content/assets/materials/zero.json: leads out of the content folder"},
    {"ContentBuildUnknownKey",
     {"check", "--content", "{dir}/content"},
     Edit("build.json", "\"scenes\":", "\"scenez\": [], \"scenes\":"),
     1,
     "{dir}/content/build.json: /scenez: unknown key \"scenez\" of the build"},
    {"ContentLayerOutOfRange",
     {"sim", "--store", "{dir}/new.db", "--content", "{dir}/content"},
     Edit("build.json", "\"13\": \"Box\"", "\"13\": \"Box\", \"40\": \"Far\""),
     1,
     "{dir}/content/build.json: /layers/40: expected a layer number from 0 to 31, got \"40\""},
    {"ContentHugeFile",
     {"check", "--content", "{dir}/content"},
     Huge("content/assets/materials/crate.json", R"({"type": "material"})", k64MB),
     1,
     "{dir}/content/assets/materials/crate.json: is 67108864 bytes, more than the 8388608 a "
     "content file may have"},
    {"ContentNestedTooDeep",
     {"balance", "--content", "{dir}/content", "--out", "{dir}/report"},
     Put("content/assets/materials/crate.json", std::string(80, '[') + std::string(80, ']')),
     1,
     "{dir}/content/assets/materials/crate.json: nested deeper than 64 levels"},
};

using Files = std::map<std::string, std::string>;

// Every file under `dir` with its bytes (links by their target).
Files Snapshot(const fs::path& dir) {
    // Keyed by path and sorted, so two snapshots can be compared name by name. File contents are
    // held in memory whole, including the 64 MB of the rows built with Huge.
    Files files;
    // By default the iterator lists a link to a folder but does not go into it, so the walk stays
    // inside the row's folder.
    for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator();
         ++it) {
        // Names are kept relative to the folder, so a change is reported as content/build.json and
        // not with the temporary path.
        const std::string name = it->path().lexically_relative(dir).string();
        // Links must be tested first: is_regular_file follows a link, so one made by LinkOut would
        // otherwise be recorded as a plain file with its target's bytes, and replacing the link by
        // a copy would go unnoticed.
        if (it->is_symlink()) {
            files[name] = "-> " + fs::read_symlink(it->path()).string();
        } else if (it->is_regular_file()) {
            files[name] = Read(it->path());
        } else {
            // Folders are recorded too, so a run that creates nothing but an empty report folder
            // still counts as a change.
            files[name] = "folder";
        }
    }
    return files;
}

// The files made, removed or changed from one snapshot to the next.
std::vector<std::string> Changes(const Files& before, const Files& after) {
    std::vector<std::string> names;
    // The first pass goes over the later snapshot and finds what is new or different. With a store
    // changed and a report folder added it gives "made report" and "changed store/settings.db", in
    // the order of the names.
    for (const auto& [name, bytes] : after) {
        const auto was = before.find(name);
        if (was == before.end()) {
            names.push_back("made " + name);
        } else if (was->second != bytes) {
            names.push_back("changed " + name);
        }
    }
    // A name that is gone cannot turn up in the first pass, so a second one goes over the earlier
    // snapshot.
    for (const auto& [name, bytes] : before) {
        if (!after.contains(name)) {
            names.push_back("removed " + name);
        }
    }
    return names;
}

// The placeholder is needed because the folder's name is known only once mkdtemp has run, long
// after the table was built.
constexpr std::string_view kDir = "{dir}";

// Works on its own copy of the text and leaves the row untouched. "1e400:{dir}/x.png" with the
// folder /tmp/doors-Ab12Cd becomes "1e400:/tmp/doors-Ab12Cd/x.png".
std::string Substituted(std::string text, const std::string& dir) {
    // Each round searches again from the start and ends when no placeholder is left, so one text
    // may hold several. This relies on the folder's own path not containing {dir}; otherwise each
    // replacement would bring in a new one and the loop would not end.
    for (size_t at; (at = text.find(kDir)) != std::string::npos;) {
        text.replace(at, kDir.size(), dir);
    }
    return text;
}

// Output lines that say something; CLI11 follows its one error with a pointer to --help.
std::vector<std::string> ErrorLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        // The help pointer is compared whole, so any other wording counts as a line of its own and
        // breaks the rule of exactly one error. Blank lines do not count.
        if (!line.empty() && line != "Run with --help for more information.") {
            lines.push_back(line);
        }
    }
    return lines;
}

// Prepares the folder that a row's fault is planted in. SetUp makes the same starting state for
// every row, and the test body then adds the fault, takes a snapshot and runs the program, so rows
// do not depend on each other or on their order.
class BadInputDoors : public ::testing::TestWithParam<Door> {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "doors-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // A full copy per row lets the builders edit, remove and link files without touching the
        // shipped content that other tests read.
        fs::copy(SKIRMISH_SOURCE_CONTENT, dir_ / "content", fs::copy_options::recursive);
        // The home and data folders exist before the first snapshot, so they are not reported as
        // made, while whatever the program puts into them is.
        fs::create_directories(dir_ / "home");
        fs::create_directories(dir_ / "data");
        std::string problem;
        // The store is local to SetUp and is released when it ends, so the file is finished before
        // the first snapshot and the program does not meet a second open handle.
        auto store = SettingsFile::Open(dir_ / "store" / "settings.db", &problem);
        ASSERT_TRUE(store) << problem;
        // Known values under several keys give the file contents that a run could spoil. Should
        // the program reset or save the settings before it notices the fault, the bytes would
        // differ and Changes would name the file.
        store->SetInt("Level", 4);
        store->SetFloat("Score", 1234.5f);
        store->SetInt("buy2", 1);
    }
    // GoogleTest calls this after a failed assertion as well, so the folder goes whatever the
    // outcome. remove_all deletes links themselves and not what they point to, which matters for
    // the rows linking to /dev/zero.
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

// The steps have a fixed order: plant the fault, take the snapshot, run, then compare. A snapshot
// taken before the fault would report the fault itself as a change made by the program.
TEST_P(BadInputDoors, OneClearErrorAndNothingWritten) {
    const Door& door = GetParam();
    if (door.build) {
        door.build(dir_);
    }
    const auto before = Snapshot(dir_);
    // The program's path comes first, so the subcommand is argv[1] and the rest of the row's
    // arguments start at argv[2].
    std::vector<std::string> argv = {SKIRMISH_BINARY};
    for (const std::string& a : door.args) {
        argv.push_back(Substituted(a, dir_.string()));
    }
    // Where the content folder is not named, the copy stands in for the shipped one.
    const bool merge = argv[1] == "balance" && argv[2] == "merge";
    // merge is left out because its rows work on slices and not on content. A row that names
    // --content itself keeps its own value, which may be the very fault under test.
    if (!merge && std::find(argv.begin(), argv.end(), "--content") == argv.end()) {
        // Position 2 is right behind the subcommand, as the option belongs to it and not to the
        // program: "sim --store S" becomes "sim --content C --store S". The row's own arguments
        // keep their order.
        argv.insert(argv.begin() + 2, {"--content", (dir_ / "content").string()});
    }
    // The deadline turns a hang, such as endless reading from a device, into a failure. HOME and
    // XDG_DATA_HOME point into the row's folder, so a file written to a default place under them
    // lands where the second snapshot sees it and not in the home of whoever runs the tests.
    const test::ChildRun run = test::RunProgram(
        argv, std::chrono::seconds(45),
        {"HOME=" + (dir_ / "home").string(), "XDG_DATA_HOME=" + (dir_ / "data").string()});
    // Stops here because the status and output of a run that was cut off say nothing about how it
    // handles the fault.
    ASSERT_FALSE(run.timedOut) << run.problem;

    EXPECT_EQ(run.status, door.status) << run.output;
    const std::vector<std::string> lines = ErrorLines(run.output);
    // Fatal, unlike the status check above, because the next statement reads lines[0]. The whole
    // output is printed, so a second error or a stray message can be seen at once.
    ASSERT_EQ(lines.size(), 1u) << run.output;
    EXPECT_NE(lines[0].find(Substituted(door.error, dir_.string())), std::string::npos) << lines[0];
    // Each change is a failure of its own and none of them ends the test, so one run lists
    // everything the program touched.
    for (const std::string& change : Changes(before, Snapshot(dir_))) {
        ADD_FAILURE() << "the run " << change << " in " << dir_;
    }
}

// The last argument names each test after its row, so a single door can be picked with a filter on
// a name such as SimDtNotANumber instead of an index that shifts when rows are added.
INSTANTIATE_TEST_SUITE_P(Doors, BadInputDoors, ::testing::ValuesIn(kDoors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sk
