// What the print crop dialog asks of the print list window that opens it, beside the print list
// itself (whose view redraws an item's thumbnail and the price list when the dialog stores a record).
#pragma once

class PrintCropHost {
 public:
  virtual ~PrintCropHost() = default;
  // The print size whose paper comes nearest to the proportions of photo `index` of the list.
  virtual int GetBestSize(int index) const = 0;
  // Repaints the list's thumbnails (the dialog is closing).
  virtual void RepaintThumbnails() = 0;
};
