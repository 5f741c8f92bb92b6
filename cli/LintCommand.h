#pragma once
// tavel-tool lint: the page check over files and whole sites, printed in the
// compilers' form, as JSON or as SARIF 2.1.0. Links to local files and their
// #names are checked across every page of the run, and pages outside it are
// read when a link asks for their names.

#include <set>
#include <string>
#include <vector>

#include "cli/PageText.h"
#include "tavel/lint/PageLint.h"

namespace tavel_tool {

enum class LintFormat { Gcc, Json, Sarif };

struct LintRequest {
  std::vector<std::string> files;
  std::vector<std::string> sites;  // -r DIR: every HTML file below each
  std::set<tavel::LintRule> disabled;
  LintFormat format = LintFormat::Gcc;
  EncodingChoice encoding;
  std::string version;  // of the tool, for SARIF's driver
};

// Runs the check, prints the result to stdout and the files that cannot be
// read to stderr. Returns 0 when nothing was found, 1 when something was, 3
// when a page could not be read (the others are still checked).
int RunLint(const LintRequest& request, const tavel::DefinitionTables& definitions);

}  // namespace tavel_tool
