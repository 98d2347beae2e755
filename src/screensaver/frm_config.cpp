/*
 * Builds the screen saver's settings window and moves values between the stored settings, the
 * controls and a preview player. The constructor creates the controls, connects them and then
 * calls Load, which fills them and starts the preview. Changes act on the preview at once but
 * reach the store only through Save. The player itself holds the chosen movie and background
 * colour until then, while quality_tag_ holds the quality. Closing the window emits Ended a single
 * time.
 */
#include "screensaver/frm_config.h"

#include "screensaver/saver_settings.h"
#include "ui/controls/movie_view.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {

// The window's size and its controls' places, in pixels.
constexpr QSize kClientSize(447, 281);
constexpr QRect kPicturePlace(326, 12, 113, 53);
constexpr QRect kPreviewFramePlace(8, 12, 309, 259);
// Relative to the frame, so the player's corner lies at (16, 30) in the window.
constexpr QRect kFlashPlace(8, 18, 293, 234);  // inside the preview frame
constexpr QRect kQualityFramePlace(326, 68, 113, 49);
constexpr QRect kQualityListPlace(8, 18, 97, 23);  // inside the quality frame
constexpr QRect kCursorPlace(326, 122, 117, 21);
constexpr QRect kChangePlace(326, 146, 113, 28);
constexpr QRect kSavePlace(326, 178, 113, 28);
constexpr QRect kCancelPlace(326, 242, 113, 28);
// Starts at y 280 in a client area 281 high, so one row of pixels would show if the button were
// not hidden.
constexpr QRect kBackPlace(328, 280, 113, 28);         // hidden
constexpr QRect kEmbeddedBoxPlace(210, 330, 117, 21);  // below the client area
constexpr int kHighItem = 1;

const QString kWindowStyle = QStringLiteral(
    "FrmConfig, QGroupBox, QCheckBox { background: #E8E8E8; color: #22252A; font-size: 12px; }"
    "QGroupBox { border: 1px solid #C9C9C4; border-radius: 4px; margin-top: 7px; }"
    "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }"
    "QPushButton { background: #E8E8E8; border: 1px solid #A9ABA6; border-radius: 4px; color: #22252A;"
    " font-size: 12px; }"
    "QPushButton:hover { background: #F2F2F0; border-color: #1F7A8C; }"
    "QPushButton:pressed { background: #D6D6D2; }"
    "QPushButton:focus { border-color: #1F7A8C; }");

// The emblem beside the preview: a small book with its page turning.
QPixmap Emblem(QSize size, qreal ratio) {
  // Sized in device pixels but drawn in logical ones: 113 by 53 at ratio 2 makes a 226 by 106
  // pixmap, and the coordinates below stay the same.
  QPixmap picture(size * ratio);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF book(6, 8, 44, 34);
  painter.setPen(QPen(QColor(0x175F6D), 1.2));
  painter.setBrush(QColor(0xFFFFFF));
  painter.drawRect(QRectF(book.left(), book.top(), book.width() / 2, book.height()));
  painter.drawRect(QRectF(book.center().x(), book.top(), book.width() / 2, book.height()));
  // The turning page runs from the top of the spine at (28, 8) over to (48, 14), down to (44, 40)
  // and back to the spine's foot at (28, 42); closing the path draws the spine.
  QPainterPath turning;
  turning.moveTo(book.center().x(), book.top());
  turning.cubicTo(book.center().x() + 8, book.top() - 6, book.right() - 4, book.top() + 2, book.right() - 2,
                  book.top() + 6);
  turning.lineTo(book.right() - 6, book.bottom() - 2);
  turning.cubicTo(book.right() - 10, book.bottom() - 8, book.center().x() + 6, book.bottom() - 6,
                  book.center().x(), book.bottom());
  turning.closeSubpath();
  QLinearGradient shade(book.center(), QPointF(book.right(), book.top()));
  shade.setColorAt(0, QColor(0xD9EEF1));
  shade.setColorAt(1, QColor(0x1F7A8C));
  painter.setBrush(shade);
  painter.drawPath(turning);
  painter.setPen(QColor(0x22252A));
  QFont font = painter.font();
  font.setPixelSize(13);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(QRectF(56, 6, size.width() - 56, size.height() - 12), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("屏保"));
  return picture;
}

}  // namespace

