// Every logic unit on very large and pathological pages: real pages, one
// long line, deep and unclosed nesting, a page of "<", a huge attribute
// value and a long run of open paragraphs. Prints the seconds per megabyte
// of each unit on each page; a unit that is not linear stands out as a
// figure that grows with the page. The units run on a thread with a small
// stack, so recursion that a page could drive would end the run.
//
// Not a test: run build/bench/LargeInputs by hand (a few minutes), or
// build/bench/LargeInputs WORD for the units whose name holds WORD.

#include <pthread.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "html/CodePage.h"
#include "tavel/commands/TagInsertion.h"
#include "tavel/definitions/Definitions.h"
#include "tavel/inspector/AttributeWriter.h"
#include "tavel/inspector/ElementPath.h"
#include "tavel/inspector/TagScanner.h"
#include "tavel/textview/EntityCodec.h"
#include "tavel/textview/TextDiff.h"
#include "tavel/textview/TextPieces.h"
#include "tavel/tools/SourceArranger.h"
#include "tavel/tools/TagNames.h"
#include "tavelone/grid/TagParse.h"
#include "tavelone/grid/TagRewrite.h"
#include "tavelone/shell/DefinitionsFile.h"

namespace {

constexpr std::size_t kMB = 1 << 20;
constexpr std::size_t kStackBytes = 256 << 10;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Repeat(std::string_view piece, std::size_t bytes) {
  std::string text;
  text.reserve(bytes + piece.size());
  while (text.size() < bytes) text += piece;
  return text;
}

std::string RealPages(std::size_t bytes) {
  std::string pages = ReadFile(TAVELLINE_DOCS "/sample-page.htm");
  for (const auto& entry : std::filesystem::directory_iterator(TAVELLINE_DATA "/tavel/Template")) {
    pages += ReadFile(entry.path());
  }
  return Repeat(pages, bytes);
}

struct Page {
  const char* name;
  std::string text;
};

std::vector<Page> Pages() {
  std::string line = RealPages(kMB);
  for (char& c : line) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  std::string nested = Repeat("<div>", 100000 * 5) + "x" + Repeat("</div>", 100000 * 6);
  return {
      {"real pages 10 MB", RealPages(10 * kMB)},
      {"one line 1 MB", std::move(line)},
      {"100k nested div", std::move(nested)},
      {"100k unclosed div", Repeat("<div>x", 100000 * 6)},
      {"1 MB of <", std::string(kMB, '<')},
      {"5 MB attribute", "<p><a title=x href=\"" + std::string(5 * kMB, 'x') + "\">x</a>"},
      {"20 MB of <p>x", Repeat("<p>x", 20 * kMB)},
  };
}

struct Unit {
  const char* name;
  std::function<void(const std::string&)> run;
};

std::vector<Unit> Units() {
  static const tavel::DefinitionTables tavelDefs = [] {
    tavel::DefinitionTables tables;
    if (!tavel::LoadDefinitions(TAVELLINE_DATA "/tavel/tavel.def", &tables)) std::abort();
    return tables;
  }();
  static const tavelone::DefinitionTables oneDefs =
      tavelone::ParseDefinitions(ReadFile(TAVELLINE_DATA "/tavelone/tavelone.DEF"));
  const auto middle = [](const std::string& page) { return static_cast<long>(page.size() / 2); };
  const auto end = [](const std::string& page) { return static_cast<long>(page.size()); };
  std::vector<Unit> units = {
      {"definitions (page as file)", [](const std::string& p) { (void)tavel::ParseDefinitions(p); }},
      {"tag under caret", [&](const std::string& p) {
         const tavel::TagScan scan = tavel::ScanTagAtCaret(p, middle(p), 0, tavelDefs.TagDefs);
         if (scan.found) (void)tavel::BuildTagText(scan.CurTagName, scan.rows, tavelDefs.CheckQuoteArgs);
       }},
      {"element path at end", [&](const std::string& p) {
         (void)tavel::ElementPathBeforeCaret(p, end(p), tavelDefs.CheckFinishTags);
       }},
      {"Check", [&](const std::string& p) { (void)tavel::CheckElements(p, tavelDefs.CheckFinishTags, false); }},
      {"Check and fix", [&](const std::string& p) { (void)tavel::CheckElements(p, tavelDefs.CheckFinishTags, true); }},
      {"tag end / tag name", [&](const std::string& p) {
         (void)tavel::TagEndPosition(p, middle(p));
         (void)tavel::GetTagName(p, true);
         (void)tavel::GetTagName(p, false);
       }},
      {"text pieces + write back", [](const std::string& p) {
         std::vector<tavel::TextPiece> pieces = tavel::CollectTextPieces(p, tavelDefs.UnformattedTags, html::TextEncoding(p));
         if (!pieces.empty()) pieces.back().text += "x";
         (void)tavel::WriteBackTextPieces(p, pieces);
       }},
      {"entities decode + encode", [](const std::string& p) {
         (void)tavel::DecodeStretch(p, html::TextEncoding(p));
         (void)tavel::EncodeText(p, html::TextEncoding(p));
       }},
      {"text diff (one edit)", [](const std::string& p) {
         std::string edited = p;
         edited.insert(edited.size() / 2, "edit");
         (void)tavel::MatchingRuns(p, edited);
       }},
      {"code page", [](const std::string& p) {
         (void)html::Utf8ToAnsi(html::AnsiToUtf8(p));
         (void)html::UpperAnsi(p);
       }},
      {"TavelOne definitions", [](const std::string& p) { (void)tavelone::ParseDefinitions(p); }},
      {"TavelOne tag + grid", [&](const std::string& p) {
         const tavelone::TagAtCaret tag = tavelone::FindTagAtCaret(p, middle(p));
         const auto cells = tavelone::BuildGridCells(tavelone::TagDefinition(oneDefs.LST, tag.content), tag);
         (void)tavelone::BuildTag(cells);
       }},
      {"TavelOne open tags", [&](const std::string& p) { (void)tavelone::ListOpenTags(p, end(p), oneDefs.DAT); }},
  };
  for (const auto style : {tavel::ArrangeStyle::Detail, tavel::ArrangeStyle::Standard,
                           tavel::ArrangeStyle::Smart, tavel::ArrangeStyle::Compact}) {
    static const char* const names[] = {"arrange Detail", "arrange Standard", "arrange Smart", "arrange Compact"};
    units.push_back({names[static_cast<int>(style)], [style](const std::string& p) {
                       (void)tavel::ArrangeSource(p, tavelDefs.CheckFinishTags, tavelDefs.UnformattedTags, style);
                     }});
  }
  return units;
}

struct Job {
  std::function<void()> work;
};

void* RunJob(void* job) {
  static_cast<Job*>(job)->work();
  return nullptr;
}

// Runs work on a thread whose stack is only kStackBytes.
void OnSmallStack(std::function<void()> work) {
  Job job{std::move(work)};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kStackBytes);
  pthread_t thread;
  if (pthread_create(&thread, &attributes, RunJob, &job) != 0) std::abort();
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view only = argc > 1 ? argv[1] : "";
  const std::vector<Page> pages = Pages();
  std::vector<Unit> units = Units();
  std::erase_if(units, [&](const Unit& unit) { return std::string_view(unit.name).find(only) == std::string_view::npos; });
  std::printf("Seconds per MB (stack %zu KB)\n\n| unit |", kStackBytes >> 10);
  for (const Page& page : pages) std::printf(" %s |", page.name);
  std::printf("\n|---|");
  for (std::size_t i = 0; i < pages.size(); ++i) std::printf("---:|");
  std::printf("\n");
  for (const Unit& unit : units) {
    std::printf("| %s |", unit.name);
    std::fflush(stdout);
    for (const Page& page : pages) {
      double seconds = 0;
      OnSmallStack([&] {
        const auto start = std::chrono::steady_clock::now();
        unit.run(page.text);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      });
      std::printf(" %.3f |", seconds / (static_cast<double>(page.text.size()) / kMB));
      std::fflush(stdout);
    }
    std::printf("\n");
  }
  return 0;
}
