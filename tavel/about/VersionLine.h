#pragma once
// The version line of the About box, built from the program's own version
// numbers.

#include <string>

namespace tavel {

// The running program's version: 1.00, beta revision 11.
inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 11;

// Text 100 for a release (revision 0) or text 101 for a beta, with the minor
// number as its last two digits: 1, 0, 11 give "Tavelline Version 1.00 [beta 11]".
std::string VersionLine(int major, int minor, int revision);

}  // namespace tavel
