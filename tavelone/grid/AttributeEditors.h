#pragma once
// How the value editor of an attribute is chosen and filled. Each attribute
// has an entry in the Options section (SPINFO): a key, "=", a kind,
// optionally ":" and the kind's arguments, then "|" and a description whose
// further "|" are line breaks. The Special section (SPIX) holds the help:
// its first entry is a footer that ends every help text, each further entry
// is a kind, "=" and one help line. Kinds and keys are compared upper-cased.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavelone {

struct OptionDefinition {
  std::string kind;         // upper-cased, e.g. "DROP"
  std::string arguments;    // as written, e.g. "left,right"
  std::string description;  // as written, "|" included
};

// The first SPINFO entry whose key (the text before its first "=", spaces
// around it removed) equals the attribute's name, or the name without its
// final "=", case-insensitively. So "size" serves the rows size= and size.
// Entries without "=" serve nothing; one without "|" has no description.
std::optional<OptionDefinition> FindOption(const std::vector<std::string>& SPINFO, std::string_view attributeName);

// The help for an attribute: its description, then the help lines of its
// kind from SPIX in file order, then the footer, each on a line of its own
// (separated by CR). SPIX entries after the first without "=" are skipped.
std::string BuildHelpText(std::string_view description, std::string_view kind, const std::vector<std::string>& SPIX);

enum class EditorKind { Any, Color, Drop, DropAny, DropValue, File, None, Value };

struct EditorSetup {
  EditorKind editor = EditorKind::None;
  std::vector<std::string> items;  // Drop, DropAny, DropValue
  int selected = -1;               // Drop: the item to select, -1 for none
  std::string text;                // the text to put into the editor
};

// The editor for an attribute of this option holding value. An unknown kind
// gets the free-text editor with the marker text "//KIND//>" before the value.
EditorSetup SetUpEditor(const OptionDefinition& option, std::string_view value);

// The DROP and DROPANY items: the arguments cut at every ",", empty pieces
// included; no arguments give one empty item.
std::vector<std::string> DropItems(std::string_view arguments);

// The DROPVALUE items for arguments "first-second": an empty item, then each
// whole number from first to second. Text that is not a number counts 0, so
// "7" alone gives only the empty item. At most kMaxValueItems numbers are
// offered, so a mistyped range cannot stall the editor.
constexpr long kMaxValueItems = 10000;
std::vector<std::string> ValueItems(std::string_view arguments);

enum class KeyFilter { Any, Digits, FileName, HexDigits };

// Whether a typed character may reach an editor with this filter. key is the
// character's code: 8 for Backspace, 1 to 26 for Ctrl with a letter.
// Digits takes "0" to "9" and Backspace; FileName only lower-case letters,
// digits and the punctuation of "!@#$%^&*()-_=+[]{}<>;:~'.,/?" (no
// Backspace); HexDigits the hex digits in either case and Backspace.
bool KeyAccepted(KeyFilter filter, char32_t key);

}  // namespace tavelone
