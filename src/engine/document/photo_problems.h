// What the customer reads about photos that cannot be used: the reason of each PictureProblem from
// the language file, and the one message in which an import, the automatic fill and a print order
// name the photos they left out, each by the customer's own file name with its reason.
#pragma once

#include "engine/core/app_state.h"
#include "imaging/picture_problem.h"

#include <QString>

#include <vector>

// The reason's text; empty for kNone.
QString PhotoProblemText(const AppState& state, PictureProblem problem);

// The file name the customer gave a photo: a copy in the work's image folder (<digest>_<name>) by the
// name it was brought in under, any other path by its last part.
QString CustomerPhotoName(const QString& path);

struct LeftOutPhoto {
  QString path;  // the photo, as the list holds it (a copy's path, or the customer's own)
  PictureProblem problem = PictureProblem::kNone;
  int reason = 0;  // a language text giving a reason of the caller's own in place of the problem's
};

// A photo's line: its customer's name, the separator and the reason.
QString LeftOutPhotoLine(const AppState& state, const LeftOutPhoto& photo);
// The heading text, then a line per photo (the first 20, then how many more); empty for no photo.
// A photo named twice is named once.
QString LeftOutPhotosText(const AppState& state, int heading, const std::vector<LeftOutPhoto>& photos);
