/*
 * Brings photos into a work and fills the lists that show them. The two copying routes judge a
 * source by its whole bytes, take its MD5 digest and only then copy it, so a photo refused at the
 * first step leaves nothing in the work. CopyChosenPhotos ends in the photo tray through
 * AddToTray, CopySelectPrintPhoto in the open photo-print list. AddFolderPhotos also goes through
 * AddToTray, but shows the files where they lie, and AddChosenPhotos lists a dialog's selection
 * without copying. Progress goes to the running task's host, and the folder and chooser routes
 * stop on AppState::CancelLoading.
 */
#include "engine/output/photo_import.h"

#include "engine/core/file_md5.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/core/path_texts.h"
#include "engine/document/editor_lists.h"
#include "engine/document/photo_problems.h"
#include "engine/document/strip_pictures.h"
#include "imaging/picture_file.h"
#include "imaging/picture_problem.h"
#include "platform/paths.h"
#include "platform/read_gate.h"
#include "platform/safe_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr double kFullProgress = 100;
// Used when the language file gives no text for kPhotosNotImported, so the file names never stand
// without a heading.
constexpr char kPhotosNotImportedWords[] = "下列照片無法匯入：";
constexpr char kBlack[] = "0,0,0";
constexpr char kArial[] = "Arial";
constexpr char kTimes[] = "Times New Roman";
constexpr int kCaptionSize = 14;
constexpr int kHiddenCaptionSize = 1;
constexpr int kChooserMarkLine = 0;
constexpr int kChooserInfoLine = 1;
constexpr qsizetype kTextPictureNameLength = 32;  // text pictures are named by a digest alone

// A path the user picked, as it is (a '\' in a folder's name included); a stored one (the chooser
// keeps capitals) through the resolver.
QString RealPathOf(const QString& path) {
  if (QFileInfo::exists(path)) return path;
  return ResolvePath(path);
}

// Copies a photo into the work folder, and only there once links are resolved.
Result<void> CopyPhotoIntoWork(const QString& work_folder, const QString& source, const QString& target) {
  // RealPathInFolder has to come before the copy: the file is written to the path it answers, not
  // to the target as given, and a refusal ends here with nothing written.
  const Result<QString> inside = RealPathInFolder(work_folder, target);
  if (!inside) return Fail(inside.error());
  return CopyFileSafely(source, *inside);
}

// The pixel size of a picture as it shows, turned upright, from its header; empty when it is not of its
// extension's type.
QSize CheckedPictureSize(const QString& path) {
  // The type from the name must agree with the type the header shows. An empty size is the one
  // signal for "cannot be used"; the reason is left to ImportProblem.
  const int type = GetImageFileType(path);
  if (type == kFileTypeUnknown) return {};
  const Result<PictureInfo> info = ReadPictureFileInfo(path);
  if (!info || info->file_type != type) return {};
  // A picture stored as 4000 x 3000 whose orientation turns it by a quarter is answered as 3000 x
  // 4000, the size it has on screen.
  return OrientationSwapsSize(info->orientation) ? QSize(info->height, info->width)
                                                 : QSize(info->width, info->height);
}

// Why a photo brought into a work cannot be used, from its whole bytes: what they show, or content of
// another type than its name says.
PictureProblem ImportProblem(const QString& path) {
  const int type = GetImageFileType(path);
  if (type == kFileTypeUnknown) return PictureProblem::kNotAPicture;
  // A photo too large to be read is told as such, not as one that is not there.
  ReadRefusal refusal = ReadRefusal::kNone;
  // The refusal is read back only when no bytes come: too large is told apart, and whatever else
  // stopped the read counts as missing.
  const Result<QByteArray> bytes = ReadRegularFile(path, kMaxPictureFileBytes, LinkRule::kFollow, &refusal);
  if (!bytes) return refusal == ReadRefusal::kTooLarge ? PictureProblem::kTooLarge : PictureProblem::kMissing;
  if (const PictureProblem found = FindPictureProblem(*bytes); found != PictureProblem::kNone) return found;
  // Sound bytes are not enough: a PNG named photo.jpg passes FindPictureProblem but sniffs as
  // another type than its extension, and is answered as not a picture.
  return SniffPictureType(*bytes) == type ? PictureProblem::kNone : PictureProblem::kNotAPicture;
}

