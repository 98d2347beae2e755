// frmMenu: the popup menus that other windows show at the mouse. The print-size menu offers the five
// sizes of the photo-print product; the chosen item's index is the size number.
#pragma once

#include "engine/variants/print/print_info.h"

#include <QMenu>
#include <QObject>

#include <functional>

class frmMenu : public QObject {
  Q_OBJECT

 public:
  explicit frmMenu(QObject* parent = nullptr);
  ~frmMenu() override;

  QMenu* MenuPhoto() { return &menu_photo_; }
  QMenu* MenuPhotoPrint() { return &menu_photo_print_; }
  // What choosing a size does (SetCurrentInfoBoxSizeType of the photo-print list).
  void SetPrintSizeChosen(std::function<void(int)> chosen) { chosen_ = std::move(chosen); }
  // Pops the print-size menu up at a screen point; closing it without a choice changes nothing.
  void PopupPrintSize(QPoint screen_point);

 private:
  QMenu menu_photo_;
  QMenu menu_photo_print_;
  std::function<void(int)> chosen_;
};
