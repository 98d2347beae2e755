// What the product home and category pages reach beyond themselves: the pages they lead to (the
// category page, the theme browser, the photo chooser, the works list, the order query) and the
// product document factory. The main window implements it beside WindowServices; tests put a double
// in its place.
#pragma once

#include <QString>

class frmProductType;
class frmTemplateView;

class ProductPageSteps {
 public:
  virtual ~ProductPageSteps() = default;
  // The category page, loaded on first use and kept.
  virtual frmProductType& ProductCategoryPage() = 0;
  // The theme browser, loaded on first use and kept while the wizard goes on.
  virtual frmTemplateView& TemplateView() = 0;
  // CreateProductByType: a new empty work of the code's class in CurrentWork; false, changing
  // nothing, for a code that makes no product.
  virtual bool CreateProductByType(const QString& code) = 0;
  // The photo chooser in its wizard mode, shown in the main window (photo prints).
  virtual void ShowPhotoChooser() = 0;
  // The works list with its back button, shown in the main window, then filled.
  virtual void ShowWorksList() = 0;
  // The browser page in its order-query mode, shown in the main window and sent to the address.
  virtual void ShowOrderQuery(const QString& address) = 0;
  // An address in the user's own web browser; the program does not wait.
  virtual void OpenExternalAddress(const QString& address) = 0;
};