// Accepts exactly kFileMd5Length characters of 0-9 and a-f. An empty text or capitals A-F fail, so
// what passes can go into a file name and be matched there again.
bool IsDigest(const QString& text) {
  if (text.size() != kFileMd5Length) return false;
  return std::all_of(text.begin(), text.end(), [](QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
  });
}

}  // namespace

// Builds up to two parts on lines of their own: the unreadable photos with their reasons, then the
// names that could not be copied, such as "a.jpg、b.jpg" after the heading. With both lists empty
// the text is empty, so callers check the lists before they make a failure of it.
QString PhotoImport::FailedPhotosText(const QStringList& names,
                                      const std::vector<LeftOutPhoto>& unreadable) const {
  QStringList parts;
  if (!unreadable.empty())
    parts << LeftOutPhotosText(services_.state, Texts::kPhotosLeftOutOfImport, unreadable);
  if (!names.isEmpty()) {
    QString text = LanguageText(services_.state, Texts::kPhotosNotImported);
    if (text.isEmpty()) text = QString::fromUtf8(kPhotosNotImportedWords);
    parts << text + names.join(QStringLiteral("、"));
  }
  return parts.join(QLatin1Char('\n'));
}

// Has three outcomes that callers must keep apart: a failure when GetFileMd5 itself fails, an
// empty path when its answer is no digest, and otherwise the path. For a digest D and a source
// ending in "\a.jpg" the path ends in "\image\D_a.jpg". The same bytes under another file name
// therefore get another path.
Result<QString> PhotoImport::CopyPathOf(const QString& source) {
  const AppState& state = services_.state;
  const Result<QString> digest = GetFileMd5(state.AppFolder, RealPathOf(source));
  if (!digest) return Fail(digest.error());
  if (!IsDigest(*digest)) return QString();
  return state.CurrentWorkFolder + QStringLiteral("\\image\\") + *digest + QLatin1Char('_') +
         GetFileNameOfPath(source);
}

// Checks only the header first, which is enough for a good photo; the whole file is read just when
// that yields no size, to find the reason. A photo that passes goes to both of the tray's lists.
// The stored file name is the path as given, not the resolved one.
PictureProblem PhotoImport::AddToTray(const QString& path, const QString& display_name, bool marked) {
  // A copy of the work's that links lead out of its folder is not the work's: missing, and not read.
  const Result<QString> own = PathToReadFrom(services_.state.CurrentWorkFolder, path);
  const QString real = own.value_or(QString());
  const QSize size = own ? CheckedPictureSize(real) : QSize();
  PictureProblem problem = PictureProblem::kNone;
  if (size.isEmpty()) {
    problem = own ? ImportProblem(real) : PictureProblem::kMissing;
    // The whole bytes may show no fault although the header gave no usable size. Without this line
    // such a photo would be answered as usable while having an empty picture size.
    if (problem == PictureProblem::kNone) problem = PictureProblem::kNotAPicture;
    // Leaves before either list is touched, so an unmarked failure needs no undoing.
    if (!marked) return problem;
  }
  PhotoTray& tray = services_.lists.tray;
  ThumbItem item;
  item.file_name = path;
  item.picture_size = size;
  item.problem = problem;
  item.captions[kNameCaption].text = display_name;
  // The full list and the visible list each take their own entry of the same item. Only the
  // visible one gets the caption style, at the index its own Append answered.
  tray.all.SetItem(tray.all.Append(), item);
  const int at = tray.visible.Append();
  tray.visible.SetItem(at, item);
  SetStripCaptionStyle(tray.visible, at);
  return problem;
}

QStringList PhotoImport::SplitPhotoList(const QString& photo_list) {
  // Splitting an empty text would give one empty path instead of none, hence the separate case.
  return photo_list.isEmpty() ? QStringList() : photo_list.split(QLatin1Char(kPhotoListSeparator));
}

