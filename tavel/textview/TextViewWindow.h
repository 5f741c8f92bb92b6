#pragma once
// frmTextIt, the text view: the readable text of the page, one list entry
// per stretch between tags, and a box to edit the selected stretch as plain
// characters. The main window stays disabled while it is open; when it
// closes it reports Closed, and the main window writes the changed pieces
// back into the source.

#include <QWidget>
#include <string>
#include <vector>

#include "tavel/textview/TextPieces.h"

class QListWidget;

namespace tavel {

class SourceEditorWidget;

class TextViewWindow : public QWidget {
  Q_OBJECT

 public:
  // Lists the pieces of source; unformattedTags: the definition file's
  // "[unformatedtags]", whose content is not listed. encoding: the page's,
  // in which the pieces are shown and typed text is written.
  TextViewWindow(std::string_view source, const std::vector<std::string>& unformattedTags,
                 html::Encoding encoding, QWidget* parent = nullptr);

  // Shows the selected entry's piece in eText, after storing what eText
  // holds into the piece shown so far. Nothing happens unless exactly one
  // entry is selected and it is another piece.
  void SelectTextPiece();

  // The pieces with their texts as edited; the one in eText is stored when
  // the window closes.
  const std::vector<TextPiece>& Pieces() const { return pieces_; }
  int CurrentPiece() const { return current_; }

  QListWidget* eList;
  SourceEditorWidget* eText;

 signals:
  void Closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void StoreCurrentPiece(bool updateList);

  html::Encoding encoding_;
  std::vector<TextPiece> pieces_;
  int current_ = -1;
};

}  // namespace tavel
