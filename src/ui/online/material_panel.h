// What the online material browser asks of the lower panel's resource tabs when the user returns:
// read the category list of a material kind again and select the category named by the subject
// (ignoring case; the first category when none has that name). The lower panel implements it.
#pragma once

#include <QString>

class MaterialPanel {
 public:
  virtual ~MaterialPanel() = default;
  virtual void FnReadBackgroundList(const QString& category) = 0;
  virtual void FnReadBorderList(const QString& category) = 0;
  virtual void FnReadMaskList(const QString& category) = 0;
  virtual void FnReadLayoutList(const QString& category) = 0;
  // The adornment tab: its source (the material for every product, or the work's product) by the
  // product filter's text, then its categories.
  virtual void FnReadResourceList_2(const QString& source) = 0;
  virtual void FnReadResourceList(const QString& category, int list) = 0;
  // frmPicture.NowSetCbo9: while true, the adornment tab's category box does not list on its own.
  virtual void SetNowSetCbo9(bool value) = 0;
};
