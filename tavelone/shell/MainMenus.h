#pragma once
// The menu bar of TavelOne's main window, built from one table per menu:
// captions, shortcut keys, separators, submenus and the items that stay
// disabled for good. Item arrays keep the designed order with separators
// included, so documentItems[3] is Save.

#include <array>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace widgets {
class EncodingMenu;
}

namespace tavelone {

struct MainMenus {
  QMenu* document = nullptr;
  // Open..., above the designed items: only a window started without a page
  // enables it.
  QAction* open = nullptr;
  // Create new (opens createNew), Restore, -, Save, -, Quit
  std::array<QAction*, 6> documentItems{};
  QMenu* createNew = nullptr;
  std::array<QAction*, 2> createNewItems{};  // Standart, Frameset

  QMenu* edit = nullptr;
  std::array<QAction*, 5> editItems{};  // Find, Find next..., Complete, -, Check

  QMenu* insert = nullptr;
  // <head>, <head> (opens insertHead), -, <frameset>, <frameset> (opens
  // insertFrameset), <nobody>, <body>, -, <p> (page), <table>, <table> (opens
  // insertTable), <font>, <center>, <b> (bold), <a> (link)
  std::array<QAction*, 15> insertItems{};
  QMenu* insertHead = nullptr;
  std::array<QAction*, 3> insertHeadItems{};
  QMenu* insertFrameset = nullptr;
  std::array<QAction*, 1> insertFramesetItems{};
  QMenu* insertTable = nullptr;
  std::array<QAction*, 3> insertTableItems{};

  QMenu* view = nullptr;
  QAction* preview = nullptr;
  QMenu* options = nullptr;
  QAction* explorerContextMenu = nullptr;  // checkable
  QAction* syntaxColours = nullptr;        // checkable, below a separator
  QAction* lineNumbers = nullptr;          // checkable
  widgets::EncodingMenu* encoding = nullptr;  // below them
  QMenu* info = nullptr;
  QAction* about = nullptr;

  // Every item that carries a shortcut key, enabled or not.
  std::vector<QAction*> ShortcutActions() const;
};

// Fills bar with the designed menus.
MainMenus BuildMainMenus(QMenuBar* bar);

// Disables a whole menu: its title, its items and their shortcut keys.
void DisableMenu(QMenu* menu);

}  // namespace tavelone
