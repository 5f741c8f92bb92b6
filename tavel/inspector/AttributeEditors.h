#pragma once
// Which editor the tag inspector shows for the selected attribute row, what
// it holds, and the help text beside it, all worked out from the options and
// elements tables of the definition file. Also the key filters of the typing
// editors and the rule by which an editor's value is stored in its row.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "html/Encoding.h"
#include "tavel/definitions/Definitions.h"
#include "tavel/inspector/TagScanner.h"

namespace tavel {

enum class EditorKind {
  Hidden,    // no options line for the attribute: every editor hidden
  Disabled,  // eDropDisabled: no row selected, empty list, or kind NONE
  Only,      // eDropOnly, kind DROP
  Mixed,     // eDropMixed, kinds DROPANY, DROPVALUE, DROPSIZE
  Text,      // eDropTxt, kinds ANY, FILE, SIZE, VALUE
  Check,     // eDropCheck, kind KEYWORD
  Color,     // eDropColor, kind COLOR
  Other,     // eDropOther: the "*Other" row and unknown kinds
};

struct EditorSetup {
  EditorKind kind = EditorKind::Disabled;
  std::string help;                // eDropInfo, line breaks as CR
  std::vector<std::string> items;  // Only and Mixed lists, the empty entry first
  int selectedItem = -1;           // Only: the entry to select, -1 for none
  std::string text;                // Mixed, Text, Other: the text; Check: the caption
  bool checked = false;            // Check
  int editMode = 0;                // key filter selector (EditMode)
  int color = 0;                   // Color: the value as a browser reads it, red in the high byte
  bool noColor = false;            // Color: the value gives no colour (empty, "transparent")
};

// A numeric range in a list definition adds at most this many numbers, so a
// slip such as 0-2000000000 in the definition file cannot freeze the editor.
inline constexpr int kMaxRangeNumbers = 10000;

// The editor for row selectedRow of rows (-1 or out of range: no row
// selected). The last row is always the "*Other" row. A colour value is
// read as a browser reads it (html/LegacyColor.h), its characters in the
// page's encoding.
EditorSetup SetupAttributeEditor(const std::vector<AttributeRow>& rows, int selectedRow,
                                 const DefinitionTables& definitions,
                                 html::Encoding encoding = html::Encoding::Western);

// Selects row selectedRow as the inspector does: works out its editor, and
// stores in the row what filling that editor stores, as a user's choice
// would: the list's spelling of a matching entry, and the "*Other" box's
// line breaks as spaces.
// A colour value stays as it is: only a colour the user picks is written.
EditorSetup SelectAttributeRow(std::vector<AttributeRow>& rows, int selectedRow,
                               const DefinitionTables& definitions,
                               html::Encoding encoding = html::Encoding::Western);

// The value the editor set up as setup stores in its row when the user
// gives it text: a flag its caption when text is not empty, else ""; the
// colour editor "#" and six upper-case hex digits of the hex text typed (one
// leading "#" allowed), or "" for an empty text, as its clear button; a pick-only list the entry's own spelling, or
// nothing when no entry matches (letter case ignored); the "*Other" box its
// one-line form; every other editor the text as is.
std::optional<std::string> EditorValueFor(const EditorSetup& setup, std::string_view text);

// The first options line that applies to an attribute name (with or without
// its "="), or nullptr.
const std::string* FindOptionLine(const std::vector<std::string>& optionDefs, std::string_view name);

// The value an editor stores in its row for the text it holds: the "*Other"
// box drops LFs and turns CRs into spaces; the others store the text as is.
std::string OtherBoxValue(std::string_view text);

// Key filters of the typing editors; true when the key passes. key is the
// character code typed (8 is backspace).
bool PassesKeyFilterA(int key);             // every typing editor
bool PassesTextBoxKey(int key, int editMode);   // eDropTxt: A, then B, D or D without "%"
bool PassesMixedBoxKey(int key, int editMode);  // eDropMixed: A, then C for modes 1 and 2

}  // namespace tavel
