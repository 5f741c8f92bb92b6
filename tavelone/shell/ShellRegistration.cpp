#include "tavelone/shell/ShellRegistration.h"

#include <algorithm>
#include <vector>

#include "platform/DesktopEntries.h"

namespace tavelone {
namespace {

std::string HtmlType() { return platform::MimeTypeForExtension("htm"); }

bool Offers(const platform::OpenWithEntry& entry, const std::string& type) {
  return std::find(entry.mimeTypes.begin(), entry.mimeTypes.end(), type) != entry.mimeTypes.end();
}

// The program the verb's entry starts for HTML files, or "".
std::string VerbProgram(const platform::DesktopEntries& entries) {
  platform::OpenWithEntry entry;
  if (entries.Read(kExplorerVerb, &entry) != platform::EntryState::Ours || !Offers(entry, HtmlType())) return "";
  return entry.programPath;
}

ExplorerVerbError Register(platform::DesktopEntries& entries, const std::string& programPath) {
  if (entries.EntryPath(kExplorerVerb).empty()) return ExplorerVerbError::NoFolder;
  if (!programPath.starts_with('/')) return ExplorerVerbError::NoProgram;
  platform::OpenWithEntry entry;
  const platform::EntryState state = entries.Read(kExplorerVerb, &entry);
  if (state == platform::EntryState::Foreign) return ExplorerVerbError::NotOurs;
  // The types another program was registered for are not this program's to
  // offer; the entry is taken over for HTML files only.
  if (state == platform::EntryState::Missing || entry.programPath != programPath) entry.mimeTypes.clear();
  entry.caption = std::string(kExplorerVerb);
  entry.programPath = programPath;
  if (!Offers(entry, HtmlType())) entry.mimeTypes.push_back(HtmlType());
  return entries.Write(kExplorerVerb, entry) ? ExplorerVerbError::None : ExplorerVerbError::AddFailed;
}

ExplorerVerbError Unregister(platform::DesktopEntries& entries, const std::string& programPath) {
  platform::OpenWithEntry entry;
  if (programPath.empty() || entries.Read(kExplorerVerb, &entry) != platform::EntryState::Ours ||
      entry.programPath != programPath || !Offers(entry, HtmlType())) {
    return ExplorerVerbError::None;
  }
  std::erase(entry.mimeTypes, HtmlType());
  const bool done = entry.mimeTypes.empty() ? entries.Remove(kExplorerVerb) : entries.Write(kExplorerVerb, entry);
  return done ? ExplorerVerbError::None : ExplorerVerbError::RemoveFailed;
}

}  // namespace

std::string ExplorerVerbCommand(std::string_view programPath) {
  return "\"" + std::string(programPath) + "\" \"%1\"";
}

std::string ReadRegString(const platform::DesktopEntries& entries, std::string_view subkey) {
  if (subkey != kExplorerVerbCommandKey) return "";
  const std::string program = VerbProgram(entries);
  return program.empty() ? std::string() : ExplorerVerbCommand(program);
}

bool IsExplorerVerbRegistered(const platform::DesktopEntries& entries, const std::string& programPath) {
  return !programPath.empty() &&
         ReadRegString(entries, kExplorerVerbCommandKey) == ExplorerVerbCommand(programPath);
}

ExplorerVerbChange SetExplorerVerb(platform::DesktopEntries& entries, bool wanted, const std::string& programPath) {
  ExplorerVerbChange change;
  change.error = wanted ? Register(entries, programPath) : Unregister(entries, programPath);
  change.registered = IsExplorerVerbRegistered(entries, programPath);
  if (change.error == ExplorerVerbError::None && change.registered != wanted) {
    change.error = wanted ? ExplorerVerbError::AddFailed : ExplorerVerbError::RemoveFailed;
  }
  if (change.error != ExplorerVerbError::None) change.entryPath = entries.EntryPath(kExplorerVerb);
  return change;
}

std::string ExplorerVerbErrorText(const ExplorerVerbChange& change) {
  switch (change.error) {
    case ExplorerVerbError::None: return "";
    case ExplorerVerbError::NoFolder:
      return "The \"Open with\" entry could not be added: no folder for desktop entries is known.\r\n"
             "Set HOME or XDG_DATA_HOME to an absolute path.";
    case ExplorerVerbError::NoProgram:
      return "The \"Open with\" entry could not be added: the path of this program is not known.";
    case ExplorerVerbError::NotOurs:
      return "The \"Open with\" entry could not be added: a file of that name that this program did not "
             "write is in the way. It was left as it is:\r\n" + change.entryPath;
    case ExplorerVerbError::AddFailed:
      return "The \"Open with\" entry could not be written:\r\n" + change.entryPath;
    case ExplorerVerbError::RemoveFailed:
      return "The \"Open with\" entry could not be removed:\r\n" + change.entryPath;
  }
  return "";
}

}  // namespace tavelone
