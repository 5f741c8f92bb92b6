#include "platform/DesktopEntries.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "html/CodePage.h"
#include "platform/FileIO.h"

namespace platform {
namespace {

constexpr std::string_view kGroup = "[Desktop Entry]";
constexpr std::string_view kVerbKey = "X-Tavelline-Verb";
constexpr std::string_view kFileField = " %f";
constexpr std::string_view kCacheGroup = "[MIME Cache]";

struct ExtensionType {
  std::string_view extension;
  std::string_view mimeType;
};
constexpr ExtensionType kMimeTypes[] = {
    {"htm", "text/html"},
    {"html", "text/html"},
};

bool IsVerbChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The escapes of a desktop file's string values.
std::string EscapeValue(std::string_view text) {
  std::string result;
  for (const char c : text) {
    switch (c) {
      case '\\': result += "\\\\"; break;
      case '\n': result += "\\n"; break;
      case '\t': result += "\\t"; break;
      case '\r': result += "\\r"; break;
      default: result += c;
    }
  }
  // Readers trim a value's blanks; a space at either end is kept as "\s".
  if (result.starts_with(' ')) result.replace(0, 1, "\\s");
  if (result.ends_with(' ')) result.replace(result.size() - 1, 1, "\\s");
  return result;
}

std::string UnescapeValue(std::string_view text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      result += text[i];
      continue;
    }
    switch (text[++i]) {
      case 's': result += ' '; break;
      case 'n': result += '\n'; break;
      case 't': result += '\t'; break;
      case 'r': result += '\r'; break;
      case '\\': result += '\\'; break;
      default: result += '\\'; result += text[i];
    }
  }
  return result;
}

// The program in double quotes, so no character of its path is taken for
// shell syntax, followed by the field code of one local file. A "%" of the
// path is doubled, as desktops expand field codes inside quotes as well.
std::string ExecLine(std::string_view program) {
  std::string line = "\"";
  for (const char c : program) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') line += '\\';
    if (c == '%') line += '%';
    line += c;
  }
  return line + "\"" + std::string(kFileField);
}

// The program of a command that ExecLine() wrote, or "" for any other one.
std::string ProgramOfExecLine(std::string_view line) {
  if (!line.starts_with('"')) return "";
  std::string program;
  std::size_t i = 1;
  for (; i < line.size() && line[i] != '"'; ++i) {
    if (line[i] == '\\' && i + 1 < line.size()) {
      ++i;
    } else if (line[i] == '%') {
      if (i + 1 == line.size() || line[i + 1] != '%') return "";
      ++i;
    }
    program += line[i];
  }
  if (i == line.size() || line.substr(i + 1) != kFileField) return "";
  return program;
}

struct ParsedEntry {
  std::string verb, name, exec, mimeTypes;
};

// The keys this layer reads from the main group; localised keys, other
// groups and comments are passed over.
ParsedEntry ParseEntry(std::string_view text) {
  ParsedEntry parsed;
  bool inMainGroup = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.starts_with('[')) {
      inMainGroup = Trim(line) == kGroup;
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!inMainGroup || line.starts_with('#') || equals == std::string_view::npos) continue;
    const std::string_view key = Trim(line.substr(0, equals));
    const std::string value = UnescapeValue(Trim(line.substr(equals + 1)));
    if (key == kVerbKey) parsed.verb = value;
    if (key == "Name") parsed.name = value;
    if (key == "Exec") parsed.exec = value;
    if (key == "MimeType") parsed.mimeTypes = value;
  }
  return parsed;
}

std::vector<std::string> SplitList(std::string_view list) {
  std::vector<std::string> items;
  while (!list.empty()) {
    const std::size_t semicolon = list.find(';');
    const std::string_view item = list.substr(0, semicolon);
    if (!item.empty()) items.emplace_back(item);
    if (semicolon == std::string_view::npos) break;
    list.remove_prefix(semicolon + 1);
  }
  return items;
}

