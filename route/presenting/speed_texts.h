// The design speed in words: the field's choices, the statement of where the largest gradient
// came from, and the notes on the given gradient and on radii. For the command line, the route
// window, the page and the reports alike.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "route/computing/speed_notes.h"
#include "route/model/route_section_types.h"

inline constexpr const char* kSpeedFieldCaption = "设计速度（km/h）";
inline constexpr const char* kSpeedNotGiven = "未给出";

// The choices of the 设计速度 field: "未给出", then the standard's speeds fastest first ("120", …,
// "20").
std::vector<std::string> DesignSpeedChoices();

// The setting's text of a choice (its place among DesignSpeedChoices): none for "未给出" and for a
// place beyond them.
std::optional<std::string> SpeedTextOfChoice(int choice);

// The place among DesignSpeedChoices of a speed's text as kept ("60"); 0 ("未给出") for any text
// that names no speed.
int SpeedChoiceOfText(const std::string& text);

// The speeds listed for a refusal: "120、100、80、60、40、30 或 20".
std::string SpeedsListed();

// Where the largest gradient came from, under a design speed: "设计速度 60 km/h，最大超高渐变率
// 1/125（边线）", or with one given "设计速度 60 km/h，最大超高渐变率按给定 1/150（标准为 1/125，
// 边线）"; "" without a design speed.
std::string DesignSpeedStatement(const RouteSettings& settings);

// A note in words, without the prefix "提示：": "最大渐变率按给定 1/150，不用设计速度 60 km/h 的
// 标准值 1/125（边线）"; "第 5 行 JD3：不设超高，半径 1200 m 小于设计速度 60 km/h 不设超高的最小
// 半径 1500 m（路拱横坡不大于 2 %）"; "第 5 行 JD3：半径 100 m 小于设计速度 60 km/h
// 圆曲线最小半径的 极限值 125 m".
std::string SpeedNoteMessage(const SpeedNote& note);
