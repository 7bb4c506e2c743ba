/*
 * Feeds byte streams, some built by hand and some made by the writer, to the NRBF reader and
 * checks the record or the error that comes back. The helpers put a stream together record by
 * record, so a case can break one thing and leave the rest sound. Read gives a whole record or an
 * error, while ReadStream reports the same content to a StreamVisitor and can take a ClassLayout
 * that maps members to fields. Unless a case says otherwise, the class is object 1 and its library
 * is 2, and a reference may come before the object it names.
 */
#include <gtest/gtest.h>

#include <vector>

#include "StreamBytes.h"
#include "engine/nrbf/ClassLayout.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

namespace engine::nrbf {
namespace {

using namespace nrbf_test;

// Class "C" with one string member "s".
std::string OneString(const std::string& value, const std::string& after = "") {
    // Kind 1 is a string. `value` stands in the member's place, inline or as a reference, and
    // `after` follows the class, where referenced objects can be defined.
    return Stream(Class({"s"}, B({1}), "") + value + after);
}
// Class "C" with one Int32-array member "a".
std::string OneArray(const std::string& value, const std::string& after = "") {
    // Kind 7 is an array of primitives, and the 8 in the column after it makes the elements Int32.
    return Stream(Class({"a"}, B({7}), B({8})) + value + after);
}

// In the third case the header's root id and the class id are both -5, which is what makes them
// match. The class names library 41, so the record says "Game" and library 40 goes unused. Array 9
// is referred to twice before it is defined, and both members get its elements. In the last case
// the spare objects are passed over without an error.
TEST(NrbfReader, AcceptsWhatTheFormatAllowsBeyondOurWriter) {
    struct Case {
        const char* name;
        std::string bytes;
        ClassRecord expected;
    };
    const Case cases[] = {
        {"string defined after the class",
         OneString(Ref(3), Str(3, "late")),
         {"L", "C", {{"s", String{"late"}}}}},
        {"one string shared by two members",
         Stream(Class({"s", "t"}, B({1, 1}), "") + Str(7, "same") + Ref(7)),
         {"L", "C", {{"s", String{"same"}}, {"t", String{"same"}}}}},
        {"one array shared by two members, libraries and ids of any number",
         Header(-5) + Library(40, "Other, Version=9.9.9.9") + Library(41, "Game") +
             Class({"a", "b"}, B({7, 7}), B({8, 8}), 41, -5) + Ref(9) + Ref(9) + Ints(9, {1, -1}) + End(),
         {"Game", "C", {{"a", Int32Array{{1, -1}}}, {"b", Int32Array{{1, -1}}}}}},
        {"unreferenced objects",
         OneArray(Null(), Str(3, "spare") + Bools(4, {1})),
         {"L", "C", {{"a", Int32Array{}}}}},
    };
    for (const Case& c : cases) {
        ReadResult read = Read(c.bytes);
        ASSERT_TRUE(read.ok()) << c.name << ": " << read.error;
        EXPECT_EQ(read.record, c.expected) << c.name;
    }
}

TEST(NrbfReader, RefusesEveryTruncation) {
    // Five types of member, so that the cuts fall inside strings, single values and arrays alike.
    std::string bytes = Write({"Lib",
                               "Probe",
                               {{"s", String{"text"}},
                                {"b", true},
                                {"n", std::int32_t{5}},
                                {"ba", BooleanArray{{true}}},
                                {"ia", Int32Array{{1, 2}}}}});
    // `n` stops short of the full size, so each input is a true prefix, starting with the empty
    // one.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        ReadResult read = Read(bytes.substr(0, n));
        EXPECT_FALSE(read.ok()) << n;
        // Searching backwards from position 0 can match just at the start, so this checks that the
        // error begins with "offset ".
        EXPECT_EQ(read.error.rfind("offset ", 0), 0u) << n << ": " << read.error;
    }
}

TEST(NrbfReader, RefusesMalformedStreams) {
    // Arrays of six, nine and twenty Booleans put the bad element last in a short array, just past
    // the eighth, and in the middle of a longer one. Checking several elements at once must still
    // name the right one.
    struct Case {
        const char* name;
        std::string bytes;
        // A piece of the message, found anywhere in it, so a case can leave out the offset where
        // it does not matter.
        std::string error;
    };
    // A class with one Int32 member, kind 0 and primitive type 8. The member's four bytes are
    // still missing; the cases add them with I32(0).
    const std::string member = Class({"n"}, B({0}), B({8}));
    // A length prefix holds seven bits a byte, lowest first, so FF FF FF FF 0F is 28 set bits and
    // four more: 2^32 - 1, too big for an Int32. Among the texts, C0 80 is NUL in two bytes, ED A0
    // 80 is U+D800, E2 82 lacks its third byte and F4 90 80 80 is U+110000. One text is split
    // after \x80 because the letters a to f would be read as more hex digits.
    const Case cases[] = {
        {"no header", B({1}) + Stream("").substr(1), "offset 0: not a .NET binary-format stream"},
        {"format version 2.0", Header(1, 2, 0) + Library(2, "L") + member + I32(0) + End(),
         "offset 0: format version 2.0 is not 1.0"},
        {"empty input", "", "offset 0: the data ends inside the header"},
        {"bytes after the end", Stream(member + I32(0)) + B({0}), "1 bytes after the end record"},
        {"no class", Stream(""), "no class record"},
        {"root is another object", Header(3) + Library(2, "L") + member + I32(0) + End(),
         "offset 1: the root object is 3, not the class record (1)"},
        {"second class", Stream(member + I32(0) + Class({"n"}, B({0}), B({8}), 2, 5) + I32(0)),
         "a second class record"},
        {"other record kind", Stream(B({7}) + member + I32(0)), "record type 7 is not supported"},
        {"nulls of an object array", Stream(member + I32(0) + B({13, 2})), "record type 13 is not supported"},
        {"duplicate member", Stream(Class({"n", "n"}, B({0, 0}), B({8, 8})) + I32(0) + I32(0)),
         "member \"n\" appears twice"},
        {"negative member count", Stream(B({5}) + I32(1) + Lps("C") + I32(-1)), "member count -1"},
        {"member count beyond the data", Stream(B({5}) + I32(1) + Lps("C") + I32(1000000)),
         "member count 1000000 does not fit"},
        {"class member", Stream(Class({"o"}, B({4}), Lps("T") + I32(2)) + Ref(3)), "member \"o\" has kind 4"},
        {"Int64 member", Stream(Class({"n"}, B({0}), B({9})) + I32(0) + I32(0)),
         "member \"n\" has primitive type 9"},
        {"undefined library", Stream(Class({"n"}, B({0}), B({8}), 9) + I32(0)), "names library 9"},
        {"library id twice", Stream(Library(2, "M") + member + I32(0)), "library id 2 is used twice"},
        {"object id twice", OneString(Ref(3), Str(3, "x") + Str(3, "y")), "object id 3 is used twice"},
        {"object id 0", OneString(Str(0, "x")), "a string id is 0"},
        {"reference to nothing", OneString(Ref(4), Str(3, "x")),
         "refers to object 4, which is not in the data"},
        {"reference to the class", OneString(Ref(1)), "refers to the class record itself"},
        {"reference of another type", OneString(Ref(3), Ints(3, {1})),
         "member \"s\" (String) refers to object 3 (Int32[])"},
        {"array where a string belongs", OneString(Ints(3, {1})), "holds record type 15"},
        {"string where an array belongs", OneArray(Str(3, "x")), "holds record type 6"},
        {"negative reference", OneArray(Ref(-3)), "references are positive"},
        {"Boolean member of 2", Stream(Class({"b"}, B({0}), B({1})) + B({2})),
         "member \"b\" (Boolean) is 2, not 0 or 1"},
        {"Boolean element of 5", Stream(Class({"a"}, B({7}), B({1})) + Ref(3) + Bools(3, {1, 5})),
         "element 1 of Boolean array 3 is 5, not 0 or 1"},
        {"Boolean element of 3 last of six",
         Stream(Class({"a"}, B({7}), B({1})) + Ref(3) + Bools(3, {0, 1, 1, 0, 1, 3})),
         "element 5 of Boolean array 3 is 3, not 0 or 1"},
        {"Boolean element of 128 last of nine",
         Stream(Class({"a"}, B({7}), B({1})) + Ref(3) + Bools(3, {0, 1, 1, 0, 1, 1, 0, 0, 128})),
         "element 8 of Boolean array 3 is 128, not 0 or 1"},
        {"Boolean element of 2 inside the words checked at once",
         Stream(Class({"a"}, B({7}), B({1})) + Ref(3) +
                Bools(3, {1, 0, 1, 1, 0, 0, 1, 0, 1, 1, 0, 2, 1, 0, 0, 1, 1, 0, 1, 0})),
         "element 11 of Boolean array 3 is 2, not 0 or 1"},
        {"negative array length", OneArray(Ref(3), B({15}) + I32(3) + I32(-1) + B({8})), "has length -1"},
        {"array longer than the data", OneArray(Ref(3), B({15}) + I32(3) + I32(1000) + B({8}) + I32(1)),
         "holds 1000 Int32s but"},
        {"Int64 array", OneArray(Ref(3), B({15}) + I32(3) + I32(1) + B({9}) + I32(0) + I32(0)),
         "element type 9"},
        {"string longer than the data", OneString(B({6}) + I32(3) + B({50}) + "abc"), "is 50 bytes long but"},
        {"length prefix past 2^31", OneString(B({6}) + I32(3) + B({0xFF, 0xFF, 0xFF, 0xFF, 0x0F})),
         "the length of a string is out of range"},
        {"stray continuation byte", OneString(Str(3, "a\x80")), "a string is not valid UTF-8"},
        {"overlong encoding", OneString(Str(3, "\xC0\x80")), "not valid UTF-8"},
        {"surrogate", OneString(Str(3, "\xED\xA0\x80")), "not valid UTF-8"},
        {"cut sequence", OneString(Str(3, "\xE2\x82")), "not valid UTF-8"},
        {"beyond U+10FFFF", OneString(Str(3, "\xF4\x90\x80\x80")), "not valid UTF-8"},
        // Longer texts are checked a word at a time: a bad byte at either end or between words.
        {"long text, stray byte last", OneString(Str(3, "abcdefghijklm\x80")), "not valid UTF-8"},
        {"long text, surrogate first",
         OneString(Str(3,
                       "\xED\xA0\x80"
                       "abcdefghij")),
         "not valid UTF-8"},
        {"long text, overlong inside", OneString(Str(3, "abcdefgh\xC0\x80ijklmnop")), "not valid UTF-8"},
        {"bad member name", Stream(Class({"\xFF"}, B({0}), B({8})) + I32(0)),
         "a member name is not valid UTF-8"},
    };
    for (const Case& c : cases) {
        ReadResult read = Read(c.bytes);
        EXPECT_FALSE(read.ok()) << c.name;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.name << ": " << read.error;
    }
}

// Class "C" with `names.size()` members of one kind and primitive type, then `values`.
std::string ManyMembers(const std::vector<std::string>& names, std::uint8_t kind, std::uint8_t primitive,
                        const std::string& values) {
    // The class record is type 5 and object 1, then the class name and the member count. The
    // members follow in columns and not one by one: first the names, then the kinds, then the
    // primitive types.
    std::string out = B({5}) + I32(1) + Lps("C") + I32(std::int32_t(names.size()));
    for (const std::string& n : names) out += Lps(n);
    out += std::string(names.size(), char(kind));
    // A primitive type of 0 means that the kind has no such byte, as with strings; writing one
    // would shift everything after it.
    if (primitive) out += std::string(names.size(), char(primitive));
    // Library 2 is the one that Stream defines. `values` needs a value for each member, in order,
    // and can go on with the objects they refer to.
    return Stream(out + I32(2) + values);
}

// Gives m0, m1 and so on, all different, so a test makes a duplicate by overwriting one.
std::vector<std::string> Names(int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.push_back("m" + std::to_string(i));
    return names;
}

TEST(NrbfReader, ManyMembersAndObjectsReadAsFewDo) {
    // Past the lists kept inline: 100 members, each with a string of its own defined after the class.
    std::string refs, strings;
    ClassRecord expected{"L", "C", {}};
    // Member i refers to object 100 + i. The strings come after the last member, so all hundred
    // references are still open when the class ends.
    for (int i = 0; i < 100; ++i) {
        refs += Ref(100 + i);
        strings += Str(100 + i, "v" + std::to_string(i));
        expected.members.push_back({"m" + std::to_string(i), String{"v" + std::to_string(i)}});
    }
    ReadResult read = Read(ManyMembers(Names(100), 1, 0, refs + strings));
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.record, expected);
    // The record is compared and not the bytes, since the writer need not use the same ids or
    // order as the stream built here.
    EXPECT_EQ(Read(Write(read.record)).record, expected);