bool IsValidMimeType(std::string_view type) {
  if (type.empty() || type.find('/') == std::string_view::npos) return false;
  // In mimeinfo.cache a line that begins so is a comment or a group.
  if (type.front() == '#' || type.front() == '[') return false;
  for (const char c : type) {
    if (static_cast<unsigned char>(c) <= ' ' || c == ';' || c == '\\' || c == '=') return false;
  }
  return true;
}

// Creates every missing folder of path; new ones are private to the user,
// as the base directory conventions ask.
bool MakeFolders(const std::string& systemPath) {
  for (std::size_t slash = systemPath.find('/', 1);; slash = systemPath.find('/', slash + 1)) {
    const std::string part = systemPath.substr(0, slash);
    if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  struct stat info;
  return stat(systemPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// Desktops built on GLib find the programs for a MIME type in the folder's
// mimeinfo.cache only, not in the entries themselves. The cache is shared
// with every other entry of the folder, so only the desktop id's own
// mentions change: it is listed under exactly these types, and every other
// line stays as it was. A folder without a cache gets one.
bool UpdateMimeCache(const std::string& folder, const std::string& id, const std::vector<std::string>& types) {
  const std::string path = folder + "/mimeinfo.cache";
  std::string text;
  if (!ReadWholeFile(path, &text)) {
    if (Exists(path)) return false;
    if (types.empty()) return true;
  }
  std::vector<std::string> lines;
  for (std::string_view rest = text; !rest.empty();) {
    const std::size_t end = rest.find('\n');
    lines.emplace_back(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }

  std::vector<bool> listed(types.size(), false);
  std::vector<std::string> kept;
  bool inCache = false;
  bool changed = false;
  std::size_t groupEnd = std::string::npos;  // where lines for new types go
  for (const std::string& line : lines) {
    if (line.starts_with('[')) {
      if (inCache) groupEnd = kept.size();
      inCache = Trim(line) == kCacheGroup;
    }
    std::string_view body = line;
    if (body.ends_with('\r')) body.remove_suffix(1);
    const std::size_t equals = body.find('=');
    if (!inCache || body.starts_with('#') || body.starts_with('[') || equals == std::string_view::npos) {
      kept.push_back(line);
      continue;
    }
    const std::string type(Trim(body.substr(0, equals)));
    const std::vector<std::string> ids = SplitList(Trim(body.substr(equals + 1)));
    std::size_t wanted = 0;
    while (wanted < types.size() && (types[wanted] != type || listed[wanted])) ++wanted;
    // The id keeps its place where it stays; it goes last where it is new.
    std::vector<std::string> others;
    bool present = false;
    for (const std::string& other : ids) {
      if (other == id) {
        if (wanted == types.size() || present) continue;
        present = true;
      }
      others.push_back(other);
    }
    if (wanted < types.size()) {
      if (!present) others.push_back(id);
      listed[wanted] = true;
    }
    if (others == ids) {
      kept.push_back(line);
      continue;
    }
    changed = true;
    if (others.empty()) continue;
    std::string rebuilt = type + "=";
    for (const std::string& other : others) rebuilt += other + ";";
    kept.push_back(rebuilt);
  }
  if (groupEnd == std::string::npos) {
    if (!inCache) {
      // No cache group yet (a new or an empty file).
      if (!kept.empty() && kept.back().empty()) kept.pop_back();
      kept.emplace_back(kCacheGroup);
    }
    groupEnd = kept.size();
  }
  while (groupEnd > 0 && kept[groupEnd - 1].empty()) --groupEnd;
  std::vector<std::string> added;
  for (std::size_t t = 0; t < types.size(); ++t) {
    if (!listed[t]) added.push_back(types[t] + "=" + id + ";");
  }
  if (!changed && added.empty()) return true;
  kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(groupEnd), added.begin(), added.end());

  std::string result;
  for (const std::string& line : kept) result += line + "\n";
  return WriteFileAtomic(path, result);
}

}  // namespace

std::string UserApplicationsFolder() {
  const auto withoutTrailingSlashes = [](std::string path) {
    while (path.ends_with('/')) path.pop_back();
    return path;
  };
  std::string base;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (dataHome && dataHome[0] == '/') {
    base = withoutTrailingSlashes(dataHome);
  } else if (home && home[0] == '/') {
    base = withoutTrailingSlashes(home) + "/.local/share";
  } else {
    return "";
  }
  return base + "/applications";
}

std::string MimeTypeForExtension(std::string_view extension) {
  for (const ExtensionType& known : kMimeTypes) {
    if (EqualsIgnoringAsciiCase(known.extension, extension)) return std::string(known.mimeType);
  }
  return "";
}

DesktopEntries::DesktopEntries(std::string folder) : folder_(std::move(folder)) {}

std::string DesktopEntries::EntryPath(std::string_view verb) const {
  if (folder_.empty() || verb.empty()) return "";
  std::string name;
  for (const char c : verb) {
    if (!IsVerbChar(c)) return "";
    name += LowerAscii(c);
  }
  return folder_ + "/" + name + "-open-with.desktop";
}

EntryState DesktopEntries::Read(std::string_view verb, OpenWithEntry* entry) const {
  const std::string path = EntryPath(verb);
  if (path.empty()) return EntryState::Missing;
  std::string bytes;
  if (!ReadWholeFile(path, &bytes)) return Exists(path) ? EntryState::Foreign : EntryState::Missing;
  const ParsedEntry parsed = ParseEntry(bytes);
  if (!EqualsIgnoringAsciiCase(parsed.verb, verb)) return EntryState::Foreign;
  entry->caption = html::Utf8ToAnsi(parsed.name);
  entry->programPath = ProgramOfExecLine(parsed.exec);
  entry->mimeTypes = SplitList(parsed.mimeTypes);
  return EntryState::Ours;
}

bool DesktopEntries::Write(std::string_view verb, const OpenWithEntry& entry) {
  const std::string path = EntryPath(verb);
  if (path.empty() || !entry.programPath.starts_with('/') ||
      entry.programPath.find('\0') != std::string::npos || entry.caption.empty() ||
      entry.caption.find('\0') != std::string::npos || entry.mimeTypes.empty()) {
    return false;
  }
  std::string types;
  for (const std::string& type : entry.mimeTypes) {
    if (!IsValidMimeType(type)) return false;
    types += type + ";";
  }
  OpenWithEntry existing;
  const EntryState state = Read(verb, &existing);
  if (state == EntryState::Foreign) return false;
  if (!MakeFolders(folder_)) return false;
  const std::string id = path.substr(folder_.size() + 1);
  if (!UpdateMimeCache(folder_, id, entry.mimeTypes)) return false;

  const std::string text = std::string(kGroup) + "\n" +
                           "Type=Application\n"
                           "Version=1.5\n"
                           "Name=" + EscapeValue(html::AnsiToUtf8(entry.caption)) + "\n" +
                           "Exec=" + EscapeValue(ExecLine(entry.programPath)) + "\n" +
                           "MimeType=" + types + "\n" +
                           // Offered for its file types only, not in the menu of programs.
                           "NoDisplay=true\n"
                           "Terminal=false\n" +
                           std::string(kVerbKey) + "=" + std::string(verb) + "\n";
  if (WriteFileAtomic(path, text)) return true;
  UpdateMimeCache(folder_, id, state == EntryState::Ours ? existing.mimeTypes : std::vector<std::string>());
  return false;
}

bool DesktopEntries::Remove(std::string_view verb) {
  OpenWithEntry existing;
  switch (Read(verb, &existing)) {
    case EntryState::Missing: return true;
    case EntryState::Foreign: return false;
    case EntryState::Ours: break;
  }
  const std::string path = EntryPath(verb);
  if (unlink(path.c_str()) != 0 && errno != ENOENT) return false;
  // Without its file the id in the cache names nothing a desktop could
  // start, so a cache that cannot be cleaned does not keep the entry alive.
  UpdateMimeCache(folder_, path.substr(folder_.size() + 1), {});
  return true;
}

}  // namespace platform
