// The curve table's columns by their own names.
#include "route/model/route_columns.h"

bool NamesAnyColumn(const ColumnPlaces& places) {
  for (const int place : places) {
    if (place >= 0) {
      return true;
    }
  }
  return false;
}

const char* ColumnName(RouteColumn column) {
  switch (column) {
    case RouteColumn::Name:
      return "交点";
    case RouteColumn::Turn:
      return "转向";
    case RouteColumn::K1:
      return "K1";
    case RouteColumn::K2:
      return "K2";
    case RouteColumn::K3:
      return "K3";
    case RouteColumn::K4:
      return "K4";
    case RouteColumn::I1:
      return "I1";
    case RouteColumn::I2:
      return "I2";
    case RouteColumn::Width:
      return "B′";
    case RouteColumn::Lc:
      return "Lc";
    case RouteColumn::ZY:
      return "ZY";
    case RouteColumn::YZ:
      return "YZ";
    case RouteColumn::Radius:
      return "R";
    case RouteColumn::Angle:
      return "转角";
    case RouteColumn::LeftAngle:
      return "左偏角";
    case RouteColumn::RightAngle:
      return "右偏角";
    case RouteColumn::Widening:
      return "加宽";
  }
  return "";
}
