// frmProductMain, the product home page: a button for each of the shop's products, each opening the
// category page with that product's category file, and the tools to open a work, query orders and
// ask for remote help. GetProductCategoryName, beside it, finds a category's display name through
// the product catalogue for the main window's caption.
#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>

struct AppState;
class ProductPageSteps;
class QLabel;
class QNetworkAccessManager;
class QPushButton;
class QToolButton;
class WindowServices;

inline constexpr int kProductButtonCount = 26;

// A product button's built-in caption, icon and category file below "\data\flash\data\xml\".
struct ProductButtonRow {
  const char16_t* caption;
  const char* icon;
  const char* category_file;
};
const std::array<ProductButtonRow, kProductButtonCount>& ProductButtonRows();

// Where product button i stands on a page of the given size: 137 px buttons at a pitch of 142 px,
// seven to a row, the rows centred and the first at 132 px. On a page too short for four rows the
// buttons shrink so that all of them show.
QRect ProductButtonRect(int index, QSize page);

// The display name of the category with the product id in the product type's category file; the
// empty text when the catalogue, the file or the entry is missing. The last match wins, both in the
// catalogue and in the category file.
QString GetProductCategoryName(const AppState& state, const QString& product_type, const QString& product_id);

class frmProductMain : public QWidget {
  Q_OBJECT

 public:
  frmProductMain(AppState& state, WindowServices& services, ProductPageSteps& steps,
                 QWidget* parent = nullptr);
  ~frmProductMain() override;

  QToolButton* ProductButton(int index) const { return product_buttons_[size_t(index)]; }
  QPushButton* Command4() const { return open_work_; }    // open a work
  QPushButton* Command1() const { return order_query_; }  // order query
  QPushButton* Command2() const { return remote_help_; }  // remote help
  QLabel* SkinLabelTitle() const { return title_; }
  // The category file of product button i.
  QString CategoryFile(int index) const;
  // The address of the order query for this machine.
  QString OrderQueryAddress() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void LayOut();
  void OpenProduct(int index);
  void OpenWork();
  void QueryOrders();
  void RemoteHelp();
  void CountVisit();

  AppState& state_;
  WindowServices& services_;
  ProductPageSteps& steps_;
  std::array<QToolButton*, kProductButtonCount> product_buttons_{};
  QPushButton* open_work_;
  QPushButton* order_query_;
  QPushButton* remote_help_;
  QLabel* title_;
  QNetworkAccessManager* network_;
};
