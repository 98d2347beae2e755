// The editor's rich-text box: a QTextEdit that takes only plain text from the clipboard and from
// drops, whatever the way in (Ctrl+V, Shift+Ins, the context menu, a drag), so that no picture,
// object or outside formatting reaches a text layer's rich text; pasted text takes the format at
// the insertion point. Its lines wrap at a right margin given in pixels.
#pragma once

#include <QTextEdit>

class RichTextBox : public QTextEdit {
  Q_OBJECT

 public:
  explicit RichTextBox(QWidget* parent = nullptr);

  // The width in pixels at which the box wraps its lines by itself.
  void SetRightMargin(int pixels);
  int RightMargin() const { return lineWrapColumnOrWidth(); }
  // Replaces the selection by the clipboard's plain text.
  void PastePlainText();

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
  QMimeData* createMimeDataFromSelection() const override;
};
