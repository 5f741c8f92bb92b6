#pragma once
// The tag inspector's refresh at the caret, apart from any window: the tag
// under the caret with its attribute rows, label and related tags, the bytes
// it had when it was scanned (so a later Apply can tell whether it moved),
// and the open elements before the caret. The main window shows the result
// in its panel; tavel-tool prints it.

#include <string>
#include <string_view>
#include <vector>

#include "tavel/inspector/ElementPath.h"
#include "tavel/inspector/TagScanner.h"

namespace tavel {

struct DefinitionTables;

struct CaretInspection {
  TagScan scan;
  std::string tagText;  // the scanned tag's bytes ("" when no tag was found)
  std::vector<RelatedTag> related;  // only when the tag has a definition
  ElementScan elements;             // the open elements before selectionStart
};

// Inspects text for a selection of selectionLength bytes at selectionStart,
// as the refresh after a pause in typing does.
CaretInspection InspectAtCaret(std::string_view text, long selectionStart, long selectionLength,
                               const DefinitionTables& definitions);

}  // namespace tavel
