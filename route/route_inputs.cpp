// The route window's inputs read and computed by the curve table reader and the route's stations.
#include "route/route_inputs.h"

#include <optional>

#include "entry/prompt_texts.h"
#include "entry/refusal_texts.h"
#include "notation/number_conversion.h"

namespace {

Refusal RefusalOf(NumberFailure outcome) {
  return outcome == NumberFailure::OutOfRange ? Refusal::OutOfRange : Refusal::NotANumber;
}

std::optional<double> ReadInterval(const std::string& text, std::vector<FieldProblem>& problems) {
  const Converted<double> read = ConvertDouble(text);
  if (!read.ok() || !(read.value > 0)) {
    problems.push_back({"DL", "DL：断面间距须大于零，以米计，例如 20。"});
    return std::nullopt;
  }
  return read.value;
}

// An empty field is the default; anything else must read as a station.
bool ReadStation(const std::string& field, const std::string& text, std::optional<double>& station,
                 std::vector<FieldProblem>& problems) {
  if (text.find_first_not_of(' ') == std::string::npos) {
    station.reset();
    return true;
  }
  const Converted<double> read = ConvertStation(text);
  if (!read.ok()) {
    problems.push_back(
        {field, field + "：" + RefusalExplanation(prompt::kStartStation, RefusalOf(read.failure))});
    return false;
  }
  station = read.value;
  return true;
}

// An empty field gives no default; anything else must read as a slope.
std::optional<float> ReadDefaultI1(const std::string& text, std::vector<FieldProblem>& problems) {
  std::string slope = NormalizeWidth(text);
  slope.erase(0, slope.find_first_not_of(' '));
  slope.erase(slope.find_last_not_of(' ') + 1);
  if (slope.empty()) {
    return std::nullopt;
  }
  if (slope.ends_with('%')) {
    slope.pop_back();
  }
  const Converted<float> read = ConvertSingle(slope);
  if (!read.ok()) {
    problems.push_back(
        {"I1", "I1：" + RefusalExplanation(prompt::kStartSlope, RefusalOf(read.failure))});
    return std::nullopt;
  }
  return read.value;
}

}  // namespace

RouteResult ComputeRouteInputs(const RouteInputs& inputs) {
  RouteResult result;
  RouteDefaults defaults;
  defaults.i1 = ReadDefaultI1(inputs.i1, result.field_problems);
  defaults.criteria = inputs.criteria;
  RouteRead read = ReadCurveCells(inputs.cells, defaults);
  result.problems = std::move(read.problems);
  result.notes = std::move(read.notes);
  if (const std::optional<double> interval = ReadInterval(inputs.interval, result.field_problems)) {
    result.settings.interval = *interval;
  }
  ReadStation("S", inputs.from, result.settings.from, result.field_problems);
  ReadStation("E", inputs.to, result.settings.to, result.field_problems);
  if (!result.ok()) {
    return result;
  }
  result.route = std::move(read.route);
  if (RangeStart(result.route, result.settings) > RangeEnd(result.route, result.settings)) {
    result.field_problems.push_back({"E", "E：起始桩号在终止桩号之后，没有要列出的断面。"});
    return result;
  }
  result.sections = ComputeRouteSections(result.route, result.settings);
  if (!result.sections.problem.ok()) {
    result.problems.push_back(result.sections.problem);
  }
  return result;
}
