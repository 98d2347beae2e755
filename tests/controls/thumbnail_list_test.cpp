/*
 * Drives a thumbnail list's model and view with generated JPEGs, scratch files and a small HTTP
 * server on the loopback address. A typical test makes a DecodeBudget, hands it to a model,
 * appends rows, asks for loads and then runs the event loop with qWaitFor, because loads end in
 * the background and report through the model's signals. A budget is declared before the models
 * that take it, so it is destroyed after them. The two tests at the end hold the whole budget with
 * a BudgetBlocker, which parks loads at a known point, then destroy, clear or stop the list and
 * compare the budget's counters.
 */
#include "ui/controls/thumbnail_list.h"

#include "budget_blocker.h"
#include "imaging/decode_budget.h"
#include "imaging/jpeg_codec.h"
#include "test_support.h"
#include "ui/controls/skin.h"

#include <QBuffer>
#include <QDir>
#include <QItemSelectionModel>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <future>
#include <iterator>
#include <map>
#include <memory>
#include <thread>

namespace {

// The white ellipse gives the encoder some detail beyond a flat colour. The encoder's result is
// dereferenced unchecked, so the size must be one it accepts.
QByteArray Photo(int w, int h, QColor colour) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  QPainter painter(&image);
  painter.setBrush(Qt::white);
  painter.drawEllipse(QRect(w / 4, h / 4, w / 2, h / 2));
  painter.end();
  return *EncodeJpeg(image, JpegForQuality(85));
}

// The photo with an Exif block that holds only the date it was taken.
QByteArray PhotoTaken(const char* date_time) {
  // Both helpers write the low byte first, as the "II" mark at the start of the TIFF data
  // promises; u32 is two u16 halves, low half first, so 26 becomes 1A 00 00 00.
  auto u16 = [](int v) { return QByteArray(1, char(v & 0xFF)) + QByteArray(1, char(v >> 8)); };
  auto u32 = [&](int v) { return u16(v & 0xFFFF) + u16(v >> 16); };
  constexpr int kExifPointer = 0x8769, kDateTimeOriginal = 0x9003, kLong = 4, kAscii = 2;
  // Offsets count from the start of the TIFF data. The header takes 8 bytes and a directory with
  // one entry takes 2 + 12 + 4 = 18, so the first directory ends at 26, where the Exif directory
  // starts, and that one ends at 44, where the text starts. Adding an entry moves what follows it
  // by 12.
  constexpr int kExifIfd = 26, kDateText = 44, kDateLength = 20;
  // The explicit lengths here and in the Exif prefix below keep the zero bytes, which a plain C
  // string conversion would take as the end.
  QByteArray tiff = QByteArray("II*\0", 4) + u32(8);
  // The first directory holds one entry, a pointer to the Exif directory; the closing u32(0) says
  // that no further directory follows.
  tiff += u16(1) + u16(kExifPointer) + u16(kLong) + u32(1) + u32(kExifIfd) + u32(0);
  tiff += u16(1) + u16(kDateTimeOriginal) + u16(kAscii) + u32(kDateLength) + u32(kDateText) + u32(0);
  // Exactly 19 characters are read from date_time, so it must have the full "YYYY:MM:DD HH:MM:SS"
  // form; the terminating zero makes up the declared 20.
  tiff += QByteArray(date_time, kDateLength - 1) + QByteArray(1, '\0');
  const QByteArray app1 = QByteArray("Exif\0\0", 6) + tiff;
  // The segment length counts its own two bytes but not the FF E1 marker: 6 + 64 + 2 = 72. JPEG
  // stores it high byte first, unlike the TIFF data inside.
  const int length = int(app1.size()) + 2;
  const QByteArray marker = QByteArray("\xFF\xE1", 2) + QByteArray(1, char(length >> 8)) +
                            QByteArray(1, char(length & 0xFF)) + app1;
  QByteArray jpeg = Photo(64, 48, Qt::darkCyan);
  // Offset 2 lies just after the two-byte start-of-image marker, which has to stay first in the
  // file.
  return jpeg.insert(2, marker);
}

