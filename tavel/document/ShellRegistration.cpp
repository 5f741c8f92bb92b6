#include "tavel/document/ShellRegistration.h"

#include <algorithm>

#include "platform/DesktopEntries.h"
#include "tavel/resources/StringTable.h"

namespace tavel {
namespace {

constexpr std::string_view kHtmlExtensions[] = {"HTM", "HTML"};

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

bool IsRegisteredForFileType(const platform::DesktopEntries& entries, std::string_view extension,
                             std::string_view verb, const std::string& programPath) {
  const std::string type = platform::MimeTypeForExtension(extension);
  platform::OpenWithEntry entry;
  return !type.empty() && !programPath.empty() &&
         entries.Read(verb, &entry) == platform::EntryState::Ours && entry.programPath == programPath &&
         Contains(entry.mimeTypes, type);
}

bool RegisterFileType(platform::DesktopEntries& entries, std::string_view extension,
                      std::string_view verb, const std::string& verbCaption,
                      const std::string& programPath) {
  const std::string type = platform::MimeTypeForExtension(extension);
  if (type.empty()) return false;
  platform::OpenWithEntry entry;
  const platform::EntryState state = entries.Read(verb, &entry);
  if (state == platform::EntryState::Foreign) return false;
  // The types another program was registered for are not this program's to
  // offer.
  if (state == platform::EntryState::Missing || entry.programPath != programPath) {
    entry.mimeTypes.clear();
  }
  entry.caption = verbCaption;
  entry.programPath = programPath;
  if (!Contains(entry.mimeTypes, type)) entry.mimeTypes.push_back(type);
  return entries.Write(verb, entry);
}

bool UnregisterFileType(platform::DesktopEntries& entries, std::string_view extension,
                        std::string_view verb, const std::string& programPath) {
  const std::string type = platform::MimeTypeForExtension(extension);
  platform::OpenWithEntry entry;
  if (type.empty() || entries.Read(verb, &entry) != platform::EntryState::Ours ||
      entry.programPath != programPath) {
    return true;
  }
  const auto kept = std::remove(entry.mimeTypes.begin(), entry.mimeTypes.end(), type);
  if (kept == entry.mimeTypes.end()) return true;
  entry.mimeTypes.erase(kept, entry.mimeTypes.end());
  return entry.mimeTypes.empty() ? entries.Remove(verb) : entries.Write(verb, entry);
}

std::string RegistrationProgramPath(const ProgramPathRecord& record, std::string_view runningProgramPath) {
  return record.programPath.starts_with('/') ? record.programPath : std::string(runningProgramPath);
}

bool IsHtmlRegistered(const platform::DesktopEntries& entries, const std::string& programPath) {
  return IsRegisteredForFileType(entries, "htm", kTavelVerb, programPath);
}

HtmlRegistration SetHtmlRegistration(platform::DesktopEntries& entries, bool wanted,
                                     const std::string& programPath) {
  const std::string caption = StripAccessKeys(ResourceText(120));
  bool done = true;
  for (const std::string_view extension : kHtmlExtensions) {
    const bool ok = wanted ? RegisterFileType(entries, extension, kTavelVerb, caption, programPath)
                           : UnregisterFileType(entries, extension, kTavelVerb, programPath);
    done = ok && done;
  }
  HtmlRegistration result;
  result.registered = IsHtmlRegistered(entries, programPath);
  if (!done || result.registered != wanted) {
    result.errorText = wanted ? 131 : 132;
    result.entryPath = entries.EntryPath(kTavelVerb);
  }
  return result;
}

}  // namespace tavel
