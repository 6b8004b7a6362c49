// The header found below title lines, over two lines, or the nearest to one for naming faults.
#include "route/reading/header_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The header needs the cells A, B and C.
std::size_t Lacking(const std::vector<std::string>& cells) {
  std::size_t lacking = 0;
  for (const char* name : {"A", "B", "C"}) {
    lacking += std::find(cells.begin(), cells.end(), name) == cells.end() ? 1 : 0;
  }
  return lacking;
}

std::vector<TableRow> Rows(std::vector<std::vector<std::string>> cells) {
  std::vector<TableRow> rows;
  int line = 1;
  for (std::vector<std::string>& row : cells) {
    rows.push_back({line++, std::move(row)});
  }
  return rows;
}

TEST(FindHeader, SkipsTitleLines) {
  const FoundHeader header =
      FindHeader(Rows({{"title"}, {"C", "B", "A"}, {"1", "2", "3"}}), Lacking);
  EXPECT_TRUE(header.found);
  EXPECT_EQ(2, header.line);
  EXPECT_EQ(2u, header.body);
  EXPECT_EQ((std::vector<RouteNote>{NoteAt(NoteKind::LineAboveHeader, 1)}), header.notes);
}

TEST(FindHeader, ReadsTwoLinesAsOneWhereNeitherIsWhole) {
  const FoundHeader header =
      FindHeader(Rows({{"A", "group", ""}, {"", "B", "C"}, {"1", "2", "3"}}), Lacking);
  EXPECT_TRUE(header.found);
  EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), header.cells);
  EXPECT_EQ(2u, header.body);
  EXPECT_EQ((std::vector<RouteNote>{NoteAt(NoteKind::HeaderJoined, 1)}), header.notes);
}

TEST(FindHeader, PrefersOneLineLaterToTwoLinesEarlier) {
  const FoundHeader header =
      FindHeader(Rows({{"A", ""}, {"", "B", "C"}, {"A", "B", "C"}, {"1"}}), Lacking);
  EXPECT_EQ(3, header.line);
  EXPECT_EQ(3u, header.body);
}

TEST(FindHeader, WithoutAWholeHeaderGivesTheLineLackingFewest) {
  const FoundHeader header = FindHeader(Rows({{"title"}, {"A", "B"}, {"1", "2"}}), Lacking);
  EXPECT_FALSE(header.found);
  EXPECT_EQ(2, header.line);
  EXPECT_TRUE(header.notes.empty());
}

TEST(FindHeader, LooksOnlyAtTheFirstLines) {
  std::vector<std::vector<std::string>> cells(kHeaderSearchRows, {"title"});
  cells.push_back({"A", "B", "C"});
  EXPECT_FALSE(FindHeader(Rows(cells), Lacking).found);
}

}  // namespace
