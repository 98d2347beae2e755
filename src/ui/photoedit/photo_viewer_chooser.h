// What the photo viewer's selection mode asks of the photo chooser whose list it shows: the viewer's
// strip holds the chooser's entries in the chooser's order, so entry i of the one is entry i of the
// other. The chooser implements it; tests put a double in its place.
#pragma once

#include <QString>

class PhotoViewerChooser {
 public:
  virtual ~PhotoViewerChooser() = default;
  // Takes the photo into the chooser's choice (once); answers the number chosen now.
  virtual int AddPhoto(const QString& path) = 0;
  // Takes it out of the choice; answers the number chosen now.
  virtual int DeletePhoto(const QString& path) = 0;
  virtual bool IsEntrySelected(int index) const = 0;
  virtual void SelectEntry(int index) = 0;
  virtual void DeselectEntry(int index) = 0;
  virtual int SelectImageCount() const = 0;
};
