// A product document with everything it works with, and no window: the program-wide state with
// numbered texts ("t<n>" for text n), a page surface, the editor's lists, a windows double whose
// ShowPage does what the lower panel does, and a task host that records what it is told.
#pragma once

#include "engine/core/app_state.h"
#include "engine/core/task_host.h"
#include "engine/document/class_photobook.h"
#include "engine/document/document_services.h"
#include "engine/document/editor_lists.h"
#include "engine/document/product_factory.h"
#include "imaging/page_surface.h"
#include "test_support.h"

#include <QImage>
#include <QStringList>

#include <vector>

class RecordingHost : public NullTaskHost {
 public:
  void ProcessEvents() override { ++events; }
  void ShowMessage(const QString& text, const QString& title, MessageIcon) override {
    messages.append(text);
    titles.append(title);
  }
  bool AskYesNo(const QString& text, const QString& title, MessageIcon) override {
    questions.append(text);
    titles.append(title);
    return answer_yes;
  }

  QStringList messages, questions, titles;
  bool answer_yes = true;
  int events = 0;
};

class PanelDouble : public DocumentWindows {
 public:
  explicit PanelDouble(AppState& state, EditorLists& lists) : state_(state), lists_(lists) {}
  void ShowPage(bool save_current_page) override {
    ++show_page_calls;
    const int selected = lists_.page_strip.Selected();
    if (selected < 0 || !state_.CurrentWork) return;
    ProductDocument& work = *state_.CurrentWork;
    if (save_current_page && selected == state_.CurrentPageIndex) return;
    if (save_current_page) {
      (void)work.SavePage(state_.CurrentPageIndex, true);
      work.UpdatePreview(state_.CurrentPageIndex);
    }
    state_.CurrentPageIndex = selected;
    (void)work.LoadPage(selected);
    state_.CurrentPageSide = 0;
    work.ShowMargin(true);
    work.ShowActivePage(true, 0);
  }
  void SetBusyPointer(bool busy) override { busy_ = busy; }

  int show_page_calls = 0;

 private:
  AppState& state_;
  EditorLists& lists_;
  bool busy_ = false;
};

inline QString NumberedText(int n) { return QStringLiteral("t%1").arg(n); }

struct DocumentWorld {
  DocumentWorld() {
    state.LanguageTexts.append(QString());
    for (int n = 1; n <= 600; ++n) state.LanguageTexts.append(NumberedText(n));
    RegisterDocumentProducts(factory);
  }

  // A new photo book in CurrentWork, through the factory.
  ProductDocument& MakePhotobook() {
    EXPECT_TRUE(CreateProductByType(services, factory, QStringLiteral("2400000")));
    return *state.CurrentWork;
  }

  AppState state;
  PageSurface surface;
  EditorLists lists;
  PanelDouble windows{state, lists};
  RecordingHost host;
  DocumentServices services{state, surface, lists, windows, host};
  ProductFactory factory;
};

// Puts a page of the album size onto the surface: a page picture in a colour of its own and one layer
// (three objects) whose picture object carries a record text naming the page.
inline void PutPageOnSurface(PageSurface& surface, int width, int height, int number) {
  surface.Reset();
  surface.NewPicture(0, width, height);
  surface.Fill(0, QColor::fromHsv((number * 37) % 360, 80, 240));
  QImage photo(40, 30, QImage::Format_RGB32);
  photo.fill(QColor::fromHsv((number * 53) % 360, 200, 200));
  for (int k = 0; k < 3; ++k) {
    const int object = surface.AddObject();
    if (k == 0) {
      surface.SetPicture(object, photo);
      surface.SetRect(object, QRect(10, 10, 40, 30));
      surface.SetText(
          object, QStringLiteral("<Values><V02>1</V02><V23>0</V23><V49>page %1</V49></Values>").arg(number));
    }
  }
}

// A photo book of `pages` entries saved in folder as "book.wrk", page i in "page\i.pag".
inline QString MakeSavedWork(DocumentWorld& world, const QString& folder, int pages) {
  ProductDocument& work = world.state.CurrentWork ? *world.state.CurrentWork : world.MakePhotobook();
  world.state.CurrentWorkFolder = folder;
  work.name = QStringLiteral("book");
  work.ProType = QStringLiteral("2400000");
  work.RealWidth = 600;
  work.RealHeight = 300;
  work.resolution = 254;
  work.SetalbumWidth(120);
  work.SetalbumHeight(60);
  work.SetPagesCount(pages);
  for (int i = 0; i < pages; ++i) {
    work.SetPagesFilename(i, QStringLiteral("page\\%1.pag").arg(i));
    work.SetPageTemplateID0(i, QStringLiteral("TEMPLATE%1").arg(i));
    PutPageOnSurface(world.surface, 120, 60, i);
    EXPECT_OK(work.SavePage(i));
  }
  const QString path = folder + QStringLiteral("/book.wrk");
  EXPECT_OK(work.SaveAlbum(path));
  return path;
}
