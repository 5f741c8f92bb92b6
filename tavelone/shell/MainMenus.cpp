#include "tavelone/shell/MainMenus.h"

#include "widgets/EncodingMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <span>

namespace tavelone {
namespace {

enum : unsigned { kSeparator = 1, kDisabled = 2, kSubmenu = 4 };

struct Item {
  const char* caption;
  QKeyCombination shortcut;
  unsigned flags;
};

constexpr QKeyCombination kNoKey{};
constexpr Item Entry(const char* caption, QKeyCombination key = kNoKey, unsigned flags = 0) {
  return {caption, key, flags};
}
constexpr Item Separator() { return {"", kNoKey, kSeparator}; }

const Item kDocumentItems[] = {
    Entry("Create new", kNoKey, kSubmenu),
    Entry("Restore", QKeyCombination(Qt::Key_F9)),
    Separator(),
    Entry("Save", QKeyCombination(Qt::Key_F2)),
    Separator(),
    Entry("Quit"),
};
const Item kCreateNewItems[] = {Entry("Standart"), Entry("Frameset")};
const Item kEditItems[] = {
    Entry("Find", Qt::SHIFT | Qt::Key_F3, kDisabled),
    Entry("Find next...", QKeyCombination(Qt::Key_F3), kDisabled),
    Entry("Complete", Qt::CTRL | Qt::Key_C),
    Separator(),
    Entry("Check", QKeyCombination(Qt::Key_F8), kDisabled),
};
const Item kInsertItems[] = {
    Entry("<head>", Qt::CTRL | Qt::Key_H, kDisabled),
    Entry("<head>", kNoKey, kSubmenu | kDisabled),
    Separator(),
    Entry("<frameset>", kNoKey, kDisabled),
    Entry("<frameset>", kNoKey, kSubmenu | kDisabled),
    Entry("<nobody>", kNoKey, kDisabled),
    Entry("<body>", kNoKey, kDisabled),
    Separator(),
    Entry("<p> (page)", kNoKey, kDisabled),
    Entry("<table>", Qt::CTRL | Qt::Key_T, kDisabled),
    Entry("<table>", kNoKey, kSubmenu | kDisabled),
    Entry("<font>", kNoKey, kDisabled),
    Entry("<center>", kNoKey, kDisabled),
    Entry("<b> (bold)", kNoKey, kDisabled),
    Entry("<a> (link)", kNoKey, kDisabled),
};
const Item kInsertHeadItems[] = {Entry("<meta> (generator)", kNoKey, kDisabled),
                                 Entry("<meta> (creator)", kNoKey, kDisabled),
                                 Entry("<title>", kNoKey, kDisabled)};
const Item kInsertFramesetItems[] = {Entry("<frame>", kNoKey, kDisabled)};
const Item kInsertTableItems[] = {Entry("<tbody> (table body)", kNoKey, kDisabled),
                                  Entry("<tr> (row)", kNoKey, kDisabled),
                                  Entry("<td> (column)", kNoKey, kDisabled)};

// Adds the items to menu and stores them in out, index for index. A submenu
// item becomes the action of a new submenu; the submenus are handed back in
// order. Captions are plain: an "&" would be taken for an access key.
std::vector<QMenu*> AddItems(QMenu* menu, std::span<const Item> items, std::span<QAction*> out) {
  std::vector<QMenu*> submenus;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    const QString caption = QString::fromLatin1(item.caption);
    QAction* action;
    if (item.flags & kSeparator) {
      action = menu->addSeparator();
    } else if (item.flags & kSubmenu) {
      QMenu* submenu = menu->addMenu(caption);
      // Disabled by its title alone, a submenu would come back whenever the
      // window is enabled again (see DisableMenu).
      if (item.flags & kDisabled) submenu->setEnabled(false);
      submenus.push_back(submenu);
      action = submenu->menuAction();
    } else {
      action = menu->addAction(caption);
      if (item.shortcut != kNoKey) action->setShortcut(QKeySequence(item.shortcut));
    }
    action->setEnabled(!(item.flags & kDisabled));
    out[i] = action;
  }
  return submenus;
}

}  // namespace

std::vector<QAction*> MainMenus::ShortcutActions() const {
  std::vector<QAction*> actions;
  const auto collect = [&](std::span<QAction* const> items) {
    for (QAction* action : items) {
      if (action && !action->shortcut().isEmpty()) actions.push_back(action);
    }
  };
  collect(documentItems);
  collect(editItems);
  collect(insertItems);
  collect(std::span<QAction* const>(&preview, 1));
  collect(std::span<QAction* const>(&open, 1));
  return actions;
}

MainMenus BuildMainMenus(QMenuBar* bar) {
  MainMenus menus;
  menus.document = bar->addMenu(QStringLiteral("Document"));
  menus.createNew = AddItems(menus.document, kDocumentItems, menus.documentItems).front();
  menus.open = new QAction(QStringLiteral("Open..."), menus.document);
  menus.open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  menus.open->setEnabled(false);
  menus.document->insertAction(menus.documentItems[0], menus.open);
  menus.document->insertSeparator(menus.documentItems[0]);
  AddItems(menus.createNew, kCreateNewItems, menus.createNewItems);

  menus.edit = bar->addMenu(QStringLiteral("Edit"));
  AddItems(menus.edit, kEditItems, menus.editItems);

  menus.insert = bar->addMenu(QStringLiteral("Insert"));
  const std::vector<QMenu*> insertSubmenus = AddItems(menus.insert, kInsertItems, menus.insertItems);
  menus.insertHead = insertSubmenus[0];
  menus.insertFrameset = insertSubmenus[1];
  menus.insertTable = insertSubmenus[2];
  AddItems(menus.insertHead, kInsertHeadItems, menus.insertHeadItems);
  AddItems(menus.insertFrameset, kInsertFramesetItems, menus.insertFramesetItems);
  AddItems(menus.insertTable, kInsertTableItems, menus.insertTableItems);

  menus.view = bar->addMenu(QStringLiteral("View"));
  menus.preview = menus.view->addAction(QStringLiteral("Preview"));
  menus.preview->setShortcut(QKeySequence(Qt::Key_F5));

  menus.options = bar->addMenu(QStringLiteral("Options"));
  menus.explorerContextMenu = menus.options->addAction(QStringLiteral("Explorer Context Menu"));
  menus.explorerContextMenu->setCheckable(true);
  menus.options->addSeparator();
  menus.syntaxColours = menus.options->addAction(QStringLiteral("Syntax Colours"));
  menus.lineNumbers = menus.options->addAction(QStringLiteral("Line Numbers"));
  menus.encoding = new widgets::EncodingMenu(menus.options);
  menus.options->addMenu(menus.encoding);

  menus.info = bar->addMenu(QStringLiteral("Info"));
  menus.about = menus.info->addAction(QStringLiteral("About"));
  return menus;
}

void DisableMenu(QMenu* menu) {
  // A menu follows its widget's enabled state into its title: disabled only
  // by its title, it would come back whenever the window is enabled again
  // (after the about box, say).
  menu->setEnabled(false);
  menu->menuAction()->setEnabled(false);
  for (QAction* action : menu->actions()) {
    if (action->menu()) DisableMenu(action->menu());
    action->setEnabled(false);
  }
}

}  // namespace tavelone
