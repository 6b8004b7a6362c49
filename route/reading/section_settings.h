// The cross section and the superelevation method as the designer types them: the texts of the
// command line's options and of the windows' fields, read and checked by one set of rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "route/model/cross_section.h"
#include "route/model/route.h"
#include "route/model/setting_field.h"

// The texts of the method and the cross section; blank: the default (the program's own method,
// linear shapes, no cross section, no widening, the subgrade edge as the design line).
struct SectionTexts {
  std::string method;  // 超高方式: 同步三次, 绕中线, 绕内边线, 绕外边线, 绕中央分隔带边缘
  std::string shape;           // 渐变方式: 线性 or 三次
  std::string pavement;        // 路面宽度 B (b1), metres
  std::string shoulder;        // 路肩宽度 b_J, metres
  std::string shoulder_slope;  // 路肩横坡, percent, negative; blank: the crown's slope
  std::string widening;        // 加宽 b of the curves without their own, metres
  std::string widening_shape;  // 加宽渐变方式: 线性 or 三次
  std::string design_line;     // 设计高: 路基边缘 or 中线
};

// One of the texts: its command line option, its member, its field.
struct SectionOption {
  const char* option;  // "--pavement"
  std::string SectionTexts::*text;
  SettingField id;
};
// The eight options in the order above.
const std::vector<SectionOption>& SectionOptions();
// The option of that name, or none.
const SectionOption* SectionOptionOf(std::string_view option);

struct SectionRead {
  SectionMethod method;
  std::vector<FieldProblem> refusals;

  bool ok() const { return refusals.empty(); }
};

// The texts read: the names as MethodOfName, ShapeOfName and DesignLineOfName take them; widths
// above 0 and at most kMaxWidthMetres, but a shoulder of 0 (the default), which is none; the
// shoulder's slope (a trailing "%" too) from −100 to 0; the widening (ReadWidening) at most half
// the pavement. The cross section is given by the pavement's width; a shoulder above 0 or its slope
// without it is refused under 路面宽度. Each refusal names its field and why (route/presenting
// words it).
SectionRead ReadSectionTexts(const SectionTexts& texts);

// A widening as a cell or an option gives it: a length from 0 to half of kMaxWidthMetres.
std::optional<double> ReadWidening(std::string_view text);

// The curves whose own widening is more than half the pavement of the method's cross section.
std::vector<const RouteCurve*> CurvesWidenedTooFar(const Route& route, const SectionMethod& method);
