#pragma once
// The tag inspector's refresh at the caret, apart from any window: the tag
// under the caret with its attribute rows, label and related tags, the bytes
// it had when it was scanned (so a later Apply can tell whether it moved),
// the open elements before the caret and the tag that pairs with the one
// under it. The main window shows the result in its panel and keeps the
// scans' checkpoints between refreshes; tavel-tool prints it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "html/TagSyntax.h"
#include "tavel/inspector/ElementPath.h"
#include "tavel/inspector/MatchingTag.h"
#include "tavel/inspector/TagScanner.h"

namespace tavel {

struct DefinitionTables;

struct CaretInspection {
  TagScan scan;
  std::string tagText;  // the scanned tag's bytes ("" when no tag was found)
  std::vector<RelatedTag> related;  // only when the tag has a definition
  ElementScan elements;             // the open elements before selectionStart
  TagMatch match;                   // the partner of the tag at selectionStart
};

// What the refresh keeps between pauses in typing, so that on a long page
// it reads only the text near the caret: the checkpoints of the tag finder
// and of the element scan.
struct CaretCheckpoints {
  explicit CaretCheckpoints(std::size_t spacing = ElementCheckpoints::kSpacing)
      : tags(true, spacing), elements(spacing) {}

  html::TagFinder tags;
  ElementCheckpoints elements;

  // The text changed from offset on; see ElementCheckpoints.
  void TextChangedFrom(std::size_t offset);
  void Clear();

  // Scans about bytes more of text past the kept states, so that a later
  // refresh further on finds them there. False when there is nothing more
  // to scan: the states reach the end, or none was added (a comment or tag
  // that never ends or the path's cap stops the scans, or the next state
  // lies further than bytes away).
  bool Warm(std::string_view text, std::size_t bytes, std::string_view checkFinishTags);
};

// Inspects text for a selection of selectionLength bytes at selectionStart,
// as the refresh after a pause in typing does.
CaretInspection InspectAtCaret(std::string_view text, long selectionStart, long selectionLength,
                               const DefinitionTables& definitions);

// The same, resuming the scans from checkpoints, which must have been told
// every change of the text since they were last used.
CaretInspection InspectAtCaret(std::string_view text, long selectionStart, long selectionLength,
                               const DefinitionTables& definitions, CaretCheckpoints& checkpoints);

}  // namespace tavel
