#include "widgets/QtPrompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include "widgets/QtText.h"

namespace platform {
namespace {

// A text that names a file holds the file system's UTF-8; the rest of
// the texts are in the code page.
QString FromAnsi(std::string_view bytes) { return Ui(bytes, TextEncoding(bytes)); }

// A message box breaks lines at "\n" only, and its callers may use CR LF or
// a lone CR as well.
QString MessageText(std::string_view bytes) {
  QString text = FromAnsi(bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  return text;
}

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// In the order the buttons are named; the first one is the default button.
QList<QMessageBox::StandardButton> ToQtButtons(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::OkCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case MessageButtons::YesNo: return {QMessageBox::Yes, QMessageBox::No};
    case MessageButtons::YesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case MessageButtons::RetryCancel: return {QMessageBox::Retry, QMessageBox::Cancel};
    case MessageButtons::Ok: break;
  }
  return {QMessageBox::Ok};
}

// The button that closing the box stands for: Cancel, else No, else Ok.
QMessageBox::StandardButton CloseButton(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok: return QMessageBox::Ok;
    case MessageButtons::YesNo: return QMessageBox::No;
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel:
    case MessageButtons::RetryCancel: break;
  }
  return QMessageBox::Cancel;
}

MessageAnswer ToAnswer(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Retry: return MessageAnswer::Retry;
    default: return MessageAnswer::Cancel;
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

MessageAnswer QtPrompts::ShowMessage(const MessageRequest& request) {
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

std::string QtPrompts::ShowFileDialog(const FileDialogRequest& request) {
  QFileDialog dialog(parent_, FromAnsi(request.title), PathUi(request.initialFolder));
  QFileDialog::Options options = QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails;
  if (request.flags & kFileMustExist) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!(request.flags & kOverwritePrompt)) options |= QFileDialog::DontConfirmOverwrite;
  }
  dialog.setOptions(options);
  const QStringList filters = NameFilters(request.filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (dialog.exec() != QDialog::Accepted) return "";
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? std::string() : PathFromUi(files.front());
}

}  // namespace platform
