#include "tavel/inspector/CaretInspection.h"

#include "tavel/definitions/Definitions.h"
#include "tavel/inspector/AttributeWriter.h"

namespace tavel {

CaretInspection InspectAtCaret(std::string_view text, long selectionStart, long selectionLength,
                               const DefinitionTables& definitions) {
  CaretInspection result;
  result.scan = ScanTagAtCaret(text, selectionStart, selectionLength, definitions.TagDefs);
  const TagScan& scan = result.scan;
  if (scan.found) {
    const TagRewrite place = PlanTagRewrite(text, scan.CurTagStart, scan.CurTagLength, "");
    result.tagText = std::string(text.substr(place.start, place.length));
  }
  if (scan.definitionIndex) {
    result.related = RelatedTags(definitions.TagDefs, definitions.TagDefs[*scan.definitionIndex], scan.groupWord);
  }
  result.elements = ElementPathBeforeCaret(text, selectionStart, definitions.CheckFinishTags);
  return result;
}

}  // namespace tavel
