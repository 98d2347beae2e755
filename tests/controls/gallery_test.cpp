// Renders every control in its looks and states into build/screens/controls/ (NAME.png at 1x,
// NAME-2x.png when run with QT_SCALE_FACTOR=2), for a person to look at. It checks only that each
// picture was made and is not empty.
#include "engine/imageload/alpha_bitmap.h"
#include "test_support.h"
#include "ui/controls/abutton.h"
#include "ui/controls/cls_shadow.h"
#include "ui/controls/font_combo.h"
#include "ui/controls/rail_slider.h"
#include "ui/controls/skin.h"
#include "ui/controls/stored_properties.h"
#include "ui/controls/tooltip_window.h"

#include "engine/core/app_state.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

constexpr int kGenerousMs = 20000;  // far longer than the display takes, even on a busy machine
// Creates the folder if need be; mkpath also succeeds when it exists. The suffix depends on the
// variable being exactly "2", so that a 2x run gives abutton-2x.png beside abutton.png instead of
// replacing it.
QString ShotPath(const QString& name) {
  const QString folder = QStringLiteral(VELLORAN_SCREENS_DIR);
  QDir().mkpath(folder);
  const bool twice = qEnvironmentVariable("QT_SCALE_FACTOR") == "2";
  return folder + "/" + name + (twice ? "-2x" : "") + ".png";
}

// An ASSERT returns from Save alone, not from the calling test, so a missing picture is reported
// and the test carries on.
void Save(const QImage& image, const QString& name) {
  ASSERT_FALSE(image.isNull()) << name;
  EXPECT_TRUE(image.save(ShotPath(name))) << name;
}

// Turns a skin icon into the byte form stored under PICPNG: icon to a 20 pixel image, into an
// AlphaBitmap, out through SaveToStream. It checks with EXPECT because ASSERT needs a function
// that returns void.
QByteArray ButtonPicture(const QString& icon, const QColor& colour) {
  AlphaBitmap bitmap;
  const QImage image = SkinIconImage(icon, 20, colour);
  EXPECT_FALSE(image.isNull());
  EXPECT_TRUE(bitmap.LoadPicture_StdPicture(image));
  QByteArray bytes;
  bitmap.SaveToStream(bytes);
  return bytes;
}

void Hover(QWidget* w) {
  QMouseEvent move(QEvent::MouseMove, QPointF(w->width() / 2, w->height() / 2), w->mapToGlobal(QPointF(2, 2)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &move);
}
// No release follows, so the widget keeps its pressed look until the sheet is grabbed.
void Press(QWidget* w) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(w->width() / 2, w->height() / 2),
                    w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}

// Pending events are handled before the grab, so that layout and state changes are in the picture.
// grab renders the widget with its children and leaves out other windows, which is why the shadow
// test uses the screen instead.
QImage Grab(QWidget* w) {
  w->show();
  QApplication::processEvents();
  return w->grab().toImage();
}
}  // namespace

