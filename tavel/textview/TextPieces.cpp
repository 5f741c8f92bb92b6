#include "tavel/textview/TextPieces.h"

#include <algorithm>

#include "html/ChangedSpan.h"
#include "html/TagSyntax.h"
#include "tavel/tools/TagNames.h"

namespace tavel {

void AddTextPiece(std::vector<TextPiece>& pieces, std::string_view raw, std::size_t offset,
                  html::Encoding encoding) {
  DecodedStretch decoded = DecodeStretch(raw, encoding);
  if (decoded.shown.empty()) return;
  TextPiece& piece = pieces.emplace_back();
  piece.offset = offset;
  piece.raw = std::string(raw);
  piece.text = decoded.shown;
  piece.decoded = std::move(decoded);
}

std::vector<TextPiece> CollectTextPieces(std::string_view source,
                                         const std::vector<std::string>& unformattedTags,
                                         html::Encoding encoding) {
  std::vector<TextPiece> pieces;
  std::size_t pos = 0;
  while (pos < source.size()) {
    const std::size_t open = source.find('<', pos);
    if (open == std::string_view::npos) break;
    AddTextPiece(pieces, source.substr(pos, open - pos), pos, encoding);
    if (html::OpensComment(source, open)) {
      const std::size_t end = html::CommentEnd(source, open);
      pos = end == std::string_view::npos ? source.size() : end;
      continue;
    }
    // A ">" inside a quoted value ends no tag: what follows it is no text.
    const std::size_t close = html::FindOutsideValues(source, open + 1, ">");
    if (close == std::string_view::npos) return pieces;
    pos = close + 1;
    const std::string_view name = html::TagNameOf(source.substr(open + 1, close - open - 1));
    if (IsUnformattedName(name, unformattedTags)) pos = UnformattedContentEnd(source, pos, name);
  }
  if (pos < source.size()) AddTextPiece(pieces, source.substr(pos), pos, encoding);
  return pieces;
}

std::string WriteBackTextPieces(std::string_view source, const std::vector<TextPiece>& pieces) {
  std::string out;
  out.reserve(source.size());
  std::size_t copied = 0;
  for (const TextPiece& piece : pieces) {
    if (piece.text == piece.decoded.shown) continue;
    if (piece.offset < copied || piece.offset > source.size() ||
        source.substr(piece.offset, piece.raw.size()) != piece.raw) {
      continue;
    }
    out += source.substr(copied, piece.offset - copied);
    out += ReencodeStretch(piece.raw, piece.decoded, piece.text);
    copied = piece.offset + piece.raw.size();
  }
  out += source.substr(copied);
  return out;
}

TextChange ChangedSpan(std::string_view before, std::string_view after) {
  const html::SpanChange span = html::DifferingSpan(before, after);
  return {span.start, span.removed, std::string(after.substr(span.start, span.inserted))};
}

}  // namespace tavel
