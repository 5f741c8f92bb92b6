#include "widgets/QtPrompts.h"

#include <algorithm>
#include <functional>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "widgets/QtText.h"

using platform::FileDialogRequest;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using platform::MessageRequest;
using widgets::QtPrompts;

namespace {

void Close(QWidget* window) {
  QMetaObject::invokeMethod(window, [window] { window->close(); }, Qt::QueuedConnection);
}

// Answers the modal windows the code under test opens, one step for each new
// modal window in the order they appear. Actions are queued rather than run
// from the timer, so a step that opens another modal window does not block
// the polling. A modal window with no step left, or a step that failed,
// makes the driver close every modal window, so the test fails instead of
// waiting for its time-out.
class ModalDriver {
 public:
  using Step = std::function<void(QWidget*)>;

  explicit ModalDriver(std::vector<Step> steps) : steps_(std::move(steps)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(10);
  }
  bool AllStepsRun() const { return next_ == steps_.size(); }
  int unexpected() const { return unexpected_; }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    const bool seen = std::any_of(handled_.begin(), handled_.end(),
                                  [modal](const QPointer<QWidget>& w) { return w == modal; });
    if (!seen) {
      handled_.append(modal);
      if (next_ < steps_.size()) {
        steps_[next_++](modal);
        unwinding_ = QTest::currentTestFailed();
      } else {
        ++unexpected_;
        unwinding_ = true;
      }
    }
    if (unwinding_) Close(modal);
  }

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  int unexpected_ = 0;
  bool unwinding_ = false;
  QList<QPointer<QWidget>> handled_;
  QTimer timer_;
};

void Click(QMessageBox* box, QMessageBox::StandardButton button) {
  QAbstractButton* target = box->button(button);
  QVERIFY2(target, "the box lacks the button the test clicks");
  QMetaObject::invokeMethod(target, &QAbstractButton::click, Qt::QueuedConnection);
}

// The filter the programs pass: the description keeps its own pattern list.
constexpr char kFilterText[] = "Html document (*.htm; *.html; *.htt)\0*.htm;*.html\0All files (*.*)\0*.*";
const std::string kFilter(kFilterText, sizeof kFilterText - 1);

std::string ToPath(const QString& text) { return widgets::PathFromUi(text); }

struct FileDialogSeen {
  QString title;
  QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
  QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
  QFileDialog::Options options;
  QStringList nameFilters;
  QStringList shownFilters;
  QString directory;
};

ModalDriver::Step ChooseFile(const QString& path, FileDialogSeen* seen) {
  return [path, seen](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY2(dialog, "expected a file dialog");
    seen->title = dialog->windowTitle();
    seen->acceptMode = dialog->acceptMode();
    seen->fileMode = dialog->fileMode();
    seen->options = dialog->options();
    seen->nameFilters = dialog->nameFilters();
    seen->directory = dialog->directory().absolutePath();
    if (auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
      for (int i = 0; i < combo->count(); ++i) seen->shownFilters.append(combo->itemText(i));
    }
    if (path.isEmpty()) {
      QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
    } else {
      // Typed, as a user would: selectFile() leaves a focused name box alone.
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      QVERIFY2(name, "the dialog has no file name box");
      name->setText(path);
      QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
    }
  };
}

}  // namespace

class QtPromptsTest : public QObject {
  Q_OBJECT

 private slots:
  void messageAnswers_data();
  void messageAnswers();
  void messageShowsIconTitleAndPlainText_data();
  void messageShowsIconTitleAndPlainText();
  void openDialogReturnsChosenPathAsSystemBytes();
  void cancelledDialogReturnsEmpty();
  void saveDialog_data();
  void saveDialog();

 private:
  QtPrompts prompts_;
};

