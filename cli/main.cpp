// tavel-tool: Tavel's operations on the command line, for scripts, build
// steps and other tools. Each command reads its pages as bytes, runs the
// same logic units as the editor's windows and prints the result; see
// docs/tavel-tool.md.

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "cli/LintCommand.h"
#include "cli/PageText.h"
#include "cli/ToolCommands.h"
#include "cli/ToolFiles.h"
#include "platform/CommandLine.h"
#include "html/CodePage.h"
#include "html/TextSearch.h"
#include "platform/FileIO.h"
#include "platform/Version.h"
#include "tavel/definitions/Definitions.h"

namespace {

using json = nlohmann::ordered_json;
using namespace tavel_tool;

constexpr int kDone = 0;
constexpr int kFound = 1;
constexpr int kUsage = 2;
constexpr int kFileError = 3;

constexpr const char* kProgram = "tavel-tool";
constexpr const char* kUsageLine =
    "Usage: tavel-tool [--def FILE] [--encoding ENC] COMMAND ...\n"
    "Commands: inspect suggest apply insert complete check lint fix arrange text find definitions.\n"
    "Run 'tavel-tool --help' for more.";

struct UsageFailure {
  std::string message;
};

struct Settings {
  std::string definitionFile;
  std::string encodingName = "auto";
  EncodingChoice encoding;
  tavel::DefinitionTables definitions;
};

struct Output {
  std::string out;
  bool inPlace = false;
  bool asJson = false;
};

std::string Dump(const json& value) {
  return value.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

void Print(std::string_view bytes) { std::fwrite(bytes.data(), 1, bytes.size(), stdout); }

void Complain(std::string_view file, std::string_view reason) {
  std::cerr << kProgram << ": " << file << ": " << reason << "\n";
}

// Reads the pages of a command; a file that cannot be read is reported and
// counts as a file error, and the rest go on.
bool ReadPage(const std::string& file, std::string* bytes, int* status) {
  std::string reason;
  if (ReadArgumentFile(file, bytes, &reason)) return true;
  Complain(file, "cannot read: " + reason);
  *status = std::max(*status, kFileError);
  return false;
}

void LoadDefinitions(Settings& settings) {
  std::string file = settings.definitionFile;
  if (file.empty()) file = platform::RunningProgramFolder() + "tavel.def";
  std::string bytes;
  std::string reason;
  if (!ReadArgumentFile(file, &bytes, &reason)) {
    Complain(file, "cannot read the definition file: " + reason);
    std::exit(kFileError);
  }
  settings.definitions = tavel::ParseDefinitions(bytes);
}

// The page's encoding; a declared encoding the programs cannot show is
// named on stderr, as the page is then read as Western.
html::Encoding EncodingOf(const Settings& settings, const std::string& file, std::string_view page) {
  std::string unsupported;
  const html::Encoding encoding = ResolveEncoding(settings.encoding, page, &unsupported);
  if (!unsupported.empty()) {
    Complain(file, "declares the encoding \"" + unsupported + "\", which is not supported; read as " +
                       html::EncodingName(encoding));
  }
  return encoding;
}

Caret CheckedCaret(long start, long length, std::string_view page, const std::string& file) {
  const long size = static_cast<long>(page.size());
  if (start > size) {
    throw UsageFailure{file + ": the caret " + std::to_string(start) + " lies beyond the end of the page (" +
                       std::to_string(size) + " bytes)"};
  }
  return {start, std::min(length, size - start)};
}

// Where a changed page goes: stdout, -o, or back into its file; with --json
// the record goes to stdout instead of the text.
int Deliver(const std::string& file, const Edit& edit, std::string_view original, html::Encoding encoding,
            const Output& output, bool several, json* records) {
  if (!edit.note.empty()) Complain(file, edit.note);
  int status = kDone;
  std::string reason;
  if (output.inPlace) {
    // An unchanged page is not rewritten, so a build step sees no change.
    if (edit.text != original && !WriteArgumentFile(file, edit.text, &reason)) {
      Complain(file, "cannot write: " + reason + "; the file is unchanged");
      status = kFileError;
    }
  } else if (!output.out.empty()) {
    if (!WriteArgumentFile(output.out, edit.text, &reason)) {
      Complain(output.out, "cannot write: " + reason);
      status = kFileError;
    }
  } else if (!output.asJson) {
    Print(edit.text);
  }
  if (output.asJson) {
    json record = {{"text", PageToUtf8(edit.text, encoding)}, {"caret", edit.caret}, {"fixes", edit.fixes}};
    if (several) record["file"] = file;
    records->push_back(std::move(record));
  }
  return status;
}

CLI::App* AddOutputOptions(CLI::App* command, Output& output, bool severalFiles) {
  auto* out = command->add_option("-o,--output", output.out,
                                  severalFiles ? "Write the new text to OUT (only with one FILE)"
                                               : "Write the new text to OUT");
  out->type_name("OUT");
  auto* inPlace = command->add_flag("--in-place", output.inPlace,
                                    "Write the new text back into each FILE, atomically; an unchanged FILE is "
                                    "not rewritten");
  out->excludes(inPlace);
  command->add_flag("--json", output.asJson,
                    severalFiles ? "Print {\"text\", \"caret\", \"fixes\"} instead of the text; with several "
                                   "FILEs an array of them, each with \"file\""
                                 : "Print {\"text\", \"caret\", \"fixes\"} instead of the text");
  return command;
}

}  // namespace

int main(int argc, char** argv) {
  platform::SetProcessCommandLine(platform::BuildCommandLine(argc, argv));

  CLI::App app{
      "tavel-tool: Tavel's editing operations on the command line.\n"
      "Pages are read and written as exact bytes. Offsets (--caret, --length, \"start\") count bytes from 0;\n"
      "positions (\"position\", check's lines) count bytes from 1. JSON is UTF-8: a page's bytes are decoded\n"
      "with its encoding, and text given on the command line is encoded with it.",
      kProgram};
  app.set_version_flag("--version", std::string(kProgram) + " " + std::string(platform::kVersionText),
                       "Print the version and exit");
  app.set_help_flag();
  app.set_help_all_flag("-h,--help", "Print this help and exit");
  app.require_subcommand(1);
  app.fallthrough();
  app.footer(
      "Output of the commands that change text (apply, insert, complete, fix, arrange, text --set):\n"
      "  the new text goes to stdout, or to -o OUT, or back into each FILE with --in-place.\n"
      "\n"
      "Exit status:\n"
      "  0  done\n"
      "  1  check or lint found something\n"
      "  2  usage error\n"
      "  3  a file could not be read or written (the path and the reason go to stderr);\n"
      "     with several FILEs the others are still done, and no file is ever left half-written\n"
      "\n"
      "Examples:\n"
      "  tavel-tool check site/*.htm\n"
      "  tavel-tool lint -r site --disable missing-alt\n"
      "  tavel-tool arrange --style standard --in-place site/*.htm\n"
      "  tavel-tool inspect page.htm --caret 120\n"
      "  tavel-tool apply page.htm --caret 120 --set href=index.htm --set target=_top --in-place");

  Settings settings;
  app.add_option("--def", settings.definitionFile,
                 "Read the definitions from FILE instead of tavel.def beside the program")
      ->type_name("FILE");
  app.add_option("--encoding", settings.encodingName,
                 "The pages' encoding: auto (detected as the editor does), utf-8 or windows-1252")
      ->type_name("ENC")
      ->default_str("auto");

  std::vector<std::string> files;
  std::string file;
  long caret = 0;
  long length = 0;
  std::vector<std::string> sets;
  bool remove = false;
  std::string keyword;
  bool checkJson = false;
  bool lineCol = false;
  std::string findText;
  bool matchCase = false;
  bool wholeWord = false;
  Output output;
  static const std::map<std::string, tavel::ArrangeStyle> kStyles = {{"detail", tavel::ArrangeStyle::Detail},
                                                                     {"standard", tavel::ArrangeStyle::Standard},
                                                                     {"smart", tavel::ArrangeStyle::Smart},
                                                                     {"compact", tavel::ArrangeStyle::Compact}};
  std::string styleName;

  const auto addCaret = [&](CLI::App* command, bool withLength) {
    command->add_option("--caret", caret, "The caret: a byte offset from 0")
        ->required()
        ->type_name("N")
        ->check(CLI::Validator(CLI::NonNegativeNumber).description(""));
    if (withLength) {
      command->add_option("--length", length, "The length of the selection that starts at the caret")
          ->type_name("L")
          ->check(CLI::Validator(CLI::NonNegativeNumber).description(""));
    }
  };
  const auto addFile = [&](CLI::App* command) {
    command->add_option("FILE", file, "The page")->required()->type_name("");
  };
  const auto addFiles = [&](CLI::App* command) {
    command->add_option("FILE", files, "The pages")->required()->type_name("");
  };

  CLI::App* inspect = app.add_subcommand(
      "inspect",
      "Print the tag inspector's refresh at the caret as JSON: {\"tag\": {\"name\", \"start\", \"length\"} or "
      "null, \"label\", \"rows\": [{\"name\", \"value\", \"text\"}], \"related\": [{\"name\", \"label\"}], "
      "\"path\": [{\"text\", \"position\"}], \"selected\": row or null}");
  addFile(inspect);
  addCaret(inspect, true);

  CLI::App* apply = app.add_subcommand(
      "apply", "Set attribute rows of the tag at the caret, then rebuild it as Apply does (or delete it as Remove "
               "does)");
  addFile(apply);
  addCaret(apply, true);
  apply->add_option("--set", sets,
                    "Set a row first: NAME is a row name as in inspect's rows[].name, without its trailing \"=\" "
                    "(href=x.htm sets the row href=; nowrap=1, or nowrap= to clear a flag; *Other=TEXT); "
                    "may be repeated")
      ->type_name("NAME=VALUE");
  apply->add_flag("--remove", remove, "Delete the tag, as Remove does");
  AddOutputOptions(apply, output, false);

  CLI::App* insert = app.add_subcommand("insert", "Insert a start tag at the caret as the Insert menu does");
  addFile(insert);
  addCaret(insert, true);
  insert->add_option("KEYWORD", keyword,
                     "The Insert menu's keyword: html head metagen meta title frameset frame noframes body p "
                     "table tbody tr td font center b i u a img, or any preset's first word")
      ->required()
      ->type_name("");
  AddOutputOptions(insert, output, false);

  CLI::App* complete =
      app.add_subcommand("complete", "Insert the end tag of the innermost open element, as \"Complete last tag\" does");
  addFile(complete);
  addCaret(complete, false);
  AddOutputOptions(complete, output, false);

  bool suggestJson = false;
  CLI::App* suggest = app.add_subcommand(
      "suggest", "List what Tavel's completion offers at the caret, best first: one \"LABEL<TAB>KIND<TAB>HELP\" "
                 "line each, or with --json {\"context\", \"prefix\", \"replace\": {\"start\", \"length\"}, "
                 "\"tag\", \"attribute\", \"entries\": [{\"kind\", \"label\", \"insert\", \"caret\", "
                 "\"help\", \"uses\"}]}");
  addFile(suggest);
  addCaret(suggest, false);
  suggest->add_flag("--json", suggestJson, "Print the list as JSON");

  CLI::App* check = app.add_subcommand(
      "check", "List what each FILE leaves open or unmatched, one \"file:position: <tag>\" line each; exit "
               "status 1 when anything is listed");
  addFiles(check);
  check->add_flag("--json", checkJson, "Print [{\"file\", \"position\", \"tag\"}] instead");
  check->add_flag("--line-col", lineCol, "Print file:line:column: instead of file:position: (column in bytes)");

  std::vector<std::string> lintSites;
  std::vector<std::string> lintDisabled;
  std::string lintFormat = "gcc";
  bool lintJson = false;
  CLI::App* lint = app.add_subcommand(
      "lint",
      "Check each FILE against the definition file, one \"file:line:column: severity: message [rule]\" line per "
      "finding; exit status 1 when anything is found. Rules: unknown-tag unknown-attribute bad-value "
      "duplicate-attribute duplicate-id unclosed-element stray-end-tag missing-file missing-fragment missing-alt");
  lint->add_option("FILE", files, "The pages")->type_name("");
  lint->add_option("-r,--recursive", lintSites,
                   "Check every .htm and .html file below DIR, and the links between them (\"/...\" addresses "
                   "begin at DIR); may be repeated")
      ->type_name("DIR")
      ->allow_extra_args(false);
  lint->add_option("--disable", lintDisabled, "Leave out a rule's findings; may be repeated")
      ->type_name("RULE")
      ->allow_extra_args(false);
  lint->add_option("--format", lintFormat, "gcc (the default), json or sarif (SARIF 2.1.0)")
      ->type_name("FORMAT")
      ->check(CLI::IsMember({"gcc", "json", "sarif"}).description(""));
  lint->add_flag("--json", lintJson,
                 "Print [{\"file\", \"line\", \"column\", \"offset\", \"length\", \"severity\", \"rule\", "
                 "\"message\"}] instead; the same as --format json");

  CLI::App* fix = app.add_subcommand(
      "fix", "Check each FILE and insert the missing end tags; the number of fixes goes to stderr");
  addFiles(fix);
  AddOutputOptions(fix, output, true);

  CLI::App* arrange = app.add_subcommand("arrange", "Re-indent each FILE");
  arrange->add_option("--style", styleName, "detail, standard, smart or compact")
      ->required()
      ->type_name("STYLE")
      ->check(CLI::IsMember({"detail", "standard", "smart", "compact"}, CLI::ignore_case).description(""));
  addFiles(arrange);
  AddOutputOptions(arrange, output, true);

  CLI::App* text = app.add_subcommand(
      "text", "Print the text view's pieces as JSON, [{\"text\", \"start\", \"length\"}] (\"start\" is the 1-based "
              "start of the raw stretch); with --set, write pieces back as closing the text view does");
  addFile(text);
  text->add_option("--set", sets, "Replace piece K (counted from 0) by TEXT, as typed in the text view; may be "
                                  "repeated")
      ->type_name("K=TEXT");
  AddOutputOptions(text, output, false);

  CLI::App* find = app.add_subcommand(
      "find", "List every match of TEXT in each FILE as the find bar finds plain text, one "
              "\"file:position: match\" line each; exit status 1 when anything is listed");
  find->add_option("TEXT", findText, "The text to find (UTF-8)")->required()->type_name("");
  addFiles(find);
  find->add_flag("--match-case", matchCase, "Match case, as the bar's Match case does");
  find->add_flag("--whole-word", wholeWord, "Whole words only, as the bar's Whole word does");
  find->add_flag("--json", checkJson, "Print [{\"file\", \"position\", \"length\", \"match\"}] instead");

  CLI::App* definitions = app.add_subcommand(
      "definitions", "Print the definition file's tables as JSON, keyed by their names");

  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help and --version
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << kProgram << ": " << e.what() << "\n" << kUsageLine << "\n";
    return kUsage;
  }

