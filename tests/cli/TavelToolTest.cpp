// tavel-tool run as a process, the way scripts and build steps run it: its
// JSON against known pages, its exit statuses, several files in one call,
// and writes that leave nothing half-done.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tavel/definitions/Definitions.h"
#include "tavel/tools/SourceArranger.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kDefinitions = TAVELLINE_FIXTURES "/cli/tavel.def";

tavel::DefinitionTables LoadTestDefinitions() {
  tavel::DefinitionTables tables;
  EXPECT_TRUE(tavel::LoadDefinitions(kDefinitions, &tables));
  return tables;
}

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class TavelTool : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tavel-tool-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
  }

  // A page in the test's own folder.
  std::string Page(const std::string& name, const std::string& bytes) {
    WriteFile(dir_ / name, bytes);
    return (dir_ / name).string();
  }

  // Runs the tool with the test definitions (unless withDefinitions is
  // false), collecting stdout and stderr in files so neither can block.
  ToolRun Tool(std::vector<std::string> args, bool withDefinitions = true) {
    if (withDefinitions) args.insert(args.begin(), {"--def", kDefinitions});
    const fs::path out = dir_ / ".stdout";
    const fs::path err = dir_ / ".stderr";
    const pid_t child = fork();
    if (child == 0) {
      const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(outFd, 1);
      dup2(errFd, 2);
      std::vector<char*> argv{const_cast<char*>(TAVEL_TOOL)};
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      execv(TAVEL_TOOL, argv.data());
      _exit(127);
    }
    int wstatus = 0;
    waitpid(child, &wstatus, 0);
    ToolRun run;
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    run.out = ReadFile(out);
    run.err = ReadFile(err);
    fs::remove(out);
    fs::remove(err);
    return run;
  }

  json ToolJson(const std::vector<std::string>& args) {
    const ToolRun run = Tool(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return json::parse(run.out);
  }

  // The names in the test's folder, without the tool's captured output.
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

// A table row open, its cell holding a bold word: the caret at offset 25
// stands inside <td width=50 nowrap>.
const std::string kTablePage = "<table border=1>\r\n<tr>\r\n<td width=50 nowrap><b>x</b>";

TEST_F(TavelTool, InspectGivesTheRefreshAtTheCaret) {
  const std::string page = Page("t.htm", kTablePage);
  const json expected = json::parse(R"({
    "tag": {"name": "td", "start": 25, "length": 20},
    "label": "Cell",
    "rows": [{"name": "width=", "value": "50", "text": "width: 50"},
             {"name": "bgcolor=", "value": "", "text": "bgcolor: ", "color": null},
             {"name": "nowrap", "value": " NOWRAP ", "text": "nowrap:  NOWRAP "},
             {"name": "*Other", "value": "", "text": "*Other: "}],
    "related": [{"name": "table", "label": "Table"}, {"name": "tr", "label": "Row"}],
    "path": [{"text": "<table border=1>", "position": 1}, {"text": "<tr>", "position": 19}],
    "selected": 1})");
  EXPECT_EQ(ToolJson({"inspect", page, "--caret", "25"}), expected);

  // Between tags there is no tag; the path is what is open before the caret.
  const json between = ToolJson({"inspect", page, "--caret", "18"});
  EXPECT_TRUE(between["tag"].is_null());
  EXPECT_EQ(between["label"], "");
  EXPECT_EQ(between["rows"], json::array());
  EXPECT_EQ(between["path"].size(), 1u);
  EXPECT_EQ(ToolJson({"inspect", page, "--caret", "0"})["selected"], nullptr);
}

