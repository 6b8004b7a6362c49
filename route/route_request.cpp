// The rules of a route request: the table's, the settings', the range's and the size's.
#include "route/route_request.h"

#include <cmath>
#include <optional>

#include "entry/prompt_texts.h"
#include "entry/refusal_texts.h"
#include "notation/number_conversion.h"
#include "notation/number_text.h"
#include "route/route_reader.h"

namespace {

constexpr const char* kIntervalAccepted = "断面间距须大于零，以米计，例如 20。";
constexpr const char* kEmptyRange = "起始桩号在终止桩号之后，没有要列出的断面。";

// The message joins the field and reason with a full-width colon, e.g. "DL：断面间距须大于零……".
void Refuse(const std::string& field, const std::string& reason,
            std::vector<FieldProblem>& problems) {
  problems.push_back({field, reason, field + "：" + reason});
}

// Three checks, in order: the text must convert, the value must be above zero, and it must be at
// least kMinIntervalMetres. Each failure refuses DL once and stops. The negated comparisons also
// refuse NaN.
std::optional<double> ReadInterval(const std::string& text, std::vector<FieldProblem>& problems) {
  const Converted<double> read = ConvertDouble(text);
  if (!read.ok()) {
    Refuse("DL", RefusalReason(RefusalOfNumber(read.failure)) + kIntervalAccepted, problems);
    return std::nullopt;
  }
  if (!(read.value > 0)) {
    Refuse("DL", kIntervalAccepted, problems);
    return std::nullopt;
  }
  if (!(read.value >= kMinIntervalMetres)) {
    const std::string millimetre = FormatFixed(kMinIntervalMetres, 3);
    Refuse(
        "DL",
        "断面间距小于 " + millimetre + " m：桩号写到毫米，断面间距须不小于 " + millimetre + " m。",
        problems);
    return std::nullopt;
  }
  return read.value;
}

// A blank text is the default; anything else must read as a station of a road.
bool ReadStation(const std::string& field, const std::string& text, std::optional<double>& station,
                 std::vector<FieldProblem>& problems) {
  // Empty text and text of spaces only are blank; other whitespace is not.
  if (text.find_first_not_of(' ') == std::string::npos) {
    station.reset();
    return true;
  }
  const Converted<double> read = ConvertStation(text);
  if (!read.ok()) {
    // The refusal is worded with the start-station prompt for S and E alike.
    Refuse(field, RefusalExplanation(prompt::kStartStation, RefusalOfNumber(read.failure)),
           problems);
    return false;
  }
  // Written negated so that NaN is refused along with values beyond the limit.
  if (!(std::fabs(read.value) <= static_cast<double>(kMaxStationMetres))) {
    Refuse(field, StationBeyondLimitText(""), problems);
    return false;
  }
  station = read.value;
  return true;
}

}  // namespace

// All three fields are read even after one is refused, so every refusal is listed. S after E is
// checked only when both were given and read.
SettingsRead ReadRouteSettings(const std::string& interval, const std::string& from,
                               const std::string& to) {
  SettingsRead read;
  if (const std::optional<double> dl = ReadInterval(interval, read.problems)) {
    read.settings.interval = *dl;
  }
  const bool start = ReadStation("S", from, read.settings.from, read.problems);
  const bool end = ReadStation("E", to, read.settings.to, read.problems);
  if (start && end && read.settings.from && read.settings.to &&
      *read.settings.from > *read.settings.to) {
    Refuse("E", kEmptyRange, read.problems);
  }
  return read;
}

RouteAnswer AnswerRouteRequest(const RouteRequest& request) {
  RouteAnswer answer;
  // Window cells, when given, are read instead of table_bytes.
  RouteRead read =
      request.cells != nullptr ? ReadCurveCells(*request.cells) : ReadRoute(request.table_bytes);
  answer.problems = std::move(read.problems);
  SettingsRead settings = ReadRouteSettings(request.interval, request.from, request.to);
  answer.field_problems = std::move(settings.problems);
  answer.settings = settings.settings;
  // Any table or field refusal returns here, before the range and size checks, with the route left
  // empty.
  if (!answer.ok()) {
    return answer;
  }
  // With the defaults, the range is known only with the route.
  if (RangeStart(read.route, answer.settings) > RangeEnd(read.route, answer.settings)) {
    Refuse("E", kEmptyRange, answer.field_problems);
    return answer;
  }
  const RouteProblem size = SectionCountProblem(read.route, answer.settings);
  if (!size.ok()) {
    answer.problems.push_back(size);
    return answer;
  }
  // The route is moved into the answer only when every check has passed.
  answer.route = std::move(read.route);
  return answer;
}
