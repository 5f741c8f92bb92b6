#pragma once
// What TavelOne's about box says: the version line built from the program's
// own version numbers, and the notices, link addresses and testers' lines.
// The notices are kept in the program in a scrambled form, so they cannot be
// found or changed in the executable as plain text; they are unscrambled
// when the box opens.

#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "platform/Version.h"

namespace tavelone {

// The running program's version, the one the build sets for Tavelline.
inline constexpr int kVersionMajor = platform::kVersionMajor;
inline constexpr int kVersionMinor = platform::kVersionMinor;
inline constexpr int kVersionRevision = platform::kVersionRevision;

// "Tavelline ", the major number, ".", the minor number with at least two
// digits, and " [beta n]" only for a revision n above 0: 1, 0, 1 give
// "Tavelline 1.00 [beta 1]"; 1, 5, 0 give "Tavelline 1.05".
std::string VersionLine(int major, int minor, int revision);

// The key of byte i of a scrambled text.
constexpr unsigned char ScrambleKey(std::size_t i) {
  return static_cast<unsigned char>(0xA5u ^ ((i * 29u + 7u) & 0xFFu));
}

template <std::size_t N>
struct ScrambledText {
  std::array<unsigned char, N> bytes{};
};

// A text in the stored form, made while compiling: each byte is XOR-ed with
// the key of its place. The terminating NUL is not kept.
template <std::size_t N>
consteval ScrambledText<N - 1> Scramble(const char (&text)[N]) {
  ScrambledText<N - 1> scrambled;
  for (std::size_t i = 0; i + 1 < N; ++i) {
    scrambled.bytes[i] = static_cast<unsigned char>(static_cast<unsigned char>(text[i]) ^ ScrambleKey(i));
  }
  return scrambled;
}

// The text of a stored form.
std::string Unscramble(std::span<const unsigned char> bytes);

// The labels of the box that hold stored texts.
enum class AboutText {
  Rights,        // A2: the rights notice
  WebPage,       // A3: the product's web page, a link
  Mail,          // A4: the makers' mail address, a link
  Testers,       // A7: the heading of the testers' list
  FirstTester,   // A8
  SecondTester,  // A9
};

// The text a label shows.
std::string AboutLabelText(AboutText which);

// What a click on a link label opens: the web page's address, or "mailto:"
// and the mail address; "" for a label that is no link.
std::string AboutLinkAddress(AboutText which);

}  // namespace tavelone
