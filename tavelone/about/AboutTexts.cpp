#include "tavelone/about/AboutTexts.h"

namespace tavelone {
namespace {

constexpr auto kRights = Scramble("Copyright (C) 2026 the Tavelline makers. Free to use.");
constexpr auto kWebPage = Scramble("https://tavelline.example.org/");
constexpr auto kMail = Scramble("mail@tavelline.example.org");
constexpr auto kTesters = Scramble("Tested by:");
constexpr auto kFirstTester = Scramble("the first users of the classic editor");
constexpr auto kSecondTester = Scramble("everyone who told us what broke");
constexpr auto kMailScheme = Scramble("mailto:");

}  // namespace

std::string VersionLine(int major, int minor, int revision) {
  std::string line = "Tavelline " + std::to_string(major) + "." + (minor >= 0 && minor < 10 ? "0" : "") +
                     std::to_string(minor);
  if (revision > 0) line += " [beta " + std::to_string(revision) + "]";
  return line;
}

std::string Unscramble(std::span<const unsigned char> bytes) {
  std::string text(bytes.size(), '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) text[i] = static_cast<char>(bytes[i] ^ ScrambleKey(i));
  return text;
}

std::string AboutLabelText(AboutText which) {
  switch (which) {
    case AboutText::Rights: return Unscramble(kRights.bytes);
    case AboutText::WebPage: return Unscramble(kWebPage.bytes);
    case AboutText::Mail: return Unscramble(kMail.bytes);
    case AboutText::Testers: return Unscramble(kTesters.bytes);
    case AboutText::FirstTester: return Unscramble(kFirstTester.bytes);
    case AboutText::SecondTester: return Unscramble(kSecondTester.bytes);
  }
  return "";
}

std::string AboutLinkAddress(AboutText which) {
  switch (which) {
    case AboutText::WebPage: return Unscramble(kWebPage.bytes);
    case AboutText::Mail: return Unscramble(kMailScheme.bytes) + Unscramble(kMail.bytes);
    default: return "";
  }
}

}  // namespace tavelone
