// A double of the main window's services for window tests: it records the modal forms it is asked to
// show or hide and does nothing else; the open product is a photo book.
#pragma once

#include "ui/controls/window_services.h"

#include <QString>
#include <QStringList>

class RecordingServices : public WindowServices {
 public:
  void ShowModalForm(bool show, QWidget* form, bool unload) override {
    calls << QStringLiteral("ShowModalForm %1 %2 %3").arg(show).arg(form ? "form" : "none").arg(unload);
  }
  void ShowPhotoPrintList() override {}
  void ShowProductHome() override {}
  void CloseCurrentWork() override {}
  void ShowEditorForProduct(const QString&, bool) override {}
  QString CurrentProductType() const override { return QStringLiteral("2400000"); }
  QStringList calls;
};
