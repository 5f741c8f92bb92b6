#include "widgets/QtPrompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include "widgets/QtText.h"

namespace widgets {
namespace {

// A text that names a file holds the file system's UTF-8; the rest of
// the texts are in the code page.
QString FromAnsi(std::string_view bytes) { return Ui(bytes, html::TextEncoding(bytes)); }

// A message box breaks lines at "\n" only, and its callers may use CR LF or
// a lone CR as well.
QString MessageText(std::string_view bytes) {
  QString text = FromAnsi(bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  return text;
}

QMessageBox::Icon ToQtIcon(platform::MessageIcon icon) {
  switch (icon) {
    case platform::MessageIcon::Critical: return QMessageBox::Critical;
    case platform::MessageIcon::Question: return QMessageBox::Question;
    case platform::MessageIcon::Exclamation: return QMessageBox::Warning;
    case platform::MessageIcon::Information: return QMessageBox::Information;
    case platform::MessageIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// In the order the buttons are named; the first one is the default button.
QList<QMessageBox::StandardButton> ToQtButtons(platform::MessageButtons buttons) {
  switch (buttons) {
    case platform::MessageButtons::OkCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case platform::MessageButtons::YesNo: return {QMessageBox::Yes, QMessageBox::No};
    case platform::MessageButtons::YesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case platform::MessageButtons::RetryCancel: return {QMessageBox::Retry, QMessageBox::Cancel};
    case platform::MessageButtons::Ok: break;
  }
  return {QMessageBox::Ok};
}

// The button that closing the box stands for: Cancel, else No, else Ok.
QMessageBox::StandardButton CloseButton(platform::MessageButtons buttons) {
  switch (buttons) {
    case platform::MessageButtons::Ok: return QMessageBox::Ok;
    case platform::MessageButtons::YesNo: return QMessageBox::No;
    case platform::MessageButtons::OkCancel:
    case platform::MessageButtons::YesNoCancel:
    case platform::MessageButtons::RetryCancel: break;
  }
  return QMessageBox::Cancel;
}

platform::MessageAnswer ToAnswer(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok: return platform::MessageAnswer::Ok;
    case QMessageBox::Yes: return platform::MessageAnswer::Yes;
    case QMessageBox::No: return platform::MessageAnswer::No;
    case QMessageBox::Retry: return platform::MessageAnswer::Retry;
    default: return platform::MessageAnswer::Cancel;
  }
}

// "Html document (*.htm; *.html)\0*.htm;*.html" becomes
// "Html document (*.htm; *.html) (*.htm *.html)": Qt takes the patterns from
// the last parentheses, and HideNameFilterDetails shows the rest, which is
// the description as given. Empty trailing pieces are tolerated.
QStringList NameFilters(std::string_view filter) {
  const QStringList pieces = FromAnsi(filter).split(QChar(u'\0'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < pieces.size(); i += 2) {
    QStringList patterns;
    for (const QString& piece : pieces[i + 1].split(u';', Qt::SkipEmptyParts)) {
      const QString pattern = piece.trimmed();
      // "*.*" means every file, but Qt would match only names with a dot.
      if (pattern == QStringLiteral("*.*")) {
        patterns.append(QStringLiteral("*"));
      } else if (!pattern.isEmpty()) {
        patterns.append(pattern);
      }
    }
    if (!patterns.isEmpty()) filters.append(pieces[i] + QStringLiteral(" (") + patterns.join(u' ') + u')');
  }
  return filters;
}

}  // namespace

platform::MessageAnswer QtPrompts::ShowMessage(const platform::MessageRequest& request) {
  QMessageBox box(ToQtIcon(request.icon), FromAnsi(request.title), MessageText(request.text),
                  QMessageBox::NoButton, parent_);
  // Message texts often quote HTML, which must be shown as typed.
  box.setTextFormat(Qt::PlainText);
  const QList<QMessageBox::StandardButton> buttons = ToQtButtons(request.buttons);
  for (QMessageBox::StandardButton button : buttons) box.addButton(button);
  box.setDefaultButton(buttons.front());
  const QMessageBox::StandardButton closeButton = CloseButton(request.buttons);
  box.setEscapeButton(closeButton);
  box.exec();
  const QMessageBox::StandardButton chosen =
      box.clickedButton() ? box.standardButton(box.clickedButton()) : closeButton;
  return ToAnswer(chosen);
}

std::string QtPrompts::ShowFileDialog(const platform::FileDialogRequest& request) {
  QFileDialog dialog(parent_, FromAnsi(request.title), PathUi(request.initialFolder));
  QFileDialog::Options options = QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails;
  if (request.flags & platform::kFileMustExist) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!(request.flags & platform::kOverwritePrompt)) options |= QFileDialog::DontConfirmOverwrite;
  }
  dialog.setOptions(options);
  const QStringList filters = NameFilters(request.filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (dialog.exec() != QDialog::Accepted) return "";
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? std::string() : PathFromUi(files.front());
}

}  // namespace widgets