Result<void> PhotoImport::CopySelectPhoto(const QString& photo_list) {
  const Result<int> copied = CopyChosenPhotos(SplitPhotoList(photo_list));
  return copied ? Ok() : Fail(copied.error());
}

Result<void> PhotoImport::CopySelectPrintPhoto(const QString& photo_list) {
  return CopySelectPrintPhoto(photo_list.split(QLatin1Char(kPhotoListSeparator)));
}

// Every way out of the loop leads past the tray refresh and the pointer reset below; a return from
// inside it would leave the busy pointer on. The count covers new copies and copies already there,
// but is answered only when nothing failed: with three photos of which one is cut short, the other
// two stay in the tray and the caller gets the failure text.
Result<int> PhotoImport::CopyChosenPhotos(const QStringList& items) {
  AppState& state = services_.state;
  TaskHost& host = services_.host;
  services_.windows.SetBusyPointer(true);
  CreateFolderTree(ResolveBelow(state.CurrentWorkFolder, QStringLiteral("image")));
  Result<void> result = Ok();
  // A photo that cannot be read or copied is passed over and named at the end; the others come in.
  QStringList failed;
  std::vector<LeftOutPhoto> unreadable;
  int found = 0;
  for (qsizetype i = 0; i < items.size(); ++i) {
    const QString source = RealPathOf(items[i]);
    // An item that is no file is neither counted nor named in the failure; only the progress moves
    // on.
    if (QFileInfo(source).isFile()) {
      if (const PictureProblem problem = ImportProblem(source); problem != PictureProblem::kNone) {
        unreadable.push_back(LeftOutPhoto{items[i], problem});
        host.SetProgress(double(i + 1) / double(items.size()) * kFullProgress);
        continue;
      }
      const Result<QString> copy = CopyPathOf(items[i]);
      if (!copy) {
        // A failing digest call ends the whole import, while an empty path below only passes over
        // the one photo.
        result = Fail(copy.error());
        break;
      }
      const QString real_copy = ResolvePath(*copy);
      if (copy->isEmpty()) {
        failed.append(GetFileNameOfPath(items[i]));
      } else if (QFileInfo::exists(real_copy)) {
        // The copy is in the work already, so it counts as found but gets no second tray entry.
        ++found;
      } else if (Result<void> copied = CopyPhotoIntoWork(state.CurrentWorkFolder, source, real_copy);
                 !copied) {
        // AddToTray runs only after a copy that succeeded, since it reads the new copy and not the
        // source.
        failed.append(GetFileNameOfPath(items[i]));
      } else if (const PictureProblem problem = AddToTray(*copy, GetFileBaseName(items[i]), false);
                 problem != PictureProblem::kNone) {
        unreadable.push_back(LeftOutPhoto{items[i], problem});
      } else {
        ++found;
        host.ProcessEvents();
      }
    }
    host.SetProgress(double(i + 1) / double(items.size()) * kFullProgress);
  }
  // A digest failure that ended the loop keeps its own message; the names collected until then are
  // not added to it.
  if (result && (!failed.isEmpty() || !unreadable.empty()))
    result = Fail(FailedPhotosText(failed, unreadable));
  services_.lists.tray.visible.Refresh();
  services_.windows.SetBusyPointer(false);
  if (!result) return Fail(result.error());
  return found;
}

