#include "tavel/completion/CompletionPopup.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/FileIO.h"
#include "platform/UserSettings.h"
#include "tavel/definitions/Definitions.h"
#include "widgets/ByteTextArea.h"
#include "widgets/QtText.h"

namespace tavel {
namespace {

constexpr std::string_view kCloseElementsKey = "CloseElements";
constexpr std::string_view kRenamePairsKey = "RenameTagPairs";

QIcon Swatch(int rgb, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
  QPainter painter(&pixmap);
  painter.setPen(QApplication::palette().color(QPalette::Text));
  painter.drawRect(0, 0, size - 1, size - 1);
  return QIcon(pixmap);
}

// The pair still stands as the last rename left it: both names the same
// and each right behind its "<" or "</".
bool StillPaired(std::string_view text, const TagNamePair& pair) {
  auto name = [&](long start, long length) -> std::optional<std::string_view> {
    if (start < 1 || static_cast<std::size_t>(start + length) > text.size()) return std::nullopt;
    const char before = text[static_cast<std::size_t>(start) - 1];
    if (before != '<' && before != '/') return std::nullopt;
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
  };
  const auto own = name(pair.nameStart, pair.nameLength);
  const auto partner = name(pair.partnerStart, pair.partnerLength);
  return own && partner && *own == *partner;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

CompletionPopup::CompletionPopup(widgets::ByteTextArea* editor, const DefinitionTables& definitions, Hooks hooks)
    : QFrame(editor), editor_(editor), definitions_(definitions), hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("completionList"));
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("completionEntries"));
  list_->setFocusPolicy(Qt::NoFocus);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setUniformItemSizes(true);
  list_->setAccessibleName(QStringLiteral("Completion"));
  help_ = new QLabel(this);
  help_->setObjectName(QStringLiteral("completionHelp"));
  help_->setWordWrap(true);
  help_->setMargin(4);
  help_->setAutoFillBackground(true);
  help_->setBackgroundRole(QPalette::ToolTipBase);
  help_->setForegroundRole(QPalette::ToolTipText);
  layout->addWidget(list_);
  layout->addWidget(help_);
  hide();

  connect(list_, &QListWidget::currentRowChanged, this, &CompletionPopup::ShowHelp);
  connect(list_, &QListWidget::itemClicked, this, [this] { ChooseCurrent(); });
  connect(editor_, &QsciScintilla::cursorPositionChanged, this, [this] {
    if (IsOpen() && !writing_) FollowCaret();
  });
  editor_->installEventFilter(this);
  viewport_ = editor_->viewport();
  viewport_->installEventFilter(this);
  settings_ = std::make_unique<platform::UserSettings>("tavel");
}

CompletionPopup::~CompletionPopup() = default;

void CompletionPopup::AddMenuItems(QMenu* menu) {
  menu->addSeparator();
  completeAction_ = menu->addAction(QStringLiteral("Complete at caret"));
  completeAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Space));
  editor_->ReleaseKey(completeAction_->shortcut());
  connect(completeAction_, &QAction::triggered, this, &CompletionPopup::OpenAtCaret);
  closeElementsAction_ = menu->addAction(QStringLiteral("Close e&lements"));
  closeElementsAction_->setCheckable(true);
  closeElementsAction_->setChecked(settings_->ReadFlag(kCloseElementsKey, true));
  connect(closeElementsAction_, &QAction::toggled, this,
          [this](bool on) { settings_->WriteFlag(kCloseElementsKey, on); });
  renamePairsAction_ = menu->addAction(QStringLiteral("Rename tag &pairs"));
  renamePairsAction_->setCheckable(true);
  renamePairsAction_->setChecked(settings_->ReadFlag(kRenamePairsKey, true));
  connect(renamePairsAction_, &QAction::toggled, this,
          [this](bool on) { settings_->WriteFlag(kRenamePairsKey, on); });
}

CompletionList CompletionPopup::ListAtCaret() {
  CompletionRequest request;
  request.text = hooks_.checkpointedText ? hooks_.checkpointedText() : editor_->BytesView();
  request.encoding = editor_->DocumentEncoding();
  request.caret = editor_->SelectionStart();
  request.definitions = &definitions_;
  request.checkpoints = hooks_.checkpoints ? hooks_.checkpoints() : nullptr;
  const std::string folder = hooks_.pageFolder ? hooks_.pageFolder() : std::string();
  if (!folder.empty()) {
    request.listFolder = [folder](const std::string& relative) {
      std::vector<FolderItem> items;
      for (const platform::FolderEntry& entry : platform::ListFolder(folder + relative)) {
        items.push_back({entry.name, entry.folder});
      }
      return items;
    };
  }
  return Complete(request);
}

void CompletionPopup::OpenAtCaret() {
  if (editor_->SelectionLength() > 0) return;
  current_ = ListAtCaret();
  if (current_.entries.empty()) {
    Close();
    return;
  }
  Show();
}

void CompletionPopup::Close() {
  hide();
  current_ = CompletionList();
}

