/*
 * Exercises the AButton control without a real mouse: events are built by hand, delivered with
 * QApplication::sendEvent, and their effect is read back from signals, getters, masks and grabbed
 * pixels. Most cases start from the FlatButton fixture, which loads a button from a
 * StoredProperties store, shows it at 30 x 30 and then logs its signals as strings in the order
 * they arrive. Tests clear that log between phases, so each comparison covers one gesture. The
 * colour, access key and ramp cases call static functions and need no widget.
 */
#include "ui/controls/abutton.h"
#include "engine/imageload/alpha_bitmap.h"
#include "test_support.h"
#include "ui/controls/stored_properties.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {
// A button as the program's windows hold them: look 8, scheme 2, a picture, no caption.
struct FlatButton {
  // The signals are connected last, after the properties are read and the widget is shown, so the
  // log holds nothing from the setup. The lambdas capture this, so the fixture has to stay where
  // it was built.
  explicit FlatButton(OleColour face = 0xDCDCDC, bool check = false) {
    StoredProperties store;
    store.Write("BTYPE", AButton::kLookFlatPicture);
    store.Write("COLTYPE", AButton::kSchemeCustom);
    store.Write("BCOL", qint64(face));
    // Only the default face gets a lighter hover colour. A test that passes its own face, such as
    // black, has the same background with and without hover, which keeps its pixel sums simple.
    store.Write("BCOLO", qint64(face == 0xDCDCDC ? 0xECECEC : face));
    store.Write("CHECK", check);
    AlphaBitmap picture;
    EXPECT_TRUE(picture.InitializeDIB(12, 12));
    QImage red(12, 12, QImage::Format_ARGB32);
    red.fill(qRgb(255, 0, 0));
    EXPECT_TRUE(picture.LoadPicture_StdPicture(red));
    QByteArray bytes;
    picture.SaveToStream(bytes);
    store.Write("PICPNG", bytes);
    button.ReadProperties(store);
    button.resize(30, 30);
    button.show();
    QApplication::processEvents();
    QObject::connect(&button, &AButton::MouseDown,
                     [this](int b, int, float, float) { events << QString("down%1").arg(b); });
    QObject::connect(&button, &AButton::MouseUp,
                     [this](int b, int, float, float) { events << QString("up%1").arg(b); });
    QObject::connect(&button, &AButton::Click,
                     [this] { events << QString("click value=%1").arg(button.Value()); });
    QObject::connect(&button, &AButton::MouseOver, [this] { events << "over"; });
    QObject::connect(&button, &AButton::MouseOut, [this] { events << "out"; });
  }
  // The default point (15, 15) is the middle of the 30 x 30 button. On a release the set of held
  // buttons is empty, because Qt leaves the button just released out of buttons().
  void Send(QEvent::Type type, Qt::MouseButton which, QPointF at = QPointF(15, 15)) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(which);
    QMouseEvent event(type, at, button.mapToGlobal(at), which, held, Qt::NoModifier);
    QApplication::sendEvent(&button, &event);
  }
  void ClickWith(Qt::MouseButton which) {
    Send(QEvent::MouseButtonPress, which);
    Send(QEvent::MouseButtonRelease, which);
  }
  // grab() renders the widget anew at each call, so the pixel shows the current state. Widget and
  // image coordinates agree at a device pixel ratio of 1.
  QRgb Pixel(int x, int y) { return button.grab().toImage().pixel(x, y); }
  AButton button;
  QStringList events;
};
}  // namespace