// A loopback HTTP server that answers each path from a table and logs the requests it gets.
class LoopbackServer {
 public:
  struct Answer {
    int status;
    QByteArray location;  // for redirects
    QByteArray body;
  };
  LoopbackServer() {
    // No port is given, so the system picks a free one; Address() and Port() ask the server for
    // it. The server runs on the test's own thread and answers only while the event loop runs.
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Serve(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }
  void Set(const QByteArray& path, const Answer& answer) { answers_[path] = answer; }
  quint16 Port() const { return server_.serverPort(); }
  QString Address(const char* path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(Port()).arg(QLatin1String(path));
  }
  const QList<QByteArray>& Requests() const { return requests_; }

 private:
  void Serve(QTcpSocket* socket) {
    // A request may arrive in several pieces, so the bytes gather per socket until the blank line
    // that ends the headers. A body is not expected.
    QByteArray& request = pending_[socket];
    request += socket->readAll();
    if (!request.contains("\r\n\r\n")) return;
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    const QByteArray path = words.size() > 1 ? words[1] : QByteArray();
    requests_ << path;
    // This ends the life of the string that request refers to; the path was copied out before, and
    // request must not be used below.
    pending_.erase(socket);
    const auto found = answers_.find(path);
    // A path missing from the table gets a 404 with a text body, which is how /missing.jpg is
    // served without an entry of its own.
    const Answer answer = found == answers_.end() ? Answer{404, {}, "no such picture"} : found->second;
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) + " Answer\r\n";
    if (!answer.location.isEmpty()) reply += "Location: " + answer.location + "\r\n";
    reply += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
    socket->write(reply + answer.body);
    // The close waits until the written reply has gone out, and it matches the "Connection: close"
    // header: one request per connection.
    socket->disconnectFromHost();
  }

  QTcpServer server_;
  std::map<QByteArray, Answer> answers_;
  std::map<QTcpSocket*, QByteArray> pending_;
  QList<QByteArray> requests_;
};

TEST(ThumbnailList, EntriesKeepTheirPicturesAndCaptionsThroughEdits) {
  DecodeBudget budget;
  ThumbnailListModel model(budget);
  EXPECT_EQ(model.Append(), 0);
  EXPECT_EQ(model.Append(), 1);
  EXPECT_EQ(model.Insert(0), 0);
  // With three entries the position 5 lies past the end, so nothing is inserted and the count
  // stays 3, as the loop below relies on.
  EXPECT_EQ(model.Insert(5), ThumbnailListModel::kNone);
  // Captions start in reverse, c2, c1, c0, so the ascending sort has to swap the outer two while
  // c1 and its file stay in the middle.
  for (int i = 0; i < 3; ++i) model.SetCaptionText(i, 2, QStringLiteral("c%1").arg(2 - i));
  model.SetFileName(1, QStringLiteral("image\\a.jpg"));
  EXPECT_EQ(model.FileName(1), QStringLiteral("image\\a.jpg"));
  model.SortByCaption(2, true);
  EXPECT_EQ(model.CaptionText(0, 2), QStringLiteral("c0"));
  EXPECT_EQ(model.FileName(1), QStringLiteral("image\\a.jpg"));  // c1 stays with its file
  model.SortByCaption(2, false);
  EXPECT_EQ(model.CaptionText(0, 2), QStringLiteral("c2"));
  // A text sort: "10" before "9".
  model.SetCaptionText(0, 0, QStringLiteral("9999_312"));
  model.SetCaptionText(1, 0, QStringLiteral("0001_100"));
  model.SetCaptionText(2, 0, QStringLiteral("0001_095"));
  // The first five characters of 0001_095 and 0001_100 agree; the sixth, '0' against '1', decides
  // their order, and 9999_312 goes last on its first character.
  model.SortByCaption(0, true);
  EXPECT_EQ(model.CaptionText(0, 0), QStringLiteral("0001_095"));
  EXPECT_EQ(model.CaptionText(2, 0), QStringLiteral("9999_312"));
  model.SetCaptionFont(0, 1, QStringLiteral("0,0,0"), 1, QStringLiteral("Arial"), QStringLiteral(" "));
  EXPECT_EQ(model.Entry(0)->captions[1].colour, QColor(Qt::black));
  EXPECT_TRUE(model.Remove(1));
  EXPECT_FALSE(model.Remove(7));
  EXPECT_EQ(model.Count(), 2);
  EXPECT_EQ(model.CaptionText(9, 0), QString());
  model.Clear();
  EXPECT_EQ(model.Count(), 0);
}

