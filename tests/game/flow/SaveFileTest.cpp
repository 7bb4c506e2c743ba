/*
 * Checks SaveFile, the record of a player's progress, in its three forms: binary .sav bytes, JSON
 * text and a file on disk. Many tests start from the mid_campaign reference, parsed from JSON,
 * change one thing and send the result back through Decode, FromJson or ReadFrom. In memory a
 * refusal shows as nullopt plus an error text, while on disk it shows in the log, so those tests
 * hold a LogCapture around the calls. The fixture at the end compiles a C# program and compares
 * both directions with live Mono output. A test that reads the shared folder has to run
 * SKIP_WITHOUT_SHARED_DIR first, or it would fail rather than skip where the folder is absent.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/FileIO.h"
#include "engine/nrbf/Writer.h"
#include "game/flow/SaveFile.h"
#include "support/LogCapture.h"
#include "support/SharedData.h"
#include "support/TempFolder.h"

namespace game {
namespace {

namespace fs = std::filesystem;
namespace nrbf = engine::nrbf;

// Built before main runs, so it is only a path and says nothing about whether the folder exists.
const fs::path kReferenceDir = testing_support::SharedDir() / "testdata" / "savefile";

// A file that can't be read comes back as "", so a missing reference shows up as a failed
// comparison or a JSON parse error in the caller, not as a message of its own.
std::string ReadText(const fs::path& path) {
    return engine::ReadFile(path).value_or("");
}

// The reference files: each .sav is the .NET formatter's output for the values in its .json.
std::vector<fs::path> ReferenceSaves() {
    std::vector<fs::path> saves;
    for (const auto& e : fs::directory_iterator(kReferenceDir))
        if (e.path().extension() == ".sav") saves.push_back(e.path());
    // Directory order is unspecified; sorting makes failures come out in the same order on each
    // run.
    std::sort(saves.begin(), saves.end());
    return saves;
}

// Uses EXPECT because gtest's ASSERT macros need a function that returns void. After a failure the
// caller goes on with a default SaveFile, and the test is already marked as failed.
SaveFile Parse(const std::string& json) {
    std::string error;
    std::optional<SaveFile> save = SaveFile::FromJson(json, &error);
    EXPECT_TRUE(save) << error;
    return save.value_or(SaveFile{});
}

SaveFile MidCampaign() {
    return Parse(ReadText(kReferenceDir / "mid_campaign.json"));
}

using testing_support::TempFolder;

TEST(SaveFileFormat, MatchesTheReferenceFilesByteForByte) {
    SKIP_WITHOUT_SHARED_DIR();
    const std::vector<fs::path> saves = ReferenceSaves();
    // Without a minimum count, an empty reference folder would let the loop below pass having
    // compared nothing.
    ASSERT_GE(saves.size(), 6u);
    for (const fs::path& sav : saves) {
        fs::path jsonPath = sav;
        jsonPath.replace_extension(".json");
        const std::string bytes = ReadText(sav);
        const SaveFile expected = Parse(ReadText(jsonPath));

        // Encoding and decoding are checked separately against the same pair of files, so an error
        // made alike in both directions can't cancel itself out.
        EXPECT_EQ(expected.Encode(), bytes) << sav.filename();
        std::string error;
        std::optional<SaveFile> decoded = SaveFile::Decode(bytes, &error);
        // Has to be an ASSERT: the next lines dereference the optional.
        ASSERT_TRUE(decoded) << sav.filename() << ": " << error;
        EXPECT_EQ(*decoded, expected) << sav.filename();
        // The JSON form is the reference tool's, to the character.
        EXPECT_EQ(decoded->ToJson(), ReadText(jsonPath)) << sav.filename();
    }
}

TEST(SaveFileFormat, ReadsFilesOfOtherVersionsByMemberName) {
    // Another code module, members in another order, one member gone and two unknown ones.
    nrbf::ClassRecord record{"Assembly-CSharp, Version=2.3.0.0, Culture=neutral, PublicKeyToken=null",
                             "SaveFile",
                             {{"alreadyRated", true},
                              {"musicVolume", std::int32_t{80}},
                              {"collectedCrystals", nrbf::Int32Array{{4, 8}}},
                              {"highestLevel", std::int32_t{9}},
                              {"versionOnSave", nrbf::String{"0.5"}},
                              {"playerName", nrbf::String{"Zed"}},
                              {"gunSkinsUnlocked", nrbf::BooleanArray{{true, false}}}}};
    std::string error;
    std::optional<SaveFile> save = SaveFile::Decode(nrbf::Write(record), &error);
    ASSERT_TRUE(save) << error;

    // Starts from the defaults, so whole-record equality also proves that members absent from the
    // data keep their default, and that musicVolume and playerName are dropped without an error.
    SaveFile expected;
    expected.alreadyRated = true;
    expected.collectedCrystals = {{4, 8}};
    expected.highestLevel = 9;
    expected.versionOnSave = "0.5";
    expected.gunSkinsUnlocked = {{true, false}};
    EXPECT_EQ(*save, expected);
}

TEST(SaveFileFormat, RefusesWhatIsNotASaveFile) {
    SKIP_WITHOUT_SHARED_DIR();
    const std::string good = MidCampaign().Encode();
    std::string flipped = good;
    flipped[flipped.size() - 20] = '\x0A';  // inside the last array: its element turns into a stray record
    struct Case {
        const char* name;
        std::string bytes;
        std::string error;
    };
    // The error column is searched for as a substring. For the damaged inputs only the word
    // "offset" is asked for, which leaves the exact position open. The two well-formed records of
    // the wrong shape must name the class or member at fault.
    const Case cases[] = {
        {"another class", nrbf::Write({"M", "Settings", {{"volume", std::int32_t{3}}}}),
         "the file holds a \"Settings\", not a SaveFile"},
        {"member of another type", nrbf::Write({"M", "SaveFile", {{"lastFunnelNo", nrbf::String{"1"}}}}),
         "member \"lastFunnelNo\" is String, not Int32"},
        {"cut short", good.substr(0, good.size() - 1), "offset"},
        {"empty", "", "offset 0"},
        {"changed byte", flipped, "offset"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(SaveFile::Decode(c.bytes, &error), std::nullopt) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
}

TEST(SaveFileFormat, KeepsEveryCheckOnFilesLaidOutAsOurs) {
    SKIP_WITHOUT_SHARED_DIR();
    const SaveFile expected = MidCampaign();
    const std::string good = expected.Encode();
    // Tries each proper prefix, from zero bytes up to one byte short of the whole, so a bounds
    // check left out at one field shows up as an n where decoding succeeds or the error has
    // another form.
    for (std::size_t n = 0; n < good.size(); ++n) {
        std::string error;
        EXPECT_EQ(SaveFile::Decode(good.substr(0, n), &error), std::nullopt) << n;
        // rfind with start position 0 can match only at the front, so this is a "starts with"
        // test: the result is 0 on a match and npos otherwise.
        EXPECT_EQ(error.rfind("offset ", 0), 0u) << n << ": " << error;
    }

    // `from` replaced once by `to`.
    auto changed = [&](std::string_view from, std::string_view to) {
        // Works on a copy, so the cases stay independent and each carries a single change.
        std::string bytes = good;
        const std::size_t at = bytes.find(from);
        // If the pattern is gone from the reference, the unchanged bytes would decode well and the
        // case would fail with a misleading message; this failure names the real cause. It prints
        // the length because the patterns are not readable text.
        EXPECT_NE(at, std::string::npos) << from.size();
        if (at != std::string::npos) bytes.replace(at, from.size(), to);
        return bytes;
    };
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string bytes;
        std::string error;
    };
    // The s suffix matters: the patterns contain zero bytes, and a plain literal turned into a
    // string_view would end at the first one. The replacements tie in with the messages, for
    // example 0x63 is the 99 in "refers to object 99". Each replacement is as long as what it
    // replaces, so nothing after it moves.
    const Case cases[] = {
        {"Boolean element of 2",
         changed("\x0F\x04\0\0\0\x05\0\0\0\x01\x01"s, "\x0F\x04\0\0\0\x05\0\0\0\x01\x02"s),
         "element 0 of Boolean array 4 is 2, not 0 or 1"},
        {"reference to nothing", changed("\x09\x04\0\0\0"s, "\x09\x63\0\0\0"s),
         "refers to object 99, which is not in the data"},
        {"object id twice", changed("\x0F\x05\0\0\0"s, "\x0F\x04\0\0\0"s), "object id 4 is used twice"},
        {"library named by no record", changed("\x0C\x02\0\0\0"s, "\x0C\x03\0\0\0"s),
         "names library 2, which comes nowhere before it"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(SaveFile::Decode(c.bytes, &error), std::nullopt) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }

    // One letter off in one name: the list is no longer ours, and that member is another version's.
    std::string error;
    // Both names have 12 characters, so the length stored in front of the name still fits and only
    // the name lookup is affected.
    std::optional<SaveFile> renamed = SaveFile::Decode(changed("highestLevel", "highestLevem"), &error);
    ASSERT_TRUE(renamed) << error;
    SaveFile withoutIt = expected;
    // Only this member falls back to its default; the other values must still be read in full.
    withoutIt.highestLevel = 0;
    EXPECT_EQ(*renamed, withoutIt);
}

TEST(SaveFileJson, RoundTripsNullsAndExtremes) {
    SKIP_WITHOUT_SHARED_DIR();
    SaveFile save = MidCampaign();
    save.versionOnSave.reset();
    save.alienSkinsClaimed.reset();
    save.collectedCrystals.reset();
    // Written as a subtraction because 2147483648 doesn't fit an int, so the literal -2147483648
    // would have a wider type.
    save.lastFunnelNo = -2147483647 - 1;
    save.highestLevel = 2147483647;
    // An empty array beside the null ones above: the two must stay distinct in the JSON, or the
    // equality below fails.
    save.chosenSkins = std::vector<std::int32_t>{};
    std::string error;
    // Comparing the optional with a plain SaveFile is false when it is empty, so a failed parse
    // fails here too and prints its error.
    EXPECT_EQ(SaveFile::FromJson(save.ToJson(), &error), save) << error;
}

TEST(SaveFileJson, RefusesBadInputNamingTheMember) {
    SKIP_WITHOUT_SHARED_DIR();
    // A complete object as the base, so a case built by with or without has just the one fault.
    const nlohmann::json good = nlohmann::json::parse(MidCampaign().ToJson());
    // Assigning through the key replaces a member that exists and adds one that doesn't; the
    // misspelt "highestLevl" becomes an unknown member that way, with all the proper ones still
    // present.
    auto with = [&](const char* key, nlohmann::json value) {
        nlohmann::json j = good;
        j[key] = std::move(value);
        return j.dump();
    };
    auto without = [&](const char* key) {
        nlohmann::json j = good;
        j.erase(key);
        return j.dump();
    };
    struct Case {
        std::string json;
        std::string error;
    };
    // The two integer cases sit one step outside the 32-bit range on either side: 2147483647 + 1
    // and -2147483648 - 1. The input of 100,000 brackets must be refused by the depth limit, long
    // before its nesting could exhaust the stack of a recursive parser. The bare 1e999 object also
    // lacks members, but the syntax error has to be reported first.
    const Case cases[] = {
        {"{", "broken JSON at line 1, column 2"},
        {R"({"highestLevel": 1e999})", "broken JSON: number overflow parsing '1e999'"},
        {std::string(100000, '[') + std::string(100000, ']'), "JSON nested deeper than 128 levels at line 1"},
        {"[1]", "the JSON is not an object"},
        {without("alreadyRated"), "member \"alreadyRated\" is missing"},
        {with("highestLevl", 3), "unknown member \"highestLevl\""},
        {with("lastFunnelNo", 2147483648LL), "member \"lastFunnelNo\" must be a 32-bit integer"},
        {with("lastFunnelNo", -2147483649LL), "member \"lastFunnelNo\" must be a 32-bit integer"},
        {with("highestLevel", 1.5), "member \"highestLevel\" must be a 32-bit integer"},
        {with("highestLevel", nullptr), "member \"highestLevel\" must be a 32-bit integer"},
        {with("alreadyRated", 1), "member \"alreadyRated\" must be true or false"},
        {with("versionOnSave", 1), "member \"versionOnSave\" must be a string or null"},
        {with("gunSkinsClaimed", {true, 0}),
         "member \"gunSkinsClaimed\" must be an array of true/false or null"},
        {with("chosenSkins", "0,0,0"), "member \"chosenSkins\" must be an array of 32-bit integers or null"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(SaveFile::FromJson(c.json, &error), std::nullopt) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.error << " / " << error;
    }
}

TEST(SaveFileOnDisk, SavingTwiceGivesIdenticalFilesThatReadBack) {
    SKIP_WITHOUT_SHARED_DIR();
    TempFolder dir;
    const fs::path path = dir.path() / "Pellowick.sav";
    const SaveFile save = MidCampaign();
    // Created before the first write so that it sees messages from both writes and the read.
    testing_support::LogCapture log;

    ASSERT_TRUE(save.WriteTo(path));
    const std::string first = ReadText(path);
    ASSERT_TRUE(save.WriteTo(path));
    EXPECT_EQ(ReadText(path), first);
    // Ties the disk path to the reference: WriteTo may add nothing to the encoded bytes.
    EXPECT_EQ(first, ReadText(kReferenceDir / "mid_campaign.sav"));
    EXPECT_EQ(SaveFile::ReadFrom(path), save);
    EXPECT_TRUE(log.lines.empty());
}

// A first start has no save and perhaps no folder either. Both must give nullopt in silence,
// unlike a file that exists but can't be decoded.
TEST(SaveFileOnDisk, MissingFileIsNoError) {
    TempFolder dir;
    testing_support::LogCapture log;
    EXPECT_EQ(SaveFile::ReadFrom(dir.path() / "Pellowick.sav"), std::nullopt);
    EXPECT_EQ(SaveFile::ReadFrom(dir.path() / "no-folder" / "Pellowick.sav"), std::nullopt);
    EXPECT_TRUE(log.lines.empty());
}

TEST(SaveFileOnDisk, UndecodableFileIsKeptAsideAndTheNextSaveWorks) {
    SKIP_WITHOUT_SHARED_DIR();
    TempFolder dir;
    const fs::path path = dir.path() / "Pellowick.sav";
    // One text that was never a save, and one real save cut after 100 bytes, so both an early and
    // a later decoding error are covered.
    const std::string garbage[] = {"not a save", ReadText(kReferenceDir / "first_run.sav").substr(0, 100)};
    // The second round finds .corrupt-1 already taken and must pick .corrupt-2. Numbering that
    // started afresh would overwrite the first file kept aside.
    for (int n = 1; n <= 2; ++n) {
        ASSERT_TRUE(engine::WriteFileAtomic(path, garbage[n - 1]));
        // Lives for one round, so the count of one line below is per file and not a running total.
        testing_support::LogCapture log;
        EXPECT_EQ(SaveFile::ReadFrom(path), std::nullopt);

        const fs::path aside = path.string() + ".corrupt-" + std::to_string(n);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, engine::LogLevel::Error);
        EXPECT_EQ(log.lines[0].text.rfind("cannot decode save file " + path.string() + " (offset ", 0), 0u)
            << log.lines[0].text;
        EXPECT_NE(log.lines[0].text.find("; moved it to " + aside.string()), std::string::npos)
            << log.lines[0].text;
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(ReadText(aside), garbage[n - 1]);
    }
    // The original name is free again after the move, so an ordinary save must succeed there.
    ASSERT_TRUE(MidCampaign().WriteTo(path));
    EXPECT_EQ(SaveFile::ReadFrom(path), MidCampaign());
}

TEST(SaveFileOnDisk, FailedWriteKeepsThePreviousSave) {
    SKIP_WITHOUT_SHARED_DIR();
    TempFolder dir;
    // A name so long that no temporary name beside it fits in the folder.
    const fs::path path = dir.path() / (std::string(240, 's') + ".sav");
    // The name is 244 characters, which fits the usual limit of 255 while leaving little room for
    // a suffix. The file is planted through a plain stream because WriteTo has to fail on this
    // path; the temporary stream closes at the end of the statement, so the bytes are written
    // before the test goes on.
    std::ofstream(path, std::ios::binary) << MidCampaign().Encode();

    testing_support::LogCapture log;
    // An empty record differs from the planted one, so a write that got through would show in the
    // last check.
    EXPECT_FALSE(SaveFile{}.WriteTo(path));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(SaveFile::ReadFrom(path), MidCampaign());
}

// A second opinion from Mono's binary formatter, when it is installed.
class SaveFileMono : public ::testing::Test {
  protected:
    // std::system returns a wait status, not an exit code. This unpacks it and gives -1 when the
    // shell didn't end by exiting, so a caller testing for 0 accepts normal success only.
    static int Run(const std::string& command) {
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Runs before each test of the fixture, so each compiles its own copy of the program. A skip
    // or a failed ASSERT here keeps the test body from running, and the bodies may therefore rely
    // on exe being there.
    void SetUp() override {
        SKIP_WITHOUT_SHARED_DIR();
        if (Run("command -v mcs >/dev/null 2>&1 && command -v mono >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "mono and mcs are not installed";
        const fs::path source =
            testing_support::SharedDir() / "tools" / "savefile-reference" / "SaveVectors.cs";
        exe = dir.path() / "Pellowick.exe";  // the module name the library record carries
        ASSERT_EQ(Run("mcs -out:'" + exe.string() + "' '" + source.string() + "' > '" +
                      (dir.path() / "mcs.log").string() + "' 2>&1"),
                  0)
            << ReadText(dir.path() / "mcs.log");
    }
    // Paths stand in single quotes to survive spaces. The UTF-8 locale matters for the non-ASCII
    // version string that one test sends through the program's output.
    std::string Mono(const std::string& args) { return "LC_ALL=C.UTF-8 mono '" + exe.string() + "' " + args; }

    TempFolder dir;
    fs::path exe;
};

TEST_F(SaveFileMono, OurBytesAreTheFormattersBytes) {
    const fs::path out = dir.path() / "written";
    ASSERT_EQ(Run(Mono("write '" + out.string() + "'")), 0);
    // Counted so that a run that produced no .sav files can't pass as a success.
    int files = 0;
    for (const auto& e : fs::directory_iterator(out)) {
        if (e.path().extension() != ".sav") continue;
        fs::path jsonPath = e.path();
        jsonPath.replace_extension(".json");
        EXPECT_EQ(Parse(ReadText(jsonPath)).Encode(), ReadText(e.path())) << e.path().filename();
        ++files;
    }
    EXPECT_GE(files, 6);
}

TEST_F(SaveFileMono, TheFormatterReadsWhatWeWrite) {
    SaveFile nulls;  // a new record: null version and arrays
    nulls.lastFunnelNo = -7;
    nulls.alreadyRated = true;
    SaveFile large = MidCampaign();
    // 300 letters followed by characters of two, three and four UTF-8 bytes, 312 bytes in all.
    // That is above 127, so the format's string length needs more than one byte, and the byte
    // count differs from the character count.
    large.versionOnSave = std::string(300, 'v') + " \xCE\xB2 \xE2\x98\x83 \xF0\x9F\x91\xBD";
    large.collectedCrystals.emplace(2000);
    // The largest value is 1999 * 1000003 = 1999005997, still below 2147483647, so the product
    // never overflows.
    for (int i = 0; i < 2000; ++i) (*large.collectedCrystals)[i] = i * 1000003;
    large.alienSkinsUnlocked.emplace(200, true);
    large.chosenSkins = std::vector<std::int32_t>{};
    large.highestLevel = -2147483647 - 1;

    const SaveFile cases[] = {nulls, large};
    for (const SaveFile& save : cases) {
        const fs::path sav = dir.path() / "ours.sav";
        const fs::path json = dir.path() / "ours.json";
        ASSERT_TRUE(save.WriteTo(sav));
        // The program's output goes to the JSON file, which is also what gets printed if it exits
        // with an error.
        ASSERT_EQ(Run(Mono("read '" + sav.string() + "' > '" + json.string() + "'")), 0) << ReadText(json);
        // Values are compared before text, so a failure tells wrong data apart from mere
        // differences in formatting.
        EXPECT_EQ(Parse(ReadText(json)), save);
        EXPECT_EQ(ReadText(json), save.ToJson());
    }
}

}  // namespace
}  // namespace game
