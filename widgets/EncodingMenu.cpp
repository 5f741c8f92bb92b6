#include "widgets/EncodingMenu.h"

#include <QActionGroup>

namespace widgets {

EncodingMenu::EncodingMenu(QWidget* parent) : QMenu(QStringLiteral("Encoding"), parent) {
  setObjectName(QStringLiteral("mEncoding"));
  auto* group = new QActionGroup(this);
  group->setExclusive(true);
  const char* const captions[] = {"Automatic", html::EncodingName(html::Encoding::Utf8), html::EncodingName(html::Encoding::Western)};
  for (std::size_t i = 0; i < items.size(); ++i) {
    items[i] = addAction(QString::fromLatin1(captions[i]));
    items[i]->setCheckable(true);
    group->addAction(items[i]);
  }
  items[0]->setChecked(true);
  connect(group, &QActionGroup::triggered, this, &EncodingMenu::ChoiceChanged);
}

html::Encoding EncodingMenu::Effective(html::Encoding detected) const {
  if (items[1]->isChecked()) return html::Encoding::Utf8;
  if (items[2]->isChecked()) return html::Encoding::Western;
  return detected;
}

}  // namespace widgets
