#include "ui/shell/frm_menu.h"

#include "ui/controls/skin.h"

#include <array>

namespace {
// The print sizes by number; the captions are the product's own, not language texts.
constexpr std::array<const char*, kPrintSizeCount> kPrintSizes{"6寸", "全景6寸", "7寸", "8寸", "10寸"};
}  // namespace

frmMenu::frmMenu(QObject* parent) : QObject(parent) {
  setObjectName(QStringLiteral("frmMenu"));
  menu_photo_.setObjectName(QStringLiteral("MenuPhoto"));
  menu_photo_print_.setObjectName(QStringLiteral("MenuPhotoPrint"));
  for (int size = 0; size < kPrintSizeCount; ++size) {
    QAction* item = menu_photo_print_.addAction(QString::fromUtf8(kPrintSizes[std::size_t(size)]));
    item->setObjectName(QStringLiteral("menusize%1").arg(size));
    connect(item, &QAction::triggered, this, [this, size] {
      if (chosen_) chosen_(size);
    });
  }
}

frmMenu::~frmMenu() = default;

void frmMenu::PopupPrintSize(QPoint screen_point) { menu_photo_print_.popup(screen_point); }
