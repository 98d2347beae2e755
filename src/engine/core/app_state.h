// The program-wide state: every value that the program's pieces share, in one struct that main() makes
// and passes by reference. Nothing here is saved between runs. Which part of the program changes a
// value is told where it does so; here stand the types and the values at start. Files and folders
// are reached through platform/paths.h and the platform layer, so no file-system object is kept.
#pragma once

#include "imaging/decode_budget.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class DragThumbnail;
class MouseWheelRouter;
class ProductDocument;
class TooltipWindow;

// The view values at start.
inline constexpr std::int32_t kStartViewBaseSize = 450;  // pixels, width and height alike
inline constexpr float kStartLayerPictureScale = 1.5f;
inline constexpr float kStartPageGuideMargin = 0.25f;  // centimetres
inline constexpr float kStartCoverGuideMargin = 2.5f;  // centimetres

// Settings of the build, read from Velloran.ini in the program folder (see BuildSettings loader).
struct BuildSettings {
  QString EditionID;          // opaque identifier of the build, written into works and sent to the shop
  QString EditionSiteBase;    // base of the build's site address; EditionSiteUrl adds EditionID and "/"
  QString ServiceAddress;     // scheme, host and port of the shop's web service
  QString OrderPageAddress;   // scheme, host and port of the shop's order pages
  QString RemoteHelpAddress;  // the shop's remote-help page, opened in the user's browser
  QString ScramblerKey;       // the login query's scrambler key, shared with the service
};

struct AppState {
  AppState();
  ~AppState();
  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;

  BuildSettings Build;
  // The memory that photo decodes on worker threads share, wherever they run (lists, the package).
  DecodeBudget DecodeMemory;

  // Set by InitApplication (engine/core/init_application.h).
  QString AppFolder;     // the program folder, without a trailing separator
  QString TempFolder;    // the user's private temporary folder, without a trailing separator
  QString TempIconFile;  // a unique name in TempFolder: "PS", a unique part, ".tmp", then ".ico"
  QString MachineHddID;  // serial number of the disk that holds "/"; may be empty

  // The page view's base size in pixels (a spread takes twice the width), the enlargement when
  // layer pictures are prepared and zoomed, and the margin guides on pages and on the cover in cm.
  std::int32_t ViewBaseWidth = kStartViewBaseSize;
  std::int32_t ViewBaseHeight = kStartViewBaseSize;
  float LayerPictureScale = kStartLayerPictureScale;
  float PageGuideMargin = kStartPageGuideMargin;
  float CoverGuideMargin = kStartCoverGuideMargin;

  TooltipWindow* AppToolTip = nullptr;  // the program's tooltip window, made and owned by the user interface
  // The wheel routing of the thumbnail lists and the storyboard (one list hooked at a time), and the
  // drag thumbnail once the start has loaded it; both made and owned by the user interface.
  MouseWheelRouter* MouseWheel = nullptr;
  DragThumbnail* DragThumb = nullptr;
  QStringList LanguageTexts;  // the interface texts by number; index 0 stays empty

  QString EditionSiteUrl;  // EditionSiteBase + EditionID + "/", set by the start-up routine

  bool ShowSplashProgress = false;  // loaders report to the splash window while start-up runs
  bool CancelLoading = false;       // asks running loaders and tasks to stop
  QString ProgressTask;             // code of the long task that the progress window runs
  bool ReportLoadProgress = false;  // loaders report to the progress window
  bool FillingTemplateCombo = false;

  std::shared_ptr<ProductDocument> CurrentWork;  // the open work; empty when none is open
  QString CurrentWorkFolder;
  std::int32_t CurrentPageIndex = 0;
  std::int32_t CurrentPageSide = 0;    // 0 or 1: the side of the spread whose layers are edited
  std::int32_t CurrentLayerIndex = 0;  // 0 = none
  bool LoadingLayerPicture = false;    // a photo is being put into a layer
  std::int32_t LastPictureWidth = 0;
  std::int32_t LastPictureHeight = 0;
  std::int32_t DragHoverLayer = 0;
  double PreviewScale = 0;  // real product size per pixel of the page view
  // Automatic filling prefers photos of each frame's orientation. A setting of the program, which the
  // automatic-fill dialog and the work-settings step show and change.
  bool FillFramesByOrientation = false;

  // The photo chooser's selection handed to the new-work wizard: full paths as chosen, in the order
  // of choosing, letter case kept.
  QStringList NewWorkPhotoList;
  QString LastPhotoFolder;
  QStringList FilteredFontNames;  // installed fonts offered to the user
  QStringList ScreenFontNames;    // all installed screen fonts
  QString CurrentUserID;          // empty when nobody is logged in
  QString CurrentUserPassword;
  QString LoginIniFile;
  std::int32_t IpcDownloadJob = 0;
  QString SelectPhotoReturnType;
};
