// The template system as the product document reaches it: the template library's appliers and layer
// groups over the document's page, with the document as the work whose template ids they store and
// the running task's host for their questions.
#include "engine/document/product_document.h"

#include "engine/templates/apply_template.h"
#include "engine/templates/layer_groups.h"
#include "imaging/page_surface.h"

// Adapter between the document and the template library: it offers the document's page operations
// as PageTemplates and passes itself to the library as the work and as the one who asks the user.
// It holds the document by reference and keeps no state of its own, so it must not outlive that
// document.
class ProductDocument::TemplatesOf : public PageTemplates, public TemplateWork, public TemplateQuestions {
 public:
  explicit TemplatesOf(ProductDocument& document) : document_(document) {}

  bool ApplyTemplateToPage(const QString& path, int side, bool new_page) override {
    // The layer context is taken from the document anew for each call, not held from construction
    // on.
    LayerContext layers = document_.Layers();
    TemplateContext context{layers, this, *this};
    return Succeeded(ModuleTemplate::ApplyTemplateToPage(context, path, side, new_page),
                     "applying a template");
  }
  bool ApplyLayoutToPage(const QString& path, int side, bool option1, bool option2) override {
    LayerContext layers = document_.Layers();
    TemplateContext context{layers, this, *this};
    return Succeeded(ModuleTemplate::ApplyLayoutToPage(context, path, side, option1, option2),
                     "applying a layout");
  }
  int CreateLayerGroup(int kind) override {
    const Result<ModuleLayer::LayerObjectIndexes> group =
        ModuleTemplate::CreateLayerGroup(document_.Surface(), kind);
    SkipFailedStep(group, "making a layer group");
    // A failed step is reported through SkipFailedStep and answered with 0 in place of a layer
    // index, so callers must treat 0 as no group.
    return group ? group->layer : 0;
  }
  void DeleteLayerGroup(int layer) override { ModuleTemplate::DeleteLayerGroup(document_.Surface(), layer); }

  QString TempLateSignNew() const override { return document_.TempLateSignNew(); }
  void SetPageTemplateId(int page_index, int side, const QString& template_id) override {
    // Side 0 has its own id; any other value, not just 1, is stored as the second side's.
    if (side == 0) {
      document_.SetPageTemplateID0(page_index, template_id);
    } else {
      document_.SetPageTemplateID1(page_index, template_id);
    }
  }
  void ShowMessage(const QString& text) override {
    document_.Host().ShowMessage(text, QString(), MessageIcon::Information);
  }
  bool AskYesNo(const QString& text) override {
    return document_.Host().AskYesNo(text, QString(), MessageIcon::Question);
  }

 private:
  ProductDocument& document_;
};

ProductDocument::ProductDocument(DocumentServices& services)
    : services_(services), random_(std::random_device{}()) {}

// Defined where TemplatesOf is complete, since deleting an object of that type needs its full
// definition.
ProductDocument::~ProductDocument() = default;

// Templates supplied by the services take precedence. Otherwise the document's own adapter is made
// on first use and the same one is returned after that.
PageTemplates& ProductDocument::Templates() {
  if (services_.templates) return *services_.templates;
  if (!templates_) templates_ = std::make_unique<TemplatesOf>(*this);
  return *templates_;
}