TEST(ThumbnailList, PicturesLoadInTheBackgroundAtThumbnailSize) {
  ScratchFolder folder;
  DecodeBudget budget;
  ThumbnailListModel model(budget);
  model.SetThumbnailSize(QSize(120, 90));
  QSignalSpy loaded(&model, &ThumbnailListModel::PictureLoaded);
  QSignalSpy finished(&model, &ThumbnailListModel::LoadFinished);
  const QString big = folder.Put(QStringLiteral("big.jpg"), Photo(2400, 1600, QColor(200, 60, 40)));
  const QString broken = folder.Put(QStringLiteral("broken.jpg"), QByteArray("not a picture"));
  model.LoadFile(model.Append(), big);
  model.LoadFile(model.Append(), broken);
  // qWaitFor keeps the event loop running while it polls, which lets finished loads be handed back
  // to the model; a plain sleep would not.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !model.Loading(0) && !model.Loading(1); }, 10000));
  EXPECT_EQ(loaded.size(), 1);
  EXPECT_EQ(finished.size(), 2);  // the broken file ends its load too, without a picture
  // The picture is scaled to fit with its proportions kept: 120 / 2400 = 0.05 is smaller than 90 /
  // 1600 = 0.056, so the width decides and the height is 1600 * 0.05 = 80.
  EXPECT_EQ(model.Picture(0).size(), QSize(120, 80));
  EXPECT_TRUE(model.Picture(1).isNull());
  EXPECT_EQ(model.FileName(1), broken);
  // On a dense screen the pictures keep the screen's pixels: twice as many, half as large each.
  model.SetDevicePixelRatio(2);
  const int sharp = model.Append();
  model.LoadFile(sharp, big);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !model.Loading(sharp); }, 10000));
  EXPECT_EQ(model.Picture(sharp).size(), QSize(240, 160));
  EXPECT_EQ(model.Picture(sharp).deviceIndependentSize(), QSizeF(120, 80));
  // A removed entry's late picture goes nowhere.
  model.LoadFile(0, big);
  // Row 0 is now the former row 1, whose broken file gave no picture. A result delivered by its
  // old row number would land on that entry, so its picture has to stay null.
  model.Remove(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !model.Loading(0); }, 10000));
  EXPECT_TRUE(model.Picture(0).isNull());
}

// A list of photos with the words of the reasons marks each entry whose photo cannot be read, by the
// reason its bytes show, with the warning mark in its place and the reason as its tip; a list without
// them (templates, resources) marks nothing.
TEST(ThumbnailList, APhotoThatCannotBeReadIsMarkedWithItsReason) {
  ScratchFolder folder;
  const QByteArray whole = Photo(1200, 900, QColor(40, 140, 90));
  QByteArray png;
  QBuffer buffer(&png);
  ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
  ASSERT_TRUE(QImage::fromData(whole).save(&buffer, "PNG"));
  const QString files[] = {
      folder.Put(QStringLiteral("whole.jpg"), whole),
      folder.Put(QStringLiteral("cut.jpg"), whole.left(whole.size() / 2)),
      folder.Put(QStringLiteral("text.jpg"), QByteArray("not a picture")),
      folder.File(QStringLiteral("gone.jpg")),
      folder.Put(QStringLiteral("cut.png"), png.left(png.size() / 2)),
  };
  // Runs parallel to files, row for row, so a new file needs its expected reason at the same
  // position. gone.jpg is just a path; nothing is written there.
  const PictureProblem problems[] = {PictureProblem::kNone, PictureProblem::kCutShort,
                                     PictureProblem::kNotAPicture, PictureProblem::kMissing,
                                     PictureProblem::kCutShort};
  const int count = int(std::size(files));
  DecodeBudget budget;
  ThumbnailListModel plain(budget), photos(budget);
  // The texts are what turns marking on: both models get the same files, but plain has no texts
  // and must report kNone even for the broken ones. Including the number in the text lets the tips
  // be checked by reason.
  photos.SetProblemTexts(
      [](PictureProblem problem) { return QStringLiteral("reason %1").arg(int(problem)); });
  ThumbnailListView view;
  view.SetListModel(&photos);
  view.SetThumbnailSize(QSize(120, 90));
  view.resize(760, 160);
  for (ThumbnailListModel* model : {&plain, &photos}) {
    for (const QString& file : files) {
      const int i = model->Append();
      model->SetCaptionText(i, 2, QFileInfo(file).fileName());
      model->LoadFile(i, file);
    }
    // Waits for one model's loads before the next model starts, so a timeout points to the model
    // at fault.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->PendingLoads() == 0; }, 10000));
  }
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(plain.Problem(i), PictureProblem::kNone);
    EXPECT_EQ(plain.data(plain.index(i), Qt::ToolTipRole).toString(), QFileInfo(files[i]).fileName());
    EXPECT_EQ(photos.Problem(i), problems[i]);
    const QString tip = photos.data(photos.index(i), Qt::ToolTipRole).toString();
    // A readable photo keeps its caption as the tip; for the others the reason takes the caption's
    // place.
    EXPECT_EQ(tip, i == 0 ? QStringLiteral("whole.jpg") : QStringLiteral("reason %1").arg(int(problems[i])));
  }
  // A photo that the document marks keeps its picture and gets the mark on its corner.
  photos.SetProblem(0, PictureProblem::kTooLarge);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  QApplication::processEvents();
  const QImage shot = view.grab().toImage();
  const QString shots = qEnvironmentVariable("VELLORAN_SCREENS") + QStringLiteral("/imaging");
  // Neither this call nor the save is checked, so a picture that cannot be stored does not fail
  // the test.
  QDir().mkpath(shots);
  shot.save(shots + QStringLiteral("/thumbnail-list-unreadable.png"));
  // Counts pixels within 30 of the warning colour in each channel, which lets slightly blended
  // shades pass. The cell is in logical pixels, so each point is multiplied by the shot's pixel
  // ratio before the lookup. The inner count hides the outer one, the number of files.
  const auto warning_pixels = [&](int i) {
    const QRect cell = view.visualRect(photos.index(i));
    int count = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
      for (int x = cell.left(); x <= cell.right(); ++x) {
        const QPoint at = (QPointF(x, y) * shot.devicePixelRatio()).toPoint();
        const QColor c = shot.pixelColor(at);
        count += std::abs(c.red() - SkinColours::kWarning.red()) < 30 &&
                 std::abs(c.green() - SkinColours::kWarning.green()) < 30 &&
                 std::abs(c.blue() - SkinColours::kWarning.blue()) < 30;
      }
    return count;
  };
  for (int i = 0; i < count; ++i) EXPECT_GT(warning_pixels(i), 20) << i;
}

