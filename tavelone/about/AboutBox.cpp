#include "tavelone/about/AboutBox.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include "tavelone/about/AboutTexts.h"
#include "tavelone/shell/MainLayout.h"
#include "widgets/QtText.h"

namespace tavelone {
namespace {

constexpr int kBoxWidth = 5910;  // twips
constexpr int kBoxHeight = 4410;

// A label that runs its action when a left click is released over it.
class LinkLabel : public QLabel {
 public:
  LinkLabel(QWidget* parent, std::function<void()> clicked) : QLabel(parent), clicked_(std::move(clicked)) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) clicked_();
    QLabel::mouseReleaseEvent(event);
  }

 private:
  std::function<void()> clicked_;
};

void Place(QWidget* control, const char* name, const Rect& twips, double dpi) {
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(platform::TwipsToPixels(twips.left, dpi), platform::TwipsToPixels(twips.top, dpi), platform::TwipsToPixels(twips.width, dpi),
                       platform::TwipsToPixels(twips.height, dpi));
}

QLabel* MakeLabel(QWidget* parent, const std::string& text, const char* name, const Rect& twips, double dpi,
                  Qt::Alignment alignment = Qt::AlignLeft, bool bold = false) {
  auto* label = new QLabel(widgets::Ui(text), parent);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(alignment | Qt::AlignVCenter);
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  Place(label, name, twips, dpi);
  return label;
}

// A link: dark blue, underlined, with a hand cursor, as wide as its text and
// standing with its right edge at the designed place's.
QLabel* MakeLink(QWidget* parent, AboutText which, const char* name, const Rect& twips, double dpi,
                 std::function<void()> clicked) {
  auto* label = new LinkLabel(parent, std::move(clicked));
  label->setText(widgets::Ui(AboutLabelText(which)));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont font = label->font();
  font.setUnderline(true);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(0, 0, 0xC0));
  label->setPalette(palette);
  label->setCursor(Qt::PointingHandCursor);
  Place(label, name, twips, dpi);
  const int right = label->geometry().right();
  const int width = label->sizeHint().width();
  label->setGeometry(right + 1 - width, label->y(), width, label->height());
  return label;
}

}  // namespace

AboutBox::AboutBox(double dpi, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("INFO"));
  setWindowTitle(QStringLiteral("About"));
  setFixedSize(platform::TwipsToPixels(kBoxWidth, dpi), platform::TwipsToPixels(kBoxHeight, dpi));
  OpenAddress = [](const std::string& address) { QDesktopServices::openUrl(QUrl(widgets::Ui(address))); };

  A3 = MakeLink(this, AboutText::WebPage, "A3", {3675, 120, 2100, 195}, dpi,
                [this] { OpenAddress(AboutLinkAddress(AboutText::WebPage)); });
  A4 = MakeLink(this, AboutText::Mail, "A4", {4530, 360, 1245, 195}, dpi,
                [this] { OpenAddress(AboutLinkAddress(AboutText::Mail)); });
  A1 = MakeLabel(this, VersionLine(kVersionMajor, kVersionMinor, kVersionRevision), "A1", {120, 840, 5655, 255}, dpi,
                 Qt::AlignHCenter, true);
  A2 = MakeLabel(this, AboutLabelText(AboutText::Rights), "A2", {120, 1080, 5655, 255}, dpi, Qt::AlignHCenter);
  A7 = MakeLabel(this, AboutLabelText(AboutText::Testers), "A7", {120, 1680, 5655, 255}, dpi, Qt::AlignLeft, true);
  A8 = MakeLabel(this, AboutLabelText(AboutText::FirstTester), "A8", {120, 1920, 5655, 255}, dpi);
  A9 = MakeLabel(this, AboutLabelText(AboutText::SecondTester), "A9", {120, 2160, 5655, 255}, dpi);
  Label1 = MakeLabel(this, "html definitions info:", "Label1", {120, 3360, 4215, 255}, dpi, Qt::AlignLeft, true);

  OKK = new QPushButton(QStringLiteral("Ok"), this);
  Place(OKK, "OKK", {4440, 3960, 1335, 375}, dpi);
  OKK->setDefault(true);
  connect(OKK, &QPushButton::clicked, this, &QWidget::close);
}

void AboutBox::Open() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
  }
  show();
  raise();
  activateWindow();
  OKK->setFocus();
}

void AboutBox::closeEvent(QCloseEvent* event) {
  event->accept();
  emit Closed();
}

// Enter and Esc work as "Ok" wherever the focus is.
void AboutBox::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      close();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

}  // namespace tavelone