TEST(Gallery, PictureButtonLooksAndStates) {
  QWidget sheet;
  sheet.setWindowTitle("AButton");
  auto* grid = new QGridLayout(&sheet);
  grid->setSpacing(8);
  const char* states[] = {"up", "hot", "down", "disabled"};
  for (int c = 0; c < 4; ++c) grid->addWidget(new QLabel(states[c]), 0, c + 1);
  const QByteArray picture = ButtonPicture("photo", QColor(0x1F, 0x7A, 0x8C));
  QList<AButton*> buttons;
  for (int look = 1; look <= 14; ++look) {
    grid->addWidget(new QLabel(QString("look %1").arg(look)), look, 0);
    for (int state = 0; state < 4; ++state) {
      auto* b = new AButton;
      b->setFixedSize(96, 32);
      StoredProperties store;
      store.Write("BTYPE", look);
      store.Write("TX", look == 10 ? "" : "相片");
      store.Write("PICPNG", picture);
      // In this loop look 8 alone takes the custom scheme, look 9 alone a gradient direction of 3,
      // and look 10 has no caption.
      store.Write("COLTYPE", look == 8 ? AButton::kSchemeCustom : AButton::kSchemeSystem);
      store.Write("BCOL", 0xDCDCDC);
      store.Write("BCOLO", 0xECECEC);
      store.Write("FCOL", 0x2A2522);
      // The bytes run the other way round from QColor: 0x8C7A1F is the icon's QColor(0x1F, 0x7A,
      // 0x8C) with red in the low byte.
      store.Write("FCOLO", 0x8C7A1F);
      store.Write("GRADDIR", look == 9 ? 3 : 0);
      store.Write("GCOLOR1", 0xFFFFFF);
      store.Write("GCOLOR2", 0xE0D8D0);
      b->ReadProperties(store);
      grid->addWidget(b, look, state + 1);
      // Added state by state, look by look, so the index is (look - 1) * 4 + state; the loop at
      // the end relies on it.
      buttons.append(b);
    }
  }
  // The flat picture buttons of the program: scheme 2, no caption, check-box behaviour.
  grid->addWidget(new QLabel("program (look 8)"), 15, 0);
  for (int state = 0; state < 4; ++state) {
    auto* b = new AButton;
    b->setFixedSize(28, 28);
    StoredProperties store;
    store.Write("BTYPE", 8);
    store.Write("COLTYPE", 2);
    store.Write("BCOL", 0xDCDCDC);
    store.Write("BCOLO", 0xDCDCDC);
    store.Write("CHECK", true);
    store.Write("VALUE", state == 2);
    store.Write("PICPNG", ButtonPicture("bold", QColor(0x22, 0x25, 0x2A)));
    b->ReadProperties(store);
    grid->addWidget(b, 15, state + 1);
    buttons.append(b);
  }
  sheet.show();
  QApplication::processEvents();
  // 14 looks of 4 buttons take indexes 0 to 55, and the program row 56 to 59. i % 4 gives the
  // state in both: 6 is look 2, down. The limit of 56 leaves out the press for 58, which is
  // checked already.
  for (qsizetype i = 0; i < buttons.size(); ++i) {
    const int state = int(i % 4);
    if (state == 1) Hover(buttons[i]);
    if (state == 2 && i < 56) Press(buttons[i]);
    if (state == 3) buttons[i]->SetEnabled(false);
  }
  Save(Grab(&sheet), "abutton");
}

TEST(Gallery, Sliders) {
  QWidget sheet;
  auto* grid = new QGridLayout(&sheet);
  QImage rail(160, 16, QImage::Format_ARGB32_Premultiplied);
  rail.fill(Qt::transparent);
  {
    QPainter p(&rail);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE3, 0xE3, 0xDE));
    p.drawRoundedRect(QRectF(2, 6, 156, 4), 2, 2);
  }
  QImage thumb(14, 14, QImage::Format_ARGB32_Premultiplied);
  thumb.fill(Qt::transparent);
  {
    QPainter p(&thumb);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1F, 0x7A, 0x8C), 1.5));
    p.setBrush(Qt::white);
    // A 12 pixel circle set in by 1 leaves room for the half of the 1.5 pixel pen that falls
    // outside it.
    p.drawEllipse(QRectF(1, 1, 12, 12));
  }
  for (int i = 0; i < 3; ++i) {
    auto* s = new RailSlider;
    s->SetOrientation(RailSlider::kHorizontal);
    s->SetRailStyle(RailSlider::kPictureRail);
    s->SetRailPicture(rail);
    s->SetSliderIcon(thumb);
    s->SetBackColor(0xF4F6F6);
    // The maximum comes first in this call. The range is set before the value, so that 2, 5 and 8
    // are the low end, the middle and the high end.
    s->SetMax_Min(8, 2);
    s->SetValue(2 + 3 * i);
    // Shows the value read back from the slider, so a value it changed would be seen in the
    // picture.
    grid->addWidget(new QLabel(QString("picture rail, value %1").arg(s->Value())), i, 0);
    grid->addWidget(s, i, 1);
  }
  for (int style = 0; style <= 4; ++style) {
    auto* s = new RailSlider;
    s->SetOrientation(RailSlider::kHorizontal);
    s->resize(160, 16);
    s->SetRailStyle(style);
    s->SetValue(5);
    grid->addWidget(new QLabel(QString("groove style %1").arg(style)), 3 + style, 0);
    grid->addWidget(s, 3 + style, 1);
  }
  auto* vertical = new RailSlider;
  vertical->resize(16, 120);
  vertical->SetValue(7);
  grid->addWidget(new QLabel("vertical"), 8, 0);
  // With an alignment the layout keeps the slider's own width instead of stretching it across the
  // cell.
  grid->addWidget(vertical, 8, 1, Qt::AlignLeft);
  Save(Grab(&sheet), "railslider");
}