// A colour row gives the colour a browser paints for its value; the value
// itself, and Apply without a setting, leave its bytes as they are.
TEST_F(TavelTool, ColourRowsAreReadAsABrowserReadsThem) {
  const std::pair<const char*, json> cases[] = {
      {"red", "#ff0000"},     {"RED", "#ff0000"},          {"#fff", "#ffffff"},
      {"ff0000", "#ff0000"},  {"chucknorris", "#c00000"},  {"transparent", nullptr},
  };
  for (const auto& [value, color] : cases) {
    const std::string text = std::string("<td bgcolor=") + value + ">x";
    const std::string page = Page("c.htm", text);
    const json rows = ToolJson({"inspect", page, "--caret", "1"})["rows"];
    EXPECT_EQ(rows[1]["value"], value);
    EXPECT_EQ(rows[1]["color"], color) << value;
    EXPECT_FALSE(rows[0].contains("color"));
    EXPECT_EQ(Tool({"apply", page, "--caret", "1"}).out, text);
  }
}

TEST_F(TavelTool, ApplySetsRowsAsTheirEditorsStoreThem) {
  struct Case {
    std::string page;
    std::vector<std::string> settings;
    std::string text;
    long caret;
  };
  const std::vector<Case> cases = {
      // A value, a cleared flag, a colour typed as hex.
      {"<td width=50 nowrap>x", {"--set", "width=80", "--set", "nowrap=", "--set", "bgcolor=#ff8"},
       "<td width=80 bgcolor=#FF8000>x", 29},
      // Names in any case, a flag ticked, undeclared text kept.
      {"<td id=c>x", {"--set", "WIDTH=5", "--set", "NOWRAP=yes"}, "<td width=5 nowrap id=c>x", 24},
      // A pick-only list stores its own spelling; checkquotes quotes href.
      // The caret moves into a tag that follows right away.
      {"<a href=x.htm><p>", {"--set", "target=_top"}, "<a href=\"x.htm\" target=_top><p>", 29},
      {"<p align=left>", {"--set", "align=CENTER"}, "<p align=center>", 16},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"apply", Page("a.htm", c.page), "--caret", "1", "--json"};
    args.insert(args.end(), c.settings.begin(), c.settings.end());
    const json result = ToolJson(args);
    EXPECT_EQ(result["text"], c.text) << c.page;
    EXPECT_EQ(result["caret"], c.caret) << c.page;
    EXPECT_EQ(result["fixes"], 0);
  }

  const std::string page = Page("r.htm", "<td width=50>x");
  EXPECT_EQ(Tool({"apply", page, "--caret", "1", "--remove"}).out, "x");

  // Rows the tag lacks and values a list does not offer are usage errors.
  for (const std::string setting : {"colspan=2", "align=left"}) {
    const ToolRun run = Tool({"apply", page, "--caret", "1", "--set", setting});
    EXPECT_EQ(run.status, 2) << setting;
    EXPECT_EQ(run.out, "");
  }
  const ToolRun offered = Tool({"apply", Page("p.htm", "<p>"), "--caret", "1", "--set", "align=middle"});
  EXPECT_EQ(offered.status, 2);
  EXPECT_NE(offered.err.find("\"center\""), std::string::npos) << offered.err;

  // Without attribute rows Apply does nothing, as the button does.
  const ToolRun nothing = Tool({"apply", Page("n.htm", "plain <x>"), "--caret", "1"});
  EXPECT_EQ(nothing.status, 0);
  EXPECT_EQ(nothing.out, "plain <x>");
  EXPECT_NE(nothing.err.find("no tag"), std::string::npos);
}

