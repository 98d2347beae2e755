// A page of photo layers for the colour dialog: a real page surface with the layer model's stand-ins
// for the canvas, the panel and the work, a work folder whose image folder holds the photos, and the
// whole-page task answered at once by the dialog's own CopyPagesColor.
#pragma once

#include "drawn_photos.h"
#include "engine/core/language.h"
#include "engine/core/task_host.h"
#include "engine/layers/layer_addressing.h"
#include "engine/layers/picture_loading.h"
#include "imaging/imaging_ops.h"
#include "imaging/page_surface.h"
#include "layer_doubles.h"
#include "layer_fixtures.h"
#include "picture_difference.h"
#include "test_support.h"
#include "ui/photoedit/frm_edit_photo_color.h"
#include "ui/photoedit/photo_dialog_windows.h"

#include <QDir>
#include <QFile>

#include <memory>

class TaskAtOnce : public PhotoDialogWindows {
 public:
  frmEditPhotoColor* dialog = nullptr;
  NullTaskHost host;
  int runs = 0;
  bool RunProgressTask(QWidget*) override {
    ++runs;
    if (!dialog) return false;
    dialog->CopyPagesColor(host);
    return true;
  }
};

struct ColourDialogBench {
  LayerBench bench;
  ScratchFolder folder;
  TaskAtOnce windows;
  WorkImage zoom_picture;
  std::unique_ptr<frmEditPhotoColor> dialog;

  ColourDialogBench(int page_width = 1200, int page_height = 600) {
    LoadLanguageFile(bench.state, QStringLiteral(VELLORAN_LANGUAGE_FILE));
    bench.state.CurrentWorkFolder = folder.Path();
    QDir().mkpath(folder.File(QStringLiteral("image")));
    MakePage(bench.surface, page_width, page_height);
    bench.context.zoom_picture = &zoom_picture;
  }
  ~ColourDialogBench() { dialog.reset(); }

  // The photo files: a corpus photo copied into the image folder, or a drawn one.
  QString PutPhoto(const QString& name, const QString& corpus_relative, int hue = 30) {
    const QString target = folder.File(QStringLiteral("image/") + name);
    const QString corpus = CorpusFolder();
    if (!corpus.isEmpty() && !corpus_relative.isEmpty() &&
        QFile::copy(corpus + QLatin1Char('/') + corpus_relative, target))
      return target;
    return DrawPhoto(target, QSize(1800, 1200), hue);
  }
  QString PutBytes(const QString& name, const QByteArray& bytes) {
    return folder.Put(QStringLiteral("image/") + name, bytes);
  }

  // A photo layer showing the named file at place, its picture object of picture_size: the photo as
  // the page shows it (a grey stand-in when the file is no picture).
  int AddPhotoLayer(const QString& name, QSize picture_size, QRect place,
                    LayerInfo info = Record(kLayerPhoto)) {
    info.kind = kLayerPhoto;
    info.has_picture = kYes;
    info.picture_source = QStringLiteral("FILE=") + name;
    info.picture_left = place.left(), info.picture_top = place.top();
    info.picture_width = place.width(), info.picture_height = place.height();
    const int layer = AppendLayer(bench.surface, info);
    const int picture = ModuleLayer::GetLayerObjectIndexes(layer)->picture;
    const Result<ModuleLayer::LayerPhoto> read = ModuleLayer::ReadLayerPhoto(
        bench.state, bench.state.CurrentWorkFolder + QStringLiteral("\\image\\") + name);
    bench.surface.SetPicture(picture,
                             read ? ResizePicture(read->colour, picture_size.width(), picture_size.height())
                                  : SolidPicture(picture_size.width(), picture_size.height(), Qt::gray));
    bench.surface.SetRect(picture, place);
    return layer;
  }
  int PictureObject(int layer) const { return ModuleLayer::GetLayerObjectIndexes(layer)->picture; }
  QImage LayerPicture(int layer) const { return bench.surface.Picture(PictureObject(layer)); }
  LayerInfo LayerRecord(int layer) const { return ModuleLayer::GetLayerInfo(bench.surface, layer); }

  frmEditPhotoColor& Open(int layer) {
    dialog = std::make_unique<frmEditPhotoColor>(bench.context, windows, nullptr);
    windows.dialog = dialog.get();
    dialog->CurrentLayerIndex = layer;
    dialog->SetImageThumb(layer);
    return *dialog;
  }
};