// The amount is added to each channel and the result held within 0 to 255: 0xDC - 64 = 0x9C, while
// 0x10 - 32 would be negative and gives 0. Soft halves the amount first, so -64 acts as -32 and
// 0xDC becomes 0xBC. In the blue case 192 x 48 / 192 = 48 takes the top byte from 0xC0 to 0xF0.
TEST(AButton, ColourShades) {
  struct Case {
    OleColour colour;
    int amount;
    bool soft, blue;
    OleColour expected;
  };
  const Case cases[] = {
      {0xDCDCDC, -64, false, false, 0x9C9C9C},  // the text-editing buttons' shadow
      {0xDCDCDC, 47, false, false, 0xFFFFFF},   // clamped highlight
      {0xDCDCDC, -64, true, false, 0xBCBCBC},   // soft bevel halves
      {0x102030, -1, true, false, 0x102030},    // -1 halves to 0 (truncation)
      {0xC00000, 48, false, true, 0xF03030},    // blue grows by b x n / 192
      {0x000010, -32, false, false, 0x000000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AButton::OffsetColor(c.colour, c.amount, c.soft, c.blue), c.expected) << std::hex << c.colour;
  // A channel at 0 rises to the amount itself, 176 being 0xB0, and a channel already at 0xFF stays
  // there.
  EXPECT_EQ(AButton::MixTowardWhite(0x000000, 176), 0xB0B0B0u);
  EXPECT_EQ(AButton::MixTowardWhite(0xFF0000, 128), 0xFF8080u);
}

// A doubled ampersand is literal text and gives no key. Otherwise the character after a single
// ampersand is the key, in lower case, and an ampersand with nothing after it yields a null QChar.
TEST(AButton, AccessKeys) {
  EXPECT_TRUE(AButton::AccessKey("Save && Quit").isNull());
  EXPECT_EQ(AButton::AccessKey("&Open"), QChar('o'));
  EXPECT_EQ(AButton::AccessKey("A && B &Copy"), QChar('c'));
  EXPECT_TRUE(AButton::AccessKey("Ends&").isNull());
  EXPECT_TRUE(AButton::AccessKey("&").isNull());
  EXPECT_TRUE(AButton::AccessKey("&&&&").isNull());
}

TEST(AButton, EventOrderOfClicks) {
  FlatButton b(0xDCDCDC, true);
  b.ClickWith(Qt::LeftButton);
  // The value is toggled before Click is emitted, so a Click handler already reads the new state,
  // here 1.
  EXPECT_EQ(b.events, QStringList({"down1", "up1", "click value=1"}));
  b.events.clear();
  b.ClickWith(Qt::RightButton);
  EXPECT_EQ(b.events, QStringList({"down2", "up2"}));
  EXPECT_TRUE(b.button.Value());  // not toggled
  b.events.clear();
  b.Send(QEvent::MouseButtonPress, Qt::MiddleButton);
  // The middle button draws the pressed state although its release brings no click.
  EXPECT_EQ(b.button.LastDrawnState(), AButton::kStateDown);
  b.Send(QEvent::MouseButtonRelease, Qt::MiddleButton);
  EXPECT_EQ(b.events, QStringList({"down4", "up4"}));
  // A double click: two presses, one click.
  b.events.clear();
  b.Send(QEvent::MouseButtonPress, Qt::LeftButton);
  b.Send(QEvent::MouseButtonRelease, Qt::LeftButton);
  // Qt delivers a MouseButtonDblClick in place of the second press, so the control must report it
  // as a press itself.
  b.Send(QEvent::MouseButtonDblClick, Qt::LeftButton);
  b.Send(QEvent::MouseButtonRelease, Qt::LeftButton);
  EXPECT_EQ(b.events.filter("down").size(), 2);
  EXPECT_EQ(b.events.filter("click").size(), 1);
}

TEST(AButton, RightButtonNeverDrawsDown) {
  FlatButton b;
  b.Send(QEvent::MouseButtonPress, Qt::RightButton);
  EXPECT_EQ(b.button.LastDrawnState(), AButton::kStateUp);
  b.Send(QEvent::MouseButtonRelease, Qt::RightButton);
}

TEST(AButton, HoverSwapsTheFaceAndReportsOverAndOut) {
  FlatButton b;
  EXPECT_EQ(b.Pixel(1, 1), qRgb(0xDC, 0xDC, 0xDC));
  b.Send(QEvent::MouseMove, Qt::NoButton);
  // The second move inside the button must add no second "over"; the exact list compared below
  // would show it.
  b.Send(QEvent::MouseMove, Qt::NoButton);
  EXPECT_TRUE(b.button.Hovering());
  EXPECT_EQ(b.Pixel(1, 1), qRgb(0xEC, 0xEC, 0xEC));  // the hover face is BackOver
  // Synthetic moves leave the real pointer where it is, so the Leave event has to be sent by hand
  // too.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&b.button, &leave);
  EXPECT_EQ(b.events, QStringList({"over", "out"}));
  EXPECT_EQ(b.Pixel(1, 1), qRgb(0xDC, 0xDC, 0xDC));
  // Pressing, moving while pressed and releasing clears the hover, so the next move is "over" again.
  b.events.clear();
  b.Send(QEvent::MouseMove, Qt::NoButton);
  b.Send(QEvent::MouseButtonPress, Qt::LeftButton);
  b.Send(QEvent::MouseMove, Qt::LeftButton);
  b.Send(QEvent::MouseButtonRelease, Qt::LeftButton);
  EXPECT_FALSE(b.button.Hovering());
  b.Send(QEvent::MouseMove, Qt::NoButton);
  EXPECT_EQ(b.events.filter("over").size(), 2);
}

// The edge colours follow from the face as in ColourShades: the shadow is 0xDC - 64 = 0x9C and the
// highlight is clamped to 0xFF. Column and row 29 are the last of the 30 x 30 button.
TEST(AButton, CheckedButtonDrawsTheSunkenLine) {
  FlatButton b(0xDCDCDC, true);
  b.button.SetValue(true);
  EXPECT_EQ(b.button.LastDrawnState(), AButton::kStateDown);
  EXPECT_EQ(b.Pixel(0, 10), qRgb(0x9C, 0x9C, 0x9C));   // left edge: shadow
  EXPECT_EQ(b.Pixel(10, 0), qRgb(0x9C, 0x9C, 0x9C));   // top edge
  EXPECT_EQ(b.Pixel(29, 10), qRgb(0xFF, 0xFF, 0xFF));  // right edge: highlight
  EXPECT_EQ(b.Pixel(10, 29), qRgb(0xFF, 0xFF, 0xFF));
  b.button.SetValue(false);
  EXPECT_EQ(b.Pixel(0, 10), qRgb(0xDC, 0xDC, 0xDC));
  // Without check-box behaviour Value is only stored.
  FlatButton plain;
  plain.button.SetValue(true);
  EXPECT_TRUE(plain.button.Value());
  EXPECT_EQ(plain.button.LastDrawnState(), AButton::kStateUp);
}

TEST(AButton, PictureOpacityAndPlace) {
  // On a black face the red channel measures the opacity directly: 255 x 0.9 = 229.5 and 255 x 0.2
  // = 51, each with a tolerance of 1 for rounding.
  FlatButton b(0x000000);
  // Up and away: the red picture at 90 per cent over black.
  const QRgb away = b.Pixel(15, 15);
  EXPECT_NEAR(qRed(away), 230, 1);
  EXPECT_EQ(b.button.PicturePlace(), QPoint(9, 9));  // centred: (30 - 12) / 2
  b.button.SetEnabled(false);
  EXPECT_NEAR(qRed(b.Pixel(15, 15)), 51, 1);  // 20 per cent, one pixel down and right
  // The shifted picture starts at (10, 10), so its former corner shows the bare face.
  EXPECT_EQ(qRed(b.Pixel(9, 9)), 0);
}

TEST(AButton, StoredPropertiesRoundTrip) {
  FlatButton b;
  b.button.SetCaption("&Bold");
  b.button.SetSpecialEffect(2);
  StoredProperties store;
  b.button.WriteProperties(store);
  AButton again;
  again.ReadProperties(store);
  EXPECT_EQ(again.Caption(), "&Bold");
  EXPECT_EQ(again.ButtonType(), AButton::kLookFlatPicture);
  EXPECT_EQ(again.SpecialEffect(), 2);
  EXPECT_EQ(again.Imagen(), b.button.Imagen());
  EXPECT_FALSE(store.Contains("AutoRedraw"));
  // The hand pointer, applied through its setter, overrides "MPTR".
  store.Write("MPTR", 11);
  store.Write("HAND", true);
  again.ReadProperties(store);
  EXPECT_EQ(again.MousePointer(), 99);
  store.Write("HAND", false);
  again.ReadProperties(store);
  // With HAND false the pointer becomes 1 and not the stored 11, so HAND decides the result in
  // both states.
  EXPECT_EQ(again.MousePointer(), 1);
  // Missing keys take their defaults; a key that cannot be read keeps the field.
  StoredProperties odd;
  odd.Write("BTYPE", "not a number");
  // BTYPE is present but unreadable and keeps the look loaded earlier, while COLTYPE is absent and
  // falls back to the system scheme.
  again.ReadProperties(odd);
  EXPECT_EQ(again.ButtonType(), AButton::kLookFlatPicture);
  EXPECT_EQ(again.ColorScheme(), AButton::kSchemeSystem);
}

TEST(AButton, UndecodableBytesKeepThePicture) {
  FlatButton b;
  const QByteArray before = b.button.Imagen();
  b.button.SetImagen(QByteArray());
  EXPECT_EQ(b.button.Imagen(), before);
  AButton empty;
  EXPECT_TRUE(empty.Imagen().isEmpty());
}

TEST(AButton, ZeroHeightNeverDraws) {
  AButton b;
  b.resize(40, 0);
  b.SetButtonType(AButton::kLookWin95);
  b.SetCaption("x");
  EXPECT_EQ(b.LastDrawnState(), AButton::kStateUp);
}

TEST(AButton, RampAndRegions) {
  // Zero steps give one colour, the middle of the two ends: (0x10 + 0x30) / 2 = 0x20 for the first
  // channel. Two steps give three colours, with 255 / 2 truncated to 0x7F.
  EXPECT_EQ(AButton::RampColours(0x102030, 0x304050, 0), QList<OleColour>({0x203040}));
  EXPECT_EQ(AButton::RampColours(0x000000, 0x0000FF, 2), QList<OleColour>({0x000000, 0x00007F, 0x0000FF}));
  AButton oval;
  oval.resize(40, 20);
  oval.SetButtonType(AButton::kLookOval);
  EXPECT_FALSE(oval.mask().contains(QPoint(0, 0)));
  EXPECT_TRUE(oval.mask().contains(QPoint(20, 10)));
  AButton win95;
  win95.resize(40, 20);
  win95.SetButtonType(AButton::kLookWin95);
  EXPECT_FALSE(win95.mask().contains(QPoint(39, 19)));
  EXPECT_TRUE(win95.mask().contains(QPoint(1, 0)));
  // The XP look cuts its corners further than the Win95 one: (1, 0) lies outside this mask but
  // inside the other, and (1, 1) is inside.
  AButton xp;
  xp.resize(40, 20);
  xp.SetButtonType(AButton::kLookXp);
  EXPECT_FALSE(xp.mask().contains(QPoint(1, 0)));
  EXPECT_TRUE(xp.mask().contains(QPoint(1, 1)));
}

// A caption of spaces counts as none, so the five positions all centre the picture. With real
// text, position 0 puts it left of the caption.
TEST(AButton, BlankCaptionCentresThePicture) {
  FlatButton b;
  for (int position = 0; position <= 4; ++position) {
    b.button.SetPicturePosition(position);
    b.button.SetCaption("   ");
    EXPECT_EQ(b.button.PicturePlace(), QPoint(9, 9)) << position;
  }
  b.button.SetPicturePosition(0);
  b.button.SetCaption("Text");
  EXPECT_LT(b.button.PicturePlace().x(), b.button.CaptionRect().left());
}

TEST(AButton, PressedButtonShowsPictureOverMasked) {
  FlatButton b(0x000000);
  // RGB32 carries no alpha, so any transparency must come from matching the mask colour.
  QImage over(12, 12, QImage::Format_RGB32);
  over.fill(QColor(0xC0, 0xC0, 0xC0));  // the mask colour
  for (int y = 4; y < 8; ++y)
    for (int x = 4; x < 8; ++x) over.setPixel(x, y, qRgb(0, 0, 255));
  b.button.SetPictureOver(over);
  b.Send(QEvent::MouseButtonPress, Qt::LeftButton);
  const QImage shot = b.button.grab().toImage();
  // The centred origin 9, the pressed shift 1 and the offset 5 give 15, inside the blue square of
  // 4 to 7; offset 1 below lands on the mask colour.
  EXPECT_EQ(shot.pixel(9 + 1 + 5, 9 + 1 + 5), qRgb(0, 0, 255));  // one pixel down and right
  EXPECT_EQ(shot.pixel(9 + 1 + 1, 9 + 1 + 1), qRgb(0, 0, 0));    // the mask colour lets the face show
  b.Send(QEvent::MouseButtonRelease, Qt::LeftButton);
}
