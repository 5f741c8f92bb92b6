#include "cli/LintCommand.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>

#include "cli/ToolFiles.h"
#include "tavel/lint/DiskLinkTargets.h"

namespace tavel_tool {
namespace {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr int kFound = 1;
constexpr int kFileError = 3;

struct Page {
  std::string name;  // as shown: as given, or found below a site's folder
  std::string path;  // the same, "." and ".." resolved, for links
  std::string siteRoot;
  std::string text;
  html::Encoding encoding = html::Encoding::Western;
  tavel::PageLintResult result;
};

// The column in characters rather than bytes, as SARIF counts them.
std::size_t CharacterColumn(const Page& page, const tavel::LintFinding& finding) {
  if (page.encoding != html::Encoding::Utf8) return finding.column;
  const std::size_t lineStart = finding.offset - (finding.column - 1);
  std::size_t characters = 1;
  for (std::size_t i = lineStart; i < finding.offset; ++i) {
    if ((static_cast<unsigned char>(page.text[i]) & 0xC0) != 0x80) ++characters;
  }
  return characters;
}

json SarifRules() {
  json rules = json::array();
  static const char* const kDescriptions[tavel::kLintRuleCount] = {
      "A tag the definition file does not know",
      "An attribute the definition file does not declare for the tag",
      "A value the attribute's kind refuses",
      "The same attribute twice in one tag",
      "The same id twice in one page",
      "An element left open whose end tag HTML requires",
      "An end tag that closes nothing",
      "A relative address that names no file",
      "A #name that no id or <a name> of the page holds",
      "An image without alt text",
  };
  for (int i = 0; i < tavel::kLintRuleCount; ++i) {
    const auto rule = static_cast<tavel::LintRule>(i);
    rules.push_back({{"id", std::string(tavel::LintRuleName(rule))},
                     {"shortDescription", {{"text", kDescriptions[i]}}},
                     {"defaultConfiguration", {{"level", std::string(tavel::LintSeverityName(tavel::LintRuleSeverity(rule)))}}}});
  }
  return rules;
}

std::string Dump(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace) + "\n"; }

}  // namespace

int RunLint(const LintRequest& request, const tavel::DefinitionTables& definitions) {
  int status = 0;
  const tavel::LintRules rules(definitions);
  std::vector<std::unique_ptr<Page>> pages;

  const auto complain = [&](const std::string& file, const std::string& reason) {
    std::cerr << "tavel-tool: " << file << ": " << reason << "\n";
    status = std::max(status, kFileError);
  };
  const auto addPage = [&](const std::string& name, const std::string& siteRoot) {
    auto page = std::make_unique<Page>();
    std::string reason;
    if (!ReadArgumentFile(name, &page->text, &reason)) {
      complain(name, "cannot read: " + reason);
      return;
    }
    page->name = name;
    page->path = tavel::NormalPath(name);
    page->siteRoot = siteRoot;
    page->encoding = ResolveEncoding(request.encoding, page->text);
    pages.push_back(std::move(page));
  };

  for (const std::string& file : request.files) addPage(file, "");
  for (const std::string& site : request.sites) {
    std::error_code error;
    if (!fs::is_directory(fs::path(site), error)) {
      complain(site, "cannot read: not a folder");
      continue;
    }
    std::vector<std::string> found;
    fs::recursive_directory_iterator it(fs::path(site), fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
      std::error_code typeError;
      if (it->is_regular_file(typeError) && tavel::IsHtmlFileName(it->path().string())) found.push_back(it->path().generic_string());
    }
    if (error) complain(site, "cannot read the whole folder: " + error.message());
    std::sort(found.begin(), found.end());
    for (const std::string& name : found) addPage(name, tavel::NormalPath(site));
  }

  tavel::DiskLinkTargets targets(rules);
  for (auto& page : pages) {
    page->result = tavel::LintPage(page->text, rules);
    targets.AddPage(page->path, &page->result.anchors);
  }

  json jsonResults = json::array();
  json sarifResults = json::array();
  std::string lines;
  for (auto& page : pages) {
    const tavel::LinkContext context{page->path, page->siteRoot};
    std::vector<tavel::LintFinding> findings = tavel::MergeFindings(
        std::move(page->result.findings), tavel::CheckLinks(page->result, page->text, context, targets));
    for (const tavel::LintFinding& finding : findings) {
      if (request.disabled.contains(finding.rule)) continue;
      status = std::max(status, kFound);
      const std::string rule(tavel::LintRuleName(finding.rule));
      const std::string severity(tavel::LintSeverityName(finding.severity));
      const std::string message = PageToUtf8(finding.message, page->encoding);
      switch (request.format) {
        case LintFormat::Gcc:
          lines += page->name + ":" + std::to_string(finding.line) + ":" + std::to_string(finding.column) + ": " +
                   severity + ": " + message + " [" + rule + "]\n";
          break;
        case LintFormat::Json:
          jsonResults.push_back({{"file", page->name},
                                 {"line", finding.line},
                                 {"column", finding.column},
                                 {"offset", finding.offset},
                                 {"length", finding.length},
                                 {"severity", severity},
                                 {"rule", rule},
                                 {"message", message}});
          break;
        case LintFormat::Sarif:
          sarifResults.push_back(
              {{"ruleId", rule},
               {"ruleIndex", static_cast<int>(finding.rule)},
               {"level", severity},
               {"message", {{"text", message}}},
               {"locations",
                {{{"physicalLocation",
                   {{"artifactLocation", {{"uri", page->name}}},
                    {"region",
                     {{"startLine", finding.line},
                      {"startColumn", CharacterColumn(*page, finding)},
                      {"byteOffset", finding.offset},
                      {"byteLength", finding.length}}}}}}}}});
          break;
      }
    }
    // The text is no longer needed; a large site need not stay in memory.
    page->text = std::string();
  }

  std::string out;
  if (request.format == LintFormat::Gcc) {
    out = lines;
  } else if (request.format == LintFormat::Json) {
    out = Dump(jsonResults);
  } else {
    json run = {{"tool",
                 {{"driver",
                   {{"name", "tavel-tool"},
                    {"version", request.version},
                    {"rules", SarifRules()}}}}},
                {"columnKind", "unicodeCodePoints"},
                {"results", sarifResults}};
    out = Dump({{"$schema", "https://json.schemastore.org/sarif-2.1.0.json"},
                {"version", "2.1.0"},
                {"runs", json::array({run})}});
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return status;
}

}  // namespace tavel_tool
