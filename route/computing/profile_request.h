// The profile and the ground line of a route as the route window and the page hold them: tables
// of cells under their own headers, pasted, opened or edited, read by the profile reader's rules
// into what the 路基设计表 is made of.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "route/computing/route_request.h"
#include "route/computing/subgrade_stations.h"
#include "route/reading/profile_reader.h"

enum class ElevationTable { Profile, Ground };

// A table as a front end holds it: the columns as its header names them, then the rows, numbered
// from 1.
struct ElevationCells {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  bool operator==(const ElevationCells&) const = default;
};

// The header of an empty table: 变坡点桩号, 高程, 竖曲线半径; 桩号, 地面高程.
std::vector<std::string> DefaultElevationHeader(ElevationTable table);

// The cells of pasted text or of a file's bytes (in any encoding the readers take): the header
// the reader finds (lines above it left out) and the rows below it; text without such a header
// is rows as they came, under the default header. Nothing on bytes that are no table at all.
std::optional<ElevationCells> ElevationCellsOfText(ElevationTable table, std::string_view bytes);

// Whether the text's rows stand under a header of the table's columns (ElevationCellsOfText takes
// that header), rather than being rows alone.
bool ElevationTextHasHeader(ElevationTable table, std::string_view bytes);

// The cells as the readers take them: the header on line 1, row n on line n + 1, tab separated;
// rows left wholly blank are kept as blank lines so that lines stay rows.
std::string ElevationCellsText(const ElevationCells& cells);

// The place in the header of the column a refusal or note names (the first that names it), or -1
// where none does: the refusal is of the row as a whole.
int ElevationColumnOf(ElevationTable table, const std::vector<std::string>& header,
                      TableColumn column);

// What is asked: each table as a file's bytes (or pasted text) or as cells; neither: not given.
struct ProfileRequest {
  std::string_view profile_bytes;
  const ElevationCells* profile_cells = nullptr;
  std::string_view ground_bytes;
  const ElevationCells* ground_cells = nullptr;
};

// What the request gives. Refusals and notes of cells name the row (from 1; 0 for the table as a
// whole, its header among them) in RouteNote::line, of bytes the line.
struct ProfileAnswer {
  bool profile_given = false;
  bool ground_given = false;
  ProfileRead profile;
  GroundRead ground;
  // The range of the route's sections reaching beyond the profile (SubgradeRangeProblem).
  std::optional<SubgradeRangeFault> range_problem;
  bool ok() const {
    return profile_given && profile.ok() && (!ground_given || ground.ok()) && !range_problem;
  }
};

// Both tables read against the route of a valid answer (a route that is not valid reads none).
ProfileAnswer AnswerProfileRequest(const ProfileRequest& request, const RouteAnswer& route);
// Both tables read against a route already read (the route window's result holds its route and
// settings without the request's answer).
ProfileAnswer AnswerProfileRequest(const ProfileRequest& request, const Route& route,
                                   const RouteSettings& settings);

// The 路基设计表's source for a valid answer of both requests; both must outlive it.
SubgradeSource SubgradeSourceOf(const RouteAnswer& route, const ProfileAnswer& profile);
SubgradeSource SubgradeSourceOf(const Route& route, const RouteSettings& settings,
                                const ProfileAnswer& profile);
