// A layer's photo corrections: the settings of its record run through the one correction chain of
// src/imaging, with progress reported to the busy window and a stop that leaves a whole picture. A
// photo put into a layer is corrected without progress, so nothing can change the page meanwhile; the
// colour dialog's apply step runs behind the busy window and may be stopped.
#pragma once

#include "engine/core/app_state.h"
#include "engine/layers/layer_info.h"
#include "imaging/correction_chain.h"

#include <QImage>
#include <QString>

// The busy window behind which the colour dialog applies its corrections.
class ProcessWindow {
 public:
  virtual ~ProcessWindow() = default;
  virtual bool IsActiveWindow() const = 0;               // it is the program's active window
  virtual void ShowCaption(const QString& caption) = 0;  // the busy indicator's caption, redrawn
  virtual bool StopRequested() const = 0;                // Escape or the indicator's cancel
  virtual void LetEventsRun() = 0;                       // pending window events are handled
};

namespace ModuleLayer {

// The chain's settings from the record: automatic levels for V24 or V25, the midtone balance V82..V84,
// brightness V77, contrast V78, saturation V79, gamma V76, whitening V80 or skin tone V26, beauty V81.
PhotoCorrections CorrectionsOf(const LayerInfo& info);

// Lets events run; when the busy window is the active window, shows "<percent>%" and text 204 in it
// and answers false when the user asked to stop. Without a busy window, or while another window is
// active, it answers true.
bool ShowProcessProgress(const AppState& state, ProcessWindow* window, int percent);

// Where the corrected picture goes: back into the layer being built (a stop keeps what the chain had
// made), or to the colour dialog (a stop before the beauty step gives back the uncorrected picture, a
// stop during it the picture as the steps before it left it).
enum class CorrectionUse { IntoLayer, ColourDialog };

struct CorrectedPicture {
  QImage picture;
  bool stopped = false;
};

// Runs the record's corrections on the picture, reporting 10 to 100 through ShowProcessProgress when
// a busy window is given. An empty picture comes back as it is.
CorrectedPicture ApplyPhotoCorrections(const AppState& state, const QImage& picture, const LayerInfo& info,
                                       CorrectionUse use, ProcessWindow* window = nullptr);

}  // namespace ModuleLayer