TEST(ThumbnailList, ALongListLoadsTheVisibleEntriesFirstAndKnowsEachPhotosSize) {
  ScratchFolder folder;
  const QString photo = folder.Put(QStringLiteral("photo.jpg"), PhotoTaken("2021:03:04 05:06:07"));
  DecodeBudget budget;
  ThumbnailListModel model(budget);
  // One thread makes the order in which loads end follow the order in which they were picked,
  // which is what the test reads.
  model.SetLoadThreads(1);
  const int first = model.AppendMany(200);
  ASSERT_EQ(first, 0);
  ASSERT_EQ(model.Count(), 200);
  // The rows in view are set before any load is asked for, since they decide which waiting load
  // goes next.
  model.SetVisibleRows(150, 159);
  QList<int> order;
  QObject::connect(&model, &ThumbnailListModel::LoadFinished, [&](int index, bool) { order << index; });
  for (int i = 0; i < model.Count(); ++i) model.LoadFile(i, photo);
  ASSERT_TRUE(QTest::qWaitFor([&] { return order.size() == 200; }, 30000));
  // The two already running when the rest were asked for, then the ten in view.
  QList<int> early = order.mid(0, 12);
  // Sorting leaves the order inside the first twelve open; the test fixes just which rows they
  // are.
  std::sort(early.begin(), early.end());
  EXPECT_EQ(early, (QList<int>{0, 1, 150, 151, 152, 153, 154, 155, 156, 157, 158, 159}));
  // This is the photo's own size from PhotoTaken, not that of the thumbnail.
  EXPECT_EQ(model.Entry(7)->source_size, QSize(64, 48));
  EXPECT_EQ(model.Entry(7)->source_date_taken, QStringLiteral("2021:03:04 05:06:07"));
}

TEST(ThumbnailList, AMovedEntryStandsBeforeItsTargetAndKeepsItsSelection) {
  DecodeBudget budget;
  ThumbnailListModel model(budget);
  model.AppendMany(4);
  for (int i = 0; i < 4; ++i) model.SetCaptionText(i, 2, QString::number(i));
  QItemSelectionModel selection(&model);
  // A selection model follows entries through persistent indexes, so the selection survives only
  // if the model reports moves and sorts properly instead of just swapping its data.
  selection.select(model.index(0), QItemSelectionModel::Select);
  // The target is counted before the entry is taken out: moving 0 before row 3 of 0 1 2 3 gives 1
  // 2 0 3, so the entry ends at row 2, not 3.
  EXPECT_TRUE(model.Move(0, 3));
  auto names = [&] {
    QStringList n;
    for (int i = 0; i < model.Count(); ++i) n << model.CaptionText(i, 2);
    return n;
  };
  EXPECT_EQ(names(), (QStringList{"1", "2", "0", "3"}));
  EXPECT_TRUE(selection.isSelected(model.index(2)));
  EXPECT_TRUE(model.Move(3, 0));
  EXPECT_EQ(names(), (QStringList{"3", "1", "2", "0"}));
  EXPECT_TRUE(model.Move(0, 4));  // to the end
  EXPECT_EQ(names(), (QStringList{"1", "2", "0", "3"}));
  // With four rows, moving 1 before 1 or before 2 changes nothing and counts as no move; -1 is no
  // row, and 5 lies past 4, the highest target.
  for (const auto& [from, to] : {std::pair{1, 1}, {1, 2}, {-1, 0}, {0, 5}})
    EXPECT_FALSE(model.Move(from, to));
  EXPECT_EQ(names(), (QStringList{"1", "2", "0", "3"}));
  // So does a sort.
  model.SortByCaption(2, true);
  EXPECT_EQ(names(), (QStringList{"0", "1", "2", "3"}));
  EXPECT_TRUE(selection.isSelected(model.index(0)));
  EXPECT_EQ(selection.selectedIndexes().size(), 1);
}

