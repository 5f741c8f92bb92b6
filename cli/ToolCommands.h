#pragma once
// The editor's operations as tavel-tool runs them on one page: each takes
// the page's bytes and the definitions, calls the same logic units as the
// main window and the text view, and returns plain results that main.cpp
// prints. Nothing here reads files or prints.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/PageText.h"
#include "tavel/completion/Completion.h"
#include "tavel/definitions/Definitions.h"
#include "tavel/tools/SourceArranger.h"

namespace tavel_tool {

// A command the user gave wrongly for this page (a row the tag does not
// have, a value its list does not offer, a piece number out of range).
struct UsageError {
  std::string message;
};

// What a command that changes the page gives back.
struct Edit {
  std::string text;  // the whole new page
  long caret = 0;    // where the window leaves the caret
  int fixes = 0;     // end tags inserted (fix only)
  std::string note;  // why nothing was done, for stderr; "" when done
};

struct Caret {
  long start = 0;
  long length = 0;
};

// The refresh at the caret as JSON (tag, label, rows, related, path,
// selected).
nlohmann::ordered_json InspectJson(std::string_view page, Caret caret, const tavel::DefinitionTables& definitions,
                           html::Encoding encoding);

// Apply (or, with remove, Remove) after setting rows: each setting is
// "NAME=VALUE", NAME a row name with or without its "=", VALUE in UTF-8.
// Throws UsageError for a row the tag lacks or a value its editor refuses.
Edit ApplyCommand(std::string_view page, Caret caret, const std::vector<std::string>& settings, bool remove,
                  const tavel::DefinitionTables& definitions, html::Encoding encoding);

// The Insert menu's keyword at the caret; "Complete last tag".
Edit InsertCommand(std::string_view page, Caret caret, std::string_view keyword,
                   const tavel::DefinitionTables& definitions);
Edit CompleteCommand(std::string_view page, long caret, const tavel::DefinitionTables& definitions);

// Check and fix; re-indent.
Edit FixCommand(std::string_view page, const tavel::DefinitionTables& definitions);
Edit ArrangeCommand(std::string_view page, tavel::ArrangeStyle style, const tavel::DefinitionTables& definitions);

// What the check lists: the tag's text and its 1-based position.
std::vector<std::pair<long, std::string>> CheckCommand(std::string_view page,
                                                       const tavel::DefinitionTables& definitions);

// The text view's pieces as JSON, and the page with pieces rewritten: each
// setting is "K=TEXT", K the piece number from 0, TEXT in UTF-8 as typed in
// the text view's box. Throws UsageError for a bad piece number.
nlohmann::ordered_json TextPiecesJson(std::string_view page, const tavel::DefinitionTables& definitions,
                              html::Encoding encoding);
Edit TextSetCommand(std::string_view page, const std::vector<std::string>& settings,
                    const tavel::DefinitionTables& definitions, html::Encoding encoding);

// What Tavel's completion offers at the caret, as JSON: the context, the
// typed prefix and the span it replaces, and each entry's kind, label, the
// text it inserts, the caret after it and its help. listFolder lists the
// page's folder (none: no files are offered).
nlohmann::ordered_json SuggestJson(std::string_view page, long caret, const tavel::DefinitionTables& definitions,
                                   html::Encoding encoding, const tavel::FolderLister& listFolder);

// The same as lines of text: "LABEL<TAB>KIND<TAB>HELP", the help's first line.
std::string SuggestText(std::string_view page, long caret, const tavel::DefinitionTables& definitions,
                        html::Encoding encoding, const tavel::FolderLister& listFolder);

// The tables of the definition file as JSON, keyed by their names.
nlohmann::ordered_json DefinitionsJson(const tavel::DefinitionTables& definitions);

}  // namespace tavel_tool
