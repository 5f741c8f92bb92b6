// What opening a big UTF-8 page costs: detecting its encoding (the whole
// page is checked for valid UTF-8) and its first display in the text area
// in UTF-8 mode; and what a search of the whole page costs. Runs on the offscreen platform unless told otherwise.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "widgets/ByteTextArea.h"
#include "html/CodePage.h"
#include "html/Encoding.h"
#include "html/TextSearch.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The sample page and the shipped templates, with paragraphs of accented,
// Greek and Japanese text between them, repeated to 10 MB. Heavy: mostly
// Japanese text, where nearly every character is three bytes.
std::string Utf8Page(bool heavy) {
  std::string pages = ReadFile(TAVELLINE_DOCS "/sample-page.htm");
  for (const auto& entry : std::filesystem::directory_iterator(TAVELLINE_DATA "/tavel/Template")) {
    pages += ReadFile(entry.path());
    pages += "<p>Caf\xC3\xA9 \xE2\x80\x94 \xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC "
             "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88</p>\r\n";
  }
  if (heavy) {
    pages.clear();
    for (int i = 0; i < 40; ++i) pages += "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\x96\x87\xE7\xAB\xA0";
    pages = "<p>" + pages + "</p>\r\n";
  }
  // Undeclared, so detection has to check every byte.
  for (std::size_t at = pages.find("charset"); at != std::string::npos; at = pages.find("charset", at)) {
    pages.replace(at, 7, "data-cs");
  }
  std::string page = "<!DOCTYPE html>\r\n";
  constexpr std::size_t kBytes = std::size_t{10} << 20;
  page.reserve(kBytes + pages.size());
  while (page.size() < kBytes) page += pages;
  return page;
}

void Detect(benchmark::State& state) {
  const std::string page = Utf8Page(state.range(0) == 1);
  for (auto _ : state) {
    const html::EncodingGuess guess = html::DetectEncoding(page);
    if (guess.encoding != html::Encoding::Utf8) state.SkipWithError("not detected as UTF-8");
    benchmark::DoNotOptimize(guess);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}
BENCHMARK(Detect)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Filling the text area and painting its first screen, as a load does.
void FirstDisplay(benchmark::State& state) {
  const std::string page = Utf8Page(state.range(0) == 1);
  widgets::ByteTextArea area;
  area.resize(900, 700);
  area.show();
  for (auto _ : state) {
    area.LoadBytes("");
    area.SetEncoding(html::Encoding::Western);
    area.SetEncoding(html::DetectEncoding(page).encoding);
    area.LoadBytes(page);
    benchmark::DoNotOptimize(area.grab());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}
BENCHMARK(FirstDisplay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The find bar's plain search over a whole 10 MB page that holds no match:
// range(0) picks the page (0 light UTF-8, 1 heavy UTF-8, 2 the light one
// in windows-1252), range(1) the search: 0 ignoring case from an ASCII
// letter (three bytes can start a match: k, K and the Kelvin sign), 1
// ignoring case from a non-ASCII letter, 2 matching case, 3 whole words.
void FindInPage(benchmark::State& state) {
  const bool western = state.range(0) == 2;
  std::string page = Utf8Page(state.range(0) == 1);
  if (western) page = html::Utf8ToAnsi(page);
  const html::Encoding encoding = western ? html::Encoding::Western : html::Encoding::Utf8;
  const std::string needle = state.range(1) == 1 ? "\xC3\xA4rgernis" : "kelvinzzz";
  html::SearchOptions options;
  options.matchCase = state.range(1) == 2;
  options.wholeWord = state.range(1) == 3;
  const std::string inPage = western ? html::Utf8ToAnsi(needle) : needle;
  for (auto _ : state) {
    const auto found = html::FindText(page, 0, page.size(), inPage, encoding, options);
    if (found) state.SkipWithError("found a match that is not there");
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}
BENCHMARK(FindInPage)->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3}})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
