#pragma once
// The user's own settings of a program (whether the source is coloured,
// whether lines are numbered): a small per-user file, never the definition
// files beside the program. On Linux it lies under $XDG_CONFIG_HOME
// ($HOME/.config when that is unset or not absolute) in a "tavelline"
// folder, one file per program. Tests point XDG_CONFIG_HOME elsewhere, so
// the real user's file is never touched.

#include <string>
#include <string_view>

namespace platform {

// The folder of the settings files, without a trailing "/", or "" when no
// absolute base is known.
std::string UserSettingsFolder();

class UserSettings {
 public:
  // program names the file: "<UserSettingsFolder()>/<program>.conf".
  explicit UserSettings(std::string program);

  // The stored flag, or fallback when it was never stored, cannot be read
  // or is not a flag.
  bool ReadFlag(std::string_view key, bool fallback) const;

  // Stores the flag at once. A store that cannot be written is not an
  // error the user must hear about: the setting then lasts for this run.
  void WriteFlag(std::string_view key, bool value);

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace platform
