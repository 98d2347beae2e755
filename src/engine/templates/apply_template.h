// Applying a template (".tpt") or a layout (".lyt") to one side of the page being edited: the file's
// layer stream is scaled to the page and built into layer groups, while the side's photos go into the
// new photo layers in their old stacking order, its text layers (for a layout also its dropped
// adornments) come back on top at their old places, and a layout keeps the side's background. A
// template with texts of its own asks whether the held texts go; a layout with a background asks
// whether it replaces the side's.
//
// The file is read and checked whole before the page is touched, and the side is rebuilt so that a
// failure on the way puts the page back as it was: an application either completes or changes
// nothing.
#pragma once

#include "engine/layers/layer_context.h"
#include "platform/result.h"

#include <QString>

// What applying a design asks of the open work beyond the layer model's LayerWork.
class TemplateWork {
 public:
  virtual ~TemplateWork() = default;
  // The signature that the product's template files carry; "XXXX" accepts any.
  virtual QString TempLateSignNew() const = 0;
  // PageTemplateID0 (side 0) or PageTemplateID1 (any other side) of a page entry.
  virtual void SetPageTemplateId(int page_index, int side, const QString& template_id) = 0;
};

// The questions and the one message of an application, as modal boxes over the main window with the
// program's name as their title.
class TemplateQuestions {
 public:
  virtual ~TemplateQuestions() = default;
  virtual void ShowMessage(const QString& text) = 0;  // OK only
  virtual bool AskYesNo(const QString& text) = 0;     // with the question icon; true for Yes
};

struct TemplateContext {
  LayerContext& layers;
  TemplateWork* work = nullptr;  // null while no work is open
  TemplateQuestions& questions;
};

namespace ModuleTemplate {

// The only product that refuses a design of another page shape than its own.
inline const QString kProductWithShapedDesigns = QStringLiteral("400000");

// Applies the template to side 0 (left) or any other side (right) of the page. With keep_layers the
// side's layers stay and the new photo layers show the empty-photo picture; otherwise the side is
// cleared first and its photos refill the new photo layers. On success PageTemplateID0 or 1 of the
// current page entry holds the template's 32-character identifier. A refusal (a missing file, another
// product's signature, an unreadable header or layer stream, a version other than 6, another page
// shape for the product that checks it) changes nothing.
Result<void> ApplyTemplateToPage(TemplateContext& context, const QString& path, int side, bool keep_layers);

// The same for a layout, which keeps the side's background unless replace_background, gives an empty
// side a background first, leaves its photo layers empty for the side's photos, and stores no
// identifier.
Result<void> ApplyLayoutToPage(TemplateContext& context, const QString& path, int side,
                               bool replace_background, bool keep_layers);

// Whether the failure of one of the two above is the refusal of another page shape, which the user
// has already been shown through the context's questions.
bool IsOtherShapeRefusal(const Result<void>& applied);

}  // namespace ModuleTemplate
