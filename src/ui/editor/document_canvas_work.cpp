/*
 * Forwards the canvas's calls to the one ProductDocument it was built with and keeps no state
 * besides that reference, so each value is read from the document at the moment of the call. The
 * document is not owned and must outlive this object.
 */
#include "ui/editor/document_canvas_work.h"

#include "engine/document/product_document.h"

int DocumentCanvasWork::PageWidth() const { return document_.pageWidth; }
int DocumentCanvasWork::PageHeight() const { return document_.pageHeight; }
QString DocumentCanvasWork::ProType() const { return document_.ProType; }
void DocumentCanvasWork::UpdatePreview(int page_index) { document_.UpdatePreview(page_index); }
void DocumentCanvasWork::ShowMargin(bool show) { document_.ShowMargin(show); }
void DocumentCanvasWork::ShowActivePage(bool show, int side) { document_.ShowActivePage(show, side); }
void DocumentCanvasWork::MarkUsedImage() { document_.MarkUsedImage(); }
void DocumentCanvasWork::ImageUsedCount() { document_.ImageUsedCount(); }

QString DocumentCanvasWork::TempLateSignNew() const { return document_.TempLateSignNew(); }

// The document has one setter per side: 0 goes to SetPageTemplateID0, and every other value, not
// just 1, goes to SetPageTemplateID1.
void DocumentCanvasWork::SetPageTemplateId(int page_index, int side, const QString& template_id) {
  if (side == 0)
    document_.SetPageTemplateID0(page_index, template_id);
  else
    document_.SetPageTemplateID1(page_index, template_id);
}

bool DocumentCanvasWork::EditDoublePage() const { return document_.EditDoublePage(); }
bool DocumentCanvasWork::HasTitlePage() const { return document_.HasTitlePage(); }
int DocumentCanvasWork::GetalbumWidth() const { return document_.GetalbumWidth(); }
int DocumentCanvasWork::GetalbumHeight() const { return document_.GetalbumHeight(); }
int DocumentCanvasWork::Resolution() const { return document_.resolution; }
QString DocumentCanvasWork::ProID() const { return document_.ProID; }

// The document's answer is handed on unchanged, so its false has to mean what CanvasWork promises:
// the page stays.
bool DocumentCanvasWork::LoadPagefromFile(const QString& path, bool clear_page) {
  return document_.LoadPagefromFile(path, clear_page);
}

void DocumentCanvasWork::LoadPageTemplateName(int page_index, const QString& path) {
  document_.LoadPageTemplateName(page_index, path);
}

void DocumentCanvasWork::LoadPageCheck(int page_index) { document_.LoadPageCheck(page_index); }

// A failure reaches the caller in the Result; nothing is reported here.
Result<void> DocumentCanvasWork::SavePage(int page_index) { return document_.SavePage(page_index); }