TEST(Gallery, FontPicker) {
  // Declared before sheet, so the combos, which are children of sheet and were built from state,
  // are destroyed first.
  AppState state;
  state.ScreenFontNames =
      QStringList{"Noto Sans CJK TC", "Noto Serif CJK TC", "LXGW WenKai", "Liberation Sans",
                  "Liberation Serif", "Liberation Mono",   "DejaVu Sans", "DejaVu Serif"};
  QWidget sheet;
  auto* grid = new QGridLayout(&sheet);
  QList<FontCombo*> combos;
  for (int row = 0; row < 2; ++row) {
    for (int s = 0; s < 4; ++s) {
      auto* combo = new FontCombo(state);
      StoredProperties store;
      store.Write("PreviewText", "Velloran 相簿");
      store.Write("ComboFontSize", 10);
      store.Write("XPStyle", row == 0);
      combo->ReadProperties(store);
      combo->setFixedWidth(180);
      combo->SetSelectedFont("Noto Sans CJK TC");
      grid->addWidget(combo, row, s);
      combos.append(combo);
    }
  }
  sheet.show();
  QApplication::processEvents();
  for (int i = 0; i < combos.size(); ++i) {
    if (i % 4 == 1) Hover(combos[i]);
    if (i % 4 == 2) {
      QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), combos[i]->mapToGlobal(QPointF(5, 5)),
                        Qt::RightButton, Qt::RightButton, Qt::NoModifier);
      QApplication::sendEvent(combos[i], &press);
    }
    if (i % 4 == 3) combos[i]->SetEnabled(false);
  }
  Save(Grab(&sheet), "fontcombo");
  // The open list with its preview.
  FontCombo* combo = combos[0];
  combo->AddRecentFont("LXGW WenKai", combo->FontExist("LXGW WenKai", 0));
  combo->DropDownList();
  QApplication::processEvents();
  const QRect list = combo->ListWindow()->geometry();
  // Points into the third row on screen: with rows 16 high, y is 2 * 16 + 4 = 36. It comes before
  // the grabs, so the list and the preview are pictured with the pointer on that row.
  QMouseEvent over(QEvent::MouseMove, QPointF(40, combo->RowHeight() * 2 + 4), QPointF(), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(combo->ListWindow(), &over);
  QApplication::processEvents();
  Save(combo->ListWindow()->grab().toImage(), "fontcombo-list");
  Save(combo->PreviewWindow()->grab().toImage(), "fontcombo-preview");
  EXPECT_GT(list.height(), 0);
  combo->HideList();
}

TEST(Gallery, TooltipShapes) {
  QWidget target;
  target.resize(200, 80);
  target.move(300, 300);
  target.show();
  QApplication::processEvents();
  for (int style : {TooltipWindow::kRectangle, TooltipWindow::kBalloon}) {
    TooltipWindow tip;
    tip.BackColor = 0xFFFFFF;
    tip.TextColor = 0;
    tip.ToolTipStyle = style;
    tip.Font = QFont(kInterfaceFamily);
    tip.Font.setPixelSize(kBodyTextPx);
    QCursor::setPos(target.mapToGlobal(QPoint(100, 40)));
    tip.ShowToolTip(&target, "提示", "拖曳相片到頁面上", TooltipWindow::kInfoIcon, 100);
    ASSERT_TRUE(tip.ShowNow());
    QApplication::processEvents();
    QImage shot = tip.TipWidget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // The mask is in widget coordinates, the picture in device pixels. At 2x, pixel 31 is tested
    // as 15; without the division the mask would cover just a quarter of the picture. An empty
    // mask means the widget has no shape, and the picture stays whole.
    const QRegion mask = tip.TipWidget()->mask();
    if (!mask.isEmpty())
      for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
          if (!mask.contains(QPoint(int(x / shot.devicePixelRatio()), int(y / shot.devicePixelRatio()))))
            shot.setPixel(x, y, qRgba(0, 0, 0, 0));
    Save(shot, style == TooltipWindow::kBalloon ? "tooltip-balloon" : "tooltip-rectangle");
  }
}

