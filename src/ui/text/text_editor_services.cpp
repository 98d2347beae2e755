/*
 * Reads the page's size, resolution and type from the referenced document at each call, so later
 * changes to it show, and turns notices and questions into modal message boxes.
 */
#include "ui/text/text_editor_services.h"

#include "engine/document/product_document.h"

#include <QApplication>
#include <QMessageBox>

int DocumentTextEditorWork::GetalbumWidth() const { return document_.GetalbumWidth(); }
int DocumentTextEditorWork::GetalbumHeight() const { return document_.GetalbumHeight(); }
int DocumentTextEditorWork::TemplateResolution() const { return document_.resolutionTpt; }
QString DocumentTextEditorWork::ProType() const { return document_.ProType; }

void MessageBoxTextEditorMessages::ShowInformation(const QString& text, const QString& title) {
  QMessageBox::information(QApplication::activeWindow(), title, text);
}

// Closing the box without choosing counts as No.
bool MessageBoxTextEditorMessages::AskYesNo(const QString& text) {
  return QMessageBox::question(QApplication::activeWindow(), title_, text,
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