TEST(ThumbnailList, PictureInformationReadsTheEntrysFileHeader) {
  ScratchFolder folder;
  folder.Put(QStringLiteral("photo.jpg"), PhotoTaken("2019:05:04 10:11:12"));
  DecodeBudget budget;
  ThumbnailListModel model(budget);
  const int taken = model.Append();
  // The file name as a stored text writes it: a backslash and capitals.
  model.SetFileName(taken, folder.Path() + QStringLiteral("\\PHOTO.JPG"));
  EXPECT_EQ(model.PictureInformation(taken, QStringLiteral("EXIF_DateTimeOriginal")),
            QStringLiteral("2019:05:04 10:11:12"));
  EXPECT_EQ(model.PictureInformation(taken, QStringLiteral("FILETYPE")), QStringLiteral("3"));
  EXPECT_EQ(model.PictureInformation(taken, QStringLiteral("Width")), QStringLiteral("64"));
  // Both a file that does not exist and a row that does not exist give an empty text, so callers
  // cannot tell these cases apart by the result.
  const int missing = model.Append();
  model.SetFileName(missing, folder.File(QStringLiteral("gone.jpg")));
  EXPECT_EQ(model.PictureInformation(missing, QStringLiteral("EXIF_DateTimeOriginal")), QString());
  EXPECT_EQ(model.PictureInformation(7, QStringLiteral("Width")), QString());
}

TEST(ThumbnailList, ADragCarriesItsListEntryAndFile) {
  std::unique_ptr<QMimeData> data(
      ThumbnailDragData({QStringLiteral("ImageviewPhoto"), 4, QStringLiteral("a\\b.jpg")}));
  // The reader gets the mime data by plain pointer; the unique_ptr still owns it and frees it when
  // the test ends.
  const std::optional<ThumbnailDrag> drag = ReadThumbnailDrag(data.get());
  ASSERT_TRUE(drag.has_value());
  EXPECT_EQ(drag->source, QStringLiteral("ImageviewPhoto"));
  EXPECT_EQ(drag->index, 4);
  EXPECT_EQ(drag->file_name, QStringLiteral("a\\b.jpg"));
  QMimeData other;
  // The same kind of text under the plain text type is refused: the drag is known by its own mime
  // type, so text dragged from elsewhere is not taken for an entry.
  other.setText(QStringLiteral("ImageviewPhoto\n4\nx"));
  EXPECT_FALSE(ReadThumbnailDrag(&other).has_value());
  QMimeData damaged;
  // The type is right but the index line is not a number, and the whole drag is refused rather
  // than read as index 0.
  damaged.setData(QString::fromLatin1(kThumbnailDragMimeType), "ImageviewPhoto\nfour\nx");
  EXPECT_FALSE(ReadThumbnailDrag(&damaged).has_value());
  EXPECT_FALSE(ReadThumbnailDrag(nullptr).has_value());
}

