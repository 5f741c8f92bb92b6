#pragma once
// The version line of the About box, built from the program's own version
// numbers.

#include <string>

#include "platform/Version.h"

namespace tavel {

// The running program's version, the one the build sets for Tavelline.
inline constexpr int kVersionMajor = platform::kVersionMajor;
inline constexpr int kVersionMinor = platform::kVersionMinor;
inline constexpr int kVersionRevision = platform::kVersionRevision;

// Text 100 for a release (revision 0) or text 101 for a beta, with the minor
// number as its last two digits: 1, 0, 11 give "Tavelline Version 1.00 [beta 11]".
std::string VersionLine(int major, int minor, int revision);

}  // namespace tavel