// The comparison is exact, including case. A text that matches no item, the empty one included,
// gives index 1.
int QualityItemFor(const QString& stored_quality) {
  int index = 0;
  for (const char* item : kQualityItems) {
    if (stored_quality == QLatin1String(item)) return index;
    ++index;
  }
  return kHighItem;
}

FrmConfig::FrmConfig(RegistryStore& store, const EmbeddedMovieSource& source, QWidget* parent)
    : QWidget(parent), store_(store), source_(source) {
  setObjectName(QStringLiteral("frmConfig"));
  setWindowTitle(QStringLiteral("Tessaroq屏保设置"));
  // CustomizeWindowHint switches off the default decorations, so just the title and the close
  // button are asked for. The last flag matters only on Windows; setFixedSize holds the size
  // elsewhere.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kClientSize);
  // A QWidget subclass does not paint its style sheet background without this attribute.
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(kWindowStyle);

  picture_ = new QLabel(this);
  picture_->setObjectName(QStringLiteral("Picture2"));
  picture_->setGeometry(kPicturePlace);
  picture_->setPixmap(Emblem(kPicturePlace.size(), devicePixelRatioF()));

  frame_preview_ = new QGroupBox(QStringLiteral("预览"), this);
  frame_preview_->setObjectName(QStringLiteral("Frame1"));
  frame_preview_->setGeometry(kPreviewFramePlace);
  flash_ = new MovieView(frame_preview_);
  flash_->setObjectName(QStringLiteral("Flash"));
  flash_->setGeometry(kFlashPlace);
  flash_->setFocusPolicy(Qt::NoFocus);
  flash_->SetQuality(QStringLiteral("High"));
  flash_->SetBackgroundColour(0);

  fra_quality_ = new QGroupBox(QStringLiteral("品质"), this);
  fra_quality_->setObjectName(QStringLiteral("fraQuality"));
  fra_quality_->setGeometry(kQualityFramePlace);
  combo_quality_ = new QComboBox(fra_quality_);
  combo_quality_->setObjectName(QStringLiteral("Combo1"));
  combo_quality_->setGeometry(kQualityListPlace);
  for (const char* item : kQualityItems) combo_quality_->addItem(QLatin1String(item));
  // Adding the first item selects it. Back at -1, the setCurrentIndex in Load is a real change
  // even for item 0, so QualityChosen runs and fills quality_tag_; otherwise Save could write a
  // quality that was never set.
  combo_quality_->setCurrentIndex(-1);

  chk_cursor_ = new QCheckBox(QStringLiteral("显示鼠标"), this);
  chk_cursor_->setObjectName(QStringLiteral("chkCursor"));
  chk_cursor_->setGeometry(kCursorPlace);

  cmd_change_ = new QPushButton(QStringLiteral("更换flash"), this);
  cmd_change_->setObjectName(QStringLiteral("cmdChange"));
  cmd_change_->setGeometry(kChangePlace);
  // The doubled ampersand shows as one; a single one would mark a shortcut key.
  cmd_save_ = new QPushButton(QStringLiteral("保存 && 退出"), this);
  cmd_save_->setObjectName(QStringLiteral("Command2"));
  cmd_save_->setGeometry(kSavePlace);
  cmd_cancel_ = new QPushButton(QStringLiteral("取消"), this);
  cmd_cancel_->setObjectName(QStringLiteral("Command1"));
  cmd_cancel_->setGeometry(kCancelPlace);
  cmd_back_ = new QPushButton(QStringLiteral("设定背景色"), this);
  cmd_back_->setObjectName(QStringLiteral("cmdBack"));
  cmd_back_->setGeometry(kBackPlace);
  cmd_back_->hide();
  check_embed_swf_ = new QCheckBox(QStringLiteral("Use embeded SWF"), this);
  check_embed_swf_->setObjectName(QStringLiteral("CheckEmbedSwf"));
  check_embed_swf_->setGeometry(kEmbeddedBoxPlace);
  check_embed_swf_->hide();

  connect(combo_quality_, &QComboBox::currentIndexChanged, this, &FrmConfig::QualityChosen);
  connect(check_embed_swf_, &QCheckBox::toggled, this, &FrmConfig::EmbeddedMovieToggled);
  connect(cmd_change_, &QPushButton::clicked, this, &FrmConfig::ChooseMovie);
  connect(cmd_save_, &QPushButton::clicked, this, &FrmConfig::Save);
  connect(cmd_cancel_, &QPushButton::clicked, this, [this] {
    flash_->Stop();
    close();
  });
  connect(cmd_back_, &QPushButton::clicked, this, [this] {
    const QColor chosen = QColorDialog::getColor(Qt::black, nullptr);
    // A cancelled dialog gives an invalid colour and changes nothing. The mask drops the alpha
    // byte: 0xFF102030 becomes 0x102030.
    if (chosen.isValid()) flash_->SetBackgroundColour(static_cast<std::int32_t>(chosen.rgb() & 0xFFFFFF));
  });

  // Must follow the connections, because Load relies on the quality list's signal to reach
  // QualityChosen.
  Load();
}

