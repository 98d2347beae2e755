// The text editor as the page editor and the lower panel's text tab open it: one frmTextEdit, loaded
// once and reused, shown modally over the main window on a text layer of the page being edited.
// The shell owns it and answers the canvas's EditText and TextEditorSize through it.
#pragma once

#include "engine/layers/layer_context.h"

#include <QPoint>
#include <QPointer>
#include <QSize>

#include <memory>

class frmTextEdit;
class QWidget;
class TextEditorMessages;
class TextEditorWork;

class TextLayerEditor {
 public:
  TextLayerEditor(LayerContext& layers, TextEditorMessages& messages, QWidget* owner);
  ~TextLayerEditor();

  // The open work (null while none).
  void SetWork(TextEditorWork* work);

  // The dialog's size, so that the caller can place it beside the page.
  QSize TextEditorSize() const;
  // Edits layer `layer` (of kind 2 or 5) with the dialog's top-left corner at a screen point;
  // returns when the dialog closes, by OK or by its close box.
  void EditText(int layer, int kind, QPoint screen_top_left);

  frmTextEdit* Dialog() const { return dialog_; }

 private:
  LayerContext& layers_;
  QPointer<frmTextEdit> dialog_;
};
