// A photo book open in the windows' world: the document tests' world with the real language texts,
// page entries with their strip captions, photos in the work's tray, and doubles of the main window's
// services and of the progress window that record what they are asked.
#pragma once

#include "ui/arrange/arrange_services.h"

#include "document_world.h"
#include "recording_services.h"
#include "screen_shots.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

class RecordingTasks : public ArrangeServices {
 public:
  void RunWorkTask(const QString& task) override { tasks << task; }
  QStringList tasks;
};

// A book whose entry 1 is a title spread, whose left half is no page (as in the album).
class TitledBook : public ClassPhotobook {
 public:
  using ClassPhotobook::ClassPhotobook;
  ProductClass Class() const override { return ProductClass::Album; }
};

struct ArrangeWorld {
  explicit ArrangeWorld(int pages, int photos = 0, bool titled = false) {
    QFile file(QStringLiteral(VELLORAN_LANGUAGE_FILE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    world.state.LanguageTexts = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    world.state.LanguageTexts.prepend(QString());
    if (titled) world.state.CurrentWork = std::make_shared<TitledBook>(world.services);
    ProductDocument& work = OpenBlankBook(world, folder.Path(), pages);
    work.Minpage = 2;
    work.RefreshAlbumNames();
    world.lists.page_strip.Select(0);
    const QColor colours[] = {QColor(196, 120, 92),  QColor(92, 140, 170),  QColor(150, 172, 110),
                              QColor(220, 190, 120), QColor(130, 110, 160), QColor(200, 150, 170)};
    for (int i = 0; i < photos; ++i) {
      const QSize size = i % 3 == 2 ? QSize(300, 400) : QSize(400, 300);
      const QString path = PutPicture(folder.File(QStringLiteral("image/Photo_%1.jpg").arg(i + 1)), size,
                                      colours[i % int(std::size(colours))]);
      ThumbItem item;
      item.file_name = path;
      item.picture_size = size;
      item.captions[kNameCaption].text = QFileInfo(path).fileName();
      world.lists.tray.all.SetItem(world.lists.tray.all.Append(), item);
    }
  }
  QString Text(int n) const { return world.state.LanguageTexts.value(n); }

  ScratchFolder folder;
  DocumentWorld world;
  RecordingServices services;
  RecordingTasks tasks;
};

// Answers the next message box that comes up and keeps its text.
inline void AnswerNextMessageBox(QMessageBox::StandardButton button, QString* text) {
  QTimer::singleShot(50, [button, text] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      if (!box || !box->isVisible()) continue;
      if (text) *text = box->text();
      QTest::mouseClick(box->button(button), Qt::LeftButton);
      return;
    }
    AnswerNextMessageBox(button, text);  // not up yet
  });
}