TEST_F(TavelTool, SuggestListsWhatCompletionOffers) {
  // Tag names: the page's own first, each with its preset.
  const std::string tags = Page("tags.htm", "<td>x</td><tr><t");
  const json list = ToolJson({"suggest", tags, "--caret", "16", "--json"});
  EXPECT_EQ(list["context"], "tag");
  EXPECT_EQ(list["prefix"], "t");
  EXPECT_EQ(list["replace"], json::parse(R"({"start": 15, "length": 1})"));
  std::vector<std::string> labels;
  for (const json& entry : list["entries"]) labels.push_back(entry["label"]);
  EXPECT_EQ(labels, (std::vector<std::string>{"td", "tr", "table", "table border=1"}));
  EXPECT_EQ(list["entries"][0], json::parse(R"({"kind": "tag", "label": "td", "insert": "td", "caret": 17,
                                               "help": "Cell", "uses": 1})"));

  // Files and folders beside the page; the tool's own output files are hidden.
  fs::create_directory(dir_ / "img");
  Page("img/logo.png", "x");
  const std::string link = Page("link.htm", "<a href=\"img/");
  const ToolRun files = Tool({"suggest", link, "--caret", "13"});
  EXPECT_EQ(files.status, 0);
  EXPECT_EQ(files.out, "img/logo.png\tfile\tFile\n");
  const std::string value = Page("value.htm", "<a href=\"\">");
  std::vector<std::string> values;
  const json valueList = ToolJson({"suggest", value, "--caret", "9", "--json"});
  for (const json& entry : valueList["entries"]) values.push_back(entry["insert"]);
  EXPECT_EQ(values, (std::vector<std::string>{"../", "img/", "link.htm", "tags.htm", "value.htm"}));

  // Colours carry their swatch; text gives no list, and a caret past the end is an error.
  const std::string color = Page("c.htm", "<font color=\"bla");
  EXPECT_EQ(ToolJson({"suggest", color, "--caret", "16", "--json"})["entries"][0]["color"], "#000000");
  const json none = ToolJson({"suggest", color, "--caret", "0", "--json"});
  EXPECT_TRUE(none["context"].is_null());
  EXPECT_EQ(none["entries"], json::array());
  EXPECT_EQ(Tool({"suggest", color, "--caret", "17"}).status, 2);
  EXPECT_EQ(Tool({"suggest", color}).status, 2);
}

TEST_F(TavelTool, InsertAndCompleteAsTheMenusDo) {
  const std::string page = Page("i.htm", "<p>ab");
  // Inside a tag the tag goes behind it; a preset gives the attributes.
  json result = ToolJson({"insert", page, "--caret", "1", "table", "--json"});
  EXPECT_EQ(result["text"], "<p><table border=1>ab");
  EXPECT_EQ(result["caret"], 18);
  result = ToolJson({"insert", page, "--caret", "4", "b", "--json"});
  EXPECT_EQ(result["text"], "<p>a<b>b");
  EXPECT_EQ(result["caret"], 6);
  // With a selection the Insert menu inserts nothing.
  EXPECT_EQ(ToolJson({"insert", page, "--caret", "3", "--length", "1", "b", "--json"})["text"], "<p>ab");

  const std::string open = Page("c.htm", "<table><tr><td class=x>cell");
  result = ToolJson({"complete", open, "--caret", "27", "--json"});
  EXPECT_EQ(result["text"], "<table><tr><td class=x>cell</td>");
  EXPECT_EQ(result["caret"], 32);
  // From inside the cell's tag the end tag goes behind it.
  EXPECT_EQ(ToolJson({"complete", open, "--caret", "14", "--json"})["text"],
            "<table><tr><td class=x></td>cell");
  EXPECT_EQ(Tool({"complete", Page("e.htm", "text"), "--caret", "2"}).out, "text");
}

TEST_F(TavelTool, CheckListsEveryFileAndGoesOnPastErrors) {
  const std::string open = Page("open.htm", "<p>a\r\n<table>\n<tr></table>");
  const std::string clean = Page("clean.htm", "<p>a</p>");
  const std::string missing = (dir_ / "missing.htm").string();

  ToolRun run = Tool({"check", open, missing, clean});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.out, open + ":1: <p>\n" + open + ":7: <table>\n" + open + ":15: <tr>\n" + open + ":19: </table>\n");
  EXPECT_NE(run.err.find(missing + ": cannot read: No such file"), std::string::npos) << run.err;
  // A lone unreadable file leaves no record to print.
  EXPECT_EQ(Tool({"fix", "--json", missing}).status, 3);
  EXPECT_EQ(Tool({"arrange", "--style", "compact", "--json", missing}).out, "");

  run = Tool({"check", "--line-col", open});
  EXPECT_EQ(run.status, 1);
  // Lines end at LF, CR LF or CR; columns count bytes from 1.
  EXPECT_EQ(run.out, open + ":1:1: <p>\n" + open + ":2:1: <table>\n" + open + ":3:1: <tr>\n" + open +
                         ":3:5: </table>\n");

  run = Tool({"check", "--json", clean, open});
  EXPECT_EQ(run.status, 1);
  const json found = json::parse(run.out);
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[2], json::parse(R"({"file": ")" + open + R"(", "position": 15, "tag": "<tr>"})"));

  run = Tool({"check", clean});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");

  // File names are the file system's bytes, whatever their script.
  const std::string named = Page("\xE6\x97\xA5\xE6\x9C\xAC.htm", "<p>a");
  EXPECT_EQ(Tool({"check", named}).out, named + ":1: <p>\n");
}

