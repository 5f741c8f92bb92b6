#include "tavel/shell/MainWindowMenus.h"

#include "widgets/EncodingMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <span>

#include "html/CodePage.h"
#include "tavel/resources/StringTable.h"

namespace tavel {
namespace {

enum : unsigned { kSeparator = 1, kDisabled = 2, kHidden = 4, kSubmenu = 8, kCheckable = 16 };

struct Item {
  int textId;               // 0: the fixed caption is used
  const char* caption;      // fixed caption, or nullptr
  QKeyCombination shortcut;
  unsigned flags;
};

constexpr QKeyCombination kNoKey{};
constexpr Item Text(int id, QKeyCombination key = kNoKey, unsigned flags = 0) {
  return {id, nullptr, key, flags};
}
constexpr Item Fixed(const char* caption, QKeyCombination key = kNoKey, unsigned flags = 0) {
  return {0, caption, key, flags};
}
constexpr Item Separator(unsigned flags = 0) { return {0, nullptr, kNoKey, kSeparator | flags}; }

constexpr QKeyCombination Ctrl(Qt::Key key) { return Qt::CTRL | key; }
constexpr QKeyCombination Shift(Qt::Key key) { return Qt::SHIFT | key; }
constexpr QKeyCombination Plain(Qt::Key key) { return QKeyCombination(key); }

const Item kFileItems[] = {
    Text(221, kNoKey, kSubmenu),  // New
    Text(222),
    Text(223, Plain(Qt::Key_F6), kDisabled),
    Separator(),
    Text(224, Plain(Qt::Key_F5), kDisabled),
    Text(225),
    Separator(),
    Text(226, kNoKey, kCheckable),
    Separator(),
    Text(227),
};
const Item kNewItems[] = {Text(240), Separator(kHidden), Separator(), Text(241)};
const Item kEditItems[] = {
    Text(251, Shift(Qt::Key_F3)),
    Text(252, Plain(Qt::Key_F3)),
    Separator(),
    Text(253, Plain(Qt::Key_F4)),
    Separator(),
    Text(254, Plain(Qt::Key_F2)),
    Separator(),
    Text(255, Ctrl(Qt::Key_Q)),
};
const Item kDebugItems[] = {
    Text(271, Plain(Qt::Key_F8)),
    Text(272, Plain(Qt::Key_F9)),
    Separator(),
    Text(273, Plain(Qt::Key_F11)),
    Text(274, Plain(Qt::Key_F12)),
    Text(275),
    Separator(),
    Text(276, Shift(Qt::Key_F5)),
    Text(277, Shift(Qt::Key_F6)),
    Text(278, Shift(Qt::Key_F7)),
    Text(279, Shift(Qt::Key_F8)),
};
const Item kInsertItems[] = {
    Fixed("<html>", Ctrl(Qt::Key_H)),
    Fixed("<head>"),
    Fixed("<head>", kNoKey, kSubmenu),
    Separator(),
    Fixed("<frameset>", Ctrl(Qt::Key_S)),
    Fixed("<frameset>", kNoKey, kSubmenu),
    Fixed("<noframes>"),
    Separator(),
    Fixed("<body>", Ctrl(Qt::Key_O)),
    Fixed("<p> (page)", Ctrl(Qt::Key_P)),
    Fixed("<table>", Ctrl(Qt::Key_T)),
    Fixed("<table>", kNoKey, kSubmenu),
    Fixed("<font>", Ctrl(Qt::Key_F)),
    Fixed("<font>", kNoKey, kSubmenu),
    Fixed("<a> (link)", Ctrl(Qt::Key_A)),
    Fixed("<img> (&graphic)", Ctrl(Qt::Key_G)),
};
const Item kInsHeadItems[] = {Fixed("<meta> (generator)"), Fixed("<meta> (author)"), Fixed("<title>")};
const Item kInsFrameItems[] = {Fixed("<frame>", Ctrl(Qt::Key_E))};
const Item kInsTableItems[] = {
    Fixed("<tbody> (table body)"), Fixed("<tr> (row)", Ctrl(Qt::Key_R)), Fixed("<td> (cell)", Ctrl(Qt::Key_D))};
const Item kInsFontItems[] = {
    Fixed("<center>", Ctrl(Qt::Key_M)), Fixed("<b> (bold)", Ctrl(Qt::Key_B)),
    Fixed("<i> (italic)", Ctrl(Qt::Key_I)), Fixed("<u> (underline)", Ctrl(Qt::Key_U))};

QString Caption(int textId) {
  return QString::fromStdU16String(html::AnsiToUtf16(ResourceText(textId)));
}

// Adds the items to menu and stores them in out, index for index. A submenu
// item becomes the action of a new submenu, which is handed back in order.
std::vector<QMenu*> AddItems(QMenu* menu, std::span<const Item> items, std::span<QAction*> out) {
  std::vector<QMenu*> submenus;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    const QString caption = item.textId ? Caption(item.textId) : QString::fromLatin1(item.caption ? item.caption : "");
    QAction* action;
    if (item.flags & kSeparator) {
      action = menu->addSeparator();
    } else if (item.flags & kSubmenu) {
      QMenu* submenu = menu->addMenu(caption);
      submenus.push_back(submenu);
      action = submenu->menuAction();
    } else {
      action = menu->addAction(caption);
      if (item.shortcut != kNoKey) action->setShortcut(QKeySequence(item.shortcut));
      action->setCheckable(item.flags & kCheckable);
    }
    action->setEnabled(!(item.flags & kDisabled));
    action->setVisible(!(item.flags & kHidden));
    out[i] = action;
  }
  return submenus;
}

}  // namespace

