#pragma once
// The windows show the programs' 8-bit texts through these two conversions
// (windows-1252 in full, lossless both ways).

#include <QString>
#include <string>
#include <string_view>

#include "platform/CodePage.h"

namespace platform {

inline QString Ui(std::string_view bytes) { return QString::fromStdU16String(AnsiToUtf16(bytes)); }

inline std::string FromUi(const QString& text) { return Utf16ToAnsi(text.toStdU16String()); }

}  // namespace platform
