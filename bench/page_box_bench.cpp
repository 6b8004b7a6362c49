// Speed of the page's answers to its 断链, 变坡点表 and 地面线 boxes holding about state.range(0)
// MB of text each, of fewer lines than a table may have, along a route of two curves: the route
// computed with the 断链 box (page_route), and the profile and ground read along it with the
// 路基设计表 made (page_profile).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "route/reading/delimited_text.h"
#include "route/reading/section_settings.h"
#include "web/route_page_api.h"

namespace {

constexpr std::size_t kMegabyte = 1024 * 1024;

// The page's grid of two curves (rows RS-separated, cells US-separated).
std::string Grid() {
  const char* const rows[2][8] = {
      {"JD1", "右", "K0+300", "K0+370", "K0+466", "K0+536", "-2", "6"},
      {"JD2", "左", "805.743", "885.743", "1159.79", "1239.79", "-2", "4"}};
  std::string grid;
  for (const auto& row : rows) {
    grid += grid.empty() ? "" : "\x1e";
    for (const char* cell : row) {
      grid += cell == row[0] ? "" : "\x1f";
      grid += cell;
    }
  }
  return grid;
}

// The method's and the cross section's fields as the page sends them: a 7 m pavement.
std::string Section() {
  std::string out;
  for (const SectionOption& option : SectionOptions()) {
    out += &option == &SectionOptions().front() ? "" : "\x1f";
    out += std::string_view(option.option) == "--pavement" ? "7" : "";
  }
  return out;
}

// `header`, then lines made by `make_line` from their number until the text holds `bytes`; each
// line padded with zeros of its numbers to about 64 bytes, so that 6 MB stay within the table's
// lines.
template <class MakeLine>
std::string BoxText(const char* header, std::size_t bytes, const MakeLine& make_line) {
  std::string text = header;
  for (long long i = 0; text.size() < bytes; ++i) {
    text += make_line(i);
  }
  return text;
}

std::string Number(long long whole, int zeros) {
  std::string number = std::to_string(whole);
  number += '.';
  number.append(static_cast<std::size_t>(zeros), '0');
  return number;
}

void Computed(benchmark::State& state, const char* answer) {
  const std::string text(answer);
  if (text.find("\"ok\":true") == std::string::npos) {
    state.SkipWithError(text.substr(0, 300).c_str());
  }
}

// The 断链 box: an equation every 100 m, long chains of 10 m.
void BM_PageBreaksBox(benchmark::State& state) {
  const std::string breaks =
      BoxText("断链前桩号\t断链后桩号\n", static_cast<std::size_t>(state.range(0)) * kMegabyte,
              [](long long i) {
                const long long back = 2000 + i * 100;
                return Number(back, 25) + '\t' + Number(back - 10, 25) + '\n';
              });
  if (std::count(breaks.begin(), breaks.end(), '\n') >= kMaxTableLines) {
    state.SkipWithError("the box holds more lines than a table");
    return;
  }
  const std::string section = Section();
  page_grid_set(Grid().c_str());
  const char* answer = nullptr;
  for (auto _ : state) {
    answer = page_route("20", "", "", "", "", "1/330", "", breaks.c_str(), 1, section.c_str());
  }
  Computed(state, answer);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * breaks.size()));
}
BENCHMARK(BM_PageBreaksBox)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

// The 变坡点表 box: a PVI every 10 m, grades of ±1 % without curves.
std::string ProfileBox(std::size_t bytes) {
  return BoxText("变坡点桩号\t高程\t竖曲线半径\n", bytes, [](long long i) {
    return Number(i * 10, 30) + '\t' + Number(100 + i % 2, 30) + "\t\n";
  });
}

// The 地面线 box: a point every 10 m.
std::string GroundBox(std::size_t bytes) {
  return BoxText("桩号\t地面高程\n", bytes, [](long long i) {
    return Number(i * 10, 28) + '\t' + Number(100 + i % 7, 28) + '\n';
  });
}

void BM_PageProfileBox(benchmark::State& state) {
  const std::string profile = ProfileBox(static_cast<std::size_t>(state.range(0)) * kMegabyte);
  const std::string section = Section();
  page_grid_set(Grid().c_str());
  page_route("20", "", "", "", "", "1/330", "", "", 1, section.c_str());
  const char* answer = nullptr;
  for (auto _ : state) {
    answer = page_profile(profile.c_str(), "", "变坡点表.csv", "");
  }
  Computed(state, answer);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * profile.size()));
}
BENCHMARK(BM_PageProfileBox)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

// The 变坡点表 box of state.range(0) MB along a route whose 断链 box holds an equation every
// 100 m (a long chain of 10 m) over the profile's length: each PVI placed among the equations.
void BM_PageProfileBoxAlongBreaks(benchmark::State& state) {
  const std::size_t bytes = static_cast<std::size_t>(state.range(0)) * kMegabyte;
  const std::string profile = ProfileBox(bytes);
  const long long length = 10 * std::count(profile.begin(), profile.end(), '\n');
  std::string breaks = "断链前桩号\t断链后桩号\n";
  for (long long back = 2000; back < length; back += 100) {
    breaks += std::to_string(back) + '\t' + std::to_string(back - 10) + '\n';
  }
  const std::string section = Section();
  page_grid_set(Grid().c_str());
  Computed(state,
           page_route("20", "", "", "", "", "1/330", "", breaks.c_str(), 1, section.c_str()));
  const char* answer = nullptr;
  for (auto _ : state) {
    answer = page_profile(profile.c_str(), "", "变坡点表.csv", "");
  }
  Computed(state, answer);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * profile.size()));
}
BENCHMARK(BM_PageProfileBoxAlongBreaks)->Arg(1)->Arg(2)->Arg(6)->Unit(benchmark::kMillisecond);

void BM_PageGroundBox(benchmark::State& state) {
  const std::string ground = GroundBox(static_cast<std::size_t>(state.range(0)) * kMegabyte);
  const std::string profile = ProfileBox(16 * 1024);
  const std::string section = Section();
  page_grid_set(Grid().c_str());
  page_route("20", "", "", "", "", "1/330", "", "", 1, section.c_str());
  const char* answer = nullptr;
  for (auto _ : state) {
    answer = page_profile(profile.c_str(), ground.c_str(), "变坡点表.csv", "地面线.csv");
  }
  Computed(state, answer);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * ground.size()));
}
BENCHMARK(BM_PageGroundBox)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace
