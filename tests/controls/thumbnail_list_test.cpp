#include "ui/controls/thumbnail_list.h"

#include "imaging/jpeg_codec.h"
#include "test_support.h"

#include <QDir>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

QByteArray Photo(int w, int h, QColor colour) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  QPainter painter(&image);
  painter.setBrush(Qt::white);
  painter.drawEllipse(QRect(w / 4, h / 4, w / 2, h / 2));
  painter.end();
  return *EncodeJpeg(image, JpegForQuality(85));
}

TEST(ThumbnailList, EntriesKeepTheirPicturesAndCaptionsThroughEdits) {
  ThumbnailListModel model;
  EXPECT_EQ(model.Append(), 0);
  EXPECT_EQ(model.Append(), 1);
  EXPECT_EQ(model.Insert(0), 0);
  EXPECT_EQ(model.Insert(5), ThumbnailListModel::kNone);
  for (int i = 0; i < 3; ++i) model.SetCaptionText(i, 2, QStringLiteral("c%1").arg(2 - i));
  model.SetFileName(1, QStringLiteral("image\\a.jpg"));
  EXPECT_EQ(model.FileName(1), QStringLiteral("image\\a.jpg"));
  model.SortByCaption(2, true);
  EXPECT_EQ(model.CaptionText(0, 2), QStringLiteral("c0"));
  EXPECT_EQ(model.FileName(1), QStringLiteral("image\\a.jpg"));  // c1 stays with its file
  model.SortByCaption(2, false);
  EXPECT_EQ(model.CaptionText(0, 2), QStringLiteral("c2"));
  // A text sort: "10" before "9".
  model.SetCaptionText(0, 0, QStringLiteral("9999_312"));
  model.SetCaptionText(1, 0, QStringLiteral("0001_100"));
  model.SetCaptionText(2, 0, QStringLiteral("0001_095"));
  model.SortByCaption(0, true);
  EXPECT_EQ(model.CaptionText(0, 0), QStringLiteral("0001_095"));
  EXPECT_EQ(model.CaptionText(2, 0), QStringLiteral("9999_312"));
  model.SetCaptionFont(0, 1, QStringLiteral("0,0,0"), 1, QStringLiteral("Arial"), QStringLiteral(" "));
  EXPECT_EQ(model.Entry(0)->captions[1].colour, QColor(Qt::black));
  EXPECT_TRUE(model.Remove(1));
  EXPECT_FALSE(model.Remove(7));
  EXPECT_EQ(model.Count(), 2);
  EXPECT_EQ(model.CaptionText(9, 0), QString());
  model.Clear();
  EXPECT_EQ(model.Count(), 0);
}

TEST(ThumbnailList, PicturesLoadInTheBackgroundAtThumbnailSize) {
  ScratchFolder folder;
  ThumbnailListModel model;
  model.SetThumbnailSize(QSize(120, 90));
  QSignalSpy loaded(&model, &ThumbnailListModel::PictureLoaded);
  const QString big = folder.Put(QStringLiteral("big.jpg"), Photo(2400, 1600, QColor(200, 60, 40)));
  const QString broken = folder.Put(QStringLiteral("broken.jpg"), QByteArray("not a picture"));
  model.LoadFile(model.Append(), big);
  model.LoadFile(model.Append(), broken);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !model.Loading(0) && !model.Loading(1); }, 10000));
  EXPECT_EQ(loaded.size(), 1);
  EXPECT_EQ(model.Picture(0).size(), QSize(120, 80));
  EXPECT_TRUE(model.Picture(1).isNull());
  EXPECT_EQ(model.FileName(1), broken);
  // A removed entry's late picture goes nowhere.
  model.LoadFile(0, big);
  model.Remove(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !model.Loading(0); }, 10000));
  EXPECT_TRUE(model.Picture(0).isNull());
}

TEST(ThumbnailList, AddressesOnlyFromTheAllowedHost) {
  ThumbnailListModel model;
  const int i = model.Append();
  EXPECT_FALSE(
      model.LoadAddress(i, QUrl(QStringLiteral("http://127.0.0.1:9/a.jpg"))));  // no host allowed yet
  model.SetAllowedHost(QStringLiteral("127.0.0.1"));
  EXPECT_FALSE(model.LoadAddress(i, QUrl(QStringLiteral("http://example.invalid/a.jpg"))));
  EXPECT_FALSE(model.LoadAddress(i, QUrl(QStringLiteral("file:///etc/passwd"))));
  EXPECT_TRUE(model.LoadAddress(i, QUrl(QStringLiteral("http://127.0.0.1:9/a.jpg"))));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !model.Loading(i); }, 10000));
  EXPECT_TRUE(model.Picture(i).isNull());  // nothing listens there
}

TEST(ThumbnailList, TheViewShowsSelectsAndCaptionsEntries) {
  ScratchFolder folder;
  ThumbnailListModel model;
  ThumbnailListView view;
  view.SetListModel(&model);
  view.SetThumbnailSize(QSize(120, 90));
  view.SetBackgroundColour(Qt::white);
  view.resize(560, 300);
  const QColor colours[] = {QColor(200, 60, 40),  QColor(40, 140, 90),  QColor(30, 90, 200),
                            QColor(220, 180, 40), QColor(120, 60, 160), QColor(20, 20, 20)};
  const char* names[] = {"海邊.jpg", "森林.jpg", "湖泊.jpg", "麥田.jpg", "薰衣草.jpg", "夜景.jpg"};
  for (int n = 0; n < 6; ++n) {
    const int i = model.Append();
    model.LoadFile(i, folder.Put(QStringLiteral("%1.jpg").arg(n),
                                 Photo(n % 2 ? 1600 : 1200, n % 2 ? 1200 : 1600, colours[n])));
    model.SetCaptionText(i, 2, QString::fromUtf8(names[n]));
    model.SetCaptionText(i, 1, n == 2 ? QStringLiteral("第 3 頁") : QString());
  }
  model.SetMarked(2, true);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (int n = 0; n < 6; ++n)
          if (model.Loading(n)) return false;
        return true;
      },
      10000));
  QSignalSpy selected(&view, &ThumbnailListView::EntrySelected);
  EXPECT_EQ(view.SelectedIndex(), ThumbnailListModel::kNone);
  view.SetSelectedIndex(1);
  EXPECT_EQ(view.SelectedIndex(), 1);
  EXPECT_EQ(selected.size(), 1);
  const QRect second = view.visualRect(model.index(3));
  EXPECT_EQ(view.IndexAt(second.center()), 3);
  QApplication::processEvents();
  const QString shots = qEnvironmentVariable("VELLORAN_SCREENS") + QStringLiteral("/imaging");
  QDir().mkpath(shots);
  view.grab().save(shots + QStringLiteral("/thumbnail-list.png"));
  view.ClearSelection();
  EXPECT_EQ(view.SelectedIndex(), ThumbnailListModel::kNone);
}

}  // namespace
