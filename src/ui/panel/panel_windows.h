// The windows that the lower panel opens or asks, built elsewhere: the main window's messages, the
// movie preview, the photo chooser for the open work, the online material browser and the theme
// browser. The shell implements it; tests put a double in its place.
#pragma once

#include <QString>
#include <QStringList>

class PanelWindows {
 public:
  virtual ~PanelWindows() = default;
  // A message box with the information icon and a title.
  virtual void ShowInformation(const QString& text, const QString& title) = 0;
  // A Yes/No question with a title; true for Yes.
  virtual bool AskYesNo(const QString& text, const QString& title) = 0;
  // frmflash for the open work, embedded in the main window (the work is saved before).
  virtual void ShowPreview() = 0;
  // The photo chooser in its mode for the open work (CommandButton 0).
  virtual void ImportPhotos() = 0;
  // Takes the tray's chosen photos out of the work (CommandButton 1).
  virtual void DeletePhotos(const QStringList& files) = 0;
  // The online material browser for a resource tab's "more" button.
  virtual void MoreResources(int tab) = 0;
  // The theme browser as a dialog over the open work (CommandTemplate).
  virtual void OpenTemplateBrowser() = 0;
};
