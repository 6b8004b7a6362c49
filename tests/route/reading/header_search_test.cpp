// The header found below title lines, over two lines, or the nearest to one for naming faults.
#include "route/reading/header_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The header needs the cells A, B and C.
std::size_t Lacking(const std::vector<std::string>& cells) {
  // The count FindHeader minimises: 0 means a whole header. Order does not matter, so "C","B","A"
  // is whole.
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
  // body is the index in rows of the first data row (2, the "1","2","3" row), while line is the
  // header's 1-based line.
  EXPECT_EQ(2u, header.body);
  EXPECT_EQ((std::vector<RouteNote>{NoteAt(NoteKind::LineAboveHeader, 1)}), header.notes);
}

// Neither line alone is whole, so the two are joined column by column. A filled cell of the lower
// line replaces the one above, so "group" gives way to "B". HeaderJoined is noted on the upper
// line.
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
  // Without a whole header, line still names the closest candidate, "A","B" lacking one, so a
  // message can say what is missing; no notes are given.
  EXPECT_EQ(2, header.line);
  EXPECT_TRUE(header.notes.empty());
}

// Only the first kHeaderSearchRows rows are searched, so a header one row past that many titles is
// never seen.
TEST(FindHeader, LooksOnlyAtTheFirstLines) {
  std::vector<std::vector<std::string>> cells(kHeaderSearchRows, {"title"});
  cells.push_back({"A", "B", "C"});
  EXPECT_FALSE(FindHeader(Rows(cells), Lacking).found);
}

// A unit counts alone or in ASCII, full-width or square brackets, with blanks and in either case.
// A word, a number, a station, or letters around a unit do not count.
TEST(IsUnitCell, UnitsAloneBracketedOrNot) {
  for (const char* unit :
       {"（%）", "(%)", "%", "％", "（m）", "(m)", "m", " M ", "‰", "个", "[km]", "（ m ）", "°"}) {
    EXPECT_TRUE(IsUnitCell(unit)) << unit;
  }
  for (const char* other : {"", "R", "超高横坡", "(超高)", "1", "K1+000", "m2m", "左"}) {
    EXPECT_FALSE(IsUnitCell(other)) << other;
  }
}

// A unit below a heading is appended to it: a bracketed unit keeps its own brackets, and a bare
// "m" gets full-width ones. An empty cell below leaves the heading unchanged, and a unit under an
// empty heading stands alone.
TEST(MergedHeader, JoinsAUnitToTheHeadingAboveIt) {
  const std::vector<TableRow> rows =
      Rows({{"超高横坡", "加宽值", "半径", "A", ""}, {"（%）", "m", "(m)", "", "（m）"}});
  EXPECT_EQ((std::vector<std::string>{"超高横坡（%）", "加宽值（m）", "半径(m)", "A", "（m）"}),
            MergedHeader(rows[0], rows[1]));
}

// Units on a line of their own below a whole header, a two-line header or the upper line of one
// are read with it; the line is no row of the table.
TEST(FindHeader, ReadsALineOfUnitsWithTheHeaderAboveIt) {
  struct Case {
    std::vector<std::vector<std::string>> cells;
    std::vector<std::string> header;
    std::size_t body;
    std::vector<RouteNote> notes;
  };
  for (const Case& c : std::vector<Case>{
           {{{"A", "B", "C"}, {"(m)", "", "%"}, {"1", "2", "3"}},
            {"A(m)", "B", "C（%）"},
            2,
            {NoteAt(NoteKind::HeaderJoined, 1)}},
           {{{"A", "group", ""}, {"", "B", "C"}, {"", "（m）", "（%）"}, {"1", "2", "3"}},
            {"A", "B（m）", "C（%）"},
            3,
            {NoteAt(NoteKind::HeaderJoined, 1), NoteAt(NoteKind::HeaderJoined, 2)}}}) {
    // body skips the unit line, and each line merged into the one below it is noted as
    // HeaderJoined.
    const FoundHeader header = FindHeader(Rows(c.cells), Lacking);
    ASSERT_TRUE(header.found) << testing::PrintToString(c.header);
    EXPECT_EQ(c.header, header.cells);
    EXPECT_EQ(c.body, header.body);
    EXPECT_EQ(c.notes, header.notes);
  }
}

// With the headings a table knows and does not read, each other heading of the header is noted
// on the line it stands on.
TEST(FindHeader, NotesTheHeadingsItCannotPlace) {
  // known lists the headings the table reads and unused those it knows to skip. Any other heading
  // is noted as UnplacedHeading with its merged text, "X（m）" carrying its unit, on the line it
  // stands on. "group", replaced by "B", is not noted, and "U" is skipped silently.
  HeaderWords words;
  words.known = [](std::string_view cell) { return cell == "A" || cell == "B" || cell == "C"; };
  words.unused = [](std::string_view cell) { return cell == "U"; };
  const FoundHeader header = FindHeader(Rows({{"A", "U", "X", "group", "", ""},
                                              {"", "", "", "B", "C", "Y"},
                                              {"", "", "（m）", "", "", ""},
                                              {"1", "2", "3", "4", "5", "6"}}),
                                        Lacking, words);
  ASSERT_TRUE(header.found);
  std::vector<RouteNote> expected = {
      NoteAt(NoteKind::HeaderJoined, 1), NoteAt(NoteKind::HeaderJoined, 2),
      NoteAt(NoteKind::UnplacedHeading, 1), NoteAt(NoteKind::UnplacedHeading, 2)};
  expected[2].text = "X（m）";
  expected[3].text = "Y";
  EXPECT_EQ(expected, header.notes);
  EXPECT_EQ(3u, header.body);
}

}  // namespace
