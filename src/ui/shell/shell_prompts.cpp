/*
 * Ask and Tell both go through one helper, which builds a message box on the stack, gives it an
 * icon from the skin and blocks in exec() until the user closes it; Ask passes the pressed button
 * on, Tell drops it.
 */
#include "ui/shell/shell_prompts.h"

#include "ui/controls/skin.h"

#include <QPixmap>

namespace {

constexpr int kMessageIconPx = 40;

// The message's icon from the program's icon set, in the colour of its kind.
void SetSkinIcon(QMessageBox& box, QMessageBox::Icon icon) {
  const char* name = nullptr;
  QColor colour = SkinColours::kAccent;
  switch (icon) {
    case QMessageBox::Information:
      name = "info-circle";
      break;
    case QMessageBox::Question:
      name = "help";
      break;
    case QMessageBox::Warning:
      name = "alert-triangle";
      colour = SkinColours::kWarning;
      break;
    case QMessageBox::Critical:
      name = "circle-x";
      colour = SkinColours::kError;
      break;
    default:
      // NoIcon ends here, so a box asked for without an icon stays without one.
      return;
  }
  const qreal ratio = box.devicePixelRatioF();
  QPixmap picture =
      QPixmap::fromImage(SkinIconImage(QString::fromLatin1(name), kMessageIconPx, colour, ratio));
  // Tells Qt how dense the picture is: at ratio 2, one of 80 device pixels is laid out 40 wide
  // instead of 80.
  picture.setDevicePixelRatio(ratio);
  box.setIconPixmap(picture);
}

QMessageBox::StandardButton Show(QWidget* owner, const QString& text, const QString& title,
                                 QMessageBox::StandardButtons buttons, QMessageBox::Icon icon) {
  QMessageBox box(icon, title.isEmpty() ? kProgramTitle : title, text, buttons, owner);
  box.setObjectName(QStringLiteral("ShellMessageBox"));
  SetSkinIcon(box, icon);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

QMessageBox::StandardButton MessageBoxPrompts::Ask(const QString& text, const QString& title,
                                                   QMessageBox::StandardButtons buttons,
                                                   QMessageBox::Icon icon) {
  // owner_ turns null once its widget is destroyed; the box then opens without a parent.
  return Show(owner_, text, title, buttons, icon);
}

void MessageBoxPrompts::Tell(const QString& text, const QString& title, QMessageBox::Icon icon) {
  Show(owner_, text, title, QMessageBox::Ok, icon);
}
