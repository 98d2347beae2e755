#include "ui/text/text_layer_editor.h"

#include "engine/layers/layer_addressing.h"
#include "ui/text/frm_text_edit.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

TextLayerEditor::TextLayerEditor(LayerContext& layers, TextEditorMessages& messages, QWidget* owner)
    : layers_(layers), dialog_(new frmTextEdit(layers, messages, owner)) {}

TextLayerEditor::~TextLayerEditor() {
  if (dialog_ && !dialog_->parent()) delete dialog_.data();
}

void TextLayerEditor::SetWork(TextEditorWork* work) {
  if (dialog_) dialog_->SetWork(work);
}

QSize TextLayerEditor::TextEditorSize() const { return dialog_ ? dialog_->frameGeometry().size() : QSize(); }

void TextLayerEditor::EditText(int layer, int kind, QPoint screen_top_left) {
  if (!dialog_ || dialog_->isVisible() || !ModuleLayer::HasLayer(layers_.surface, layer)) return;
  frmTextEdit& d = *dialog_;
  // What the page shows of the layer now, which the close box puts back.
  d.KeepStoredPicture(layer);
  d.CurrentLayerIndex = layer;
  layers_.state.CurrentLayerIndex = layer;
  d.Locked = true;
  d.InitInfo(layer, kind);
  d.Locked = false;
  // Kept on the screen that holds the point (or the owner's screen, for a point beside every screen).
  QPoint at = screen_top_left;
  const QScreen* screen = QGuiApplication::screenAt(screen_top_left);
  if (!screen && d.parentWidget()) screen = d.parentWidget()->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) {
    const QRect area = screen->availableGeometry();
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - d.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - d.height())));
  }
  d.move(at);
  d.exec();
}
