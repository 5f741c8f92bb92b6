#pragma once
// The Debug menu's clean-up commands: removing remarks, and lower-casing tag
// names or attribute names. Each walks the page the way a browser reads it:
// a tag ends at the first ">" outside a quoted value, a comment runs from
// "<!--" to the "-->" that ends it (html::CommentEnd: "<!-->" is a whole
// comment), and the content of an unformatted element
// (script, style, pre...) is left exactly as written up to its end tag.
// Only the bytes a command is about change; everything else, line ends
// included, stays byte for byte, and running a command on its own result
// changes nothing more.
//
// Letter case is changed for A-Z only, so a UTF-8 page keeps its bytes.

#include <string>
#include <string_view>
#include <vector>

namespace tavel {

struct CleanupResult {
  std::string text;
  int count = 0;  // comments removed, or names whose case changed
  // False when removing remarks kept joining the text around them into new
  // remarks for more walks than one run allows; running it again takes the
  // rest. Only a page built for it gets there.
  bool settled = true;
};

// unformattedTags: the definition file's unformatted names, lower-cased; a
// tag counts when its name begins with one of them, as everywhere else.

// Deletes every "<!-- ... -->" outside tags and unformatted content. A
// conditional comment ("<!--[if ...]>" ... "<![endif]-->", or the
// "<!--<![endif]-->" that ends a revealed one) is markup, not a remark, and
// stays; so does a comment that is never closed, with everything after it.
// Removing a remark joins the text around it, which may then read as a new
// remark; those go too, and running it again changes nothing.
CleanupResult RemoveRemarks(std::string_view text, const std::vector<std::string>& unformattedTags);

// Lower-cases the name of every start and end tag outside comments and
// unformatted content. Declarations (<!DOCTYPE ...>) and processing
// instructions (<?xml ...?>) are not tags and keep their case.
CleanupResult LowercaseTags(std::string_view text, const std::vector<std::string>& unformattedTags);

// Lower-cases every attribute name of those tags. Values, quoted or not,
// keep their case.
CleanupResult LowercaseTagParameters(std::string_view text, const std::vector<std::string>& unformattedTags);

}  // namespace tavel