TEST(ThumbnailList, AddressesLoadFromTheAllowedHostAndNoFurther) {
  LoopbackServer server;
  const QByteArray photo = Photo(800, 600, QColor(30, 90, 200));
  // Same machine and port under another name: following this redirect would succeed, so only the
  // comparison of host names can stop it.
  const QByteArray other_host = QStringLiteral("http://localhost:%1/ok.jpg").arg(server.Port()).toLatin1();
  server.Set("/ok.jpg", {200, {}, photo});
  server.Set("/same-host.jpg", {302, "/ok.jpg", {}});
  server.Set("/other-host.jpg", {302, other_host, {}});
  server.Set("/not-a-picture.jpg", {200, {}, "<html>busy</html>"});
  // The body is a good photo, so the load can fail only because of the status 500.
  server.Set("/error.jpg", {500, {}, photo});
  const struct {
    const char* path;
    bool loaded;
  } cases[] = {
      {"/ok.jpg", true},       {"/same-host.jpg", true}, {"/other-host.jpg", false},
      {"/missing.jpg", false}, {"/error.jpg", false},    {"/not-a-picture.jpg", false},
  };
  DecodeBudget budget;
  ThumbnailListModel model(budget);
  model.SetThumbnailSize(QSize(120, 90));
  model.SetAllowedHost(QStringLiteral("127.0.0.1"));
  QSignalSpy finished(&model, &ThumbnailListModel::LoadFinished);
  // LoadAddress returns true for all six because the first address passes the host check; failures
  // show later, in LoadFinished. Each case gets a fresh row, so row i belongs to cases[i].
  for (const auto& c : cases) ASSERT_TRUE(model.LoadAddress(model.Append(), QUrl(server.Address(c.path))));
  ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == int(std::size(cases)); }, 10000));
  for (int i = 0; i < int(std::size(cases)); ++i) {
    EXPECT_EQ(!model.Picture(i).isNull(), cases[i].loaded) << cases[i].path;
    EXPECT_FALSE(model.Loading(i));
  }
  EXPECT_EQ(model.Picture(0).size(), QSize(120, 90));
  // Replies may finish in any order, so each notice is matched to its case by the row it carries.
  for (const QList<QVariant>& notice : finished) {
    const int i = notice[0].toInt();
    EXPECT_EQ(notice[1].toBool(), cases[i].loaded) << cases[i].path;
  }
  // The redirect to another host name was never followed (it would have asked for /ok.jpg again).
  EXPECT_EQ(server.Requests().count("/ok.jpg"), 2);
}

TEST(ThumbnailList, AddressesOnlyFromTheAllowedHost) {
  DecodeBudget budget;
  ThumbnailListModel model(budget);
  const int i = model.Append();
  // The same address is refused here and accepted below, so an unset host allows nothing rather
  // than everything.
  EXPECT_FALSE(
      model.LoadAddress(i, QUrl(QStringLiteral("http://127.0.0.1:9/a.jpg"))));  // no host allowed yet
  model.SetAllowedHost(QStringLiteral("127.0.0.1"));
  EXPECT_FALSE(model.LoadAddress(i, QUrl(QStringLiteral("http://example.invalid/a.jpg"))));
  // A file address has no host to match, so it cannot be used to read local files through this
  // call.
  EXPECT_FALSE(model.LoadAddress(i, QUrl(QStringLiteral("file:///etc/passwd"))));
  EXPECT_TRUE(model.LoadAddress(i, QUrl(QStringLiteral("http://127.0.0.1:9/a.jpg"))));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !model.Loading(i); }, 10000));
  EXPECT_TRUE(model.Picture(i).isNull());  // nothing listens there
}

