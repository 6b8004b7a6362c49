// The stations table's model alone: the route's sections as the core writes their rows, each cell
// aligned by the core's cell kind whatever columns the route adds, the segments' shading, and,
// with a profile, the 路基设计表's rows and columns.
#include "app/window/route/route_stations_model.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "app/window/route/route_diagram_view.h"
#include "app/window/route/route_outputs.h"
#include "qt_gtest_printers.h"
#include "route/presenting/subgrade_table.h"
#include "route/presenting/superelevation_table.h"
#include "route/route_window_support.h"

namespace {

// Two curve rows, JD1 marked 右 and JD2 marked 左, each with four stations and two figures; both lie
// between K21+100 and K21+550, so the equation at K21+300 that Compute can add falls between the
// curves.
CurveCells TwoCurves() {
  return {{"JD1", "右", "K21+100", "K21+160", "K21+191.25", "K21+251.25", "-2", "8"},
          {"JD2", "左", "K21+400", "K21+450", "K21+500", "K21+550", "-2", "10"}};
}

// One route for the model to show: the width and equation texts go in as they stand, and section
// decides whether cross-section settings are given.
struct RouteCase {
  const char* width;
  const char* equation;  // 断链前桩号 = K21+300 → this; "": none
  bool section;          // with a cross section
};

// Builds RouteInputs from TwoCurves at a 20 m interval and computes them; the equation is added
// only when its text is non-empty, and pavement, shoulder and method only with section. The result
// is shared so the model and a subgrade can point at the same object.
std::shared_ptr<const RouteResult> Compute(const RouteCase& c) {
  RouteInputs inputs;
  inputs.cells = TwoCurves();
  inputs.texts.interval = "20";
  inputs.texts.width = c.width;
  // Reads the first character, so equation must be a string and never null; an empty string means
  // no equation.
  if (c.equation[0] != '\0') {
    inputs.equations = {{"K21+300", c.equation}};
  }
  if (c.section) {
    inputs.texts.section.pavement = "7";
    inputs.texts.section.shoulder = "0.75";
    inputs.texts.section.method = "绕内边线";
  }
  return std::make_shared<const RouteResult>(ComputeRouteInputs(inputs));
}

// The horizontal display headings in column order, to compare with the core's heading lists.
QStringList Header(const QAbstractItemModel& model) {
  QStringList header;
  for (int c = 0; c < model.columnCount(); ++c) {
    header << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
  }
  return header;
}

// Turns the core's std::string headings into a QStringList so they compare directly with Header.
QStringList Strings(const std::vector<std::string>& texts) {
  QStringList strings;
  for (const std::string& text : texts) {
    strings << QString::fromStdString(text);
  }
  return strings;
}

// True only when the alignment role is set to exactly right plus vertical centre; an unset role,
// which leaves the view's own alignment, counts as left.
bool Right(const QAbstractItemModel& model, int row, int column) {
  const QVariant align = model.data(model.index(row, column), Qt::TextAlignmentRole);
  return align.isValid() && align.toInt() == static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
}

// With no result the header is still the core's header for empty columns, while headings past
// either end, row counts and cells are all invalid.
TEST(RouteStationsModelTest, WithoutAResultHasNoRows) {
  RouteStationsModel model;
  EXPECT_EQ(0, model.rowCount());
  EXPECT_EQ(Strings(SuperelevationHeader({})), Header(model));
  EXPECT_FALSE(model.headerData(model.columnCount(), Qt::Horizontal, Qt::DisplayRole).isValid());
  EXPECT_FALSE(model.headerData(-1, Qt::Horizontal, Qt::DisplayRole).isValid());
  EXPECT_EQ(nullptr, model.result());
  EXPECT_FALSE(model.data(model.index(0, 0), Qt::DisplayRole).isValid());
}

// Every row is the core's row of its section, every heading the core's, each cell shaded as the
// diagram shades its segment.
TEST(RouteStationsModelTest, ShowsTheCoresRowsOfEverySection) {
  const std::shared_ptr<const RouteResult> result = Compute({"", "", false});
  ASSERT_TRUE(result->ok());
  RouteStationsModel model;
  const ModelChecks checks(&model);
  QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
  // Setting a result resets the model once rather than emitting row inserts, as the spy's single
  // count shows.
  model.setResult(result);
  EXPECT_EQ(1, reset.count());
  EXPECT_EQ(result.get(), model.result());
  EXPECT_EQ(nullptr, model.subgrade());
  const RouteSections& sections = result->sections;
  ASSERT_EQ(static_cast<int>(sections.sections.size()), model.rowCount());
  // A 20 m interval over two curves gives more than ten rows, so the cell checks below cover many
  // sections.
  ASSERT_GT(model.rowCount(), 10);
  EXPECT_EQ(0, model.rowCount(model.index(0, 0)));
  EXPECT_EQ(Strings(SuperelevationHeader(ColumnsOfTable(result->route, result->settings))),
            Header(model));
  EXPECT_FALSE(model.headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
  EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
  // Counts rows whose segment has a colour; with an invalid colour the cell has no background at
  // all.
  int shaded = 0;
  for (int r = 0; r < model.rowCount(); ++r) {
    const TextRow cells =
        SuperelevationRow(result->route, result->settings, sections, static_cast<std::size_t>(r));
    ASSERT_EQ(cells.size(), static_cast<std::size_t>(model.columnCount()));
    const QColor colour = RouteSegmentColour(sections.sections[r].segment);
    for (int c = 0; c < model.columnCount(); ++c) {
      const QModelIndex cell = model.index(r, c);
      EXPECT_EQ(QString::fromStdString(cells[c].text), model.data(cell, Qt::DisplayRole))
          << r << ' ' << c;
      EXPECT_EQ(colour.isValid() ? QVariant(colour) : QVariant(),
                model.data(cell, Qt::BackgroundRole));
      EXPECT_FALSE(model.data(cell, Qt::EditRole).isValid());
      EXPECT_FALSE(model.data(cell, Qt::ToolTipRole).isValid());
    }
    shaded += colour.isValid() ? 1 : 0;
    // With no profile, rows and sections are one to one, so a section's row is its index and a
    // row's distance is its section's.
    EXPECT_EQ(r, model.rowOfSection(static_cast<std::size_t>(r)));
    EXPECT_EQ(sections.sections[r].distance, model.distanceOfRow(r));
  }
  // Requiring some rows shaded and some not makes the test exercise both branches of the
  // background role.
  EXPECT_GT(shaded, 0);
  EXPECT_LT(shaded, model.rowCount());

  // Clearing with nullptr empties the model; found() is then empty only if Qt's model tester
  // raised nothing through both resets.
  model.setResult(nullptr);
  EXPECT_EQ(0, model.rowCount());
  EXPECT_EQ(QStringList(), checks.found());
}

// A cell stands right where the core writes a number or a station and left (the view's own
// alignment) where it writes a text, in whichever column the route's extra columns move it to.
struct AlignCase {
  const char* name;
  RouteCase route;
  const char* heading;
  int column;
  bool right;
};
// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const AlignCase& c, std::ostream* os) {
  *os << c.name;
}

class RouteStationsModelAlignment : public testing::TestWithParam<AlignCase> {};

TEST_P(RouteStationsModelAlignment, IsTheCoresCellKind) {
  const AlignCase& c = GetParam();
  const std::shared_ptr<const RouteResult> result = Compute(c.route);
  ASSERT_TRUE(result->ok());
  RouteStationsModel model;
  model.setResult(result);
  ASSERT_LT(c.column, model.columnCount());
  EXPECT_EQ(QString::fromUtf8(c.heading),
            model.headerData(c.column, Qt::Horizontal, Qt::DisplayRole).toString());
  // The first row where the column writes something.
  int row = 0;
  // Skips rows where the column is empty, since an empty cell's alignment shows nothing;
  // curve-name cells, for instance, may be empty away from a curve.
  while (row < model.rowCount() &&
         model.data(model.index(row, c.column), Qt::DisplayRole).toString().isEmpty()) {
    ++row;
  }
  ASSERT_LT(row, model.rowCount()) << "no row writes " << c.heading;
  EXPECT_EQ(c.right, Right(model, row, c.column)) << row;
  // A text column must leave the alignment role unset, not set it to left, so the view's default
  // stays.
  if (!c.right) {
    EXPECT_FALSE(model.data(model.index(row, c.column), Qt::TextAlignmentRole).isValid());
  }
  // And so every cell of the table.
  for (int r = 0; r < model.rowCount(); ++r) {
    // Beyond the named column, every cell must be right-aligned exactly when the core marks it a
    // figure.
    const TextRow cells = SuperelevationRow(result->route, result->settings, result->sections,
                                            static_cast<std::size_t>(r));
    for (int column = 0; column < model.columnCount(); ++column) {
      EXPECT_EQ(cells[column].figure, Right(model, r, column)) << r << ' ' << column;
    }
  }
}

// Three routes for the alignment cases: kWidth adds the edge-height columns and kEquation inserts
// 累距 at column 3 and 断链 later, shifting the slope from column 4 to 5 and 交点 from 5 to 6.
constexpr RouteCase kPlain{"", "", false};
constexpr RouteCase kWidth{"3.75", "", false};
constexpr RouteCase kEquation{"", "K21+280", false};

// Each case is named by its name field, so a failure shows which column broke.
INSTANTIATE_TEST_SUITE_P(
    Columns, RouteStationsModelAlignment,
    testing::Values(AlignCase{"Station", kPlain, "桩号", 1, true},
                    AlignCase{"RightSlope", kPlain, "右侧横坡 Ip(R)（%）", 4, true},
                    AlignCase{"CurveName", kPlain, "交点", 5, false},
                    AlignCase{"Segment", kPlain, "段落", 7, false},
                    AlignCase{"EdgeHeight", kWidth, "左侧边缘高差（m）", 8, true},
                    AlignCase{"TrueDistance", kEquation, "累距（米）", 3, true},
                    AlignCase{"RightSlopeAfterTrueDistance", kEquation, "右侧横坡 Ip(R)（%）", 5,
                              true},
                    AlignCase{"CurveNameAfterTrueDistance", kEquation, "交点", 6, false},
                    AlignCase{"Equation", kEquation, "断链", 9, false}),
    [](const testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.name); });