    std::vector<std::string> twice = Names(100);
    // Member 80 takes the name of member 3, too far apart for a comparison of neighbours to
    // notice.
    twice[80] = "m3";
    EXPECT_NE(Read(ManyMembers(twice, 1, 0, refs + strings)).error.find("member \"m3\" appears twice"),
              std::string::npos);
    // Id 150 already belongs to the string of member 50, so one more string with that id is a
    // duplicate.
    EXPECT_NE(Read(ManyMembers(Names(100), 1, 0, refs + strings + Str(150, "again")))
                  .error.find("object id 150 is used twice"),
              std::string::npos);
}

TEST(NrbfReader, FindsTwiceUsedNamesAmongNamesThatDifferOnlyInside) {
    // Same length, same first and last eight bytes: the cheap checks cannot tell them apart.
    std::vector<std::string> names;
    // The names run from "skinFlags10Unlocked" to "skinFlags29Unlocked", 19 bytes each. They start
    // with "skinFlag" and end with "Unlocked", and the two digits between are the sole difference.
    for (int i = 0; i < 20; ++i) names.push_back("skinFlags" + std::to_string(10 + i) + "Unlocked");
    std::string values;
    for (std::size_t i = 0; i < names.size(); ++i) values += I32(std::int32_t(i));
    // Twenty different names must pass first: a check that stopped at the length and the two ends
    // would report a duplicate here.
    ReadResult read = Read(ManyMembers(names, 0, 8, values));
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.record.members.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(read.record.members[i].name, names[i]);
        EXPECT_EQ(read.record.members[i].value, Value{std::int32_t(i)});
    }

    // The repeated name is tried right beside the first one and at the far end of the list.
    for (std::size_t twice : {std::size_t{1}, std::size_t{19}}) {
        std::vector<std::string> again = names;
        again[twice] = names[0];
        EXPECT_NE(
            Read(ManyMembers(again, 0, 8, values)).error.find("member \"" + names[0] + "\" appears twice"),
            std::string::npos)
            << twice;
    }
}

