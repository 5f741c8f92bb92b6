#pragma once
// The Prompts the programs use at run time: QMessageBox and a QFileDialog
// that is the same on every desktop (DontUseNativeDialog).

#include "platform/Prompts.h"

class QWidget;

namespace platform {

class QtPrompts : public Prompts {
 public:
  // parent: the window the boxes are modal to; may be null.
  explicit QtPrompts(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  MessageAnswer ShowMessage(const MessageRequest& request) override;
  std::string ShowFileDialog(const FileDialogRequest& request) override;

 private:
  QWidget* parent_;
};

}  // namespace platform
