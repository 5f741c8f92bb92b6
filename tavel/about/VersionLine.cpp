#include "tavel/about/VersionLine.h"

#include "tavel/resources/StringTable.h"

namespace tavel {

std::string VersionLine(int major, int minor, int revision) {
  const int lastTwo = ((minor % 100) + 100) % 100;
  const std::string number =
      std::to_string(major) + "." + (lastTwo < 10 ? "0" : "") + std::to_string(lastTwo);
  return revision == 0 ? FillText(100, number) : FillText(101, number, std::to_string(revision));
}

}  // namespace tavel
