// What a product document works with besides its own pages: the program-wide state, the page surface
// that holds the page being edited, the editor's lists (engine models), the windows it reaches, the
// host of the running task, and the template system's appliers. The program makes one set and hands it to
// every document it creates; tests make their own with doubles.
#pragma once

#include "engine/core/app_state.h"
#include "engine/core/task_host.h"
#include "engine/document/page_templates.h"
#include "engine/layers/layer_context.h"

#include <QByteArray>
#include <QString>

class PageSurface;
struct EditorLists;

// The editor's windows as far as the product document calls them. The lower panel and the page
// canvas implement it; tests put a double in its place.
class DocumentWindows {
 public:
  virtual ~DocumentWindows() = default;
  // frmPicture.ShowPage: makes the page strip's selected entry the current page. Nothing when no
  // entry is selected; with save_current_page and the selected entry already current, nothing more.
  // With save_current_page and another entry, the current entry is saved and its thumbnail updated
  // first. Then CurrentPageIndex := the selected entry, LoadPage, CurrentPageSide := 0,
  // ShowMargin(true), ShowActivePage(true, 0), and the strip's captions are coloured.
  virtual void ShowPage(bool save_current_page) = 0;
  // frmPicture.ShowPanel(1): the lower panel shows its templates tab. Nothing where there is no panel.
  virtual void ShowTemplatesPanel() {}
  // The busy mouse pointer while a member works through every page.
  virtual void SetBusyPointer(bool busy) = 0;
  // The order page: the editor comes back with the embedded pages unloaded, the order-page window is
  // embedded (order mode), the preview window unloaded, and its browser posts the body to the address.
  virtual void ShowOrderPage(const QString& address, const QByteArray& body) = 0;
};

// The busy pointer for the length of one member, set back however the member ends.
class DocumentBusyPointer {
 public:
  explicit DocumentBusyPointer(DocumentWindows& windows) : windows_(windows) {
    windows_.SetBusyPointer(true);
  }
  ~DocumentBusyPointer() { windows_.SetBusyPointer(false); }
  DocumentBusyPointer(const DocumentBusyPointer&) = delete;
  DocumentBusyPointer& operator=(const DocumentBusyPointer&) = delete;

 private:
  DocumentWindows& windows_;
};

struct DocumentServices {
  AppState& state;
  PageSurface& surface;  // frmView.PicPreview
  EditorLists& lists;
  DocumentWindows& windows;
  TaskHost& host;
  LayerCanvas& canvas;  // the page canvas around the surface
  LayerPanel& panel;    // the lower panel's layer controls
  // The template system's appliers; null: the template library itself. Tests put a double here.
  PageTemplates* templates = nullptr;
};
