// The entity codec: the map of a decoded stretch covers the shown text and
// the stretch in order, rewriting a stretch with what it shows gives the
// stretch back, typed text reads back as typed once encoded, and the
// editing box's conversions undo each other.

#include <string>

#include "FuzzSupport.h"
#include "tavel/textview/EntityCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string typed = input.ConsumeRandomLengthString(300);
  const html::Encoding encoding = input.ConsumeBool() ? html::Encoding::Utf8 : html::Encoding::Western;
  const std::string raw = input.ConsumeRemainingBytesAsString();

  const tavel::DecodedStretch decoded = tavel::DecodeStretch(raw, encoding);
  FUZZ_CHECK(decoded.coreStart + decoded.coreLength <= raw.size());
  std::size_t shown = 0;
  std::size_t consumed = decoded.coreStart;
  for (const tavel::TextUnit& unit : decoded.units) {
    FUZZ_CHECK(unit.shownStart == shown);
    FUZZ_CHECK(unit.rawStart >= consumed);
    consumed = unit.rawStart + unit.rawLength + unit.hiddenLength;
    shown += unit.shownLength;
    if (unit.literal) {
      FUZZ_CHECK(unit.shownLength == unit.rawLength);
      FUZZ_CHECK(decoded.shown.compare(unit.shownStart, unit.shownLength, raw, unit.rawStart, unit.rawLength) == 0);
    }
  }
  FUZZ_CHECK(shown == decoded.shown.size());
  FUZZ_CHECK(consumed <= decoded.coreStart + decoded.coreLength);
  FUZZ_CHECK(tavel::ReencodeStretch(raw, decoded, decoded.shown) == raw);

  // Typed text, in the form the editing box gives it, reads back once
  // encoded; TABs are kept in the page but not shown, a NUL shows as
  // "&nbsp;".
  const std::string text = tavel::PieceTextFromEditor(typed);
  std::string expected;
  for (const char c : text) {
    if (c == '\0') {
      expected += "&nbsp;";
    } else if (c != '\t') {
      expected += c;
    }
  }
  FUZZ_CHECK(tavel::DecodeStretch(tavel::EncodeText(text, encoding), encoding).shown == expected);
  FUZZ_CHECK(tavel::PieceTextFromEditor(tavel::EditorTextFromPiece(text)) == text);
  return 0;
}