// Everything the reader tells a visitor, as text; with the layout's field of each member.
class Transcript final : public StreamVisitor {
  public:
    void Class(std::string_view library, std::string_view name) override {
        text += std::string(library) + "/" + std::string(name) + "\n";
    }
    // The views do not own their characters, so the text is copied into strings that last beyond
    // the call.
    void Members(std::span<const MemberView> members) override {
        for (const MemberView& m : members) {
            // Every value slot is written whatever the member's type, so a leftover in a slot that
            // the type does not use shows up as a difference too.
            text += std::string(m.name) + " " + ToString(m.type) + (m.null ? " null" : "") + " " +
                    (m.boolean ? "1" : "0") + " " + std::to_string(m.int32) + " " + std::string(m.text) +
                    " " + std::to_string(m.count) + ":" + std::string(m.elements) + "\n";
            // Kept out of `text`, because the fields depend on the layout while the text must be
            // the same with either layout or none.
            fields.push_back(m.field);
        }
    }
    std::string text;
    std::vector<std::size_t> fields;
};

TEST(NrbfReader, ALayoutChangesWhatMembersMapToNeverWhatIsRead) {
    // Every kind of member, a null, a string two members share.
    const ClassRecord record{
        "Lib",
        "Probe",
        {{"text", String{"shared"}},
         {"flag", true},
         {"count", std::int32_t{-7}},
         {"flags", BooleanArray{{true, false, true, true, false, false, true, false, true}}},
         {"numbers", Int32Array{{1, 2, 3}}},
         {"none", Int32Array{}},
         {"again", String{"shared"}}}};
    // Taken from the record's own members in their order, so this layout lists exactly what the
    // stream lists.
    std::vector<FieldSpec> specs;
    for (const Member& m : record.members) specs.push_back({m.name, TypeOf(m.value)});
    const ClassLayout layout("Probe", specs);
    // Another order of the same fields: the stream's list is never the layout's own.
    std::vector<FieldSpec> reversed(specs.rbegin(), specs.rend());
    const ClassLayout other("Probe", reversed);

    const std::string good = Write(record);
    ASSERT_NE(good.find(layout.memberList()), std::string::npos);  // as the writer lays it out
    // Each byte changed to a few values, and each cut: the stream's own list and the layout's
    // must give the same error or the same members, each mapped to its field by name.
    std::vector<std::string> inputs;
    // Seven inputs for each byte of the stream: the cut just before it and six values put in its
    // place.
    for (std::size_t i = 0; i < good.size(); ++i) {
        inputs.push_back(good.substr(0, i));
        for (char c : {'\x00', '\x01', '\x02', '\x09', '\x7F', '\xFF'}) {
            std::string bytes = good;
            bytes[i] = c;
            inputs.push_back(bytes);
        }
    }
    int accepted = 0;
    for (const std::string& bytes : inputs) {
        Transcript plain, matched, reordered;
        const std::string error = ReadStream(bytes, plain);
        // Error and text are compared before failed inputs are skipped, so whatever a visitor was
        // told ahead of an error must agree as well.
        EXPECT_EQ(ReadStream(bytes, layout, matched), error);
        EXPECT_EQ(ReadStream(bytes, other, reordered), error);
        EXPECT_EQ(matched.text, plain.text);
        EXPECT_EQ(reordered.text, plain.text);
        if (!error.empty()) continue;
        ++accepted;
        ReadResult read = Read(bytes);
        ASSERT_TRUE(read.ok());
        // The name is looked up as it was read, so a stream whose changed byte lies in a member
        // name is held to the same rule. Without a layout there is nothing to map to, and the
        // field is npos.
        for (std::size_t i = 0; i < read.record.members.size(); ++i) {
            EXPECT_EQ(matched.fields[i], layout.Find(read.record.members[i].name));
            EXPECT_EQ(reordered.fields[i], other.Find(read.record.members[i].name));
            EXPECT_EQ(plain.fields[i], ClassLayout::npos);
        }
    }
    EXPECT_GT(accepted, 0);  // changed values and names are still streams
}

