#pragma once
// The Prompts the programs use at run time: QMessageBox and a QFileDialog
// that is the same on every desktop (DontUseNativeDialog).

#include "platform/Prompts.h"

class QWidget;

namespace widgets {

class QtPrompts : public platform::Prompts {
 public:
  // parent: the window the boxes are modal to; may be null.
  explicit QtPrompts(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  platform::MessageAnswer ShowMessage(const platform::MessageRequest& request) override;
  std::string ShowFileDialog(const platform::FileDialogRequest& request) override;

 private:
  QWidget* parent_;
};

}  // namespace widgets
