// The rules of the main window and its toolbar, free of widgets: which toolbar buttons a product
// shows and where they stand, the work caption, the editor areas' geometry and the path of an own
// page template.
#pragma once

#include <QDateTime>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <optional>

// The toolbar buttons, ToolButton(0) to ToolButton(13).
enum ToolCommand : int {
  kToolNewWork = 0,
  kToolOpenWork = 1,
  kToolSaveWork = 2,
  kToolSaveAs = 3,
  kToolPrice = 4,
  kToolRemoteHelp = 5,
  kToolAutoFill = 6,
  kToolStoryboard = 7,
  kToolSwapPages = 8,
  kToolClearPage = 9,
  kToolUndo = 10,
  kToolRedo = 11,
  kToolClearPhotos = 12,
  kToolSaveAsTemplate = 13,
};
inline constexpr int kToolButtonCount = 14;

// Sizes of the strip, in pixels.
inline constexpr int kTitleBarHeightPx = 50;
inline constexpr int kToolButtonWidthPx = 64;
inline constexpr int kToolButtonFirstLeftPx = 6;
inline constexpr int kToolButtonGapPx = 2;
inline constexpr QSize kMainMinimumSize{1024, 768};

using ToolVisibility = std::array<bool, kToolButtonCount>;

// InitAppearanceByProType's table: the visibility after the call, from the visibility before it. The
// code is compared as exact text; a code the table does not list leaves buttons 6 to 13 as they were.
// Button 4 is always hidden afterwards.
ToolVisibility ToolbarVisibility(const QString& pro_type, const ToolVisibility& before);

// The visible buttons stand left to right in index order, the first 6 pixels from the left edge and
// 2 pixels apart; a hidden button keeps the left it had (nullopt for none yet).
std::array<std::optional<int>, kToolButtonCount> ToolButtonLefts(const ToolVisibility& visible,
                                                                 int button_width_px = kToolButtonWidthPx);

// The texts of the work caption.
struct MainCaptionParts {
  QString title;          // the main window's Tag, the program title
  QString product_text;   // text 151
  QString category_text;  // text 487
  QString theme_text;     // text 353
  QString work_text;      // text 152
  QString product_name, category, new_caption, work_name;
};
// BuildMainCaption: the title, five blanks, 151, the product, (487 + category when there is one),
// 353, the theme caption, 152, the work name.
QString BuildMainCaption(const MainCaptionParts& parts);

// InitfrmPostion: the lower panel keeps its height at the container's foot, the canvas fills the rest
// above it; both inset by the margins (3 pixels at the sides, 4 above the canvas).
struct EditorAreaLayout {
  QRect canvas;
  QRect panel;
};
inline constexpr int kEditorSideMarginPx = 3;
inline constexpr int kEditorTopMarginPx = 4;
EditorAreaLayout LayoutEditorArea(QSize container, int panel_height);

// AppFolder\Data\MyTemplate\<ProType>\<work name>\<page index + 1>_yyyyMMddHHmmss.pag.
QString OwnTemplatePath(const QString& app_folder, const QString& pro_type, const QString& work_name,
                        int page_index, const QDateTime& when);

// The window's size held at the minimum of 1024 by 768.
QSize ClampToMinimum(QSize size);
