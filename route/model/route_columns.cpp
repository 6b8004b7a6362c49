// The curve table's columns by their own names.
#include "route/model/route_columns.h"

// Returns true at the first place that is 0 or more. An absent column is -1, so an array holding
// only -1 gives false, as for a row of values.
bool NamesAnyColumn(const ColumnPlaces& places) {
  for (const int place : places) {
    if (place >= 0) {
      return true;
    }
  }
  return false;
}

std::optional<RouteColumn> CurveColumnOf(TableColumn column) {
  // TableColumn lists None first and then the curve table's columns in RouteColumn's order, so
  // subtracting one maps them across. For example, TableColumn::K2 (4) gives 3, RouteColumn::K2.
  // None gives -1, and CriteriaRadius (18) gives 17, which is not below kRouteColumnCount; both
  // return nullopt.
  const int index = static_cast<int>(column) - 1;
  if (index < 0 || index >= kRouteColumnCount) {
    return std::nullopt;
  }
  return static_cast<RouteColumn>(index);
}

// Goes through ColumnOf so that both enums take their names from the one switch below.
const char* ColumnName(RouteColumn column) {
  return ColumnName(ColumnOf(column));
}

const char* ColumnName(TableColumn column) {
  // There is no default case, so a compiler's switch warnings can flag a TableColumn that has no
  // name here.
  switch (column) {
    case TableColumn::None:
      return "";
    case TableColumn::Name:
      return "交点";
    case TableColumn::Turn:
      return "转向";
    case TableColumn::K1:
      return "K1";
    case TableColumn::K2:
      return "K2";
    case TableColumn::K3:
      return "K3";
    case TableColumn::K4:
      return "K4";
    case TableColumn::I1:
      return "I1";
    case TableColumn::I2:
      return "I2";
    case TableColumn::Width:
      return "B′";
    case TableColumn::Lc:
      return "Lc";
    case TableColumn::ZY:
      return "ZY";
    case TableColumn::YZ:
      return "YZ";
    case TableColumn::Radius:
      return "R";
    case TableColumn::Angle:
      return "转角";
    case TableColumn::LeftAngle:
      return "左偏角";
    case TableColumn::RightAngle:
      return "右偏角";
    case TableColumn::Widening:
      return "加宽";
    case TableColumn::CriteriaRadius:
      return "半径";
    case TableColumn::CriteriaSlope:
      return "超高";
    case TableColumn::Equation:
      return "断链";
    case TableColumn::BackStation:
      return "断链前桩号";
    case TableColumn::AheadStation:
      return "断链后桩号";
    case TableColumn::PviStation:
      return "变坡点桩号";
    case TableColumn::PviElevation:
      return "高程";
    case TableColumn::VerticalRadius:
      return "竖曲线半径";
    case TableColumn::Tangent:
      return "切线长";
    case TableColumn::CurveLength:
      return "曲线长";
    case TableColumn::Grade:
      return "坡度";
    case TableColumn::GroundStation:
      return "桩号";
    case TableColumn::GroundElevation:
      return "地面高程";
  }
  // Reached only for a value that is none of the enumerators, such as an integer cast to
  // TableColumn.
  return "";
}
