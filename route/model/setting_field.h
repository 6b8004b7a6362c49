// The settings' fields by their identity, and a refused text as data, for refusals and the front
// ends that mark them; route/presenting words the refusals (setting_refusals.h).
#pragma once

#include <string>

#include "entry/refusal_texts.h"

// DL, S, E, I1, B′ and the gradient limits, then the method's and the cross section's texts in
// the order of their options (SectionOptions), then the design speed.
enum class SettingField {
  Interval,
  From,
  To,
  I1,
  Width,
  MaxRate,
  MinRate,
  Method,
  Shape,
  Pavement,
  Shoulder,
  ShoulderSlope,
  Widening,
  WideningShape,
  DesignLine,
  Speed,  // 设计速度
};

// Why a setting's text was refused.
enum class SettingRefusal {
  IntervalNotRead,           // DL is no number: `number` says how
  IntervalNotPositive,       // DL not above 0
  IntervalBelowMillimetre,   // DL below kMinIntervalMetres
  IntervalBeyondLimit,       // DL `typed` beyond the road's stations
  IntervalTooLargeForRange,  // S and E taken to whole multiples of DL `typed` leave the road's
  StationNotRead,            // S or E is no station: `number` says how
  StationBeyondLimit,        // S or E beyond ±kMaxStationMetres
  StationInGap,              // S or E `typed` (blank: the default) among a short chain's numbers
  EmptyRange,                // S after E
  WidthNotPositive,          // B′ no number above 0
  WidthBeyondLimit,          // B′ `typed` beyond the widths of a road
  RateNotRead,               // a gradient neither 1/n nor a decimal above 0
  RateTooSteep,              // a gradient `typed` steeper than kMaxGradient
  RateTooFlat,               // a gradient `typed` flatter than kMinGradient
  MinAboveMax,               // the drainage minimum `typed` above the largest gradient `limit`
  SlopeNotRead,              // I1 no slope, or beyond the slopes of a road: `number` says how
  UnknownMethod,             // no method is named `typed`
  UnknownShape,              // a shape neither 线性 nor 三次
  UnknownDesignLine,         // the design line neither 路基边缘 nor 中线
  SectionWidthBeyond,        // the pavement not above 0, the shoulder below 0, or beyond
                             // kMaxWidthMetres
  ShoulderSlopeBeyond,       // the shoulder's slope not from −100 % to 0
  WideningBeyond,            // the widening below 0 or beyond half the pavement
  ShoulderWithoutPavement,   // a shoulder above 0 or its slope given without the pavement
  UnknownSpeed,              // a design speed `typed` that is none of kDesignSpeeds
};

// A field of the settings whose text was refused, and why.
struct FieldProblem {
  SettingField field;
  SettingRefusal why;
  Refusal number = Refusal::NotANumber;  // the NotRead refusals': how the number failed
  std::string typed = {};                // the text the refusal names (see SettingRefusal)
  std::string limit = {};                // MinAboveMax: the largest gradient's text
};
