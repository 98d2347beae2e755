// A photo book of drawn spreads in a program folder, for the page-flip movie and its exports: the
// cover blue on its back and amber on its front, each spread in a colour of its own with its left
// half darker than its right.
#pragma once

#include "task_world.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>

#include <pugixml.hpp>

struct MovieWorld : TaskWorld {
  MovieWorld() {
    QFile::link(QStringLiteral(VELLORAN_APP_DIR "/Data"), program.File("Data"));
    state.CurrentWorkFolder = program.File("My Albums/trip");
    state.TempFolder = program.File("temp");
    QDir().mkpath(state.TempFolder);
    state.PreviewScale = 2.5;
  }
  // A book of n entries: the cover blue on its back and amber on its front, spread i in a colour
  // of its own with its left half darker than its right.
  ProductDocument& Book(int pages) {
    ProductDocument& work = MakePhotobook();
    work.name = QStringLiteral("trip");
    work.resolution = 254;
    work.Shape = 0;
    work.SetalbumWidth(600);
    work.SetalbumHeight(300);
    EXPECT_OK(work.SetPagesCount(pages));
    for (int i = 0; i < pages; ++i) {
      work.SetPagesFilename(i, QStringLiteral("page\\%1.pag").arg(i));
      lists.page_strip.Append();
      state.CurrentPageIndex = i;
      QImage page(600, 300, QImage::Format_RGB32);
      QPainter painter(&page);
      if (i == 0) {
        painter.fillRect(QRect(0, 0, 300, 300), QColor(60, 90, 160));
        painter.fillRect(QRect(300, 0, 300, 300), QColor(230, 170, 60));
      } else {
        painter.fillRect(QRect(0, 0, 300, 300), QColor::fromHsv(i * 40, 200, 120));
        painter.fillRect(QRect(300, 0, 300, 300), QColor::fromHsv(i * 40, 200, 240));
      }
      painter.end();
      surface.Reset();
      surface.NewPicture(0, 600, 300);
      surface.SetPicture(0, page);
      EXPECT_OK(work.SavePage(i));
    }
    return work;
  }
  QString MirkFolder() const { return state.TempFolder + QStringLiteral("/Mirkflash"); }
};

inline QStringList PageFiles(const QString& description) {
  pugi::xml_document document;
  EXPECT_TRUE(document.load_file(QFile::encodeName(description).constData()));
  QStringList files;
  for (pugi::xml_node page : document.child("PageflipDataSet").child("PageOrder").children("PageData"))
    files.append(QString::fromUtf8(page.attribute("PageFile").value()));
  return files;
}

inline QImage Jpeg(const QString& path) { return QImage(path, "JPG"); }