std::vector<QAction*> MainMenus::ShortcutActions() const {
  std::vector<QAction*> actions;
  const auto collect = [&](auto& array) {
    for (QAction* action : array) {
      if (action && !action->shortcut().isEmpty()) actions.push_back(action);
    }
  };
  collect(mFMenu);
  collect(mEMenu);
  collect(mDMenu);
  collect(mTMenu);
  collect(mInsFrameSubMenu);
  collect(mInsTableSubMenu);
  collect(mInsFontSubMenu);
  return actions;
}

MainMenus BuildMainMenus(QMenuBar* bar) {
  MainMenus menus;
  menus.mF = bar->addMenu(Caption(220));
  menus.mDNew = AddItems(menus.mF, kFileItems, menus.mFMenu).front();
  menus.mDNewMenu.resize(std::size(kNewItems));
  AddItems(menus.mDNew, kNewItems, menus.mDNewMenu);

  menus.mEM = bar->addMenu(Caption(250));
  AddItems(menus.mEM, kEditItems, menus.mEMenu);
  menus.mEM->addSeparator();
  menus.mSyntaxColours = menus.mEM->addAction(QStringLiteral("S&yntax colours"));
  menus.mLineNumbers = menus.mEM->addAction(QStringLiteral("Line &numbers"));
  menus.mEncoding = new widgets::EncodingMenu(menus.mEM);
  menus.mEM->addMenu(menus.mEncoding);

  menus.mD = bar->addMenu(Caption(270));
  AddItems(menus.mD, kDebugItems, menus.mDMenu);
  menus.mD->addSeparator();
  menus.mProblems = menus.mD->addAction(Caption(380));
  menus.mProblems->setCheckable(true);

  menus.mT = bar->addMenu(Caption(280));
  const std::vector<QMenu*> insertSubs = AddItems(menus.mT, kInsertItems, menus.mTMenu);
  menus.mInsHeadSub = insertSubs[0];
  menus.mInsFrameSub = insertSubs[1];
  menus.mInsTableSub = insertSubs[2];
  menus.mInsFontSub = insertSubs[3];
  AddItems(menus.mInsHeadSub, kInsHeadItems, menus.mInsHeadSubMenu);
  AddItems(menus.mInsFrameSub, kInsFrameItems, menus.mInsFrameSubMenu);
  AddItems(menus.mInsTableSub, kInsTableItems, menus.mInsTableSubMenu);
  AddItems(menus.mInsFontSub, kInsFontItems, menus.mInsFontSubMenu);

  menus.mI = bar->addMenu(Caption(290));
  menus.mIMenu = menus.mI->addAction(Caption(291));
  return menus;
}

}  // namespace tavel