TEST(ThumbnailList, TheViewShowsSelectsAndCaptionsEntries) {
  ScratchFolder folder;
  DecodeBudget budget;
  ThumbnailListModel model(budget);
  ThumbnailListView view;
  // The program's style sheet (applied to the whole test program) decides the selection colours.
  view.SetListModel(&model);
  view.SetThumbnailSize(QSize(120, 90));
  view.resize(560, 300);
  QSignalSpy notices(&view, &ThumbnailListView::EntryNotice);
  const QColor colours[] = {QColor(200, 60, 40),  QColor(40, 140, 90),  QColor(30, 90, 200),
                            QColor(220, 180, 40), QColor(120, 60, 160), QColor(20, 20, 20)};
  const char* names[] = {"海邊.jpg", "森林.jpg", "湖泊.jpg", "麥田.jpg", "薰衣草.jpg", "夜景.jpg"};
  for (int n = 0; n < 6; ++n) {
    const int i = model.Append();
    model.LoadFile(i, folder.Put(QStringLiteral("%1.jpg").arg(n),
                                 Photo(n % 2 ? 1600 : 1200, n % 2 ? 1200 : 1600, colours[n])));
    model.SetCaptionText(i, 2, QString::fromUtf8(names[n]));
    model.SetCaptionFont(i, 2, QStringLiteral("0,0,0"), 14, QStringLiteral("Arial"), QStringLiteral(" "));
    model.SetCaptionText(i, 1, n == 2 ? QStringLiteral("第 3 頁") : QString());
  }
  // A key that is meant to hardly show: one point high, in the list's background colour.
  model.SetCaptionFont(4, 1, QStringLiteral("255,255,255"), 1, QStringLiteral("Arial"), QStringLiteral(" "));
  model.SetCaptionText(4, 1, QStringLiteral("2019:05:04:10:11:12"));
  model.SetMarked(2, true);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (int n = 0; n < 6; ++n)
          if (model.Loading(n)) return false;
        return true;
      },
      10000));
  EXPECT_EQ(notices.size(), 6);
  // Made after the loads have ended and before the first selection, so the count of 1 below
  // belongs to SetSelectedIndex alone.
  QSignalSpy selected(&view, &ThumbnailListView::EntrySelected);
  EXPECT_EQ(view.SelectedIndex(), ThumbnailListModel::kNone);
  view.SetSelectedIndex(1);
  EXPECT_EQ(view.SelectedIndex(), 1);
  EXPECT_EQ(selected.size(), 1);
  const QRect fourth = view.visualRect(model.index(3));
  EXPECT_EQ(view.IndexAt(fourth.center()), 3);
  QApplication::processEvents();
  const QString shots = qEnvironmentVariable("VELLORAN_SCREENS") + QStringLiteral("/imaging");
  QDir().mkpath(shots);
  const QImage shot = view.grab().toImage();
  shot.save(shots + QStringLiteral("/thumbnail-list.png"));
  const QRect second = view.visualRect(model.index(1));
  // Three pixels in from the cell's lower left corner, where the selected entry is expected to
  // show the plain highlight colour.
  const QPointF in_band = QPointF(second.left() + 3, second.bottom() - 3) * shot.devicePixelRatio();
  const QColor band = view.palette().color(QPalette::Highlight);
  EXPECT_NE(band, QPalette().color(QPalette::Highlight));  // the sheet's, not Qt's own
  EXPECT_EQ(QColor(shot.pixel(in_band.toPoint())), band);
  // Pointer events come out in list pixels; a press selects what lies under it.
  QSignalSpy pressed(&view, &ThumbnailListView::MousePressed);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, fourth.center());
  ASSERT_EQ(pressed.size(), 1);
  EXPECT_EQ(pressed[0][2].toPoint(), fourth.center());
  EXPECT_EQ(view.SelectedIndex(), 3);
  view.ClearSelection();
  EXPECT_EQ(view.SelectedIndex(), ThumbnailListModel::kNone);
  // A background that a caller sets shows under the style sheet too (hidden key captions take it).
  const QColor paper(250, 240, 225);
  view.SetBackgroundColour(paper);
  EXPECT_EQ(view.BackgroundColour(), paper);
  const QImage papered = view.grab().toImage();
  // The corner is in the viewport's coordinates while the shot covers the whole view with its
  // frame, so the viewport's position is added before scaling to the shot's pixels.
  const QPointF empty_corner =
      QPointF(view.viewport()->rect().bottomRight() - QPoint(4, 4)) + QPointF(view.viewport()->pos());
  EXPECT_EQ(QColor(papered.pixel((empty_corner * papered.devicePixelRatio()).toPoint())), paper);
  // The view position is kept by a caller that adds entries.
  view.resize(560, 150);
  QApplication::processEvents();
  view.SetViewPosition(QPoint(0, 40));
  // The position is read back because the view may settle on another one than asked for; kept is
  // then a position known to be reachable.
  const QPoint kept = view.ViewPosition();
  EXPECT_GT(kept.y(), 0);
  model.LoadFile(model.Append(), folder.File(QStringLiteral("0.jpg")));
  view.SetViewPosition(kept);
  EXPECT_EQ(view.ViewPosition(), kept);
}

}  // namespace

