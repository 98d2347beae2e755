// cover-mockups OUTDIR: draws the cover mock-ups that the program lays a finished book's cover on, the
// calendar mock-ups that it lays a calendar's sheets in, and the print mock-up that it lays a print
// order's first photo in, and writes them into OUTDIR (the program folder's Data/Thumb).
#include "calendar_mockups.h"
#include "cover_mockups.h"
#include "print_mockup.h"

#include "platform/safe_file.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  IgnoreFileSizeSignal();
  QTextStream err(stderr);
  const QStringList arguments = app.arguments();
  if (arguments.size() != 2) {
    err << "usage: cover-mockups OUTDIR\n";
    return 2;
  }
  Result<std::vector<DesignFile>> files = CoverMockupFiles();
  if (!files) {
    err << "cover-mockups: " << files.error() << "\n";
    return 1;
  }
  // The calendars' mock-ups, in the same folder.
  Result<std::vector<DesignFile>> calendars = CalendarMockupFiles();
  if (!calendars) {
    err << "cover-mockups: " << calendars.error() << "\n";
    return 1;
  }
  files->insert(files->end(), calendars->begin(), calendars->end());
  // The photo prints' mock-up.
  Result<DesignFile> prints = PrintMockupFile();
  if (!prints) {
    err << "cover-mockups: " << prints.error() << "\n";
    return 1;
  }
  files->push_back(*prints);
  if (Result<void> written = WriteDesignFiles(arguments[1], *files); !written) {
    err << "cover-mockups: " << written.error() << "\n";
    return 1;
  }
  return 0;
}