FrmConfig::~FrmConfig() = default;

void FrmConfig::Load() {
  const SaverSettings settings = ReadSaverSettings(store_);
  flash_->SetBackgroundColour(settings.back_colour);
  flash_->SetQuality(settings.quality);
  chk_cursor_->setChecked(settings.show_cursor);
  {
    // The box's own handler would load the embedded movie here; the load just below does it once.
    const QSignalBlocker quiet(check_embed_swf_);
    check_embed_swf_->setChecked(settings.embedded_movie);
  }
  LoadMovie(*flash_, settings.anim, check_embed_swf_->isChecked(), source_);
  // Sets the player's quality a second time through QualityChosen: a stored text that is not in
  // the list is replaced there by the text of item 1, which Save then writes.
  combo_quality_->setCurrentIndex(QualityItemFor(settings.quality));
}

void FrmConfig::QualityChosen(int index) {
  // An index of -1 means no item is selected, so there is no text to apply.
  if (index < 0) return;
  const QString quality = combo_quality_->itemText(index);
  flash_->SetQuality(quality);
  quality_tag_ = quality;
}

void FrmConfig::EmbeddedMovieToggled(bool checked) {
  // Clearing the box loads nothing; the movie on show stays until ChooseMovie picks another.
  if (checked) LoadMovie(*flash_, QString(), true, source_);
}

void FrmConfig::ChooseMovie() {
  QFileDialog dialog(this, QStringLiteral("Choose a movie"));
  dialog.setObjectName(QStringLiteral("ChooseMovieDialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilters(
      {QStringLiteral("Page-flip movie (pagedata.xml *.xml)"), QStringLiteral("Movie file (*)")});
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString chosen = dialog.selectedFiles().constFirst();
  // Cleared before the load so that Save stores the chosen path, which it skips while the box is
  // ticked. The toggle handler ignores the clearing, so the movie is loaded once.
  check_embed_swf_->setChecked(false);
  LoadMovie(*flash_, chosen, false, source_);
}

void FrmConfig::Save() {
  // While the embedded movie plays the player's path is the temporary copy, which is gone after this
  // program ends: the stored movie is then left as it was.
  if (!check_embed_swf_->isChecked())
    SkipFailedStep(WriteSaverAnim(store_, flash_->Movie()), "save the movie");
  // Written whether or not the box is ticked, since the tick is itself one of the options.
  SkipFailedStep(WriteSaverOptions(store_, flash_->BackgroundColour(), chk_cursor_->isChecked(),
                                   check_embed_swf_->isChecked(), quality_tag_),
                 "save the screen-saver options");
  close();
}

// The window is a plain QWidget with a dialog's flags, so it lacks QDialog's own handling of
// Escape. Closing this way writes nothing.
void FrmConfig::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void FrmConfig::closeEvent(QCloseEvent* event) {
  event->accept();
  // Save, Cancel, Escape and the title bar's button all arrive here, and a closed window can be
  // shown and closed again; the flag keeps Ended from being emitted twice.
  if (ended_) return;
  ended_ = true;
  emit Ended();
}
