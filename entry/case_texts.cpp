// The texts that name a transition's case at the window.
#include "entry/case_texts.h"

namespace {

// The curve turns right (the left edge is outside) or left; neither for a direction of 0.
enum class Turn { Right, Left, None };

Turn TurnOf(float turn_direction) {
  return turn_direction > 0 ? Turn::Right : turn_direction < 0 ? Turn::Left : Turn::None;
}

}  // namespace

std::string CaseLine(float turn_direction, float curve_position) {
  const Turn turn = TurnOf(turn_direction);
  if (turn == Turn::None || (curve_position != 1.0f && curve_position != 2.0f)) {
    return {};
  }
  std::string line = curve_position == 1.0f ? "第一缓和曲线" : "第二缓和曲线";
  line += turn == Turn::Right ? " · 平曲线右偏 · 外侧：左" : " · 平曲线左偏 · 外侧：右";
  return line;
}

std::string EdgeLegend(bool left_edge, float turn_direction) {
  std::string legend = left_edge ? "左侧 Ip(L)" : "右侧 Ip(R)";
  const Turn turn = TurnOf(turn_direction);
  if (turn != Turn::None) {
    legend += (turn == Turn::Right) == left_edge ? "（外侧）" : "（内侧）";
  }
  return legend;
}
