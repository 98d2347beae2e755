// A print order through the progress window's upload task: the uploader is started with one argument
// and the order summary posted only when the upload file is complete; a cancel starts nothing.
#include "engine/variants/print/class_photo_print.h"
#include "engine/variants/print/print_products.h"

#include "print_fixtures.h"
#include "task_world.h"
#include "test_support.h"

#include "engine/core/product_tables.h"
#include "platform/paths.h"

#include <gtest/gtest.h>

using namespace ModulePhotoPrint;

namespace {

struct PrintTaskWorld : TaskWorld {
  PrintTaskWorld() {
    RegisterPrintProducts(factory);
    program.Put("Uploader", "#!/bin/sh\n");
    state.CurrentWorkFolder = program.File("My Albums/prints");
    state.Build.OrderPageAddress = QStringLiteral("http://127.0.0.1:8082");
    state.MachineHddID = QStringLiteral("WD1");
    state.CurrentUserID = QStringLiteral("amy");
    EXPECT_TRUE(CreateProductByType(services, factory, QString::fromLatin1(kProductPhotoPrint)));
    work = dynamic_cast<ClassPhotoPrint*>(state.CurrentWork.get());
    work->name = QStringLiteral("prints");
    for (const char* name : {"one.jpg", "two.jpg", "three.jpg"}) {
      const QString copy = state.CurrentWorkFolder + QStringLiteral("\\image\\") + QLatin1String(name);
      WriteBytes(ResolvePath(copy), JpegBytes(TwoHalves(600, 400)));
      work->PictureList().Append(PrintItem{copy, NewPrintInfoXml(0, false, false), {}, {}});
    }
  }
  QString Package() const { return program.File("My Albums/prints/Upload/prints"); }

  ClassPhotoPrint* work = nullptr;
};

}  // namespace

TEST(PrintUploadTask, ACompleteOrderStartsTheUploaderAndPostsTheSummary) {
  PrintTaskWorld world;
  world.Run(kTaskUploadAlbum);
  EXPECT_TRUE(world.window.messages.isEmpty()) << world.window.messages.join(QLatin1Char('\n'));
  ASSERT_EQ(world.task_windows.started.size(), 1);
  EXPECT_EQ(world.task_windows.started[0],
            world.program.File("Uploader") + QStringLiteral(" ") + world.Package() + QStringLiteral("*amy"));
  EXPECT_TRUE(QFileInfo(world.Package()).isFile());
  EXPECT_EQ(world.windows.order_address, QStringLiteral("http://127.0.0.1:8082/cartd.aspx?id=WD1"));
  EXPECT_TRUE(world.windows.order_body.startsWith("PRNT"));
}

TEST(PrintUploadTask, ACancelledUploadStartsNoUploaderAndPostsNothing) {
  PrintTaskWorld world;
  // The cancel button is pressed while the second photo is being made.
  world.host.on_events = [&world]() { world.state.CancelLoading = world.host.events >= 2; };
  world.Run(kTaskUploadAlbum);
  EXPECT_TRUE(world.task_windows.started.isEmpty());
  EXPECT_TRUE(world.windows.order_body.isEmpty());
  EXPECT_TRUE(world.window.messages.isEmpty());  // a cancel is not reported as a failure either
  EXPECT_FALSE(QFileInfo::exists(world.Package()));
}

TEST(PrintUploadTask, APhotoThatCannotBePrintedIsToldAndNothingIsSent) {
  PrintTaskWorld world;
  ASSERT_TRUE(QFile::remove(ResolvePath(world.work->PictureList().Item(1).photo)));
  world.Run(kTaskUploadAlbum);
  EXPECT_TRUE(world.task_windows.started.isEmpty());
  EXPECT_TRUE(world.windows.order_body.isEmpty());
  ASSERT_EQ(world.window.messages.size(), 1);
  EXPECT_TRUE(world.window.messages[0].contains(NumberedText(Texts::kPrintPhotoMissing)));
  EXPECT_TRUE(world.window.messages[0].startsWith(NumberedText(176)));
}

// An order whose every photo is of count 0 (a stored one: the count box never goes below 1) asks the
// shop for nothing: it is refused before the package or its folder is made, and nothing is sent.
TEST(PrintUploadTask, AnOrderOfNoPrintsIsRefusedBeforeAnyFileIsMade) {
  PrintTaskWorld world;
  PrintList& list = world.work->PictureList();
  for (int i = 0; i < list.Count(); ++i) {
    PrintPhotoInfo info = ParsePrintInfo(list.Item(i).info);
    info.Count = 0;
    list.SetInfo(i, BuildPrintInfoXml(info));
  }
  world.Run(kTaskUploadAlbum);
  EXPECT_TRUE(world.task_windows.started.isEmpty());
  EXPECT_TRUE(world.windows.order_body.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(world.program.File("My Albums/prints/Upload")));
  ASSERT_EQ(world.window.messages.size(), 1);
  EXPECT_TRUE(world.window.messages[0].contains(NumberedText(Texts::kPrintOrderOfNothing)))
      << world.window.messages[0].toStdString();
}
