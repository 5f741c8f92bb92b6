// The "Open with" entry and the folder's mimeinfo.cache: an entry written
// reads back as written, the cache lists the entry under exactly its types,
// every other program's mention in the cache stays, and removing the entry
// takes only its own mentions out. Both programs' registrations then agree
// with what they wrote.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "html/CodePage.h"
#include "platform/DesktopEntries.h"
#include "tavel/document/ShellRegistration.h"
#include "tavelone/shell/ShellRegistration.h"

namespace {

const std::string& Folder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/fuzz-desktop-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    return std::string(pattern) + "/applications";
  }();
  return folder;
}

std::string Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

// The (type, id) pairs of the cache's "[MIME Cache]" group, read as desktops
// read them.
std::set<std::pair<std::string, std::string>> CachePairs(const std::string& text) {
  std::set<std::pair<std::string, std::string>> pairs;
  bool inCache = false;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line(text.data() + at, end - at);
    at = end + 1;
    if (line.starts_with('[')) {
      inCache = Trim(line) == "[MIME Cache]";
      continue;
    }
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::size_t equals = line.find('=');
    if (!inCache || line.starts_with('#') || equals == std::string_view::npos) continue;
    const std::string type = Trim(line.substr(0, equals));
    const std::string ids = Trim(line.substr(equals + 1));
    std::size_t from = 0;
    while (from <= ids.size()) {
      const std::size_t semicolon = std::min(ids.find(';', from), ids.size());
      if (semicolon > from) pairs.emplace(type, ids.substr(from, semicolon - from));
      from = semicolon + 1;
    }
  }
  return pairs;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string folder = Folder();
  const std::string cachePath = folder + "/mimeinfo.cache";
  const std::string entryId = "tavelline-open-with.desktop";
  mkdir(folder.substr(0, folder.rfind('/')).c_str(), 0700);
  mkdir(folder.c_str(), 0700);
  unlink((folder + "/" + entryId).c_str());

  const bool withCache = input.ConsumeBool();
  const std::string cache = input.ConsumeRandomLengthString(2000);
  if (withCache) {
    std::ofstream(cachePath, std::ios::binary) << cache;
  } else {
    unlink(cachePath.c_str());
  }
  platform::OpenWithEntry entry;
  entry.caption = input.ConsumeRandomLengthString(100);
  entry.programPath = "/" + input.ConsumeRandomLengthString(200);
  const int typeCount = input.ConsumeIntegralInRange(0, 3);
  for (int i = 0; i < typeCount; ++i) entry.mimeTypes.push_back(input.ConsumeRandomLengthString(30));
  if (input.ConsumeBool()) entry.mimeTypes.push_back("text/html");

  const auto before = CachePairs(withCache ? cache : "");
  platform::DesktopEntries entries(folder);
  if (entries.Write(tavel::kTavelVerb, entry)) {
    platform::OpenWithEntry read;
    FUZZ_CHECK(entries.Read(tavel::kTavelVerb, &read) == platform::EntryState::Ours);
    FUZZ_CHECK(read.caption == entry.caption);
    FUZZ_CHECK(read.programPath == entry.programPath);
    FUZZ_CHECK(read.mimeTypes == entry.mimeTypes);

    const auto after = CachePairs(ReadFile(cachePath));
    const std::set<std::string> types(entry.mimeTypes.begin(), entry.mimeTypes.end());
    for (const auto& [type, id] : after) {
      if (id == entryId) FUZZ_CHECK(types.count(type) == 1);
    }
    for (const std::string& type : types) FUZZ_CHECK(after.count({type, entryId}) == 1);
    for (const auto& pair : before) {
      if (pair.second != entryId) FUZZ_CHECK(after.count(pair) == 1);
    }

    FUZZ_CHECK(entries.Remove(tavel::kTavelVerb));
    const auto removed = CachePairs(ReadFile(cachePath));
    for (const auto& pair : removed) FUZZ_CHECK(pair.second != entryId);
    for (const auto& pair : before) {
      if (pair.second != entryId) FUZZ_CHECK(removed.count(pair) == 1);
    }
  }

  // Both programs register the same verb: the last one to register owns it.
  const std::string program = entry.programPath;
  if (program.find('\0') == std::string::npos) {
    const tavel::HtmlRegistration tavelOn = tavel::SetHtmlRegistration(entries, true, program);
    if (tavelOn.registered) FUZZ_CHECK(tavel::IsHtmlRegistered(entries, program));
    const tavelone::ExplorerVerbChange oneOn = tavelone::SetExplorerVerb(entries, true, program + "1");
    if (oneOn.registered) {
      FUZZ_CHECK(tavelone::IsExplorerVerbRegistered(entries, program + "1"));
      FUZZ_CHECK(!tavel::IsHtmlRegistered(entries, program));
    }
    const tavelone::ExplorerVerbChange oneOff = tavelone::SetExplorerVerb(entries, false, program + "1");
    FUZZ_CHECK(!oneOff.registered || oneOff.error != tavelone::ExplorerVerbError::None);
  }
  return 0;
}