Result<void> PhotoImport::CopySelectPrintPhoto(const QStringList& items) {
  AppState& state = services_.state;
  TaskHost& host = services_.host;
  // Tested before the busy pointer is set and the folder is made, so this return has nothing to
  // restore.
  PrintListWindow* prints = windows_.PrintList();
  if (!prints) return Fail(QStringLiteral("no photo-print list is open"));
  services_.windows.SetBusyPointer(true);
  const QString image_folder = ResolveBelow(state.CurrentWorkFolder, QStringLiteral("image"));
  CreateFolderTree(image_folder);
  const qsizetype last = items.size() - 1;
  // Taken once from the size selected at the start; every entry of this run gets the same print
  // info.
  const QString info = prints->NewPrintInfoXml(prints->SelectedSize());
  Result<void> result = Ok();
  QStringList failed;
  std::vector<LeftOutPhoto> unreadable;
  for (qsizetype i = 0; i <= last; ++i) {
    host.SetStatus(QStringLiteral("[ %1/%2 ]").arg(i).arg(last) + host.StatusTag());
    const QString source = RealPathOf(items[i]);
    // An item that is no file is given kNone and then fails the second test as well, so it passes
    // silently with only the progress moved.
    const PictureProblem problem = QFileInfo(source).isFile() ? ImportProblem(source) : PictureProblem::kNone;
    if (problem != PictureProblem::kNone) {
      unreadable.push_back(LeftOutPhoto{items[i], problem});
    } else if (QFileInfo(source).isFile()) {
      const Result<QString> digest = GetFileMd5(state.AppFolder, source);
      if (!digest) {
        result = Fail(digest.error());
        break;
      }
      QString copy;
      if (!IsDigest(*digest)) {
        failed.append(GetFileNameOfPath(items[i]));
      } else {
        // Looks for the digest with any name after it, unlike CopyPathOf, which also fixes the
        // name. If D_a.jpg is there, a source b.jpg with the same bytes uses it and no D_b.jpg is
        // written. The name order decides which one is taken when several match.
        const QStringList same = QDir(ResolvePath(image_folder))
                                     .entryList({*digest + QStringLiteral("_*")}, QDir::Files, QDir::Name);
        if (!same.isEmpty()) {
          copy = image_folder + QLatin1Char('\\') + same.first();
        } else {
          copy = image_folder + QLatin1Char('\\') + *digest + QLatin1Char('_') + GetFileNameOfPath(items[i]);
          if (Result<void> copied = CopyPhotoIntoWork(state.CurrentWorkFolder, source, ResolvePath(copy));
              !copied) {
            failed.append(GetFileNameOfPath(items[i]));
            // The emptied path is what keeps a failed copy from getting an entry below.
            copy.clear();
          }
        }
        if (!copy.isEmpty()) {
          // The entry points to the copy but carries the customer's own file name as its title.
          // The thumb is asked for by the index Append answered.
          const int at = prints->Append(copy, info, GetFileBaseName(items[i]));
          prints->ShowCropThumb(at);
        }
      }
    }
    host.SetProgress(double(i + 1) / double(last + 1) * kFullProgress);
  }
  if (result && (!failed.isEmpty() || !unreadable.empty()))
    result = Fail(FailedPhotosText(failed, unreadable));
  prints->RefreshListView();
  services_.windows.SetBusyPointer(false);
  return result;
}

bool PhotoImport::AddFolderPhotos(const QString& folder, bool clear) {
  AppState& state = services_.state;
  TaskHost& host = services_.host;
  PhotoTray& tray = services_.lists.tray;
  if (clear) {
    tray.all.Clear();
    tray.visible.Clear();
  }
  // With clear set, an empty folder name serves to empty the tray and nothing more.
  if (folder.isEmpty()) return true;
  const QString real_folder = ResolvePath(folder);
  const QStringList files =
      QDir(real_folder)
          .entryList({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.tiff"),
                      QStringLiteral("*.tif"), QStringLiteral("*.gif"), QStringLiteral("*.bmp"),
                      QStringLiteral("*.png")},
                     QDir::Files, QDir::Name | QDir::IgnoreCase);
  const qsizetype n = files.size();
  if (n == 0) return true;
  struct Item {
    QString path, key;
  };
  std::vector<Item> items;
  for (qsizetype i = 0; i < n; ++i) {
    const QString& file = files[i];
    // A 32-character base name with a PNG extension is taken for a text picture and left out. An
    // imported copy has "_" and its own name after the digest, so its base name is longer and it
    // stays.
    const bool text_picture = GetFileBaseName(file).size() == kTextPictureNameLength &&
                              GetFileExtension(file).toUpper() == QLatin1String("PNG");
    if (!text_picture) {
      const QString path = TrimTrailingBackslash(folder) + QLatin1Char('\\') + file;
      items.push_back({path, StripHashPrefix(path)});
    }
    // Listing takes the first tenth of the progress and loading the rest. With four files listing
    // reaches 3 / 5 * 10 = 6, and with four photos loading ends at 4 / 5 * 90 + 10 = 82 before the
    // final 100.
    host.SetProgress(double(i) / double(n + 1) * 10);
  }
  const std::size_t m = items.size();
  if (m == 0) return true;
  // The key has no digest prefix, so copies sort by the photo's own name. The sort is stable:
  // names that differ only in case keep the order of the folder listing.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return a.key.compare(b.key, Qt::CaseInsensitive) < 0;
  });
  host.SetProgress(10);
  for (std::size_t j = 1; j <= m; ++j) {
    if (state.CancelLoading) break;
    const Item& item = items[j - 1];
    // A photo of the folder that cannot be read shows, marked.
    AddToTray(item.path, item.key, true);
    host.ProcessEvents();
    host.SetProgress(double(j) / double(m + 1) * 90 + 10);
  }
  host.SetProgress(kFullProgress);
  tray.visible.Refresh();
  return true;
}

