// frmProductType, the product category page: the categories of one product as a column of tabs,
// a large preview and a strip of preview pictures that the page steps through every two seconds;
// the next button leads on to the theme browser (or, for photo prints, the photo chooser), and the
// wedding category of the photo book first asks for its format in frmWedding.
#pragma once

#include "platform/result.h"

#include <QDialog>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct AppState;
class ProductPageSteps;
class QLabel;
class QPushButton;
class ThumbnailListModel;
class ThumbnailListView;
class WindowServices;
class clsShadow;

// One category of a category file.
struct ProductCategory {
  QString proid;
  QString name;
  QStringList pictures;  // the "showpicture" urls, relative to data\flash
};
struct CategoryFileContent {
  QString protype;
  std::vector<ProductCategory> categories;
};
// Reads a category file; fails for a file that is missing or no XML.
[[nodiscard]] Result<CategoryFileContent> ReadCategoryFile(const QString& path);

// Where tab i stands: 150 twips from the top, 75 from the left, 54 twips between tabs.
QRect CategoryTabRect(int index, QSize tab_size);

class frmProductType : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kStepMs = 2000;
  static constexpr int kThumbSide = 80;

  frmProductType(AppState& state, WindowServices& services, ProductPageSteps& steps,
                 QWidget* parent = nullptr);
  ~frmProductType() override;

  QString WeddingProID;  // the product id chosen in frmWedding; empty when none

  void InitForm(const QString& path);
  void Command2_Click();  // the next button's action
  // Selects tab i as a click on it does.
  void SelectTab(int index);

  QString ProductType() const { return product_type_; }
  int SelectedTab() const { return selected_tab_; }
  int TabCount() const { return int(tabs_.size()); }
  QPushButton* CommandTab(int index) const;
  QString TabProductId(int index) const;
  QPushButton* Command1() const { return back_; }
  QPushButton* Command2() const { return next_; }
  ThumbnailListView* ImageView() const { return strip_; }
  QLabel* ImageEnX1() const { return preview_; }
  QWidget* Picture1() const { return frame_; }  // the preview's panel
  QTimer& Timer1() { return timer_; }           // steps the previews
  bool Paused() const { return paused_; }
  // The file of the preview shown now; empty when none.
  QString ShownPicture() const { return shown_picture_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LayOut();
  void RemoveRunTimeTabs();
  QPushButton* MakeTab();
  void ShowThumbnail(int k);
  void Step();
  void StripMouseMoved(QPoint point);
  void OpenWeddingChooser();
  void Back();

  AppState& state_;
  WindowServices& services_;
  ProductPageSteps& steps_;
  std::vector<QPushButton*> tabs_;  // CommandTab; tab 0 is part of the page
  QPushButton* back_;               // Command1
  QPushButton* next_;               // Command2
  ThumbnailListModel* strip_model_;
  ThumbnailListView* strip_;  // ImageView
  QWidget* frame_;            // Picture1, the preview's panel
  QLabel* preview_;           // ImageEnX1
  QTimer timer_;              // Timer1, steps the previews
  QImage preview_image_;
  QString shown_picture_;

  QString product_type_;
  std::vector<ProductCategory> categories_;
  int selected_tab_ = 0;
  bool paused_ = false;
  bool choosing_wedding_ = false;
};

// frmWedding, the small chooser of the wedding book's format: landscape, square or portrait.
class frmWedding : public QDialog {
  Q_OBJECT

 public:
  frmWedding(const AppState& state, frmProductType& page, QWidget* parent = nullptr);
  ~frmWedding() override;

  QPushButton* ProductBT(int index) const { return buttons_[size_t(index)]; }

 private:
  frmProductType& page_;
  std::array<QPushButton*, 3> buttons_{};
  std::unique_ptr<clsShadow> shadow_;
};