void CompletionPopup::Show() {
  list_->clear();
  const html::Encoding encoding = editor_->DocumentEncoding();
  const int swatch = fontMetrics().height() - 4;
  for (const CompletionEntry& entry : current_.entries) {
    auto* item = new QListWidgetItem(widgets::Ui(entry.label, encoding), list_);
    if (entry.color >= 0) item->setIcon(Swatch(entry.color, std::max(8, swatch)));
  }
  list_->setCurrentRow(0);
  ShowHelp();
  Place();
  show();
  raise();
}

void CompletionPopup::ShowHelp() {
  const int row = list_->currentRow();
  const bool any = row >= 0 && row < static_cast<int>(current_.entries.size());
  const std::string help = any ? current_.entries[static_cast<std::size_t>(row)].help : std::string();
  help_->setText(widgets::Ui(help).replace(QLatin1Char('\n'), QLatin1Char(' ')));
  help_->setVisible(!help.empty());
  if (isVisible()) Place();
}

// Below the start of the typed prefix, or above it when the text area has
// no room below; at most kVisibleRows rows high.
void CompletionPopup::Place() {
  const long anchor = current_.replaceStart;
  const int x = static_cast<int>(editor_->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, anchor));
  const int y = static_cast<int>(editor_->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, anchor));
  const int lineHeight = static_cast<int>(editor_->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL, 0L));
  const int rows = std::min(kVisibleRows, list_->count());
  const int rowHeight = std::max(1, list_->sizeHintForRow(0));
  int listWidth = list_->sizeHintForColumn(0) + 2 * list_->frameWidth() + 8;
  if (list_->count() > kVisibleRows) listWidth += list_->verticalScrollBar()->sizeHint().width();
  const QWidget* view = editor_->viewport();
  const int width = std::clamp(listWidth, 160, std::max(160, view->width() - 8));
  list_->setFixedHeight(rows * rowHeight + 2 * list_->frameWidth());
  help_->setFixedWidth(width - 2);
  const int height = list_->height() + (help_->isVisibleTo(this) ? help_->heightForWidth(width - 2) : 0) + 2;
  QPoint at = view->mapTo(editor_, QPoint(x, y + lineHeight));
  if (at.y() + height > editor_->height() && y - height >= 0) at = view->mapTo(editor_, QPoint(x, y - height));
  at.setX(std::clamp(at.x(), 0, std::max(0, editor_->width() - width)));
  setGeometry(at.x(), at.y(), width, height);
}

void CompletionPopup::FollowCaret() {
  std::string prefix;
  const long caret = editor_->SelectionStart();
  if (editor_->SelectionLength() > 0 || !PrefixStillFits(current_, editor_->BytesView(), caret, &prefix)) {
    Close();
    return;
  }
  if (prefix == current_.prefix) return;
  Narrow(current_, prefix);
  current_.caret = caret;
  if (current_.entries.empty()) {
    Close();
    return;
  }
  Show();
}

void CompletionPopup::ChooseCurrent() {
  const int row = list_->currentRow();
  if (!IsOpen() || row < 0 || row >= static_cast<int>(current_.entries.size())) return;
  const CompletionEntry entry = current_.entries[static_cast<std::size_t>(row)];
  const long start = current_.replaceStart;
  const long caret = editor_->SelectionStart();
  Close();
  writing_ = true;
  editor_->ReplaceRange(start, caret - start, entry.insert);
  editor_->SetSelection(start + static_cast<long>(entry.caret), 0);
  writing_ = false;
  // A written "name=" or a folder asks for the values that follow.
  const bool valueNext = entry.kind == CompletionKind::Attribute || entry.kind == CompletionKind::Folder;
  if (valueNext) OpenAtCaret();
}

void CompletionPopup::AfterTyping(const QString& typed) {
  if (IsOpen()) FollowCaret();
  if (IsOpen() || typed.size() != 1 || editor_->SelectionLength() > 0) return;
  const char c = static_cast<char>(typed.at(0).unicode() < 128 ? typed.at(0).unicode() : 0);
  const long caret = editor_->SelectionStart();
  const std::string_view text = editor_->BytesView();
  if (caret < 1 || static_cast<std::size_t>(caret) > text.size()) return;
  const char before = caret >= 2 ? text[static_cast<std::size_t>(caret) - 2] : '\0';
  if (c == '>') {
    CloseElementAfterGreaterThan();
    return;
  }
  // Only these keys may open a list; every other key costs nothing more.
  const bool opens = ((IsLetter(c) || c == '/') && before == '<') || c == ' ' || c == '=' ||
                     ((c == '"' || c == '\'') && before == '=') || c == '/' || c == '#';
  if (!opens) return;
  const CompletionList list = ListAtCaret();
  const bool wanted = (c == ' ' && list.context == CompletionContext::AttributeName) ||
                      (c != ' ' && list.context != CompletionContext::None &&
                       (c != '/' || before == '<' || list.context == CompletionContext::AttributeValue) &&
                       (c != '#' || list.context == CompletionContext::AttributeValue));
  if (!wanted || list.entries.empty()) return;
  current_ = list;
  Show();
}