// While a hold of the test's own fills a budget of one decode at a time, every load of a list waits
// for its share; the list then goes, or turns to other photos, and its waiting loads give up.
TEST(ThumbnailList, LoadsWaitingForMemoryGiveUpWhenTheListGoesOrIsCleared) {
  ScratchFolder folder;
  QStringList old_photos, new_photos;
  for (int i = 0; i < 12; ++i)
    old_photos << folder.Put(QStringLiteral("old%1.jpg").arg(i), Photo(800, 600, QColor(20 * i, 90, 160)));
  for (int i = 0; i < 2; ++i)
    new_photos << folder.Put(QStringLiteral("new%1.jpg").arg(i), Photo(800, 600, QColor(200, 40 * i, 60)));
  // With a limit this small, decodes go one at a time, so one hold keeps all others waiting.
  DecodeBudget budget(1);
  const auto fill = [&](ThumbnailListModel& model, const QStringList& photos) {
    for (const QString& photo : photos) model.LoadFile(model.Append(), photo);
  };
  {
    BudgetBlocker blocker(budget);
    auto model = std::make_unique<ThumbnailListModel>(budget);
    // The blocker's hold has to be in place before any photo is queued, or a photo could take the
    // share first and the counts below would be off by one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return budget.Begun() == 1; }, 10000));
    model->SetLoadThreads(2);
    fill(*model, old_photos);
    // Two load threads give two waiting decodes; the other ten photos are still queued in the
    // list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return budget.Waiting() == 2; }, 10000));
    model.reset();
    // The blocker still holds the budget here, so the waiting count can fall to 0 only because the
    // loads gave up, not because they got their share.
    ASSERT_TRUE(QTest::qWaitFor([&] { return budget.Waiting() == 0; }, 10000));
    EXPECT_EQ(budget.Begun(), 1);  // the test's hold alone: no old photo began to decode
  }
  {
    const std::int64_t before = budget.Begun();
    BudgetBlocker blocker(budget);
    ASSERT_TRUE(QTest::qWaitFor([&] { return budget.Begun() == before + 1; }, 10000));
    ThumbnailListModel model(budget);
    model.SetLoadThreads(2);
    fill(model, old_photos);
    ASSERT_TRUE(QTest::qWaitFor([&] { return budget.Waiting() == 2; }, 10000));
    // The new photos reuse rows 0 and 1, so an old load that did not give up would show in the
    // count of begun decodes once the blocker lets go.
    model.Clear();
    fill(model, new_photos);
    blocker.Release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.PendingLoads() == 0; }, 10000));
    EXPECT_EQ(budget.Begun(), before + 1 + 2);  // the two new photos, and none of the old
    for (int i = 0; i < model.Count(); ++i) EXPECT_FALSE(model.Picture(i).isNull()) << i;
  }
  // A list that goes waits for none of its decodes: those begun end without it (stopped), hand
  // nothing back and give their memory back, and none begins after.
  auto model = std::make_unique<ThumbnailListModel>(budget);
  // The limit is raised to 2^30 so that decodes can really start, for the case where the list goes
  // while some are under way.
  budget.SetLimit(std::int64_t(1) << 30);
  fill(*model, old_photos);
  const std::int64_t before = budget.Begun();
  ASSERT_TRUE(QTest::qWaitFor([&] { return budget.Begun() > before; }, 10000));
  model.reset();
  // Read right after the list is gone; an equal count once the budget is empty shows that no
  // queued photo started later.
  const std::int64_t at_stop = budget.Begun();
  ASSERT_TRUE(QTest::qWaitFor([&] { return budget.Held() == 0; }, 10000));
  EXPECT_EQ(budget.Waiting(), 0);
  EXPECT_EQ(budget.Begun(), at_stop);
}

TEST(ThumbnailList, StoppedLoadsReturnAtOnceAndLoadAgainWhenResumed) {
  ScratchFolder folder;
  QStringList photos;
  for (int i = 0; i < 4; ++i)
    photos << folder.Put(QStringLiteral("p%1.jpg").arg(i), Photo(640, 480, QColor(40 * i, 120, 90)));
  DecodeBudget budget(1);
  ThumbnailListModel model(budget);
  model.SetLoadThreads(2);
  QSignalSpy ended(&model, &ThumbnailListModel::LoadsEnded);
  std::int64_t before = 0;
  {
    BudgetBlocker blocker(budget);
    ASSERT_TRUE(QTest::qWaitFor([&] { return budget.Begun() == 1; }, 10000));
    before = budget.Begun();
    for (const QString& photo : photos) model.LoadFile(model.Append(), photo);
    ASSERT_TRUE(QTest::qWaitFor([&] { return budget.Waiting() == 2; }, 10000));
    model.StopLoads();
    EXPECT_EQ(model.PendingLoads(), 0);  // at once: nothing of it is under way
    // Two loads waiting for the budget and two still queued: both kinds count as stopped and are
    // kept for ResumeLoads.
    EXPECT_EQ(model.StoppedLoads(), 4);
    for (int i = 0; i < model.Count(); ++i) EXPECT_FALSE(model.Loading(i)) << i;
    ASSERT_TRUE(QTest::qWaitFor([&] { return budget.Waiting() == 0; }, 10000));
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return budget.Held() == 0; }, 10000));
  QTest::qWait(50);                   // what a stopped load would hand back has had its turn
  EXPECT_EQ(budget.Begun(), before);  // the blocker alone
  // Stopping brings the pending count to 0 without LoadsEnded, so a listener does not take a
  // stopped list for a finished one.
  EXPECT_EQ(ended.count(), 0);
  for (int i = 0; i < model.Count(); ++i) EXPECT_TRUE(model.Picture(i).isNull()) << i;
  // Resumed, each photo loads once, and the list says when the last has come.
  model.ResumeLoads();
  EXPECT_EQ(model.StoppedLoads(), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ended.count() == 1; }, 10000));
  EXPECT_EQ(model.PendingLoads(), 0);
  // One decode for each of the four photos, 1 + 4 = 5 in all; a load that was both resumed and
  // left over from before the stop would make it more.
  EXPECT_EQ(budget.Begun(), before + 4);
  for (int i = 0; i < model.Count(); ++i) EXPECT_FALSE(model.Picture(i).isNull()) << i;
}
