// calendar-pictures FOLDER: draws the calendar categories' preview pictures below a program folder's
// Data/flash.
#include "calendar_pictures.h"

#include "page_design.h"

#include "platform/safe_file.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv) {
  // The platform is chosen while the application object is built, so this must come first. A value
  // the caller has set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  IgnoreFileSizeSignal();
  QTextStream err(stderr);
  const QStringList arguments = app.arguments();
  if (arguments.size() != 2) {
    err << "usage: calendar-pictures FOLDER\n";
    return 2;
  }
  // Every picture is drawn before the first is written, so a failure in drawing leaves the folder
  // untouched.
  Result<std::vector<CalendarPicture>> pictures = CalendarCategoryPictures();
  if (!pictures) {
    err << "calendar-pictures: " << pictures.error() << "\n";
    return 1;
  }
  for (const CalendarPicture& item : *pictures) {
    Result<QByteArray> bytes = PreviewJpeg(item.picture);
    if (!bytes) {
      err << "calendar-pictures: " << item.path << ": " << bytes.error() << "\n";
      return 1;
    }
    const QString target = arguments[1] + QLatin1Char('/') + item.path;
    // The path is relative with folders of its own, which may not exist yet.
    QDir().mkpath(QFileInfo(target).absolutePath());
    // A failure here stops the run, but the pictures written before it stay in place.
    if (Result<void> written = WriteFileSafely(target, *bytes); !written) {
      err << "calendar-pictures: " << item.path << ": " << written.error() << "\n";
      return 1;
    }
  }
  return 0;
}