// With a 路基设计表 of the same result the rows are its stations (the profile's key points among
// the sections) and the columns its own; one of another result is not shown.
TEST(RouteStationsModelTest, ShowsTheSubgradeTableOfTheSameResult) {
  // A cross section is given because the 路基设计表 is not made without one.
  const std::shared_ptr<const RouteResult> result = Compute({"", "", true});
  ASSERT_TRUE(result->ok());
  ElevationCells profile;
  profile.header = DefaultElevationHeader(ElevationTable::Profile);
  // Three PVIs; the middle one's 3000 radius gives a vertical curve whose points add stations
  // between the sections, which is why stations outnumber sections below.
  profile.rows = {{"K21+000", "100", ""}, {"K21+330", "103", "3000"}, {"K21+700", "101", ""}};
  ProfileRequest request;
  request.profile_cells = &profile;
  const std::shared_ptr<const SubgradeShown> subgrade =
      ShowSubgrade(result, AnswerProfileRequest(request, result->route, result->settings));
  ASSERT_NE(nullptr, subgrade);
  ASSERT_GT(subgrade->stations.size(), result->sections.sections.size());

  RouteStationsModel model;
  const ModelChecks checks(&model);
  // A result computed anew from the same inputs is a different object; with it the model keeps no
  // subgrade and its rows fall back to the sections.
  model.setResult(Compute({"", "", true}), subgrade);
  EXPECT_EQ(nullptr, model.subgrade());
  EXPECT_EQ(static_cast<int>(model.result()->sections.sections.size()), model.rowCount());

  model.setResult(result, subgrade);
  ASSERT_EQ(subgrade.get(), model.subgrade());
  ASSERT_EQ(static_cast<int>(subgrade->stations.size()), model.rowCount());
  const SubgradeSource source = subgrade->source();
  const QStringList header = Strings(SubgradeHeader(source));
  EXPECT_EQ(header, Header(model));
  // The design column is found by its heading because its place depends on the route's columns.
  const int design = static_cast<int>(header.indexOf("设计高程（m）"));
  ASSERT_GE(design, 0);
  const TableColumns columns = ColumnsOfTable(result->route, result->settings);
  for (int r = 0; r < model.rowCount(); ++r) {
    const auto at = static_cast<std::size_t>(r);
    // The core numbers rows from 1, hence at + 1.
    const TextRow cells = SubgradeCells(source, subgrade->stations[at], at + 1, columns);
    for (int c = 0; c < model.columnCount(); ++c) {
      EXPECT_EQ(QString::fromStdString(cells[c].text),
                model.data(model.index(r, c), Qt::DisplayRole))
          << r << ' ' << c;
      EXPECT_EQ(cells[c].figure, Right(model, r, c)) << r << ' ' << c;
    }
    // The design elevation must stand right in every row, including the vertical curves' points.
    EXPECT_TRUE(Right(model, r, design)) << r;
    EXPECT_EQ(subgrade->stations[at].section.distance, model.distanceOfRow(r));
  }
  // Each section maps through section_rows to its row among the stations, and that row's distance
  // is the section's own, so choosing a section lands on the right row.
  for (std::size_t s = 0; s < result->sections.sections.size(); ++s) {
    const int row = model.rowOfSection(s);
    EXPECT_EQ(static_cast<int>(subgrade->section_rows[s]), row);
    EXPECT_EQ(result->sections.sections[s].distance, model.distanceOfRow(row)) << s;
  }
  EXPECT_EQ(QStringList(), checks.found());
}

}  // namespace