// NoButton stands for closing the box with its window button.
void QtPromptsTest::messageAnswers_data() {
  QTest::addColumn<MessageButtons>("buttons");
  QTest::addColumn<QMessageBox::StandardButtons>("shown");
  QTest::addColumn<QMessageBox::StandardButton>("click");
  QTest::addColumn<MessageAnswer>("expected");

  const auto ok = QMessageBox::Ok, cancel = QMessageBox::Cancel, yes = QMessageBox::Yes,
             no = QMessageBox::No, retry = QMessageBox::Retry, close = QMessageBox::NoButton;
  QTest::newRow("Ok/ok") << MessageButtons::Ok << QMessageBox::StandardButtons(ok) << ok << MessageAnswer::Ok;
  QTest::newRow("Ok/close") << MessageButtons::Ok << QMessageBox::StandardButtons(ok) << close << MessageAnswer::Ok;
  QTest::newRow("OkCancel/ok") << MessageButtons::OkCancel << (ok | cancel) << ok << MessageAnswer::Ok;
  QTest::newRow("OkCancel/close") << MessageButtons::OkCancel << (ok | cancel) << close << MessageAnswer::Cancel;
  QTest::newRow("YesNo/yes") << MessageButtons::YesNo << (yes | no) << yes << MessageAnswer::Yes;
  QTest::newRow("YesNo/no") << MessageButtons::YesNo << (yes | no) << no << MessageAnswer::No;
  QTest::newRow("YesNo/close") << MessageButtons::YesNo << (yes | no) << close << MessageAnswer::No;
  QTest::newRow("YesNoCancel/no") << MessageButtons::YesNoCancel << (yes | no | cancel) << no << MessageAnswer::No;
  QTest::newRow("YesNoCancel/cancel")
      << MessageButtons::YesNoCancel << (yes | no | cancel) << cancel << MessageAnswer::Cancel;
  QTest::newRow("YesNoCancel/close")
      << MessageButtons::YesNoCancel << (yes | no | cancel) << close << MessageAnswer::Cancel;
  QTest::newRow("RetryCancel/retry") << MessageButtons::RetryCancel << (retry | cancel) << retry << MessageAnswer::Retry;
  QTest::newRow("RetryCancel/close") << MessageButtons::RetryCancel << (retry | cancel) << close << MessageAnswer::Cancel;
}

void QtPromptsTest::messageAnswers() {
  QFETCH(MessageButtons, buttons);
  QFETCH(QMessageBox::StandardButtons, shown);
  QFETCH(QMessageBox::StandardButton, click);
  QFETCH(MessageAnswer, expected);

  QMessageBox::StandardButtons seenButtons;
  QMessageBox::StandardButton seenDefault = QMessageBox::NoButton;
  ModalDriver driver({[&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    QVERIFY2(box, "expected a message box");
    seenButtons = box->standardButtons();
    seenDefault = box->standardButton(box->defaultButton());
    if (click == QMessageBox::NoButton) {
      Close(box);
    } else {
      Click(box, click);
    }
  }});
  const MessageAnswer answer = prompts_.ShowMessage({MessageIcon::Critical, buttons, "Warning", "Go on?"});

  QVERIFY(driver.AllStepsRun());
  QCOMPARE(driver.unexpected(), 0);
  QCOMPARE(seenButtons, shown);
  // The first button named is the default, as the programs' callers expect.
  QCOMPARE(seenDefault, buttons == MessageButtons::RetryCancel ? QMessageBox::Retry
                        : buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel
                            ? QMessageBox::Yes
                            : QMessageBox::Ok);
  QCOMPARE(answer, expected);
}

void QtPromptsTest::messageShowsIconTitleAndPlainText_data() {
  QTest::addColumn<MessageIcon>("icon");
  QTest::addColumn<QMessageBox::Icon>("qtIcon");
  QTest::newRow("none") << MessageIcon::None << QMessageBox::NoIcon;
  QTest::newRow("critical") << MessageIcon::Critical << QMessageBox::Critical;
  QTest::newRow("question") << MessageIcon::Question << QMessageBox::Question;
  QTest::newRow("exclamation") << MessageIcon::Exclamation << QMessageBox::Warning;
  QTest::newRow("information") << MessageIcon::Information << QMessageBox::Information;
}

void QtPromptsTest::messageShowsIconTitleAndPlainText() {
  QFETCH(MessageIcon, icon);
  QFETCH(QMessageBox::Icon, qtIcon);

  QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
  QString seenTitle;
  QString seenText;
  QString seenLabel;
  Qt::TextFormat seenFormat = Qt::AutoText;
  ModalDriver driver({[&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    QVERIFY2(box, "expected a message box");
    seenIcon = box->icon();
    seenTitle = box->windowTitle();
    seenText = box->text();
    seenFormat = box->textFormat();
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) seenLabel = label->text();
    Click(box, QMessageBox::Ok);
  }});
  prompts_.ShowMessage({icon, MessageButtons::Ok, "Caf\xE9 \x80",
                        "Error loading file:\r\n/web/<b>\xE6\x97\xA5</b>.htm\rthird\nfourth"});

  QVERIFY(driver.AllStepsRun());
  QCOMPARE(seenIcon, qtIcon);
  QCOMPARE(seenTitle, QStringLiteral(u"Café €"));
  // A text that quotes a file name is the file system's UTF-8.
  const QString expectedText = QStringLiteral(u"Error loading file:\n/web/<b>日</b>.htm\nthird\nfourth");
  QCOMPARE(seenText, expectedText);
  QCOMPARE(seenLabel, expectedText);
  QCOMPARE(seenFormat, Qt::PlainText);
}