TEST_F(TavelTool, FindListsMatchesWithCaseFoldedInBothEncodings) {
  // "Ärger" in UTF-8, and in windows-1252 (0xC4) where "ä" is 0xE4.
  const std::string utf8 = Page("utf8.htm", "<p>\xC3\x84rger \xC3\xBC" "ber \xC3\xA4rger</p>");
  const std::string western = Page("western.htm", "<p>\xC4rger und \xC4RGER</p>");
  ToolRun run = Tool({"find", "\xC3\xA4rger", utf8, western});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, utf8 + ":4: \xC3\x84rger\n" + utf8 + ":17: \xC3\xA4rger\n" + western + ":4: \xC3\x84rger\n" +
                         western + ":14: \xC3\x84RGER\n");

  run = Tool({"find", "--match-case", "--json", "\xC3\xA4rger", utf8});
  EXPECT_EQ(json::parse(run.out),
            json::parse(R"([{"file": ")" + utf8 + R"(", "position": 17, "length": 6, "match": "\u00e4rger"}])"));
  // Whole words of any script: "ber" is no word of "über".
  EXPECT_EQ(Tool({"find", "--whole-word", "ber", utf8}).status, 0);
  EXPECT_EQ(Tool({"find", "ber", utf8}).out, utf8 + ":13: ber\n");

  // A text the page cannot hold is found nowhere in it, and said so.
  run = Tool({"find", "\xE6\x97\xA5", western});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.err.find("cannot hold"), std::string::npos) << run.err;
  EXPECT_EQ(Tool({"find", "", western}).status, 2);
}

TEST_F(TavelTool, FixAndArrangeRewriteSeveralFilesInPlace) {
  const std::string first = Page("one.htm", "<table><tr><td>a</table>");
  const std::string second = Page("two.htm", "<p>x</p>");
  const ToolRun run = Tool({"fix", "--in-place", first, second});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ReadFile(first), "<table><tr><td>a</td></tr></table>");
  EXPECT_EQ(ReadFile(second), "<p>x</p>");
  EXPECT_EQ(run.err, first + ": 2 fixes\n" + second + ": 0 fixes\n");

  // Each style is the arranger's own result.
  const std::string table = "<table><tr><td>x</td></tr></table>";
  const std::string third = Page("three.htm", table);
  const tavel::DefinitionTables definitions = LoadTestDefinitions();
  const json arranged = ToolJson({"arrange", "--style", "Detail", "--json", third, second});
  ASSERT_EQ(arranged.size(), 2u);
  EXPECT_EQ(arranged[0]["file"], third);
  EXPECT_EQ(arranged[0]["text"], tavel::ArrangeSource(table, definitions.CheckFinishTags, definitions.UnformattedTags,
                                                       tavel::ArrangeStyle::Detail));
  EXPECT_EQ(arranged[1]["file"], second);
  const std::string compact = tavel::ArrangeSource(table, definitions.CheckFinishTags, definitions.UnformattedTags,
                                                   tavel::ArrangeStyle::Compact);
  EXPECT_NE(compact, arranged[0]["text"]);
  EXPECT_EQ(Tool({"arrange", "--style", "compact", third}).out, compact);

  const std::string out = (dir_ / "out.htm").string();
  EXPECT_EQ(Tool({"arrange", "--style", "compact", "-o", out, third}).status, 0);
  EXPECT_EQ(ReadFile(out), compact);
  EXPECT_EQ(ReadFile(third), table);
}