TEST(NrbfReader, MembersSharingOneObjectStayWithinABudgetOfTheStreamsSize) {
    // 2,000 members all naming one array of 1,000 Int32s: 8 MB from a 30 kB stream.
    std::string refs;
    for (int i = 0; i < 2000; ++i) refs += Ref(3);
    // An array record written by hand: type 15, id 3, length 1000, element type 8, then 4,000
    // bytes that make each Int32 0x01010101.
    std::string array = B({15}) + I32(3) + I32(1000) + B({8}) + std::string(4000, '\x01');
    const std::string bytes = ManyMembers(Names(2000), 7, 8, refs + array);
    ReadResult read = Read(bytes);
    EXPECT_FALSE(read.ok());
    // Nothing in this stream is malformed. It is refused for the total that the shared array would
    // take up if every member got its elements.
    EXPECT_NE(read.error.find("refers to object 3 once too often"), std::string::npos) << read.error;
    // A few members sharing it are fine.
    ReadResult few = Read(ManyMembers(Names(2), 7, 8, Ref(3) + Ref(3) + array));
    ASSERT_TRUE(few.ok()) << few.error;
    // The second member has the full 1,000 elements too: sharing is limited by its total size, not
    // forbidden.
    EXPECT_EQ(std::get<Int32Array>(few.record.members[1].value)->size(), 1000u);
}

}  // namespace
}  // namespace engine::nrbf