void CompletionPopup::CloseElementAfterGreaterThan() {
  if (!closeElementsAction_ || !closeElementsAction_->isChecked()) return;
  const std::string_view text = hooks_.checkpointedText ? hooks_.checkpointedText() : editor_->BytesView();
  const long caret = editor_->SelectionStart();
  const std::string endTag =
      EndTagToClose(text, caret, definitions_, hooks_.checkpoints ? hooks_.checkpoints() : nullptr);
  if (endTag.empty()) return;
  writing_ = true;
  editor_->ReplaceRange(caret, 0, endTag);
  editor_->SetSelection(caret, 0);
  writing_ = false;
}

void CompletionPopup::FollowPartner(const TagNamePair& pair, std::size_t lengthBefore) {
  const std::string_view text = editor_->BytesView();
  const long delta = static_cast<long>(text.size()) - static_cast<long>(lengthBefore);
  std::size_t end = static_cast<std::size_t>(pair.nameStart);
  while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '-' ||
                               text[end] == ':' || text[end] == '_' || text[end] == '.')) {
    ++end;
  }
  // The name's own edit moved the partner only when it stands after it.
  const long partner = pair.partnerStart + (pair.partnerStart > pair.nameStart ? delta : 0);
  const std::string name(text.substr(static_cast<std::size_t>(pair.nameStart), end - static_cast<std::size_t>(pair.nameStart)));
  const long caret = editor_->SelectionStart();
  writing_ = true;
  editor_->ReplaceRange(partner, pair.partnerLength, name);
  const long shift = partner < caret ? static_cast<long>(name.size()) - pair.partnerLength : 0;
  editor_->SetSelection(caret + shift, 0);
  writing_ = false;
  TagNamePair next;
  next.nameStart = pair.nameStart + (pair.nameStart > partner ? static_cast<long>(name.size()) - pair.partnerLength : 0);
  next.nameLength = static_cast<long>(name.size());
  next.partnerStart = partner;
  next.partnerLength = static_cast<long>(name.size());
  renaming_ = next;
}

bool CompletionPopup::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewport_) {
    // A click puts the caret elsewhere.
    if (event->type() == QEvent::MouseButtonPress) Close();
    return false;
  }
  if (watched != editor_) return QFrame::eventFilter(watched, event);
  if (event->type() == QEvent::FocusOut) {
    Close();
    return false;
  }
  if (event->type() == QEvent::ShortcutOverride && IsOpen()) {
    // The list's keys are not menu shortcuts while it is open.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
      event->accept();
      return true;
    }
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (IsOpen() && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    const int row = list_->currentRow();
    const int last = list_->count() - 1;
    switch (key->key()) {
      case Qt::Key_Escape: Close(); return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Tab: ChooseCurrent(); return true;
      case Qt::Key_Up: list_->setCurrentRow(std::max(0, row - 1)); return true;
      case Qt::Key_Down: list_->setCurrentRow(std::min(last, row + 1)); return true;
      case Qt::Key_PageUp: list_->setCurrentRow(std::max(0, row - kVisibleRows)); return true;
      case Qt::Key_PageDown: list_->setCurrentRow(std::min(last, row + kVisibleRows)); return true;
      default: break;
    }
  }
  // The text area takes the key as ever; the list follows what it typed.
  const QString typed = key->text();
  const bool printable = !typed.isEmpty() && typed.at(0).isPrint();
  std::optional<TagNamePair> pair;
  if (renamePairsAction_ && renamePairsAction_->isChecked() && editor_->SelectionLength() == 0 &&
      (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier) {
    const bool nameKey = printable && typed.size() == 1 && typed.at(0).unicode() < 128 &&
                         (typed.at(0).isLetterOrNumber() || typed.at(0) == QLatin1Char('-') ||
                          typed.at(0) == QLatin1Char(':'));
    const bool erases = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
    if (nameKey || erases) {
      const long caret = editor_->SelectionStart();
      const std::string_view text = hooks_.checkpointedText ? hooks_.checkpointedText() : editor_->BytesView();
      if (renaming_ && StillPaired(text, *renaming_) && caret >= renaming_->nameStart &&
          caret <= renaming_->nameStart + renaming_->nameLength) {
        pair = renaming_;
      } else {
        pair = PairedTagName(text, caret, definitions_, hooks_.checkpoints ? hooks_.checkpoints() : nullptr);
      }
      // Erasing must stay inside the name.
      if (pair && key->key() == Qt::Key_Backspace && caret <= pair->nameStart) pair.reset();
      if (pair && key->key() == Qt::Key_Delete && caret >= pair->nameStart + pair->nameLength) pair.reset();
    }
  }
  if (!pair) renaming_.reset();
  const std::size_t lengthBefore = editor_->BytesView().size();
  if (pair) editor_->SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
  event->accept();
  static_cast<QObject*>(editor_)->event(event);
  // A key the text area leaves goes on to its parents, as it would have.
  if (!event->isAccepted() && !editor_->isWindow() && editor_->parentWidget()) {
    QApplication::sendEvent(editor_->parentWidget(), event);
  }
  if (pair) {
    FollowPartner(*pair, lengthBefore);
    editor_->SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
    editor_->ReportEdits();
  }
  AfterTyping(printable ? typed : QString());
  return true;
}

}  // namespace tavel
