// The main window's services that the other windows call: embedding a full-page window in place of
// the editor and the steps that lead back to the editor, the print list or the product home page.
// The shell's main window implements it; a window receives it from whoever makes the window.
#pragma once

#include <QString>

class QWidget;

class WindowServices {
 public:
  virtual ~WindowServices() = default;

  // With show true: embeds the form in the page container in place of the editor (nullptr: shows
  // the first form already embedded again). With show false: returns to the editor, unloading every
  // embedded form when unload is true.
  virtual void ShowModalForm(bool show, QWidget* form, bool unload) = 0;
  // Embeds the photo-print list window again.
  virtual void ShowPhotoPrintList() = 0;
  // Loads the product home page when needed and embeds it.
  virtual void ShowProductHome() = 0;
  // Empties and releases the open work (for a photo-print work its print list goes with it) and
  // gives the main window its base title again.
  virtual void CloseCurrentWork() = 0;
  // Resets the editor's screen for the product type ("" for none); unload_wizard_pages also closes
  // the photo chooser, the product home page and the work-settings page.
  virtual void ShowEditorForProduct(const QString& product_type, bool unload_wizard_pages) = 0;
  // The open work's product type code; empty when no work is open.
  virtual QString CurrentProductType() const = 0;
};
