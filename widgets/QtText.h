#pragma once
// The windows show the programs' texts through these conversions. Without
// an encoding they are the code page's texts (definitions, the string
// table), windows-1252 in full and lossless both ways. With one they are a
// document's bytes: lossless for the bytes, and a character the encoding
// cannot hold comes back as a numeric character reference.

#include <QFile>
#include <QString>
#include <string>
#include <string_view>

#include "html/CodePage.h"
#include "html/Encoding.h"

namespace widgets {

inline QString Ui(std::string_view bytes) { return QString::fromStdU16String(html::AnsiToUtf16(bytes)); }

inline std::string FromUi(const QString& text) { return html::Utf16ToAnsi(text.toStdU16String()); }

inline QString Ui(std::string_view bytes, html::Encoding e) { return QString::fromStdU16String(html::DecodeToUtf16(bytes, e)); }

inline std::string FromUi(const QString& text, html::Encoding e) { return html::EncodeFromUtf16(text.toStdU16String(), e); }

// A path (the file system's bytes, see FileIO.h) for Qt and back. On Windows
// the programs hold paths as UTF-8, which Qt's own names convert to the code
// page; there these must be QString::fromUtf8() and toUtf8().
inline QString PathUi(std::string_view path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

inline std::string PathFromUi(const QString& path) {
  const QByteArray bytes = QFile::encodeName(path);
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace widgets
