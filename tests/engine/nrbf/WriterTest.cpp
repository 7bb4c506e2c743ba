#include <gtest/gtest.h>

#include <limits>

#include "StreamBytes.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

namespace engine::nrbf {
namespace {

using namespace nrbf_test;

ClassRecord Probe() {
    return {"Lib",
            "Probe",
            {{"s", String{"hi"}},
             {"b", true},
             {"n", std::int32_t{-2}},
             {"ba", BooleanArray{{true, false}}},
             {"ia", Int32Array{{7}}},
             {"ns", String{}},
             {"na", Int32Array{}}}};
}

TEST(NrbfWriter, WritesTheFormattersLayout) {
    // Strings inline and arrays after the class, ids in member order; null members take no id.
    std::string expected = Header() + Library(2, "Lib") +
                           Class({"s", "b", "n", "ba", "ia", "ns", "na"}, B({1, 0, 0, 7, 7, 1, 7}),
                                 B({1, 8, 1, 8, 8}), 2, 1, "Probe") +
                           Str(3, "hi") + B({1}) + I32(-2) + Ref(4) + Ref(5) + Null() + Null() +
                           Bools(4, {1, 0}) + Ints(5, {7}) + End();
    EXPECT_EQ(Write(Probe()), expected);
}

TEST(NrbfWriter, LengthPrefixGrowsBySevenBits) {
    struct Case {
        std::size_t length;
        std::string prefix;
    };
    const Case cases[] = {{0, B({0x00})},
                          {127, B({0x7F})},
                          {128, B({0x80, 0x01})},
                          {16383, B({0xFF, 0x7F})},
                          {16384, B({0x80, 0x80, 0x01})}};
    const std::size_t libraryNameAt = Header().size() + 5;
    for (const Case& c : cases) {
        std::string bytes = Write({std::string(c.length, 'x'), "C", {}});
        EXPECT_EQ(bytes.substr(libraryNameAt, c.prefix.size()), c.prefix) << c.length;
        EXPECT_EQ(bytes[libraryNameAt + c.prefix.size()], c.length ? 'x' : '\x05') << c.length;
    }
}

TEST(NrbfWriter, ReaderReadsBackWhatItWrites) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    std::vector<std::int32_t> many(5000);
    for (std::size_t i = 0; i < many.size(); ++i) many[i] = static_cast<std::int32_t>(i * 7919) - 20000;
    const ClassRecord cases[] = {
        Probe(),
        {"", "", {}},
        {"Module, Version=2.1.0.0, Culture=neutral, PublicKeyToken=null",
         "Name.Space.Thing",
         {{"", std::int32_t{kMin}}, {"max", std::int32_t{kMax}}, {"off", false}}},
        {"L",
         "C",
         {{"long", String{std::string(70000, 'a')}},
          {"unicode", String{"\xCE\xB2 \xC3\xA9t\xC3\xA9 \xE2\x98\x83 \xF0\x9F\x91\xBD"}},
          {"empty", String{""}},
          {"nul", String{std::string("a\0b", 3)}},
          {"many", Int32Array{many}},
          {"none", BooleanArray{std::vector<bool>{}}},
          {"flags", BooleanArray{std::vector<bool>(300, true)}}}},
    };
    for (const ClassRecord& record : cases) {
        std::string bytes = Write(record);
        ReadResult read = Read(bytes);
        ASSERT_TRUE(read.ok()) << record.className << ": " << read.error;
        EXPECT_EQ(read.record, record) << record.className;
        EXPECT_EQ(Write(read.record), bytes) << record.className;
    }
}

}  // namespace
}  // namespace engine::nrbf
