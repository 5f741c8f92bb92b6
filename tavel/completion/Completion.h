#pragma once
// Completion as the user types: what fits at the caret, taken from the
// definition file and from the page itself. The unit finds what the caret
// stands in (a tag name after "<", an end tag after "</", an attribute name
// in a start tag, or a value after "name=" or inside its quotes) and lists
// the entries for it: tags with their labels, the open elements innermost
// first, the tag's declared attributes not yet written, and values by the
// attribute's kind (the definition's list, CSS colour names and the page's
// colours, files and folders beside the page, the page's #id fragments).
//
// Ranking: what the page around the caret already uses comes first, most
// used first; then the definition file's order. The page is read within
// kUsageReach bytes on each side of the caret, and every other look-up
// resumes from the refresh's checkpoints, so the cost of a list does not
// grow with the page. Nothing here reads files: the page's folder comes in
// through a listing function.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "html/Encoding.h"

namespace tavel {

struct DefinitionTables;
struct CaretCheckpoints;

enum class CompletionContext {
  None,            // nothing is offered here (text, comment, script, ...)
  TagName,         // after "<"
  EndTag,          // after "</"
  AttributeName,   // in a start tag, after its name and a blank
  AttributeValue,  // after "name=" or inside its quotes
};

enum class CompletionKind { Tag, TagPreset, EndTag, Attribute, Flag, Value, Color, Folder, File, Fragment };

struct CompletionEntry {
  CompletionKind kind = CompletionKind::Tag;
  std::string label;   // what the list shows, in the page's encoding
  std::string match;   // what the typed prefix is compared with (letter case ignored)
  std::string insert;  // the bytes that replace the typed prefix
  // Where the caret goes, counted from the start of insert; one more than
  // insert's length steps over the closing quote that follows.
  std::size_t caret = 0;
  std::string help;  // the description or help, lines split by LF
  int uses = 0;      // how often the page around the caret has it
  int color = -1;    // colours: 0xRRGGBB for the swatch
};

struct CompletionList {
  CompletionContext context = CompletionContext::None;
  long replaceStart = 0;  // the typed prefix is text[replaceStart, caret)
  long caret = 0;
  std::string prefix;
  std::string tagName;        // attribute and value contexts: the tag's name as written
  std::string attributeName;  // value context, lower-cased
  char quote = 0;             // value context: the quote the value stands in, or 0
  // Every entry of the context in rank order, and those that begin with
  // prefix (what the list shows).
  std::vector<CompletionEntry> candidates;
  std::vector<CompletionEntry> entries;
};

struct FolderItem {
  std::string name;  // the file system's bytes
  bool folder = false;
};

// Lists a folder given relative to the page's folder ("" for the page's
// own, "img/", "../"), sorted by name; empty when it cannot be read.
using FolderLister = std::function<std::vector<FolderItem>(const std::string& relativeFolder)>;

struct CompletionRequest {
  std::string_view text;
  html::Encoding encoding = html::Encoding::Western;
  long caret = 0;  // a byte offset; inside a character it counts as that character's start
  const DefinitionTables* definitions = nullptr;
  // The refresh's checkpoints, told of every change of text; without them
  // the scans start at the text's start.
  CaretCheckpoints* checkpoints = nullptr;
  FolderLister listFolder;  // none: no files or folders are offered
};

// The page is read this far on each side of the caret for what it uses.
inline constexpr std::size_t kUsageReach = 128 << 10;

// The list for the caret. A context without entries still tells what the
// caret stands in; a caret outside the text gives context None.
CompletionList Complete(const CompletionRequest& request);

// The list narrowed to a new prefix (the user typed on or erased): the
// entries of candidates that begin with it, tag and attribute names in the
// letter case it begins with.
void Narrow(CompletionList& list, std::string_view prefix);

// The text typed at the caret since list.replaceStart when it still fits
// the list's context (only name characters for names; no quote, blank or
// ">" in a value, and no "/" or "#", which call for a new list), else false.
bool PrefixStillFits(const CompletionList& list, std::string_view text, long caret, std::string* prefix);

// The end tag that "Close elements" writes behind a caret that follows the
// ">" of a start tag: "</name>" with the name as written, for a name of the
// check-finish list only; "" for any other tag, a tag in a comment or in
// unformatted content (script, pre, ...), a tag closed by "/>", and when
// the element's end tag already follows (blanks between allowed).
std::string EndTagToClose(std::string_view text, long caret, const DefinitionTables& definitions,
                          CaretCheckpoints* checkpoints = nullptr);

// The name of the tag a caret stands in (from just before its first
// letter to just after its last) and the name of the tag it pairs with, as
// the element path pairs them, for "Rename tag pairs". None when the caret
// is not in a tag name, the tag is unpaired, or the partner's name is not
// the same name (letter case ignored).
struct TagNamePair {
  long nameStart = 0;
  long nameLength = 0;
  long partnerStart = 0;
  long partnerLength = 0;
};
std::optional<TagNamePair> PairedTagName(std::string_view text, long caret, const DefinitionTables& definitions,
                                         CaretCheckpoints* checkpoints = nullptr);

// The CSS colour names and their values, in alphabetical order.
struct NamedColor {
  const char* name;
  int rgb;
};
const std::vector<NamedColor>& CssColorNames();

}  // namespace tavel
