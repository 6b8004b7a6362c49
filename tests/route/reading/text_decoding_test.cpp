// Curve table bytes in each encoding a spreadsheet saves, as UTF-8; and what is no text.
#include "route/reading/text_decoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace std::string_literals;

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::optional<std::string> text;
};

class DecodeTableTextCase : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTableTextCase, GivesUtf8OrNothing) {
  EXPECT_EQ(GetParam().text, DecodeTableText(GetParam().bytes));
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, DecodeTableTextCase,
    testing::Values(
        DecodeCase{"Utf8", "交点号,左\r\n", "交点号,左\r\n"},
        DecodeCase{"Utf8WithMark", "\xEF\xBB\xBF交点号", "交点号"},
        DecodeCase{"Ascii", "ZH,HY\n", "ZH,HY\n"}, DecodeCase{"Empty", "", ""},
        // What WPS and Excel write on a Chinese Windows: two bytes per Han character.
        DecodeCase{"Gbk", "\xBD\xBB\xB5\xE3\xBA\xC5,\xD7\xF3", "交点号,左"},
        // GB18030's four-byte form reaches beyond GBK, here U+20000.
        DecodeCase{"Gb18030FourBytes", "\x95\x32\x82\x36", "\xF0\xA0\x80\x80"},
        DecodeCase{"Utf16LittleEndian", "\xFF\xFE\xA4\x4E\xB9\x70\xF7\x53\t\x00"s, "交点号\t"},
        DecodeCase{"Utf16BigEndian", "\xFE\xFF\x4E\xA4\x00,"s, "交,"},
        DecodeCase{"Utf16SurrogatePair", "\xFF\xFE\x40\xD8\x00\xDC"s, "\xF0\xA0\x80\x80"},
        DecodeCase{"Utf16OddLength", "\xFF\xFE\xA4\x4E\xB9"s, std::nullopt},
        DecodeCase{"Utf16HoldingNul", "\xFF\xFE\x00\x00"s, std::nullopt},
        DecodeCase{"MarkThenNotUtf8", "\xEF\xBB\xBF\xBD\xBB", std::nullopt},
        // A zip archive (.xlsx) starts with PK\3\4 and holds NUL bytes.
        DecodeCase{"ZipArchive", "PK\x03\x04\x14\x00\x06\x00"s, std::nullopt},
        // A lead byte of GB18030 with no second byte.
        DecodeCase{"GbkCutShort", "ZH,\xBD", std::nullopt},
        DecodeCase{"NotGb18030", "\x80\xFF", std::nullopt}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

struct Utf8Case {
  const char* name;
  std::string bytes;
  bool utf8;
};

class IsUtf8Case : public testing::TestWithParam<Utf8Case> {};

TEST_P(IsUtf8Case, AcceptsOnlyWellFormedSequences) {
  EXPECT_EQ(GetParam().utf8, IsUtf8(GetParam().bytes));
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, IsUtf8Case,
    testing::Values(Utf8Case{"TwoBytes", "\xC2\xB0", true},           // °
                    Utf8Case{"ThreeBytes", "\xE2\x80\xB2", true},     // ′
                    Utf8Case{"FourBytes", "\xF4\x8F\xBF\xBF", true},  // U+10FFFF
                    Utf8Case{"OverlongSlash", "\xC0\xAF", false},
                    Utf8Case{"OverlongThreeBytes", "\xE0\x80\xAF", false},
                    Utf8Case{"Surrogate", "\xED\xA0\x80", false},
                    Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", false},
                    Utf8Case{"CutShort", "\xE4\xBA", false},
                    Utf8Case{"LoneContinuation", "\x80", false},
                    Utf8Case{"GbkPair", "\xBD\xBB", false}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return info.param.name; });

// Where undecodable bytes go wrong, as a user finds it in a text editor: line and byte in line.
struct PlaceCase {
  const char* name;
  std::string bytes;
  TextPlace place;
};

class UndecodablePlaceCase : public testing::TestWithParam<PlaceCase> {};

TEST_P(UndecodablePlaceCase, IsTheFirstByteNoEncodingReads) {
  ASSERT_FALSE(DecodeTableText(GetParam().bytes)) << "the case must not decode";
  EXPECT_EQ(GetParam().place, UndecodablePlace(GetParam().bytes));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UndecodablePlaceCase,
    testing::Values(
        // One stray byte in a UTF-8 table: UTF-8 reads up to it, GB18030 stops at the first Han.
        PlaceCase{"StrayByteInUtf8", "交点,转向\r\nJD1,右\xFF,1\r\n", {2, 8}},
        PlaceCase{"StrayByteInAscii", "a,b\nc,d\ne\x80", {3, 2}},
        // GB18030 text after a UTF-8 mark: the mark promised UTF-8, so its first GB byte.
        PlaceCase{"MarkThenGb18030", "\xEF\xBB\xBFJD,\xD7\xF3\n", {1, 4}},
        PlaceCase{"MarkThenGb18030OnLine2", "\xEF\xBB\xBF交点\nJD1,\xD3\xD2", {2, 5}},
        // GB18030 that reads further than UTF-8: its own fault, a lead byte cut short.
        PlaceCase{"Gb18030CutShort", "\xBD\xBB\xB5\xE3\n\xD7\xF3,\xBD", {2, 4}},
        PlaceCase{"NulByte", "ZH\nHY\0x"s, {2, 3}},
        PlaceCase{"ZipArchive", "PK\x03\x04\x14\x00\x06\x00"s, {1, 6}},
        PlaceCase{"Utf16NulUnitOnLine2",
                  "\xFF\xFE"
                  "a\0\n\0b\0\0\0"s,
                  {2, 3}},
        PlaceCase{"Utf16BigEndianOddLength", "\xFE\xFF\0a\0\n\0b\0"s, {2, 3}}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

}  // namespace
