#include "tavelone/shell/DocumentFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "html/CodePage.h"
#include "tavelone/shell/ProgramFiles.h"

namespace tavelone {

std::string PreviewFilePath(std::string_view documentPath) {
  const std::size_t separator = documentPath.find_last_of("/\\");
  const std::string_view folder =
      separator == std::string_view::npos ? std::string_view() : documentPath.substr(0, separator + 1);
  return std::string(folder) + "$preview.htm";
}

std::string FixedPreviewPath(std::string_view folder) {
  return ProgramFilePath(folder, "TAVELONETST.HTM");
}

std::string TemplateFolder(std::string_view programFolder, TemplateKind kind) {
  return ProgramFilePath(programFolder, kind == TemplateKind::Standard ? "new" : "frameset");
}

std::vector<std::string> TemplateNames(std::vector<std::string> fileNames) {
  constexpr std::string_view kExtension = ".HTM";
  std::erase_if(fileNames, [&](const std::string& name) {
    return name.size() < kExtension.size() ||
           html::UpperAnsi(std::string_view(name).substr(name.size() - kExtension.size())) != kExtension;
  });
  std::stable_sort(fileNames.begin(), fileNames.end(), [](const std::string& a, const std::string& b) {
    const std::string upperA = html::UpperAnsi(a);
    const std::string upperB = html::UpperAnsi(b);
    return upperA != upperB ? upperA < upperB : a < b;
  });
  return fileNames;
}

bool SameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  namespace fs = std::filesystem;
  const fs::path pathA(a);
  const fs::path pathB(b);
  std::error_code error;
  if (fs::equivalent(pathA, pathB, error)) return true;
  // equivalent() only knows files that exist; a file still to be written is
  // the same when its place, links resolved, is the same.
  const auto place = [](const fs::path& path, bool* ok) {
    std::error_code failed;
    fs::path absolute = fs::absolute(path, failed);
    if (!failed) absolute = fs::weakly_canonical(absolute, failed);
    *ok = !failed;
    return absolute;
  };
  bool okA = false;
  bool okB = false;
  const fs::path placeA = place(pathA, &okA);
  const fs::path placeB = place(pathB, &okB);
  return okA && okB && placeA == placeB;
}

}  // namespace tavelone
