/*
 * Builds the message that tells a customer which photos were left out and why. LeftOutPhotosText
 * drops repeated paths and has LeftOutPhotoLine make each line from the customer's file name and a
 * reason text. All wording comes from the language file through the state passed in.
 */
#include "engine/document/photo_problems.h"

#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/core/path_texts.h"

#include <QSet>
#include <QStringList>

namespace {

constexpr int kNamedPhotos = 20;

}  // namespace

QString PhotoProblemText(const AppState& state, PictureProblem problem) {
  switch (problem) {
    case PictureProblem::kNone:
      return QString();
    case PictureProblem::kMissing:
      return LanguageText(state, Texts::kPhotoProblemMissing);
    case PictureProblem::kNotAPicture:
      return LanguageText(state, Texts::kPhotoProblemNotAPhoto);
    case PictureProblem::kCutShort:
      return LanguageText(state, Texts::kPhotoProblemCutShort);
    case PictureProblem::kTooLarge:
      return LanguageText(state, Texts::kPhotoProblemTooLarge);
  }
  // Reached by a value outside the enumeration, since the switch has no default.
  return QString();
}

QString CustomerPhotoName(const QString& path) {
  const QString name = GetFileNameOfPath(path);
  // The prefix is cut when the first underscore stands exactly after a digest's length. Later
  // underscores belong to the customer's name and stay, and a name without one gives -1 and is
  // kept whole.
  return name.indexOf(QLatin1Char('_')) == kDigestPrefixLength ? name.mid(kDigestPrefixLength + 1) : name;
}

QString LeftOutPhotoLine(const AppState& state, const LeftOutPhoto& photo) {
  // A caller's own reason, when not 0, takes precedence over the picture problem.
  return CustomerPhotoName(photo.path) + LanguageText(state, Texts::kPhotoReasonSeparator) +
         (photo.reason != 0 ? LanguageText(state, photo.reason) : PhotoProblemText(state, photo.problem));
}

QString LeftOutPhotosText(const AppState& state, int heading, const std::vector<LeftOutPhoto>& photos) {
  QStringList lines;
  QSet<QString> named;
  for (const LeftOutPhoto& photo : photos) {
    // The whole path is compared, so two photos of the same name from different folders are both
    // listed. For a repeated path the first reason stands.
    if (named.contains(photo.path)) continue;
    named.insert(photo.path);
    lines << LeftOutPhotoLine(state, photo);
  }
  if (lines.isEmpty()) return QString();
  return LanguageText(state, heading) + QLatin1Char('\n') +
         LinesAtMost(state, lines, kNamedPhotos, Texts::kMorePhotosBefore, Texts::kMorePhotosAfter);
}
