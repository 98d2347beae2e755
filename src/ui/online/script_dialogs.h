// The message and input boxes that a JSON script raises, as windows over a parent window.
#pragma once

#include "engine/core/json_script.h"

#include <QPointer>

class QWidget;

class ScriptWindowDialogs : public ScriptDialogs {
 public:
  explicit ScriptWindowDialogs(QWidget* parent) : parent_(parent) {}

  void ShowMessage(const QString& text, const QString& title, Icon icon) override;
  QString AskText(const QString& prompt, const QString& title, const QString& default_text) override;

 private:
  QPointer<QWidget> parent_;  // the boxes stand alone once the parent is gone
};
