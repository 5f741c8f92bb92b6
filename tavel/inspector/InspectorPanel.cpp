#include "tavel/inspector/InspectorPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "tavel/inspector/HexValueBox.h"
#include "tavel/shell/MainLayout.h"

namespace tavel {
namespace {

void Place(QWidget* widget, MainControl control, double dpi) {
  const Rect r = DesignRectPixels(control, dpi);
  widget->setGeometry(r.left, r.top, r.width, r.height);
}

template <typename Widget, typename... Args>
Widget* Make(QWidget* parent, const char* name, MainControl control, double dpi, Args&&... args) {
  auto* widget = new Widget(std::forward<Args>(args)..., parent);
  widget->setObjectName(QString::fromLatin1(name));
  Place(widget, control, dpi);
  return widget;
}

}  // namespace

InspectorPanel::InspectorPanel(double dpi, QWidget* parent) : QWidget(parent) {
  // Stacked first to last, so the editors that share a place overlap in the
  // designed order and the colour panel lies over the help text.
  eLabel = Make<QLabel>(this, "eLabel", MainControl::eLabel, dpi);
  eLabel->setAutoFillBackground(true);
  QPalette caption = eLabel->palette();
  caption.setColor(QPalette::Window, caption.color(QPalette::Active, QPalette::Highlight));
  caption.setColor(QPalette::WindowText, caption.color(QPalette::Active, QPalette::HighlightedText));
  eLabel->setPalette(caption);

  eButton[0] = Make<QPushButton>(this, "eButton0", MainControl::eButton0, dpi, QStringLiteral("..."));
  lArgList = Make<QListWidget>(this, "lArgList", MainControl::lArgList, dpi);

  eDropInfo = Make<QLabel>(this, "eDropInfo", MainControl::eDropInfo, dpi);
  eDropInfo->setWordWrap(true);
  eDropInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  eDropOther = Make<QPlainTextEdit>(this, "eDropOther", MainControl::eDropOther, dpi);
  eDropOther->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  eDropOther->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  eDropColor = Make<QFrame>(this, "eDropColor", MainControl::eDropColor, dpi);
  const std::array colorPlaces = {MainControl::eColor0, MainControl::eColor1, MainControl::eColor2};
  for (int i = 0; i < 3; ++i) {
    eColor[i] = Make<HexValueBox>(eDropColor, "eColor", colorPlaces[i], dpi);
  }
  ECOLVAL = Make<QLineEdit>(eDropColor, "ECOLVAL", MainControl::ECOLVAL, dpi, QStringLiteral("FFFFFF"));
  eColors = Make<QFrame>(eDropColor, "eColors", MainControl::eColors, dpi);
  PRECOL = Make<QFrame>(eDropColor, "PRECOL", MainControl::PRECOL, dpi);
  PRECOL->setAutoFillBackground(true);
  eButton[1] = Make<QPushButton>(eDropColor, "eButton1", MainControl::eButton1, dpi);

  eDropTxt = Make<QLineEdit>(this, "eDropTxt", MainControl::eDropTxt, dpi);
  eDropMixed = Make<QComboBox>(this, "eDropMixed", MainControl::eDropMixed, dpi);
  eDropMixed->setEditable(true);
  eDropOnly = Make<QComboBox>(this, "eDropOnly", MainControl::eDropOnly, dpi);
  eDropDisabled = Make<QComboBox>(this, "eDropDisabled", MainControl::eDropDisabled, dpi);
  eDropDisabled->setEnabled(false);
  eDropCheck = Make<QCheckBox>(this, "eDropCheck", MainControl::eDropCheck, dpi);

  eButton[2] = Make<QPushButton>(this, "eButton2", MainControl::eButton2, dpi);
  eButton[3] = Make<QPushButton>(this, "eButton3", MainControl::eButton3, dpi);
  OPX = Make<QListWidget>(this, "OPX", MainControl::OPX, dpi);

  // Until the first refresh there is no tag: no related tags, no editor.
  eButton[0]->setEnabled(false);
  HideEditors();
  eDropDisabled->show();
}

void InspectorPanel::HideEditors() {
  for (QWidget* editor : std::initializer_list<QWidget*>{
           eDropOnly, eDropMixed, eDropTxt, eDropColor, eDropOther, eDropCheck, eDropDisabled}) {
    editor->hide();
  }
}

void InspectorPanel::SetElementListHeight(int height) {
  OPX->resize(OPX->width(), height);
}

}  // namespace tavel
