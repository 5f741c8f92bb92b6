#pragma once
// The page check: reads a page once from its start and reports what a
// browser would quietly repair or ignore, each fault once, where it is.
// Everything it knows about HTML comes from the definition file: the tags
// and the attributes each takes ([tags]), what values an attribute's kind
// accepts ([options]), how each element ends ([endtags]) and which
// attributes hold addresses ([addresses]). Links to other files are
// checked in a second step (CheckLinks) against what a LinkTargets tells
// about the files around the page, so that a site's pages can be checked
// against each other and tests need no disk.
//
// Tags are read as html/TagSyntax.h reads them. Comments, declarations
// (<!DOCTYPE ...>), processing instructions and the content of text
// elements (script, style, ...) and of foreign elements (svg, math) hold no
// tags to check. Offsets are byte offsets; lines end at CR LF, CR or LF,
// and columns count bytes from 1.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tavel {

struct DefinitionTables;

enum class LintRule {
  UnknownTag,
  UnknownAttribute,
  BadValue,
  DuplicateAttribute,
  DuplicateId,
  UnclosedElement,
  StrayEndTag,
  MissingFile,
  MissingFragment,
  MissingAlt,
};
inline constexpr int kLintRuleCount = 10;

enum class LintSeverity { Warning, Error };

// The rule's name as users write it ("unknown-tag"), and back; none for a
// name that is no rule.
std::string_view LintRuleName(LintRule rule);
std::optional<LintRule> LintRuleNamed(std::string_view name);
LintSeverity LintRuleSeverity(LintRule rule);
std::string_view LintSeverityName(LintSeverity severity);  // "warning", "error"

struct LintFinding {
  LintRule rule = LintRule::UnknownTag;
  LintSeverity severity = LintSeverity::Warning;
  std::size_t offset = 0;  // of the first byte at fault
  std::size_t length = 0;
  std::size_t line = 1;    // from 1
  std::size_t column = 1;  // bytes from 1
  std::string message;     // the page's own bytes where it quotes the page
};

// The definition file's tables, arranged for the check. Built once; the
// check only reads it.
class LintRules {
 public:
  explicit LintRules(const DefinitionTables& definitions);
  ~LintRules();
  LintRules(const LintRules&) = delete;
  LintRules& operator=(const LintRules&) = delete;

  struct Tables;
  const Tables& tables() const { return *tables_; }

 private:
  std::unique_ptr<Tables> tables_;
};

// Where a page's addresses point, and the names its fragments may take.
struct PageLink {
  std::size_t offset = 0;  // of the value, quotes excluded
  std::size_t length = 0;
  std::string address;     // as written, character references read
};

struct PageAnchors {
  std::unordered_set<std::string> names;  // every id and <a name>
};

// What one page's check found, and what the link step needs of it.
struct PageLintResult {
  std::vector<LintFinding> findings;  // in page order, without the link rules
  std::vector<PageLink> links;
  PageAnchors anchors;
  bool hasBase = false;  // a <base href> makes relative addresses unknowable
};

// Checks text from its start. The link rules are left to CheckLinks.
PageLintResult LintPage(std::string_view text, const LintRules& rules);

// What the link step may ask about the files around a page. Paths are
// joined with "/" from the page's folder (or the site's folder for an
// address that begins with "/"), with "." and ".." resolved.
class LinkTargets {
 public:
  virtual ~LinkTargets() = default;
  // Whether a file or folder is at path.
  virtual bool Exists(const std::string& path) = 0;
  // The anchors of the page at path, or null when it is no page that can
  // be read (an image, a PDF, a file that cannot be read).
  virtual const PageAnchors* AnchorsOf(const std::string& path) = 0;
};

struct LinkContext {
  std::string pagePath;  // the page's own path ("" for a page never saved)
  std::string siteRoot;  // where "/..." addresses begin ("" leaves them alone)
};

// The findings of missing-file and missing-fragment for a checked page, in
// page order. An address with a scheme (https:, mailto:, data:, ...) or
// that begins with "//" is left alone, as is every relative one of a page
// with <base href> or without a path; its own #names are still checked.
std::vector<LintFinding> CheckLinks(const PageLintResult& page, std::string_view text, const LinkContext& context,
                                    LinkTargets& targets);

// Line and column of offsets in a text: lines end at CR LF, CR or LF.
class LineIndex {
 public:
  explicit LineIndex(std::string_view text);
  // line and column (both from 1) of offset.
  std::pair<std::size_t, std::size_t> At(std::size_t offset) const;

 private:
  std::vector<std::size_t> starts_;
};

// Merges the two lists by offset (both in page order).
std::vector<LintFinding> MergeFindings(std::vector<LintFinding> a, std::vector<LintFinding> b);

// The check of a page that is edited between refreshes: the scan's state
// is kept every kSpacing bytes, an edit drops the states from its offset
// on, and the next check resumes from the last state before it, keeping
// the findings it had made before that state. Results equal LintPage's.
class LintCheckpoints {
 public:
  static constexpr std::size_t kSpacing = 64 << 10;
  explicit LintCheckpoints(std::size_t spacing = kSpacing);
  ~LintCheckpoints();
  LintCheckpoints(const LintCheckpoints&) = delete;
  LintCheckpoints& operator=(const LintCheckpoints&) = delete;

  // The text changed from offset on; every change since the last check must
  // be told, at its lowest offset.
  void TextChangedFrom(std::size_t offset);
  void Clear();

  // LintPage(text, rules) for the text as it is now. rules must stay the
  // same between calls (Clear before another set).
  const PageLintResult& Lint(std::string_view text, const LintRules& rules);

  // Where the last check resumed (0 for a check from the start).
  std::size_t ResumedAt() const { return resumedAt_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::size_t resumedAt_ = 0;
};

}  // namespace tavel
