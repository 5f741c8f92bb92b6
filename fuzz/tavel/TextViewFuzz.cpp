// The text view: with no edits the page comes back byte for byte; an edited
// piece is written back at its own place and reads back as typed, and the
// rest of the page stays as it was. The change the window applies turns the
// old page into the new one.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ShippedDefinitions.h"
#include "tavel/definitions/Definitions.h"
#include "tavel/textview/TextDiff.h"
#include "tavel/textview/TextPieces.h"

namespace {

// What a piece shows after the user typed edited: line breaks one CR, no
// TABs, a NUL as "&nbsp;".
std::string ShownAfterTyping(std::string_view edited) {
  std::string shown;
  for (const char c : tavel::PieceTextFromEditor(edited)) {
    if (c == '\t') continue;
    if (c == '\0') {
      shown += "&nbsp;";
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::size_t pick = input.ConsumeIntegral<std::uint16_t>();
  const std::string edited = input.ConsumeRandomLengthString(200);
  const html::Encoding encoding = input.ConsumeBool() ? html::Encoding::Utf8 : html::Encoding::Western;
  const std::string page = input.ConsumeRemainingBytesAsString();

  std::vector<tavel::TextPiece> pieces = tavel::CollectTextPieces(page, fuzz::TavelDefinitions().UnformattedTags, encoding);
  FUZZ_CHECK(tavel::WriteBackTextPieces(page, pieces) == page);
  for (const tavel::TextPiece& piece : pieces) {
    FUZZ_CHECK(page.compare(piece.offset, piece.raw.size(), piece.raw) == 0);
    FUZZ_CHECK(!piece.text.empty());
  }
  if (pieces.empty()) return 0;

  tavel::TextPiece& piece = pieces[pick % pieces.size()];
  piece.text = tavel::PieceTextFromEditor(edited);
  const std::string written = tavel::WriteBackTextPieces(page, pieces);
  FUZZ_CHECK(written.starts_with(std::string_view(page).substr(0, piece.offset)));
  FUZZ_CHECK(written.ends_with(std::string_view(page).substr(piece.offset + piece.raw.size())));
  const std::string expected = ShownAfterTyping(edited);
  if (!expected.empty()) {
    bool found = false;
    for (const tavel::TextPiece& now : tavel::CollectTextPieces(written, fuzz::TavelDefinitions().UnformattedTags, encoding)) {
      if (now.offset == piece.offset) {
        FUZZ_CHECK(now.decoded.shown == expected);
        found = true;
      }
    }
    FUZZ_CHECK(found);
  }

  const tavel::TextChange change = tavel::ChangedSpan(page, written);
  FUZZ_CHECK(page.substr(0, change.start) + change.bytes + page.substr(change.start + change.length) == written);

  // Matching runs lie in both texts, in order, without overlap.
  std::size_t before = 0;
  std::size_t after = 0;
  for (const tavel::MatchingRun& run : tavel::MatchingRuns(page, written, 20000)) {
    FUZZ_CHECK(run.length > 0 && run.beforeStart >= before && run.afterStart >= after);
    FUZZ_CHECK(page.compare(run.beforeStart, run.length, written, run.afterStart, run.length) == 0);
    before = run.beforeStart + run.length;
    after = run.afterStart + run.length;
  }
  return 0;
}
