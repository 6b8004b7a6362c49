// Memory of a paste into the route window: about 7.5 MB of 8-column rows whose stations are no
// stations (so every row is refused and marked), pasted into a fresh window, then undone. Aim: the
// paste costs at most ten times its text, and undoing it gives that back. Counters in MB.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <QString>

#include "app/window/route/route_window.h"
#include "resident_memory.h"

namespace {

QString BadRows(int rows) {
  QString text;
  for (int i = 0; i < rows; ++i) {
    text +=
        QStringLiteral("JD%1\t右\tK%1+100.000x\tK%1+160.000x\tK%1+200.000x\tK%1+260.000x\t2\t6\n")
            .arg(i);
  }
  return text;
}

void BM_PasteMemory(benchmark::State& state) {
  const QString text = BadRows(static_cast<int>(state.range(0)));
  const double text_mb = static_cast<double>(text.toUtf8().size()) / (1024 * 1024);
  double pasted = 0;
  double undone = 0;
  for (auto _ : state) {
    RouteWindow window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.resize(1280, 700);
    window.show();
    malloc_trim(0);
    const double before = ResidentMegabytes();
    window.pasteText(text);
    window.recomputeNow();
    pasted = ResidentMegabytes() - before;
    window.undo();
    window.recomputeNow();
    malloc_trim(0);
    undone = ResidentMegabytes() - before;
  }
  state.counters["text_MB"] = text_mb;
  state.counters["pasted_MB"] = pasted;
  state.counters["times_text"] = pasted / text_mb;
  state.counters["after_undo_MB"] = undone;
}
BENCHMARK(BM_PasteMemory)->Arg(85'000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