TEST(Gallery, SkinnedWidgets) {
  QWidget window;
  SetSkinPart(&window, "clientarea");
  window.resize(560, 360);
  auto* grid = new QGridLayout(&window);
  grid->setContentsMargins(16, 16, 16, 16);
  grid->setSpacing(8);
  auto* title = new QLabel("相簿設計");
  SetSkinPart(title, "pagetitle");
  grid->addWidget(title, 0, 0, 1, 4);
  auto* plain = new QPushButton("取消");
  auto* main = new QPushButton("下一步");
  SetSkinPart(main, "buttonhighlight");
  auto* off = new QPushButton("上傳");
  SetSkinPart(off, "upload");
  off->setEnabled(false);
  grid->addWidget(plain, 1, 0);
  grid->addWidget(main, 1, 1);
  grid->addWidget(off, 1, 2);
  auto* edit = new QLineEdit("我的婚禮相簿");
  grid->addWidget(edit, 2, 0, 1, 2);
  auto* combo = new QComboBox;
  combo->addItems({"20 × 20 公分", "30 × 30 公分"});
  grid->addWidget(combo, 2, 2, 1, 2);
  auto* grid_lines = new QCheckBox("顯示格線");
  grid_lines->setChecked(true);
  grid->addWidget(grid_lines, 3, 0);
  grid->addWidget(new QCheckBox("顯示頁碼"), 3, 2);
  grid->addWidget(new QRadioButton("手動排版"), 3, 3);
  auto* radio = new QRadioButton("自動排版");
  // Radio buttons under one parent exclude each other, so the picture shows one of them on and one
  // off.
  radio->setChecked(true);
  grid->addWidget(radio, 3, 1);
  auto* box = new QGroupBox("頁面");
  auto* box_layout = new QHBoxLayout(box);
  for (const char* icon : {"photo-plus", "typography", "crop", "rotate-clockwise", "trash", "zoom-in"}) {
    auto* tool = new QToolButton;
    tool->setIcon(SkinIcon(icon));
    tool->setIconSize(QSize(20, 20));
    tool->setFixedSize(kToolbarButtonPx, kToolbarButtonPx);
    box_layout->addWidget(tool);
  }
  grid->addWidget(box, 4, 0, 1, 4);
  auto* tabs = new QTabWidget;
  tabs->addTab(new QLabel("  版型"), "版型");
  tabs->addTab(new QLabel("  背景"), "背景");
  tabs->addTab(new QLabel("  文字"), "文字");
  grid->addWidget(tabs, 5, 0, 1, 4);
  auto* muted = new QLabel("已使用 12 張相片，共 40 張");
  SetSkinPart(muted, "muted");
  grid->addWidget(muted, 6, 0, 1, 4);
  Save(Grab(&window), "skin");
}

TEST(Gallery, DropShadow) {
  QWidget backdrop;
  backdrop.setStyleSheet("background: #F6F6F4");
  // Covers the same rectangle that is grabbed at the end, so the shadow falls on a known colour
  // and not on whatever the desktop shows.
  backdrop.setGeometry(40, 40, 520, 400);
  backdrop.show();
  QWidget form;
  form.setWindowFlag(Qt::FramelessWindowHint);
  form.setStyleSheet("background: white");
  form.setGeometry(100, 80, 360, 260);
  clsShadow shadow;
  shadow.SetTransparency(80);
  shadow.SetDepth(6);
  ASSERT_TRUE(shadow.Shadow(&form));
  form.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return shadow.RightStrip()->isVisible(); }, kGenerousMs));
  QTest::qWait(100);  // the strips' first paint, for the picture
  // The strips are windows of their own, so grabbing form would miss them. Window 0 is the whole
  // screen; the form with its strips ends at x = 466 and y = 346, inside the 560 by 440 reached
  // here.
  const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0, 40, 40, 520, 400);
  Save(screen.toImage(), "shadow");
}