TEST_F(TavelTool, TextListsPiecesAndWritesThemBack) {
  const std::string page = Page("t.htm", "<p>Fish &amp; chips\r\n  more</p><pre>kept</pre><b> x &lt; y </b>");
  EXPECT_EQ(ToolJson({"text", page}), json::parse(R"([
      {"text": "Fish & chips\r  more", "start": 4, "length": 24},
      {"text": "x < y", "start": 50, "length": 10}])"));
  // Only what changed is encoded; the blank ends stay.
  const ToolRun run = Tool({"text", page, "--set", "1=a > b", "--set", "0=Fish & chips\nmore"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "<p>Fish &amp; chips\r\nmore</p><pre>kept</pre><b> a &gt; b </b>");
  for (const std::string bad : {"2=x", "-1=x", "one=x", "=x"}) {
    EXPECT_EQ(Tool({"text", page, "--set", bad}).status, 2) << bad;
  }
}

TEST_F(TavelTool, DefinitionsDumpsTheTables) {
  const json tables = ToolJson({"definitions"});
  EXPECT_EQ(tables["TagDefs"].size(), 8u);
  EXPECT_EQ(tables["TagDefs"][0], "a href= target=|link|Link");
  EXPECT_EQ(tables["OptionDefs"].size(), 9u);
  EXPECT_EQ(tables["ElementDefs"], json::array());
  EXPECT_EQ(tables["UnformattedTags"], json::parse(R"(["pre"])"));
  EXPECT_EQ(tables["Presets"], json::parse(R"(["table border=1"])"));
  EXPECT_EQ(tables["CheckFinishTags"], json::parse(R"(["TABLE", "TR", "TD", "P"])"));
  EXPECT_EQ(tables["CheckQuoteArgs"], json::parse(R"(["HREF"])"));
  EXPECT_EQ(tables["DefinitionInfo"], "Tool test definitions\rSecond line");

  // Without --def the tool reads tavel.def from beside itself.
  const ToolRun shipped = Tool({"definitions"}, false);
  EXPECT_EQ(shipped.status, 0) << shipped.err;
  EXPECT_GT(json::parse(shipped.out)["TagDefs"].size(), 100u);

  const std::string missing = (dir_ / "none.def").string();
  const ToolRun run = Tool({"--def", missing, "definitions"}, false);
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.err.find(missing), std::string::npos);
}

TEST_F(TavelTool, FailedWritesLeaveEveryFileWhole) {
  const std::string page = "<table><tr><td>a</table>";
  const std::string locked = Page("locked.htm", page);
  const std::string open = Page("open.htm", page);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const ToolRun run = Tool({"fix", "--in-place", locked, open});
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.err.find(locked + ": cannot write: the file is read-only"), std::string::npos) << run.err;
  EXPECT_EQ(ReadFile(locked), page);
  EXPECT_EQ(ReadFile(open), "<table><tr><td>a</td></tr></table>");

  // A folder that is a file stops root too.
  const std::string notAFolder = (dir_ / "open.htm" / "out.htm").string();
  const ToolRun blocked = Tool({"fix", "-o", notAFolder, open});
  EXPECT_EQ(blocked.status, 3);
  EXPECT_NE(blocked.err.find(notAFolder), std::string::npos);
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"locked.htm", "open.htm"}));
}

