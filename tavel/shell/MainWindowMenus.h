#pragma once
// The main window's menu bar, built from one table per menu: captions from
// the string table (or the fixed tag captions of the Insert menu), access
// keys, shortcut keys, separators, submenus and the initial enabled and
// visible states. Item arrays keep the designed indices, separators
// included, so mFMenu[4] is Save.

#include <array>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace widgets {
class EncodingMenu;
}

namespace tavel {

struct MainMenus {
  QMenu* mF = nullptr;
  std::array<QAction*, 10> mFMenu{};
  QMenu* mDNew = nullptr;            // the New submenu, opened by mFMenu[0]
  std::vector<QAction*> mDNewMenu;   // grows and shrinks with the templates
  QMenu* mEM = nullptr;
  std::array<QAction*, 8> mEMenu{};
  // Below the designed items: how the source is shown (checkable).
  QAction* mSyntaxColours = nullptr;
  QAction* mLineNumbers = nullptr;
  widgets::EncodingMenu* mEncoding = nullptr;  // below them
  QMenu* mD = nullptr;
  std::array<QAction*, 11> mDMenu{};
  QAction* mProblems = nullptr;  // below them: shows the Problems list (checkable)
  QMenu* mT = nullptr;
  std::array<QAction*, 16> mTMenu{};
  QMenu* mInsHeadSub = nullptr;      // opened by mTMenu[2]
  std::array<QAction*, 3> mInsHeadSubMenu{};
  QMenu* mInsFrameSub = nullptr;     // opened by mTMenu[5]
  std::array<QAction*, 1> mInsFrameSubMenu{};
  QMenu* mInsTableSub = nullptr;     // opened by mTMenu[11]
  std::array<QAction*, 3> mInsTableSubMenu{};
  QMenu* mInsFontSub = nullptr;      // opened by mTMenu[13]
  std::array<QAction*, 4> mInsFontSubMenu{};
  QMenu* mI = nullptr;
  QAction* mIMenu = nullptr;

  // Every action that carries a shortcut, for handing keys to the window.
  std::vector<QAction*> ShortcutActions() const;
};

// Fills bar with the designed menus.
MainMenus BuildMainMenus(QMenuBar* bar);

}  // namespace tavel
