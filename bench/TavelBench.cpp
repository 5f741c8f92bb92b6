// What the editor's work costs on a big page: one pause in typing (the tag
// under the caret and the open elements before it), the Debug menu's
// whole-document check and fix, the four arrange styles, the clean-up
// commands, the matching tag the editor marks at each pause, and the page
// check (Problems) from the start and resumed after an edit.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "bench/BenchPages.h"
#include "bench/ShippedDefinitions.h"
#include "tavel/definitions/Definitions.h"
#include "tavel/inspector/CaretInspection.h"
#include "tavel/inspector/ElementPath.h"
#include "tavel/inspector/MatchingTag.h"
#include "tavel/inspector/TagScanner.h"
#include "tavel/lint/PageLint.h"
#include "tavel/tools/SourceArranger.h"
#include "tavel/tools/SourceCleanup.h"

namespace {

using bench::Shipped;

using bench::BigPage;

void CaretRefresh(benchmark::State& state) {
  const std::string page = BigPage(static_cast<std::size_t>(state.range(0)));
  const auto& defs = Shipped();
  // Near the end: the element path scans everything before the caret.
  const long caret = static_cast<long>(page.rfind("<td", page.size() - 1)) + 2;
  for (auto _ : state) {
    auto scan = tavel::ScanTagAtCaret(page, caret, 0, defs.TagDefs);
    auto path = tavel::ElementPathBeforeCaret(page, caret, defs.CheckFinishTags);
    benchmark::DoNotOptimize(scan);
    benchmark::DoNotOptimize(path);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}
BENCHMARK(CaretRefresh)->Arg(100 << 10)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

// One pause in typing at the end of the 10 MB or 50 MB corpus page, right
// after a key press there: the tag under the caret, the open elements
// before it and the matching tag. Arg 1 is 0 for the first refresh on the
// page (nothing kept yet), 1 for the refreshes while typing goes on.
void RefreshAtEnd(benchmark::State& state) {
  std::string page = bench::CorpusPage(state.range(0) == 10 ? "page-10mb.htm" : "page-50mb.htm",
                                       static_cast<std::size_t>(state.range(0)) << 20);
  const auto& defs = Shipped();
  const bool first = state.range(1) == 0;
  page += ' ';
  tavel::CaretCheckpoints checkpoints;
  for (auto _ : state) {
    // Typing at the end: the last byte changes before every refresh.
    page.back() = page.back() == ' ' ? 'x' : ' ';
    if (first) {
      checkpoints.Clear();
    } else {
      checkpoints.TextChangedFrom(page.size() - 1);
    }
    auto inspection = tavel::InspectAtCaret(page, static_cast<long>(page.size()), 0, defs, checkpoints);
    benchmark::DoNotOptimize(inspection);
  }
}
BENCHMARK(RefreshAtEnd)->ArgsProduct({{10, 50}, {0, 1}})->Unit(benchmark::kMillisecond);

// A pause with the caret in a <div> start tag that holds the whole corpus
// page, once the idle scans have reached the end: the matching tag is
// found without walking through the element.
void RefreshOnLongElement(benchmark::State& state) {
  const std::string page = "<div>" +
                           bench::CorpusPage(state.range(0) == 10 ? "page-10mb.htm" : "page-50mb.htm",
                                             static_cast<std::size_t>(state.range(0)) << 20) +
                           "</div>";
  const auto& defs = Shipped();
  tavel::CaretCheckpoints checkpoints;
  while (checkpoints.Warm(page, 512 << 10, defs.CheckFinishTags)) {
  }
  for (auto _ : state) {
    auto inspection = tavel::InspectAtCaret(page, 2, 0, defs, checkpoints);
    benchmark::DoNotOptimize(inspection);
  }
}
BENCHMARK(RefreshOnLongElement)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

void CheckAndFix(benchmark::State& state) {
  const std::string page = BigPage(static_cast<std::size_t>(state.range(0)));
  const auto& defs = Shipped();
  for (auto _ : state) {
    auto checked = tavel::CheckElements(page, defs.CheckFinishTags, true);
    benchmark::DoNotOptimize(checked);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}
BENCHMARK(CheckAndFix)->Arg(100 << 10)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

// Check and fix on the real-page corpus: the 10 MB and 50 MB pages.
void CheckAndFixCorpus(benchmark::State& state) {
  const std::string page = bench::CorpusPage(state.range(0) == 10 ? "page-10mb.htm" : "page-50mb.htm",
                                             static_cast<std::size_t>(state.range(0)) << 20);
  const auto& defs = Shipped();
  for (auto _ : state) {
    auto checked = tavel::CheckElements(page, defs.CheckFinishTags, true);
    benchmark::DoNotOptimize(checked);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}
BENCHMARK(CheckAndFixCorpus)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// Elements left open inside each other, one level more per row: fixing
// needs as many passes as there are rows.
void CheckAndFixNested(benchmark::State& state) {
  std::string page = "<table>";
  while (page.size() < static_cast<std::size_t>(state.range(0))) page += "<tr><td>cell ";
  page += "</table>";
  const auto& defs = Shipped();
  for (auto _ : state) {
    auto checked = tavel::CheckElements(page, defs.CheckFinishTags, true);
    benchmark::DoNotOptimize(checked);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}
BENCHMARK(CheckAndFixNested)->Arg(16 << 10)->Arg(256 << 10)->Unit(benchmark::kMillisecond);

void Arrange(benchmark::State& state) {
  const std::string page = BigPage(4 << 20);
  const auto& defs = Shipped();
  const auto style = static_cast<tavel::ArrangeStyle>(state.range(0));
  for (auto _ : state) {
    auto arranged = tavel::ArrangeSource(page, defs.CheckFinishTags, defs.UnformattedTags, style);
    benchmark::DoNotOptimize(arranged);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}
BENCHMARK(Arrange)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Arranging the real-page corpus: style (0 Detail .. 3 Compact) and page
// (10 or 50 MB). Warm: every run after the first reuses the memory the one
// before it freed. First run: before each run every freed page goes back to
// the system, so the run touches fresh memory as the first arrange after
// loading a page does.
void ArrangeCorpusRuns(benchmark::State& state, bool firstRun) {
  const std::string page = bench::CorpusPage(state.range(1) == 10 ? "page-10mb.htm" : "page-50mb.htm",
                                             static_cast<std::size_t>(state.range(1)) << 20);
  const auto& defs = Shipped();
  const auto style = static_cast<tavel::ArrangeStyle>(state.range(0));
  for (auto _ : state) {
    if (firstRun) {
      state.PauseTiming();
      malloc_trim(0);
      state.ResumeTiming();
    }
    auto arranged = tavel::ArrangeSource(page, defs.CheckFinishTags, defs.UnformattedTags, style);
    benchmark::DoNotOptimize(arranged);
    if (firstRun) {
      state.PauseTiming();
      arranged = std::string();
      state.ResumeTiming();
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}

void ArrangeCorpus(benchmark::State& state) { ArrangeCorpusRuns(state, false); }
BENCHMARK(ArrangeCorpus)->ArgsProduct({{0, 1, 2, 3}, {10, 50}})->Unit(benchmark::kMillisecond);

void ArrangeCorpusFirstRun(benchmark::State& state) { ArrangeCorpusRuns(state, true); }
BENCHMARK(ArrangeCorpusFirstRun)->ArgsProduct({{0, 1, 2, 3}, {10, 50}})->Unit(benchmark::kMillisecond);

// 0: Remove remarks, 1: Lowercase tags, 2: Lowercase tag parameters.
void Cleanup(benchmark::State& state) {
  const std::string page = BigPage(10 << 20);
  const auto& defs = Shipped();
  using Command = tavel::CleanupResult (*)(std::string_view, const std::vector<std::string>&);
  constexpr Command kCommands[] = {tavel::RemoveRemarks, tavel::LowercaseTags, tavel::LowercaseTagParameters};
  const Command command = kCommands[state.range(0)];
  for (auto _ : state) {
    auto cleaned = command(page, defs.UnformattedTags);
    benchmark::DoNotOptimize(cleaned);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}
BENCHMARK(Cleanup)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The worst place for the caret: the page's first tracked start tag, whose
// partner is looked for through the whole page; and the last end tag.
void MatchTag(benchmark::State& state) {
  const std::string page = BigPage(10 << 20);
  const auto& defs = Shipped();
  const long caret = static_cast<long>(state.range(0) == 0 ? page.find("<html") : page.rfind("</html"));
  for (auto _ : state) {
    auto match = tavel::MatchingTag(page, caret + 1, defs.CheckFinishTags);
    benchmark::DoNotOptimize(match);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}
BENCHMARK(MatchTag)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void LoadDefinitions(benchmark::State& state) {
  for (auto _ : state) {
    tavel::DefinitionTables tables;
    benchmark::DoNotOptimize(tavel::LoadDefinitions(TAVELLINE_DATA "/tavel/tavel.def", &tables));
  }
}
BENCHMARK(LoadDefinitions)->Unit(benchmark::kMillisecond);

// The page check of the 10 MB page (UTF-8 with arg 1), every rule but the
// links, which ask the disk; the goal is 100 ms of CPU.
void LintCorpus(benchmark::State& state) {
  const std::string page =
      bench::CorpusPage(state.range(0) == 0 ? "page-10mb.htm" : "utf8-10mb.htm", 10 << 20);
  const tavel::LintRules rules(Shipped());
  for (auto _ : state) benchmark::DoNotOptimize(tavel::LintPage(page, rules).findings.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
BENCHMARK(LintCorpus)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The Problems list after a key press in the middle of the 10 MB page: the
// check resumes at the kept state before the edit.
void LintAfterEdit(benchmark::State& state) {
  std::string page = bench::CorpusPage("page-10mb.htm", 10 << 20);
  const tavel::LintRules rules(Shipped());
  tavel::LintCheckpoints checkpoints;
  checkpoints.Lint(page, rules);
  const std::size_t at = page.size() * static_cast<std::size_t>(state.range(0)) / 100;
  for (auto _ : state) {
    page[at] = page[at] == ' ' ? ' ' : page[at];
    checkpoints.TextChangedFrom(at);
    benchmark::DoNotOptimize(checkpoints.Lint(page, rules).findings.size());
  }
}
BENCHMARK(LintAfterEdit)->Arg(50)->Arg(99)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