bool PhotoImport::AddChosenPhotos(const QString& selection) {
  if (selection.isEmpty()) return true;
  AppState& state = services_.state;
  TaskHost& host = services_.host;
  ThumbList& chooser = services_.lists.chooser;
  QStringList parts = selection.split(QChar(0));
  // The first part is the folder, or the whole path when one file was chosen. Its trailing
  // backslash goes because one is put back before each name below.
  parts[0] = TrimTrailingBackslash(parts[0].trimmed());
  const auto add = [&](const QString& key, const char* font) {
    const int at = chooser.Append();
    chooser.SetFileName(at, key);
    const QFileInfo file(ResolvePath(key));
    QString taken;
    if (const Result<PictureInfo> info = ReadPictureFileInfo(file.filePath()); info) {
      const QDateTime when =
          QDateTime::fromString(info->date_time_original, QStringLiteral("yyyy:MM:dd HH:mm:ss"));
      // Without a readable header or a valid date the text stays empty, and the info line shows
      // the size alone after its two spaces.
      if (when.isValid()) taken = when.toString(QStringLiteral("yyyy-MM-dd"));
    }
    chooser.SetCaptionText(at, kNameCaption, GetFileNameOfPath(key));
    chooser.SetCaptionFont(at, kChooserInfoLine, QString::fromLatin1(kBlack), kCaptionSize,
                           QString::fromLatin1(font), {});
    // The size is capped before it is narrowed to 32 bits: a file of 3,000,000,000 bytes is shown
    // as 2,147,483,647 instead of turning negative.
    chooser.SetCaptionText(at, kChooserInfoLine,
                           taken + QStringLiteral("  ") +
                               FormatByteSize(std::int32_t(std::min<qint64>(file.size(), INT32_MAX))));
    // The chooser's own mark, drawn invisibly.
    chooser.SetCaptionFont(at, kChooserMarkLine, QStringLiteral("255,255,255"), kHiddenCaptionSize,
                           QString::fromLatin1(kTimes), {});
    chooser.SetCaptionText(at, kChooserMarkLine, QStringLiteral("0"));
  };
  if (parts.size() == 1) {
    const QString key = parts[0].toUpper();
    bool present = false;
    // Compared in capitals on both sides, so the same path in another letter case counts as
    // present and is not added again.
    for (int i = 0; i < chooser.Count() && !present; ++i) present = chooser.FileName(i).toUpper() == key;
    host.ProcessEvents();
    if (state.CancelLoading) return false;
    if (!present) {
      host.SetProgress(50);
      add(key, kTimes);
    }
  } else {
    for (qsizetype i = 1; i < parts.size(); ++i) {
      host.ProcessEvents();
      // A cancel here keeps the names added so far and still answers true; only the one-file case
      // answers false.
      if (state.CancelLoading) break;
      add((parts[0] + QLatin1Char('\\') + parts[i]).toUpper(), kArial);
      host.SetProgress(double(i) / double(parts.size() - 1) * kFullProgress);
    }
  }
  host.SetProgress(kFullProgress);
  chooser.Refresh();
  return true;
}
