/*
 * Checks that start-up fills an AppState, writes a compatibility entry to the registry store, and
 * carries on when one of its steps fails. The tests build a StartFolders before calling
 * InitApplication, because the folders are found through environment variables and these must
 * already point at the scratch folder. The results are then read back from the state, from the
 * disk and from a RegistryStore.
 */
#include "engine/core/init_application.h"

#include "engine/core/app_state.h"
#include "platform/registry_store.h"

#include "test_support.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Points the user's temporary and configuration folders at a scratch folder of the test.
class StartFolders {
 public:
  StartFolders() {
    QDir().mkpath(scratch_.File(QStringLiteral("runtime")));
    // XDG asks for a runtime folder that only its owner can enter, so the mode is set before the
    // variable names the folder.
    QFile::setPermissions(scratch_.File(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", scratch_.File(QStringLiteral("runtime")).toUtf8());
    qputenv("XDG_CONFIG_HOME", scratch_.File(QStringLiteral("config")).toUtf8());
  }
  QString File(const QString& relative) const { return scratch_.File(relative); }

 private:
  ScratchFolder scratch_;
};

}  // namespace

TEST(InitApplication, PreparesTheStateAndLeavesNoTemporaryFile) {
  StartFolders folders;
  AppState state;
  // Starting values that differ from the expected 450 and 0.25 prove that InitApplication
  // overwrites what the state held.
  state.ViewBaseWidth = 1;
  state.PageGuideMargin = 9;
  InitApplication(state, folders.File(ProgramFolderName() + QStringLiteral("/")));

  EXPECT_EQ(state.AppFolder, folders.File(ProgramFolderName()));
  EXPECT_EQ(state.TempFolder, folders.File(QStringLiteral("runtime/velloran")));
  EXPECT_EQ(state.ViewBaseWidth, 450);
  EXPECT_EQ(state.ViewBaseHeight, 450);
  EXPECT_FLOAT_EQ(state.LayerPictureScale, 1.5f);
  EXPECT_FLOAT_EQ(state.PageGuideMargin, 0.25f);
  EXPECT_FLOAT_EQ(state.CoverGuideMargin, 2.5f);

  const QFileInfo icon(state.TempIconFile);
  EXPECT_EQ(icon.absolutePath(), state.TempFolder);
  EXPECT_TRUE(icon.fileName().startsWith(QStringLiteral("PS"))) << state.TempIconFile;
  EXPECT_TRUE(icon.fileName().endsWith(QStringLiteral(".tmp.ico"))) << state.TempIconFile;
  // Longer than the bare prefix and suffix, so something must stand between them to tell names
  // apart.
  EXPECT_GT(icon.fileName().size(), QStringLiteral("PS.tmp.ico").size());
  EXPECT_TRUE(QDir(state.TempFolder).entryList(QDir::Files | QDir::Hidden).isEmpty())
      << "no file piles up in the temporary folder";

  AppState next;
  InitApplication(next, folders.File(ProgramFolderName()));
  EXPECT_NE(next.TempIconFile, state.TempIconFile);
}

TEST(InitApplication, RecordsTheUploadersCompatibilityLayer) {
  StartFolders folders;
  AppState state;
  InitApplication(state, folders.File(ProgramFolderName()));
  const RegistryStore store;
  EXPECT_EQ(store.File(), folders.File(QStringLiteral("config/Velloran/registry.ini")));
  // The value is named by the uploader's full path, and its text keeps the leading space.
  EXPECT_EQ(
      store.ReadString(kCompatLayersKey, folders.File(ProgramFolderName() + QStringLiteral("/Uploader"))),
      QStringLiteral(" WIN2000"));
}

TEST(InitApplication, StepThatFailsLeavesTheOthersDone) {
  StartFolders folders;
  // The registry store cannot be written: its folder would have to be made inside a file.
  ScratchFolder other;
  // Must follow the StartFolders constructor, which sets the same variable.
  qputenv("XDG_CONFIG_HOME", other.Put(QStringLiteral("a-file"), "x").toUtf8());
  AppState state;
  InitApplication(state, folders.File(ProgramFolderName()));
  EXPECT_EQ(state.AppFolder, folders.File(ProgramFolderName()));
  EXPECT_FALSE(state.TempIconFile.isEmpty());
}