TEST_F(TavelTool, UsageErrorsHelpAndVersion) {
  const std::string page = Page("u.htm", "<p>");
  const std::vector<std::vector<std::string>> misuses = {
      {},
      {"nonsense"},
      {"inspect", page},
      {"inspect", page, "--caret", "-1"},
      {"inspect", page, "--caret", "4"},
      {"arrange", page},
      {"arrange", "--style", "pretty", page},
      {"fix", "-o", "x.htm", page, page},
      {"fix", "-o", "x.htm", "--in-place", page},
      {"--encoding", "latin-9", "check", page},
  };
  for (const auto& args : misuses) {
    const ToolRun run = Tool(args);
    EXPECT_EQ(run.status, 2) << testing::PrintToString(args);
    EXPECT_NE(run.err.find("Usage: tavel-tool"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }

  const ToolRun version = Tool({"--version"}, false);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "tavel-tool " TAVELLINE_VERSION "\n");

  const ToolRun help = Tool({"--help"}, false);
  EXPECT_EQ(help.status, 0);
  for (const char* word : {"inspect", "suggest", "apply", "insert", "complete", "check", "lint", "fix", "arrange", "text",
                           "definitions", "--in-place", "--line-col", "--style", "Exit status"}) {
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
  }
}

TEST_F(TavelTool, PagesAreDecodedForJsonAndTextIsEncodedBack) {
  const std::string western = Page("w.htm", "<td width=\xE4>\xE9t\xE9");
  const std::string utf8 = Page("u.htm", "<td width=\xC3\xA4>\xC3\xA9t\xC3\xA9");
  const std::string declared = Page("d.htm", "<meta charset=shift_jis><td width=\x82\xA0>");
  const struct {
    std::string encoding;
    std::string file;
    std::string value;  // of the width row, in UTF-8
  } cases[] = {
      {"auto", western, "\xC3\xA4"},
      {"windows-1252", western, "\xC3\xA4"},
      {"auto", utf8, "\xC3\xA4"},
      {"UTF-8", utf8, "\xC3\xA4"},
      {"windows-1252", utf8, "\xC3\x83\xC2\xA4"},  // forced: each byte a character
      {"utf-8", western, "\xEF\xBF\xBD"},           // not UTF-8: U+FFFD
  };
  for (const auto& c : cases) {
    const json rows = ToolJson({"--encoding", c.encoding, "inspect", c.file, "--caret", "1"})["rows"];
    EXPECT_EQ(rows[0]["value"], c.value) << c.encoding << " " << c.file;
  }
  EXPECT_EQ(ToolJson({"text", western})[0]["text"], "\xC3\xA9t\xC3\xA9");

  // Text given to the tool is written in the page's encoding; what it
  // cannot hold becomes a character reference.
  EXPECT_EQ(Tool({"apply", western, "--caret", "1", "--set", "width=\xC3\xBC"}).out, "<td width=\xFC>\xE9t\xE9");
  EXPECT_EQ(Tool({"apply", western, "--caret", "1", "--set", "width=\xE2\x82\xAC\xE6\x97\xA5"}).out,
            "<td width=\x80&#26085;>\xE9t\xE9");
  EXPECT_EQ(Tool({"apply", utf8, "--caret", "1", "--set", "width=\xE6\x97\xA5"}).out,
            "<td width=\xE6\x97\xA5>\xC3\xA9t\xC3\xA9");

  // A declared encoding the programs cannot show is read as Western, and said so.
  const ToolRun run = Tool({"inspect", declared, "--caret", "26"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(json::parse(run.out)["rows"][0]["value"], "\xE2\x80\x9A\xC2\xA0");
  EXPECT_NE(run.err.find("shift_jis"), std::string::npos) << run.err;
}

}  // namespace

// lint over a small site: one broken link, one broken #name, a root-relative
// address from a sub-folder, in each of the three output forms.
TEST_F(TavelTool, LintChecksASiteInEachOutputForm) {
  const std::string site = TAVELLINE_FIXTURES "/cli/lint-site";
  const std::string index = site + "/index.htm";
  const ToolRun gcc = Tool({"lint", "-r", site}, false);
  EXPECT_EQ(gcc.status, 1) << gcc.err;
  EXPECT_EQ(gcc.out, index + ":5:47: error: \"missing.htm\" names no file (looked for " + site +
                         "/missing.htm) [missing-file]\n" + index +
                         ":6:13: error: no id or <a name> \"nobody\" in \"about.htm\" [missing-fragment]\n");

  const ToolRun asJson = Tool({"lint", "--json", "-r", site}, false);
  EXPECT_EQ(asJson.status, 1);
  const json found = json::parse(asJson.out);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[1], json::parse(R"({"file": ")" + index + R"(", "line": 6, "column": 13, "offset": 175,
      "length": 16, "severity": "error", "rule": "missing-fragment",
      "message": "no id or <a name> \"nobody\" in \"about.htm\""})"));

  const ToolRun sarif = Tool({"lint", "--format", "sarif", "-r", site}, false);
  EXPECT_EQ(sarif.status, 1);
  const json log = json::parse(sarif.out);
  EXPECT_EQ(log["version"], "2.1.0");
  const json& run = log["runs"][0];
  EXPECT_EQ(run["tool"]["driver"]["name"], "tavel-tool");
  EXPECT_EQ(run["tool"]["driver"]["rules"].size(), 10u);
  ASSERT_EQ(run["results"].size(), 2u);
  const json& result = run["results"][0];
  EXPECT_EQ(result["ruleId"], "missing-file");
  EXPECT_EQ(run["tool"]["driver"]["rules"][result["ruleIndex"].get<int>()]["id"], "missing-file");
  EXPECT_EQ(result["level"], "error");
  const json& location = result["locations"][0]["physicalLocation"];
  EXPECT_EQ(location["artifactLocation"]["uri"], index);
  EXPECT_EQ(location["region"]["startLine"], 5);
  EXPECT_EQ(location["region"]["startColumn"], 47);

  // Linted alone, a page still finds the names of the pages it links to.
  const ToolRun alone = Tool({"lint", index}, false);
  EXPECT_EQ(alone.out, gcc.out);
}

TEST_F(TavelTool, LintRulesCanBeLeftOutAndUnreadablePagesAreSkipped) {
  const std::string clean = Page("clean.htm", "<!DOCTYPE html><title>x</title><p id=a><a href=\"#a\">a</a>");
  const std::string faulty = Page("faulty.htm", "<p dir=up><img src=\"x.png\">\r\n<div></span>");
  const ToolRun quiet = Tool({"lint", clean}, false);
  EXPECT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.out, "");

  const ToolRun all = Tool({"lint", faulty, clean}, false);
  EXPECT_EQ(all.status, 1);
  EXPECT_EQ(all.out, faulty + ":1:8: warning: \"up\" is no value for dir: write one of ltr, rtl, auto [bad-value]\n" +
                         faulty + ":1:11: warning: <img> has no alt text; write alt=\"\" for an image that only "
                                  "decorates [missing-alt]\n" +
                         faulty + ":1:21: error: \"x.png\" names no file (looked for " + faulty.substr(0, faulty.rfind('/')) +
                         "/x.png) [missing-file]\n" + faulty + ":2:1: error: <div> is never closed [unclosed-element]\n" +
                         faulty + ":2:6: error: </span> closes nothing [stray-end-tag]\n");

  const ToolRun some = Tool({"lint", "--disable", "missing-file", "--disable", "bad-value", faulty,
                             "--disable=missing-alt", "--disable", "unclosed-element", "--disable", "stray-end-tag"},
                            false);
  EXPECT_EQ(some.status, 0) << some.err;
  EXPECT_EQ(some.out, "");

  const std::string missing = (dir_ / "none.htm").string();
  const ToolRun unread = Tool({"lint", missing, faulty}, false);
  EXPECT_EQ(unread.status, 3);
  EXPECT_NE(unread.err.find(missing), std::string::npos) << unread.err;
  EXPECT_EQ(unread.out, all.out);

  for (const auto& args : std::vector<std::vector<std::string>>{
           {"lint"}, {"lint", "--disable", "no-such-rule", clean}, {"lint", "--format", "xml", clean}}) {
    const ToolRun run = Tool(args, false);
    EXPECT_EQ(run.status, 2) << testing::PrintToString(args);
    EXPECT_NE(run.err.find("Usage: tavel-tool"), std::string::npos) << run.err;
  }
}
