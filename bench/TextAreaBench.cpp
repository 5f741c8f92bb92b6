// What typing costs in the real text area on a 50 MB page, with and without
// syntax colours: a key press in the middle of the page and the repaint
// that follows it (the lexer styles what changed up to the end of the view).
// Also the one-time cost of the first view of the page's end, which the
// lexer must have styled up to there. Runs on the offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>

#include "bench/BenchPages.h"
#include "platform/ByteTextArea.h"
#include "platform/SourceDecorations.h"

namespace {

constexpr std::size_t kPageBytes = std::size_t{50} << 20;

const std::string& Page() {
  static const std::string page = bench::BigPage(kPageBytes);
  return page;
}

struct Area {
  explicit Area(bool colours) {
    area.resize(900, 700);
    area.show();
    decorations.SetSyntaxColours(colours);
    decorations.SetLineNumbers(true);
    area.LoadBytes(Page());
  }
  platform::ByteTextArea area;
  platform::SourceDecorations decorations{&area, "bench"};
};

void Paint(platform::ByteTextArea& area) {
  area.viewport()->repaint();
  QCoreApplication::processEvents();
}

void Keystroke(benchmark::State& state) {
  Area a(state.range(0) != 0);
  const long middle = static_cast<long>(Page().size() / 2);
  a.area.SetSelection(middle, 0);
  a.area.SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
  Paint(a.area);
  for (auto _ : state) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(&a.area, &press);
    Paint(a.area);
  }
  state.SetLabel(state.range(0) ? "colours on" : "colours off");
}
BENCHMARK(Keystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void FirstViewOfTheEnd(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Area a(state.range(0) != 0);
    Paint(a.area);
    state.ResumeTiming();
    a.area.SetSelection(static_cast<long>(Page().size()), 0);
    a.area.SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
    Paint(a.area);
  }
  state.SetLabel(state.range(0) ? "colours on" : "colours off");
}
BENCHMARK(FirstViewOfTheEnd)->Arg(0)->Arg(1)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The bench keeps its settings file out of the user's config folder.
  qputenv("XDG_CONFIG_HOME", "/tmp/tavelline-bench-config");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
