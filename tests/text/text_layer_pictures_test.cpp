// The stored pictures of text layers and the ending of every final rendering, without a window: the
// picture under the digest of its PNG, and the record, the picture object and the page changed together
// or not at all.
#include "engine/text/text_layer_pictures.h"

#include "engine/core/app_state.h"
#include "layer_doubles.h"
#include "layer_fixtures.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>

using namespace ModuleLayer;

namespace {

QImage TextPicture(int w, int h, QColor ink) {
  QImage picture(w, h, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter(&picture).fillRect(5, 5, w - 10, h - 10, ink);
  return picture;
}

// A page with one title layer that has a stored rendering, in a work folder, with the digest library
// in the program folder.
struct TextLayerBench : LayerBench {
  ScratchFolder work;
  ProgramScratchFolder program;
  int layer = 0;
  LayerInfo stored;
  TextLayerBench() {
    EXPECT_TRUE(QFile::link(QStringLiteral(VELLORAN_APP_DIR "/libVeskor.so"), program.File("libVeskor.so")));
    state.AppFolder = program.Path();
    state.CurrentWorkFolder = work.Path();
    state.TempFolder = work.File("tmp");
    QDir().mkpath(state.TempFolder);
    MakePage(surface, 1200, 800);
    stored = Record(kLayerTitleText);
    stored.text = QStringLiteral("{\\rtf1 Before}");
    stored.has_picture = kYes;
    stored.picture_source = QStringLiteral("FILE=0123456789abcdef0123456789abcdef.png");
    layer = AppendLayer(surface, stored);
    surface.SetPicture(Picture(), TextPicture(60, 30, Qt::black));
    surface.SetRect(Picture(), QRect(100, 50, 200, 80));
  }
  int Picture() const { return GetLayerObjectIndexes(layer)->picture; }
};

}  // namespace

TEST(TextLayerPictures, StoredUnderTheDigestOfTheirPng) {
  ScratchFolder work;
  ProgramScratchFolder program;
  ASSERT_TRUE(QFile::link(QStringLiteral(VELLORAN_APP_DIR "/libVeskor.so"), program.File("libVeskor.so")));
  AppState state;
  state.AppFolder = program.Path();
  state.CurrentWorkFolder = work.Path();
  state.TempFolder = work.File("tmp");
  QDir().mkpath(state.TempFolder);
  const QImage picture = TextPicture(40, 20, QColor(30, 60, 90));
  Result<QString> first = StoreTextPicture(state, picture);
  ASSERT_OK(first);
  EXPECT_TRUE(first->startsWith(QStringLiteral("FILE=")));
  EXPECT_EQ(first->size(), 5 + 32 + 4);
  Result<QString> second = StoreTextPicture(state, picture);
  ASSERT_OK(second);
  EXPECT_EQ(*first, *second);  // equal renderings share one file
  const QString file = work.File("image/" + first->mid(5));
  const QImage back(file);
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(qAlpha(back.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(back.pixel(10, 10)), 255);
  EXPECT_TRUE(QDir(state.TempFolder).entryList(QDir::Files).isEmpty());  // the temporary file went

  state.AppFolder = work.File("nowhere");  // no digest library: no file under a wrong name
  EXPECT_FALSE(StoreTextPicture(state, picture).has_value());
}

TEST(TextLayerPictures, ARenderingIsStoredWithItsRecordInThePicturesPlace) {
  TextLayerBench bench;
  const QImage picture = TextPicture(240, 96, Qt::darkGreen);
  ASSERT_OK(StoreTextLayer(bench.context, bench.layer, picture, [](LayerInfo& info) {
    info.text = QStringLiteral("{\\rtf1 After}");
    info.font_size = 48;
  }));
  const LayerInfo info = GetLayerInfo(bench.surface, bench.layer);
  EXPECT_EQ(info.text, QStringLiteral("{\\rtf1 After}"));
  EXPECT_EQ(info.font_size, 48);
  EXPECT_EQ(info.has_picture, kYes);
  ASSERT_TRUE(info.picture_source.startsWith(QStringLiteral("FILE=")));
  EXPECT_NE(info.picture_source, bench.stored.picture_source);
  EXPECT_TRUE(QFile::exists(bench.work.File("image/" + info.picture_source.mid(5))));
  // The record names the place the picture object has.
  EXPECT_EQ(QRect(info.picture_left, info.picture_top, info.picture_width, info.picture_height),
            QRect(100, 50, 200, 80));
  EXPECT_EQ(bench.surface.Rect(bench.Picture()), QRect(100, 50, 200, 80));
  EXPECT_EQ(bench.surface.Picture(bench.Picture()).size(), QSize(240, 96));
  EXPECT_EQ(bench.surface.Mode(bench.Picture()), kModeText);
}

TEST(TextLayerPictures, APictureThatCannotBeStoredLeavesTheLayerAsItWas) {
  TextLayerBench bench;
  bench.state.AppFolder = bench.work.File("nowhere");  // no digest: the picture cannot be stored
  bool written = false;
  const Result<void> stored =
      StoreTextLayer(bench.context, bench.layer, TextPicture(240, 96, Qt::darkGreen), [&](LayerInfo& info) {
        info.text = QStringLiteral("{\\rtf1 After}");
        written = true;
      });
  EXPECT_FALSE(stored.has_value());
  EXPECT_FALSE(written);
  EXPECT_TRUE(GetLayerInfo(bench.surface, bench.layer) == bench.stored);
  EXPECT_EQ(bench.surface.Picture(bench.Picture()).size(), QSize(60, 30));
  EXPECT_FALSE(QDir(bench.work.File("image")).exists() &&
               !QDir(bench.work.File("image")).entryList(QDir::Files).isEmpty());
  // A layer the page does not hold is refused too.
  bench.state.AppFolder = bench.program.Path();
  EXPECT_FALSE(StoreTextLayer(bench.context, 7, TextPicture(10, 10, Qt::red), [](LayerInfo&) {}).has_value());
}
