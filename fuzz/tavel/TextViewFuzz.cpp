// The text view: with no edits the page comes back byte for byte; an edited
// piece is written back at its own place and reads back as typed, and the
// rest of the page stays as it was. The change the window applies turns the
// old page into the new one. A table letter the user types is written as
// its entity in both encodings, even where it shares bytes with the letter
// it replaced.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "html/Utf8.h"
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

// The letters of the entity table as a page of each encoding writes them.
constexpr std::string_view kUtf8Letters[] = {"\xC3\xA4", "\xC3\x84", "\xC3\xB6", "\xC3\x96",
                                             "\xC3\xBC", "\xC3\x9C", "\xC3\x9F"};
constexpr std::string_view kWesternLetters[] = {"\xE4", "\xC4", "\xF6", "\xD6", "\xFC", "\xDC", "\xDF"};

std::size_t Count(std::string_view text, std::string_view letter) {
  std::size_t count = 0;
  for (std::size_t at = text.find(letter); at != std::string_view::npos; at = text.find(letter, at + 1)) ++count;
  return count;
}

// Piece index of pieces given text, written back: only a letter kept from
// the old stretch stays a bare letter, so the new stretch holds no more of
// any letter than the old one did. (A byte that is no character could join
// a neighbour into a letter, so UTF-8 texts are checked when valid.)
void CheckTypedLettersAreEntities(std::string_view page, std::vector<tavel::TextPiece> pieces, std::size_t index,
                                  const std::string& text, html::Encoding encoding) {
  tavel::TextPiece& piece = pieces[index];
  if (encoding == html::Encoding::Utf8 && !(html::IsValidUtf8(piece.raw) && html::IsValidUtf8(text))) return;
  piece.text = text;
  const std::string written = tavel::WriteBackTextPieces(page, pieces);
  const std::string_view stretch =
      std::string_view(written).substr(piece.offset, written.size() - page.size() + piece.raw.size());
  for (std::size_t i = 0; i < std::size(kUtf8Letters); ++i) {
    const std::string_view letter = encoding == html::Encoding::Utf8 ? kUtf8Letters[i] : kWesternLetters[i];
    FUZZ_CHECK(Count(stretch, letter) <= Count(piece.raw, letter));
  }
}

// The piece's text with each table letter turned into the next one.
std::string WithLettersSwapped(std::string_view text, html::Encoding encoding) {
  const auto& letters = encoding == html::Encoding::Utf8 ? kUtf8Letters : kWesternLetters;
  std::string swapped;
  for (std::size_t at = 0; at < text.size();) {
    bool letter = false;
    for (std::size_t i = 0; i < std::size(letters) && !letter; ++i) {
      if (text.substr(at).starts_with(letters[i])) {
        swapped += letters[(i + 1) % std::size(letters)];
        at += letters[i].size();
        letter = true;
      }
    }
    if (!letter) swapped += text[at++];
  }
  return swapped;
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

  const std::size_t index = pick % pieces.size();
  CheckTypedLettersAreEntities(page, pieces, index, tavel::PieceTextFromEditor(edited), encoding);
  CheckTypedLettersAreEntities(page, pieces, index, WithLettersSwapped(pieces[index].text, encoding), encoding);
  tavel::TextPiece& piece = pieces[index];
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
