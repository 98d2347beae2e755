#include "engine/core/init_application.h"

#include "engine/core/app_state.h"
#include "engine/core/disk_identity.h"
#include "platform/temp_folder.h"

#include <QFile>
#include <QtGlobal>

namespace {

constexpr std::uint8_t kSystemDrive = 0;
// The temporary icon's name: "PS", a unique part and ".tmp", then ".ico".
constexpr QLatin1String kTempFilePrefix{"PS"};
constexpr QLatin1String kTempFileSuffix{".tmp"};
constexpr QLatin1String kIconSuffix{".ico"};

QString WithoutTrailingSeparator(QString folder) {
  while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
  return folder;
}

// A unique name in the temporary folder for the icon file that later steps write. The unique file
// is made to be sure that the name is new, then removed at once, so that none piles up; the folder
// is the user's own, so no one else takes the name meanwhile.
Result<QString> NewTempIconName(const QString& temp_folder) {
  const Result<QString> unique = CreateUniqueFile(temp_folder, kTempFilePrefix, kTempFileSuffix);
  if (!unique) return unique;
  QFile::remove(*unique);
  return *unique + kIconSuffix;
}

}  // namespace

void InitApplication(AppState& state, const QString& program_folder) {
  state.AppFolder = WithoutTrailingSeparator(program_folder);

  state.ViewBaseWidth = kStartViewBaseSize;
  state.ViewBaseHeight = kStartViewBaseSize;
  state.LayerPictureScale = kStartLayerPictureScale;
  state.PageGuideMargin = kStartPageGuideMargin;
  state.CoverGuideMargin = kStartCoverGuideMargin;

  if (const Result<QString> temp = UserTempFolder(); temp) {
    state.TempFolder = *temp;
    if (const Result<QString> icon = NewTempIconName(state.TempFolder); icon) {
      state.TempIconFile = *icon;
    } else {
      qWarning("%s", qPrintable(icon.error()));
    }
  } else {
    qWarning("%s", qPrintable(temp.error()));
  }

  DiskIdentity disk;
  if (disk.SetCurrentDrive(kSystemDrive)) {
    // An empty serial is allowed: the machine identifier then stays empty.
    if (const Result<QString> serial = disk.GetSerialNumber(); serial) state.MachineHddID = *serial;
  }

  SetCompatLayer(state.AppFolder + QLatin1Char('/') + kUploaderProgram, kUploaderCompatLayer);
}

void SetCompatLayer(const QString& program_path, const QString& layer) {
  WriteRegString(RegistryRoot::CurrentUser, kCompatLayersKey, program_path, layer);
}

void WriteRegString(RegistryRoot /*root*/, const QString& key_path, const QString& value_name,
                    const QString& text) {
  RegistryStore store;
  if (const Result<void> written = store.WriteString(key_path, value_name, text); !written) {
    qWarning("%s", qPrintable(written.error()));
  }
}
