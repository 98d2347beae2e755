// The style sheet, the icon set and the picture button's picture page.
#include "engine/imageload/alpha_bitmap.h"
#include "test_support.h"
#include "ui/controls/abutton.h"
#include "ui/controls/button_picture_page.h"
#include "ui/controls/skin.h"

#include <QFile>
#include <QImage>

TEST(Skin, StyleSheetAndIcons) {
  const QString sheet = SkinStyleSheet();
  for (const char* part : {"panel", "clientarea", "buttonhighlight", "toolbar", "upload"})
    EXPECT_TRUE(sheet.contains(QString("[skinPart=\"%1\"]").arg(part))) << part;
  EXPECT_TRUE(QFile::exists(":/icons/photo.svg"));
  EXPECT_TRUE(QFile::exists(":/icons/LICENSE"));
  EXPECT_TRUE(SkinIcon("no-such-icon").isNull());
  const QImage accent = SkinIconImage("photo", 24, SkinColours::kAccent);
  ASSERT_FALSE(accent.isNull());
  int tinted = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x)
      if (qAlpha(accent.pixel(x, y)) == 255 && QColor(accent.pixel(x, y)) == SkinColours::kAccent) ++tinted;
  EXPECT_GT(tinted, 10);
  EXPECT_EQ(SkinIconImage("photo", 24, Qt::black, 2.0).width(), 48);  // sharp at twice the pixels
}

TEST(ButtonPicturePage, ImportsAPictureIntoTheButton) {
  ScratchFolder folder;
  QImage png(10, 8, QImage::Format_ARGB32);
  png.fill(qRgba(200, 100, 50, 128));
  ASSERT_TRUE(png.save(folder.File("half.png")));
  AButton button;
  ppImagen page(&button);
  page.Import(folder.File("half.png"));
  const QByteArray bytes = button.Imagen();
  ASSERT_FALSE(bytes.isEmpty());
  EXPECT_TRUE(bytes.startsWith("BM"));
  AlphaBitmap stored;
  ASSERT_TRUE(stored.LoadPicture_Stream(bytes));
  EXPECT_EQ(stored.Width(), 10);
  EXPECT_EQ(stored.ImageType(), PicBitmapPremultiplied);
  EXPECT_EQ(qAlpha(stored.Image().pixel(3, 3)), 128);
  EXPECT_EQ(qAlpha(page.Preview().pixel(3, 3)), 255);  // drawn over the preview box's ground
  // A file that does not decode leaves the button's picture as it was, and the preview too.
  folder.Put("broken.png", "not a picture at all, but long enough to pass the first checks of the loader");
  const QImage before = page.Preview();
  page.Import(folder.File("broken.png"));
  EXPECT_EQ(button.Imagen(), bytes);
  EXPECT_EQ(page.Preview(), before);
}
