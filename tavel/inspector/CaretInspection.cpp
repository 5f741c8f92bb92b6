#include "tavel/inspector/CaretInspection.h"

#include <algorithm>

#include "tavel/definitions/Definitions.h"
#include "tavel/inspector/AttributeWriter.h"

namespace tavel {

void CaretCheckpoints::TextChangedFrom(std::size_t offset) {
  tags.TextChangedFrom(offset);
  elements.TextChangedFrom(offset);
}

void CaretCheckpoints::Clear() {
  tags.Clear();
  elements.Clear();
}

bool CaretCheckpoints::Warm(std::string_view text, std::size_t bytes, std::string_view checkFinishTags) {
  const std::size_t tagsFrom = tags.LastPoint();
  const std::size_t elementsFrom = elements.LastState();
  const std::size_t to = std::min(text.size(), std::min(tagsFrom, elementsFrom) + bytes);
  tags.Find(text, to);
  elements.ScanTo(text, to, checkFinishTags);
  return to < text.size() && (tags.LastPoint() > tagsFrom || elements.LastState() > elementsFrom);
}

CaretInspection InspectAtCaret(std::string_view text, long selectionStart, long selectionLength,
                               const DefinitionTables& definitions) {
  CaretCheckpoints checkpoints;
  return InspectAtCaret(text, selectionStart, selectionLength, definitions, checkpoints);
}

CaretInspection InspectAtCaret(std::string_view text, long selectionStart, long selectionLength,
                               const DefinitionTables& definitions, CaretCheckpoints& checkpoints) {
  CaretInspection result;
  result.scan = ScanTagAtCaret(text, selectionStart, selectionLength, definitions.TagDefs, checkpoints.tags);
  const TagScan& scan = result.scan;
  if (scan.found) {
    const TagRewrite place = PlanTagRewrite(text, scan.CurTagStart, scan.CurTagLength, "");
    result.tagText = std::string(text.substr(place.start, place.length));
  }
  if (scan.definitionIndex) {
    result.related = RelatedTags(definitions.TagDefs, definitions.TagDefs[*scan.definitionIndex], scan.groupWord);
  }
  result.elements =
      checkpoints.elements.PathBeforeCaret(text, selectionStart, definitions.CheckFinishTags);
  result.match = MatchingTag(text, selectionStart, definitions.CheckFinishTags, checkpoints.elements);
  return result;
}

}  // namespace tavel
