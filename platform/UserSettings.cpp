#include "platform/UserSettings.h"

#include <QSettings>
#include <QFile>
#include <QString>
#include <cstdlib>

namespace platform {
namespace {

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

std::string UserSettingsFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (IsAbsolute(config)) return std::string(config) + "/tavelline";
  const char* home = std::getenv("HOME");
  if (IsAbsolute(home)) return std::string(home) + "/.config/tavelline";
  return "";
}

UserSettings::UserSettings(std::string program) {
  const std::string folder = UserSettingsFolder();
  if (!folder.empty()) path_ = folder + "/" + program + ".conf";
}

bool UserSettings::ReadFlag(std::string_view key, bool fallback) const {
  if (path_.empty()) return fallback;
  const QSettings store(QFile::decodeName(QByteArray::fromStdString(path_)), QSettings::IniFormat);
  const QVariant value = store.value(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
  if (value.toString() == QLatin1String("true")) return true;
  if (value.toString() == QLatin1String("false")) return false;
  return fallback;
}

void UserSettings::WriteFlag(std::string_view key, bool value) {
  if (path_.empty()) return;
  QSettings store(QFile::decodeName(QByteArray::fromStdString(path_)), QSettings::IniFormat);
  store.setValue(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())), value);
  store.sync();
}

}  // namespace platform
