#pragma once
// Every text the user sees in Tavel is fetched by number from this table.
// Texts may hold placeholders that the caller fills: "$" (one value), "%"
// (a second value) and "|" (a line break in a message box).

#include <string>
#include <string_view>

namespace tavel {

// The text numbered id, or "" for a number the table does not hold.
std::string_view ResourceText(int id);

// Text id with every "$" replaced by dollar and every "%" by percent.
std::string FillText(int id, std::string_view dollar, std::string_view percent = {});

// Text id as a message box shows it: every "$" replaced by dollar first, then
// every "|" (also one that came in with the value) by a line break (CR).
std::string MessageText(int id, std::string_view dollar = {});

// A menu or button caption without its "&" access-key markers ("&&" is "&").
std::string StripAccessKeys(std::string_view caption);

}  // namespace tavel
