// What the text editor asks of the open work and of the user beyond the layer model: the page's size
// and resolution, and the two boxes it shows (a notice after a failed rendering, the question about a
// font that distorts). The shell gives the editor these; tests put doubles in their place.
#pragma once

#include <QString>

class ProductDocument;

class TextEditorWork {
 public:
  virtual ~TextEditorWork() = default;
  // The page surface's page picture in page pixels (the whole spread for spread products).
  virtual int GetalbumWidth() const = 0;
  virtual int GetalbumHeight() const = 0;
  virtual int TemplateResolution() const = 0;  // resolutionTpt; below 1 when the product's default holds
  virtual QString ProType() const = 0;
};

// The open product document as the text editor reads it.
class DocumentTextEditorWork : public TextEditorWork {
 public:
  explicit DocumentTextEditorWork(const ProductDocument& document) : document_(document) {}
  int GetalbumWidth() const override;
  int GetalbumHeight() const override;
  int TemplateResolution() const override;
  QString ProType() const override;

 private:
  const ProductDocument& document_;
};

class TextEditorMessages {
 public:
  virtual ~TextEditorMessages() = default;
  // A notice with the information icon.
  virtual void ShowInformation(const QString& text, const QString& title) = 0;
  // A Yes/No question with the question icon and the program's title; true for Yes.
  virtual bool AskYesNo(const QString& text) = 0;
};

// The boxes as message boxes over a window.
class MessageBoxTextEditorMessages : public TextEditorMessages {
 public:
  explicit MessageBoxTextEditorMessages(QString program_title) : title_(std::move(program_title)) {}
  void ShowInformation(const QString& text, const QString& title) override;
  bool AskYesNo(const QString& text) override;

 private:
  QString title_;
};