  int status = kDone;
  try {
    const std::optional<EncodingChoice> encoding = ParseEncodingName(settings.encodingName);
    if (!encoding) throw UsageFailure{"unknown encoding \"" + settings.encodingName + "\""};
    settings.encoding = *encoding;
    if (!output.out.empty() && files.size() > 1) throw UsageFailure{"-o takes one FILE only"};
    const tavel::ArrangeStyle style =
        arrange->parsed() ? kStyles.at(CLI::detail::to_lower(styleName)) : tavel::ArrangeStyle::Standard;
    LoadDefinitions(settings);
    const tavel::DefinitionTables& defs = settings.definitions;

    if (lint->parsed()) {
      if (files.empty() && lintSites.empty()) throw UsageFailure{"lint needs a FILE or -r DIR"};
      LintRequest request;
      request.files = files;
      request.sites = lintSites;
      for (const std::string& name : lintDisabled) {
        const std::optional<tavel::LintRule> rule = tavel::LintRuleNamed(name);
        if (!rule) throw UsageFailure{"no rule is named \"" + name + "\""};
        request.disabled.insert(*rule);
      }
      request.format = lintJson || lintFormat == "json" ? LintFormat::Json
                       : lintFormat == "sarif"          ? LintFormat::Sarif
                                                        : LintFormat::Gcc;
      request.encoding = settings.encoding;
      request.version = std::string(platform::kVersionText);
      status = RunLint(request, defs);
    } else if (definitions->parsed()) {
      Print(Dump(DefinitionsJson(defs)));
    } else if (find->parsed()) {
      if (findText.empty()) throw UsageFailure{"the text to find is empty"};
      std::string lines;
      json found = json::array();
      html::SearchOptions options;
      options.matchCase = matchCase;
      options.wholeWord = wholeWord;
      for (const std::string& name : files) {
        std::string page;
        if (!ReadPage(name, &page, &status)) continue;
        const html::Encoding pageEncoding = EncodingOf(settings, name, page);
        bool lossless = true;
        const std::string needle =
            pageEncoding == html::Encoding::Utf8 ? findText : html::Utf8ToAnsi(findText, &lossless);
        if (!lossless) {
          Complain(name, "the page's encoding cannot hold every character of the text; nothing found");
          continue;
        }
        // Matches do not overlap, as Replace all takes them.
        for (std::size_t pos = 0;;) {
          const auto match = html::FindText(page, pos, page.size(), needle, pageEncoding, options);
          if (!match) break;
          status = std::max(status, kFound);
          const std::string shown = PageToUtf8(page.substr(match->start, match->end - match->start), pageEncoding);
          if (checkJson) {
            found.push_back({{"file", name},
                             {"position", match->start + 1},
                             {"length", match->end - match->start},
                             {"match", shown}});
          } else {
            lines += name + ":" + std::to_string(match->start + 1) + ": " + shown + "\n";
          }
          pos = match->end;
        }
      }
      Print(checkJson ? Dump(found) : lines);
    } else if (check->parsed()) {
      std::string lines;
      json found = json::array();
      for (const std::string& name : files) {
        std::string page;
        if (!ReadPage(name, &page, &status)) continue;
        const html::Encoding pageEncoding = EncodingOf(settings, name, page);
        const auto entries = CheckCommand(page, defs);
        if (!entries.empty()) status = std::max(status, kFound);
        std::vector<std::size_t> lineStarts;
        if (lineCol) {
          lineStarts.push_back(0);
          for (std::size_t i = 0; i < page.size(); ++i) {
            if (page[i] == '\n' || (page[i] == '\r' && (i + 1 == page.size() || page[i + 1] != '\n'))) {
              lineStarts.push_back(i + 1);
            }
          }
        }
        for (const auto& [position, tag] : entries) {
          const std::string shown = PageToUtf8(tag, pageEncoding);
          if (checkJson) {
            found.push_back({{"file", name}, {"position", position}, {"tag", shown}});
            continue;
          }
          lines += name;
          if (lineCol) {
            const std::size_t offset = static_cast<std::size_t>(position - 1);
            const auto line = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset) - lineStarts.begin();
            lines += ":" + std::to_string(line) + ":" +
                     std::to_string(offset - lineStarts[static_cast<std::size_t>(line - 1)] + 1);
          } else {
            lines += ":" + std::to_string(position);
          }
          lines += ": " + shown + "\n";
        }
      }
      Print(checkJson ? Dump(found) : lines);
    } else if (fix->parsed() || arrange->parsed()) {
      json records = json::array();
      for (const std::string& name : files) {
        std::string page;
        if (!ReadPage(name, &page, &status)) continue;
        const Edit edit = fix->parsed() ? FixCommand(page, defs) : ArrangeCommand(page, style, defs);
        if (fix->parsed()) std::cerr << name << ": " << edit.fixes << (edit.fixes == 1 ? " fix" : " fixes") << "\n";
        // Only the JSON record shows the text decoded.
        const html::Encoding encoding =
            output.asJson ? EncodingOf(settings, name, page) : html::Encoding::Western;
        status = std::max(status, Deliver(name, edit, page, encoding, output, files.size() > 1, &records));
      }
      if (output.asJson && !records.empty()) Print(Dump(files.size() > 1 ? records : records.at(0)));
    } else {
      std::string page;
      if (!ReadPage(file, &page, &status)) return status;
      const html::Encoding pageEncoding = EncodingOf(settings, file, page);
      Edit edit;
      if (inspect->parsed()) {
        Print(Dump(InspectJson(page, CheckedCaret(caret, length, page, file), defs, pageEncoding)));
        return status;
      } else if (suggest->parsed()) {
        // Files are offered from the page's own folder.
        const std::size_t slash = file.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string("./") : file.substr(0, slash + 1);
        const tavel::FolderLister listFolder = [folder](const std::string& relative) {
          std::vector<tavel::FolderItem> items;
          for (const platform::FolderEntry& entry : platform::ListFolder(folder + relative)) {
            items.push_back({entry.name, entry.folder});
          }
          return items;
        };
        const long at = CheckedCaret(caret, 0, page, file).start;
        Print(suggestJson ? Dump(SuggestJson(page, at, defs, pageEncoding, listFolder))
                          : SuggestText(page, at, defs, pageEncoding, listFolder));
        return status;
      } else if (text->parsed() && sets.empty()) {
        Print(Dump(TextPiecesJson(page, defs, pageEncoding)));
        return status;
      } else if (text->parsed()) {
        edit = TextSetCommand(page, sets, defs, pageEncoding);
      } else if (apply->parsed()) {
        edit = ApplyCommand(page, CheckedCaret(caret, length, page, file), sets, remove, defs, pageEncoding);
      } else if (insert->parsed()) {
        edit = InsertCommand(page, CheckedCaret(caret, length, page, file), keyword, defs);
      } else {
        edit = CompleteCommand(page, CheckedCaret(caret, 0, page, file).start, defs);
      }
      json records = json::array();
      status = std::max(status, Deliver(file, edit, page, pageEncoding, output, false, &records));
      if (output.asJson) Print(Dump(records.at(0)));
    }
  } catch (const UsageFailure& failure) {
    std::cerr << kProgram << ": " << failure.message << "\n" << kUsageLine << "\n";
    return kUsage;
  } catch (const UsageError& error) {
    std::cerr << kProgram << ": " << (files.empty() ? file : files.front()) << ": " << error.message << "\n";
    return kUsage;
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::cerr << kProgram << ": cannot write to standard output\n";
    return kFileError;
  }
  return status;
}
