// The names a route's rows carry at a curve's main points and at the ends of its transitions.
#pragma once

#include <string>
#include <vector>

#include "route/model/route.h"

// A named station of a curve.
struct MainPoint {
  double station = 0;  // its place along the road (a distance, RouteCurve::k1 …)
  double number = 0;   // its station number as the table writes it
  std::string name;  // "ZH", or "渐变起点" where a transition ends elsewhere than at a main point
};

// The curve's main points as its curve table gives them (today K1 to K4 are ZH, HY, YH and HZ),
// then each end of a transition that is none of them, under 渐变起点, 全超高起点, 全超高终点
// or 渐变终点; in station order, each station once.
std::vector<MainPoint> CurveMainPoints(const RouteCurve& curve);

// The name of the curve's point at exactly this place along the road; empty where it has none.
std::string MainPointName(const RouteCurve& curve, double distance);
