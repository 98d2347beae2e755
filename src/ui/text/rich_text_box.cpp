/*
 * Narrows QTextEdit's clipboard and drop traffic to plain text in both directions: what comes in
 * passes through insertFromMimeData, what is copied or dragged out through
 * createMimeDataFromSelection.
 */
#include "ui/text/rich_text_box.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextDocumentFragment>

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
  setAcceptRichText(false);
  // SetRightMargin's number counts as pixels only in this mode; under FixedColumnWidth it would be
  // a column count.
  setLineWrapMode(QTextEdit::FixedPixelWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  document()->setDocumentMargin(0);
}

void RichTextBox::SetRightMargin(int pixels) { setLineWrapColumnOrWidth(pixels); }

void RichTextBox::PastePlainText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data) insertFromMimeData(data);
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const { return source && source->hasText(); }

void RichTextBox::insertFromMimeData(const QMimeData* source) {
  if (!source || !source->hasText()) return;
  QTextCursor cursor = textCursor();
  cursor.insertText(source->text());
  setTextCursor(cursor);
  ensureCursorVisible();
}

// The caller owns the returned object.
QMimeData* RichTextBox::createMimeDataFromSelection() const {
  auto* data = new QMimeData;
  data->setText(textCursor().selection().toPlainText());
  return data;
}
