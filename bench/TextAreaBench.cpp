// What the real text area costs on big pages, on the offscreen platform:
// a key press in the middle of a 50 MB page and the repaint that follows
// it (the lexer styles what changed up to the end of the view), with and
// without syntax colours; the one-time cost of the first view of the
// page's end, which the lexer must have styled up to there; and, on the
// real-page corpus (10 MB and 50 MB), a key press at the end, a load, a
// save, each whole-text command's replacement and its undo, and the memory
// a session of edits keeps for undo.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>

#include "bench/BenchPages.h"
#include "bench/ShippedDefinitions.h"
#include "html/LexerResume.h"
#include "widgets/ByteTextArea.h"
#include "platform/FileIO.h"
#include "widgets/SourceDecorations.h"
#include "tavel/completion/CompletionPopup.h"
#include "tavel/definitions/Definitions.h"
#include "tavel/inspector/CaretInspection.h"
#include "tavel/inspector/ElementPath.h"
#include "tavel/tools/SourceArranger.h"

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
  widgets::ByteTextArea area;
  widgets::SourceDecorations decorations{&area, "bench"};
};

void Paint(widgets::ByteTextArea& area) {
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

// The scan of plain text that finds where the lexer may start near a view,
// over the whole 50 MB page.
void PlainTextScan(benchmark::State& state) {
  const std::string& page = Page();
  for (auto _ : state) {
    const html::PlainTextScan scan = html::ScanPlainText(page, {0, html::kFirstLineState}, page.size(), 16 * 1024);
    benchmark::DoNotOptimize(scan.resumes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}
BENCHMARK(PlainTextScan)->Unit(benchmark::kMillisecond);

// The corpus page of range(0) MB: page-10mb.htm or page-50mb.htm.
const std::string& CorpusPage(long megabytes) {
  static std::map<long, std::string> pages;
  auto& page = pages[megabytes];
  if (page.empty()) {
    page = bench::CorpusPage(megabytes == 10 ? "page-10mb.htm" : "page-50mb.htm",
                             static_cast<std::size_t>(megabytes) << 20);
  }
  return page;
}

using bench::Shipped;

// The text area as the programs show it: colours and line numbers on.
struct CorpusArea {
  explicit CorpusArea(const std::string& page) {
    area.resize(900, 700);
    area.show();
    decorations.SetSyntaxColours(true);
    decorations.SetLineNumbers(true);
    area.LoadBytes(page);
  }
  widgets::ByteTextArea area;
  widgets::SourceDecorations decorations{&area, "bench"};
};

void TypeKey(widgets::ByteTextArea& area, Qt::Key key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(&area, &press);
}

// One key press at the very end of the page, until painted.
void KeystrokeAtEnd(benchmark::State& state) {
  const std::string& page = CorpusPage(state.range(0));
  CorpusArea a(page);
  a.area.SetSelection(static_cast<long>(page.size()), 0);
  a.area.SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
  Paint(a.area);
  for (auto _ : state) {
    TypeKey(a.area, Qt::Key_X, QStringLiteral("x"));
    Paint(a.area);
  }
}
BENCHMARK(KeystrokeAtEnd)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// The text area with Tavel's completion list attached, its scans resuming
// from checkpoints warmed to the page's end as the idle window does.
struct CompletingArea : CorpusArea {
  explicit CompletingArea(const std::string& page) : CorpusArea(page) {
    popup = new tavel::CompletionPopup(
        &area, Shipped(),
        {[this] {
           const long changed = area.TakeLowestChange();
           if (changed >= 0) checkpoints.TextChangedFrom(static_cast<std::size_t>(changed));
           return area.BytesView();
         },
         [this] { return &checkpoints; }, [] { return std::string(); }});
    while (checkpoints.Warm(area.BytesView(), 512 << 10, Shipped().CheckFinishTags)) {
    }
    area.SetSelection(static_cast<long>(page.size()), 0);
    area.SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
    Paint(area);
  }
  tavel::CaretCheckpoints checkpoints;
  tavel::CompletionPopup* popup;  // owned by the area
};

// Keys at the end of the corpus page with completion on, until painted.
// range(1): 0 a letter in text (no list: compare with KeystrokeAtEnd), 1
// the letter after "<" that opens the tag list, 2 a letter that narrows
// the open list.
void KeystrokeWithCompletion(benchmark::State& state) {
  const std::string& page = CorpusPage(state.range(0));
  CompletingArea a(page);
  const long kind = state.range(1);
  if (kind == 2) TypeKey(a.area, Qt::Key_Less, QStringLiteral("<"));
  if (kind == 2) TypeKey(a.area, Qt::Key_D, QStringLiteral("d"));
  for (auto _ : state) {
    if (kind == 1) {
      state.PauseTiming();
      TypeKey(a.area, Qt::Key_Less, QStringLiteral("<"));
      Paint(a.area);
      state.ResumeTiming();
    }
    if (kind == 2) {
      TypeKey(a.area, Qt::Key_I, QStringLiteral("i"));
    } else {
      TypeKey(a.area, Qt::Key_D, QStringLiteral("d"));
    }
    Paint(a.area);
    if (kind != 0) {
      state.PauseTiming();
      if (kind == 1 && !a.popup->IsOpen()) state.SkipWithError("the list did not open");
      if (kind == 2) {
        TypeKey(a.area, Qt::Key_Backspace, QString());
      } else {
        a.popup->Close();
      }
      state.ResumeTiming();
    }
  }
  state.SetLabel(kind == 0 ? "no list" : kind == 1 ? "list opens" : "list narrows");
}
BENCHMARK(KeystrokeWithCompletion)->ArgsProduct({{10, 50}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

// 2,000 letters typed one after another at the end of the last line of the
// 10 MB corpus page, each until painted; the time is for all 2,000. The line
// grows with each letter, and the time per key should not.
void KeysAtEndOfLongLine(benchmark::State& state) {
  const std::string& page = CorpusPage(state.range(0));
  CorpusArea a(page);
  a.area.SetSelection(static_cast<long>(page.size()), 0);
  a.area.SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
  Paint(a.area);
  for (auto _ : state) {
    for (int key = 0; key < 2000; ++key) {
      TypeKey(a.area, Qt::Key_X, QStringLiteral("x"));
      Paint(a.area);
    }
  }
}
BENCHMARK(KeysAtEndOfLongLine)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

// LoadBytes into a fresh, shown text area (the first load of a window) and
// into one that held the page already (a reload). range(1): 0 fresh, 1 reload.
void Load(benchmark::State& state) {
  const std::string& page = CorpusPage(state.range(0));
  const bool reload = state.range(1) != 0;
  std::unique_ptr<CorpusArea> a;
  for (auto _ : state) {
    state.PauseTiming();
    if (!reload || !a) {
      a.reset();
      a = std::make_unique<CorpusArea>(std::string());
    }
    if (reload) a->area.LoadBytes(page);
    state.ResumeTiming();
    a->area.LoadBytes(page);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}
BENCHMARK(Load)->ArgsProduct({{10, 50}, {0, 1}})->Unit(benchmark::kMillisecond);

// The whole open: reading the file and filling a fresh text area with it.
void ReadAndLoad(benchmark::State& state) {
  const std::string& page = CorpusPage(state.range(0));
  const std::string path = "/tmp/tavelline-bench-load.htm";
  std::ofstream(path, std::ios::binary).write(page.data(), static_cast<std::streamsize>(page.size()));
  std::unique_ptr<CorpusArea> a;
  for (auto _ : state) {
    state.PauseTiming();
    a.reset();
    a = std::make_unique<CorpusArea>(std::string());
    state.ResumeTiming();
    std::string bytes;
    if (!platform::ReadWholeFile(path, &bytes)) state.SkipWithError("read failed");
    a->area.LoadBytes(bytes);
  }
  std::remove(path.c_str());
}
BENCHMARK(ReadAndLoad)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// Save as the programs do it: the text area's bytes written atomically
// (which includes forcing them to disk).
void Save(benchmark::State& state) {
  const std::string& page = CorpusPage(state.range(0));
  const std::string path = "/tmp/tavelline-bench-save.htm";
  CorpusArea a(page);
  for (auto _ : state) {
    if (!platform::WriteFileAtomic(path, a.area.BytesView())) state.SkipWithError("save failed");
  }
  std::remove(path.c_str());
}
BENCHMARK(Save)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// The replacement a whole-text command makes in the text area (the
// command's own work is done beforehand), and its undo. range(1): 0 check
// (F8), 1 check and fix (F9), 2-5 the four arrange styles.
std::string CommandResult(const std::string& page, long command) {
  const auto& defs = Shipped();
  if (command < 2) return tavel::CheckElements(page, defs.CheckFinishTags, command == 1).text;
  return tavel::ArrangeSource(page, defs.CheckFinishTags, defs.UnformattedTags,
                              static_cast<tavel::ArrangeStyle>(command - 2));
}

// Each round starts from the page freshly loaded; only the replacement,
// or only its undo, is timed.
void WholeTextCommand(benchmark::State& state, bool undo) {
  const std::string& page = CorpusPage(state.range(0));
  const std::string result = CommandResult(page, state.range(1));
  CorpusArea a(page);
  for (auto _ : state) {
    state.PauseTiming();
    a.area.LoadBytes(page);
    if (undo) a.area.ReplaceBytes(result);
    state.ResumeTiming();
    if (undo) {
      a.area.undo();
    } else {
      a.area.ReplaceBytes(result);
    }
  }
}
BENCHMARK_CAPTURE(WholeTextCommand, Replacement, false)
    ->ArgsProduct({{10, 50}, {0, 1, 2, 3, 4, 5}})
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeTextCommand, Undo, true)
    ->ArgsProduct({{10, 50}, {1, 2}})
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
  }
  return -1;
}

// What a session keeps: the page loaded, a hundred keys typed at its end,
// F8, F9 and the four arranges, each on the text as the one before left
// it, all kept for undo. Peak and current RSS in MiB, the bench's own copy
// of the page included; run it alone (--benchmark_filter=Memory) for a
// true peak.
void Memory(benchmark::State& state) {
  const std::string& page = CorpusPage(state.range(0));
  for (auto _ : state) {
    CorpusArea a(page);
    a.area.SetSelection(static_cast<long>(page.size()), 0);
    for (int key = 0; key < 100; ++key) {
      TypeKey(a.area, Qt::Key_X, QStringLiteral("x"));
      Paint(a.area);
    }
    for (long command = 0; command < 6; ++command) {
      a.area.ReplaceBytes(CommandResult(a.area.Bytes(), command));
      Paint(a.area);
    }
    state.counters["peak_MiB"] = static_cast<double>(StatusKiB("VmHWM:")) / 1024;
    state.counters["current_MiB"] = static_cast<double>(StatusKiB("VmRSS:")) / 1024;
  }
}
BENCHMARK(Memory)->Arg(10)->Arg(50)->Iterations(1)->Unit(benchmark::kMillisecond);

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
