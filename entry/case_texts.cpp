// The texts that name a transition's case at the window, from the program's one case rule.
#include "entry/case_texts.h"

#include "calc/transition_case.h"

std::string CaseLine(float turn_direction, float curve_position) {
  const std::optional<TransitionCase> transition_case = CaseOf(turn_direction, curve_position);
  if (!transition_case) {
    return {};
  }
  std::string line = transition_case->position == 1 ? "第一缓和曲线" : "第二缓和曲线";
  line += transition_case->right_turn ? " · 平曲线右偏" : " · 平曲线左偏";
  line += transition_case->outside() == Edge::Left ? " · 外侧：左" : " · 外侧：右";
  return line;
}

std::string EdgeLegend(bool left_edge, float turn_direction) {
  std::string legend = left_edge ? "左侧 Ip(L)" : "右侧 Ip(R)";
  // Which edge is outside depends on the turn alone; any position tells it.
  if (const std::optional<TransitionCase> turn = CaseOf(turn_direction, 1)) {
    legend += (turn->outside() == Edge::Left) == left_edge ? "（外侧）" : "（内侧）";
  }
  return legend;
}
