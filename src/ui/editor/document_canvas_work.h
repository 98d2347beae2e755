// The open product document as the page canvas asks of it (CanvasWork): each member the canvas calls
// goes to the document's member of the same name.
#pragma once

#include "ui/editor/canvas_context.h"

class ProductDocument;

class DocumentCanvasWork : public CanvasWork {
 public:
  explicit DocumentCanvasWork(ProductDocument& document) : document_(document) {}

  // LayerWork
  int PageWidth() const override;
  int PageHeight() const override;
  QString ProType() const override;
  void UpdatePreview(int page_index) override;
  void ShowMargin(bool show) override;
  void ShowActivePage(bool show, int side) override;
  void MarkUsedImage() override;
  void ImageUsedCount() override;
  // TemplateWork
  QString TempLateSignNew() const override;
  void SetPageTemplateId(int page_index, int side, const QString& template_id) override;
  // CanvasWork
  bool EditDoublePage() const override;
  bool HasTitlePage() const override;
  int GetalbumWidth() const override;
  int GetalbumHeight() const override;
  int Resolution() const override;
  QString ProID() const override;
  bool LoadPagefromFile(const QString& path, bool clear_page) override;
  void LoadPageTemplateName(int page_index, const QString& path) override;
  void LoadPageCheck(int page_index) override;
  Result<void> SavePage(int page_index) override;

 private:
  ProductDocument& document_;
};