void QtPromptsTest::openDialogReturnsChosenPathAsSystemBytes() {
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  const QString root = QDir(folder.path()).canonicalPath();
  const QString file = root + QStringLiteral(u"/café € 日本.htm");
  QFile created(file);
  QVERIFY(created.open(QIODevice::WriteOnly));
  created.close();

  FileDialogSeen seen;
  ModalDriver driver({ChooseFile(file, &seen)});
  const std::string path =
      prompts_.ShowFileDialog({"Open file...", kFilter, platform::kOpenDialogFlags, ToPath(root)});

  QVERIFY(driver.AllStepsRun());
  QCOMPARE(driver.unexpected(), 0);
  QCOMPARE(path, ToPath(root) + "/caf\xC3\xA9 \xE2\x82\xAC \xE6\x97\xA5\xE6\x9C\xAC.htm");
  QCOMPARE(seen.title, QStringLiteral("Open file..."));
  QCOMPARE(seen.acceptMode, QFileDialog::AcceptOpen);
  QCOMPARE(seen.fileMode, QFileDialog::ExistingFile);
  QVERIFY(seen.options.testFlag(QFileDialog::DontUseNativeDialog));
  QVERIFY(seen.options.testFlag(QFileDialog::HideNameFilterDetails));
  QCOMPARE(seen.directory, root);
  QCOMPARE(seen.nameFilters, QStringList({QStringLiteral("Html document (*.htm; *.html; *.htt) (*.htm *.html)"),
                                          QStringLiteral("All files (*.*) (*)")}));
  QCOMPARE(seen.shownFilters,
           QStringList({QStringLiteral("Html document (*.htm; *.html; *.htt)"), QStringLiteral("All files (*.*)")}));
}

void QtPromptsTest::cancelledDialogReturnsEmpty() {
  FileDialogSeen seen;
  ModalDriver driver({ChooseFile(QString(), &seen)});
  const std::string path = prompts_.ShowFileDialog({"Save file as...", kFilter, platform::kSaveDialogFlags, ""});
  QVERIFY(driver.AllStepsRun());
  QCOMPARE(path, std::string());
}

// An existing file asks before it is replaced only with kOverwritePrompt.
void QtPromptsTest::saveDialog_data() {
  QTest::addColumn<unsigned>("flags");
  QTest::addColumn<bool>("exists");
  QTest::addColumn<bool>("prompted");
  QTest::newRow("existing, prompt") << platform::kSaveDialogFlags << true << true;
  QTest::newRow("new, prompt") << platform::kSaveDialogFlags << false << false;
  QTest::newRow("existing, no prompt") << unsigned(platform::kExplorer | platform::kHideReadOnly) << true << false;
}

void QtPromptsTest::saveDialog() {
  QFETCH(unsigned, flags);
  QFETCH(bool, exists);
  QFETCH(bool, prompted);

  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  const QString root = QDir(folder.path()).canonicalPath();
  const QString file = root + QStringLiteral("/page.htm");
  if (exists) {
    QFile created(file);
    QVERIFY(created.open(QIODevice::WriteOnly));
  }

  FileDialogSeen seen;
  std::vector<ModalDriver::Step> steps = {ChooseFile(file, &seen)};
  QString question;
  if (prompted) {
    steps.push_back([&question](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY2(box, "expected the overwrite question");
      question = box->text();
      Click(box, QMessageBox::Yes);
    });
  }
  ModalDriver driver(std::move(steps));
  const std::string path = prompts_.ShowFileDialog({"Save file as...", kFilter, flags, ToPath(root)});

  QVERIFY(driver.AllStepsRun());
  QCOMPARE(driver.unexpected(), 0);
  QCOMPARE(path, ToPath(file));
  QCOMPARE(seen.acceptMode, QFileDialog::AcceptSave);
  QCOMPARE(seen.options.testFlag(QFileDialog::DontConfirmOverwrite), !(flags & platform::kOverwritePrompt));
  if (prompted) QVERIFY2(question.contains(QStringLiteral("page.htm")), qPrintable(question));
}

QTEST_MAIN(QtPromptsTest)
#include "QtPromptsTest.moc"
