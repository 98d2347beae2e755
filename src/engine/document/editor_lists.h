// The lists of the editor that the product document fills and reads, as engine models: the page
// strip, the photo tray with its full list and its boxes, the template and resource lists of the
// panel's tabs, the photo chooser's list, the page check list and the storyboard's photo plan. The
// windows of the editor show them; tests read them directly.
#pragma once

#include "engine/document/thumb_list.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// The panel's resource lists (frmPicture.ImageView): 0 the user's own templates, 1 the templates of
// the work's template set, then backgrounds, adornments, borders, masks, layouts and fonts.
inline constexpr int kOwnTemplateList = 0;
inline constexpr int kTemplateSetList = 1;
inline constexpr int kFontList = 7;
inline constexpr int kResourceListCount = 8;

// The caption line of a list entry that carries its name (the page strip's page numbers, the tray's
// photo names) and the one that carries the tray's page list.
inline constexpr int kNameCaption = 2;
inline constexpr int kPagesCaption = 1;

struct PhotoTray {
  ThumbList visible;           // frmPicture.ImageviewPhoto: every photo, or only the free ones
  ThumbList all;               // frmPicture.ImageviewPhotoBackup: every photo of the work in tray order
  bool auto_colour = true;     // frmPicture.Check1: photos put into layers get automatic colour
  bool auto_skin_tone = true;  // frmPicture.Check3
  bool hide_used = false;      // frmPicture.CheckHideUsedPhoto
  QString count_caption;       // frmPicture.PictureCount
  QString count_tooltip;
};

// One row of the check list window: a page with a problem.
struct PageCheckRow {
  QString caption;       // the page strip's caption of the entry
  QString problem;       // the entry's check result without surrounding blanks
  std::int16_t tag = 0;  // the page entry's index
};

struct PageCheckList {
  bool loaded = false;  // the window was made (it is shown by its caller)
  std::vector<PageCheckRow> rows;
};

// A photo on the storyboard: its path in upper case, and its width and height in pixels.
struct StoryboardPhoto {
  QString path;
  int width = 0;
  int height = 0;
};

// Spread k of the storyboard stands for page entry k (the window counts its spreads from 1).
struct StoryboardSpread {
  std::vector<StoryboardPhoto> left, right;
};

struct Storyboard {
  std::vector<StoryboardSpread> spreads;
};

// "*" + ratio + "*" for each photo, the ratio width / height with two decimals, no trailing zeros and a
// point (1.33, 0.75, 1.5, 1).
QString StoryboardRatioList(const std::vector<StoryboardPhoto>& photos);

// The preview window's row of pictures (frmflash.tptViewer) and the caption of the busy indicator over
// it, which the document sets while it makes the pictures.
struct PreviewPictures {
  ThumbList viewer;
  QString busy_caption;
  std::function<void(const QString&)> busy_listener;  // the window follows the caption through it
  void SetBusyCaption(const QString& text) {
    busy_caption = text;
    if (busy_listener) busy_listener(text);
  }
};

struct EditorLists {
  ThumbList page_strip;  // frmPicture.ImageviewAlbum: one entry per page entry
  PhotoTray tray;
  std::array<ThumbList, kResourceListCount> resource_lists;
  ThumbList chooser;  // frmSelectPhoto.PictureList
  PageCheckList check_list;
  Storyboard storyboard;
  PreviewPictures preview;
};
