#pragma once
// The Encoding submenu both programs offer: Automatic (the encoding the
// page's bytes and declaration give), UTF-8 or Western, as radio items. The
// choice only says how the bytes are shown and how typed text is written;
// it never changes a byte and is no edit of the page.

#include <QMenu>

#include <array>

#include "html/Encoding.h"

namespace widgets {

class EncodingMenu : public QMenu {
  Q_OBJECT

 public:
  explicit EncodingMenu(QWidget* parent = nullptr);

  // The page's encoding under the user's choice: detected while Automatic
  // is chosen, else the chosen one.
  html::Encoding Effective(html::Encoding detected) const;

  // Automatic, UTF-8 and Western, in menu order.
  std::array<QAction*, 3> items{};

 signals:
  // The user chose another item.
  void ChoiceChanged();
};

}  // namespace widgets
