// The page-flip movie read from outside bytes (a description with its pictures, or a movie file)
// and the geometry of a turning page.
#include "imaging/page_flip.h"
#include "imaging/jpeg_codec.h"
#include "imaging/moved_picture.h"
#include "imaging/movie_file.h"
#include "movie_book.h"
#include "test_support.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Keeps size and pixels exactly, so the tests use it where a page must come back as it was drawn;
// the buffer writes straight into the bytes that are returned.
QByteArray Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// An encoding that fails gives empty bytes instead of stopping here, so the failure shows later,
// when the picture is read.
QByteArray Jpeg(const QImage& image) { return EncodeJpeg(image, JpegForQuality(90)).value_or(QByteArray()); }

// The paper of a drawn page (its lower left corner) shows the page's colour, JPEG's noise aside.
bool ShowsPage(const QImage& page, int k) {
  // On a page of 60 x 80 this is pixel (2, 77), two pixels in from the left and bottom edges.
  const QColor seen = page.pixelColor(2, page.height() - 3);
  const QColor want = BookPageColour(k);
  return std::abs(seen.red() - want.red()) < 14 && std::abs(seen.green() - want.green()) < 14 &&
         std::abs(seen.blue() - want.blue()) < 14;
}

// Sums the cross products of neighbouring corners, which gives twice the signed area. The corners
// (0,0), (2,0), (2,3), (0,3) give 0 + 6 + 6 + 0 = 12, so the area is 6. The modulo joins the last
// corner to the first; a polygon that already repeats its first corner only adds a zero term.
// Taking the absolute value makes the direction of the corners irrelevant, and an empty polygon
// has area 0.
double Area(const QPolygonF& polygon) {
  double twice = 0;
  for (qsizetype i = 0; i < polygon.size(); ++i) {
    const QPointF& a = polygon[i];
    const QPointF& b = polygon[(i + 1) % polygon.size()];
    twice += a.x() * b.y() - b.x() * a.y();
  }
  return std::abs(twice) / 2;
}

// Settings are pasted in as ready-made attributes and file names go in unescaped, so neither may
// hold characters that would break the XML, such as a quote in a file name. The order of the files
// is the order of the pages.
QByteArray Description(const QStringList& files, const QByteArray& settings = QByteArray()) {
  QByteArray xml = "<PageflipDataSet><Settings " + settings + "/><PageOrder>";
  for (const QString& file : files) xml += "<PageData PageFile=\"" + file.toUtf8() + "\" TearOff=\"false\"/>";
  return xml + "</PageOrder></PageflipDataSet>";
}

}  // namespace

TEST(PageFlipDescription, PageSizeIsTheDescriptionsOrTheFirstPicturesAndChecked) {
  ScratchFolder root;
  root.Put(QStringLiteral("Photo/a.tmp"), Png(DrawnBookPage(QSize(90, 120), 1, 4)));
  // Blanks around a number are accepted. A width without a height, a zero, a negative, an exponent
  // form and 99999 are each refused rather than replaced by the first picture's size.
  struct Case {
    const char* settings;
    QSize size;  // empty: refused
  } cases[] = {
      {"PageWidth=\"450\" PageHeight=\"331\"", QSize(450, 331)},
      {"AutoSize=\"true\"", QSize(90, 120)},
      {"PageWidth=\" 450 \" PageHeight=\"450\"", QSize(450, 450)},
      {"PageWidth=\"450\"", QSize()},
      {"PageWidth=\"0\" PageHeight=\"331\"", QSize()},
      {"PageWidth=\"-450\" PageHeight=\"331\"", QSize()},
      {"PageWidth=\"4.5e2\" PageHeight=\"331\"", QSize()},
      {"PageWidth=\"99999\" PageHeight=\"331\"", QSize()},
  };
  for (const Case& c : cases) {
    const Result<PageFlipMovie> movie =
        ReadPageFlipDescription(Description({QStringLiteral("Photo/a.tmp")}, c.settings), root.Path());
    if (c.size.isEmpty()) {
      EXPECT_FALSE(movie.has_value()) << c.settings;
    } else {
      ASSERT_TRUE(movie.has_value()) << c.settings << ": " << movie.error();
      EXPECT_EQ(movie->page_size, c.size) << c.settings;
      // The stated page size does not resize the picture: with pages of 450 x 331 the decoded
      // image still has its own 90 x 120 pixels.
      EXPECT_EQ(movie->pages.front().size(), QSize(90, 120));
    }
  }
}

TEST(PageFlipDescription, PageFilesResolveBelowTheFolderOfTheDescriptionsFolderOnly) {
  ScratchFolder scratch;
  const QString root = scratch.File(QStringLiteral("eAlbum"));
  scratch.Put(QStringLiteral("eAlbum/Photo/tp1.tmp"), Jpeg(DrawnBookPage(QSize(60, 80), 0, 2)));
  // A real picture, placed beside the root, so that the names leading to it are refused for where
  // they lead and not because nothing readable is there.
  scratch.Put(QStringLiteral("outside.jpg"), Jpeg(DrawnBookPage(QSize(60, 80), 1, 2)));
  // The link has to exist for its case to mean anything: without it the name would be refused as a
  // missing file. It is made after the first picture because that one brings the Photo folder into
  // being.
  ASSERT_TRUE(
      QFile::link(scratch.File(QStringLiteral("outside.jpg")), root + QStringLiteral("/Photo/link.jpg")));
  // The first four names are spellings of one file. The name with a "." part would lead to that
  // same file on disk and is refused all the same, so the rule looks at the parts of a name and
  // not just at where it ends up.
  struct Case {
    const char* page_file;
    bool read;
  } cases[] = {
      {"Photo/tp1.tmp", true},
      {"Photo\\tp1.tmp", true},
      {"photo/TP1.TMP", true},  // names are matched without regard to letter case
      {"Photo//tp1.tmp", true},
      {"", false},
      {"Photo/missing.tmp", false},
      {"../outside.jpg", false},
      {"Photo/../../outside.jpg", false},
      {"Photo/./tp1.tmp", false},
      {"/etc/passwd", false},
      {"\\\\server\\share\\a.jpg", false},
      {"C:\\Photo\\tp1.tmp", false},
      {"Photo/link.jpg", false},  // a link that leaves the folder
  };
  for (const Case& c : cases) {
    const QString file = QString::fromUtf8(c.page_file);
    const Result<PageFlipMovie> movie = ReadPageFlipDescription(Description({file}), root);
    EXPECT_EQ(movie.has_value(), c.read) << c.page_file << ": " << movie.error();
  }
}

TEST(PageFlipDescription, PicturesAreKnownByContentNotByName) {
  ScratchFolder root;
  root.Put(QStringLiteral("Photo/tp1.tmp"), Jpeg(DrawnBookPage(QSize(60, 80), 0, 3)));
  root.Put(QStringLiteral("Photo/page.jpg"), Png(DrawnBookPage(QSize(60, 80), 1, 3)));
  root.Put(QStringLiteral("Photo/notes.jpg"), QByteArray("these are no pixels, whatever the name says"));
  // The first 200 bytes still begin as a JPEG does, so this picture can be recognised and has to
  // be refused for its missing rest, unlike the text above, which has no picture's beginning at
  // all.
  root.Put(QStringLiteral("Photo/cut.tmp"), Jpeg(DrawnBookPage(QSize(60, 80), 2, 3)).left(200));
  const Result<PageFlipMovie> movie = ReadPageFlipDescription(
      Description({QStringLiteral("Photo/tp1.tmp"), QStringLiteral("Photo/page.jpg")}), root.Path());
  ASSERT_OK(movie);
  ASSERT_EQ(movie->pages.size(), 2u);
  // The second page must be the picture listed second, so this checks the page order as well as
  // the decoding of a PNG under a .jpg name.
  EXPECT_TRUE(ShowsPage(movie->pages[1], 1));
  EXPECT_FALSE(
      ReadPageFlipDescription(Description({QStringLiteral("Photo/notes.jpg")}), root.Path()).has_value());
  EXPECT_FALSE(
      ReadPageFlipDescription(Description({QStringLiteral("Photo/cut.tmp")}), root.Path()).has_value());
}

TEST(PageFlipDescription, DamagedXmlIsRefused) {
  // The named picture is never written: parsing gets no folder, so it judges the text alone.
  const QByteArray good = Description({QStringLiteral("Photo/a.tmp")});
  // Empty and broken-off text come first, then well-formed XML with the wrong root, no page order,
  // an empty page order or a page without a file. The last one declares an entity of its own,
  // which must not be expanded into content.
  const QByteArray damaged[] = {
      QByteArray(),
      good.left(good.size() / 2),
      "<Other><PageOrder><PageData PageFile=\"Photo/a.tmp\"/></PageOrder></Other>",
      "<PageflipDataSet><Settings/></PageflipDataSet>",
      "<PageflipDataSet><Settings/><PageOrder/></PageflipDataSet>",
      "<PageflipDataSet><PageOrder><PageData/></PageOrder></PageflipDataSet>",
      "<!DOCTYPE x [<!ENTITY a \"aaaa\">]><PageflipDataSet>&a;</PageflipDataSet>",
  };
  for (const QByteArray& xml : damaged)
    EXPECT_FALSE(ParsePageFlipDescription(xml).has_value()) << xml.toStdString();
  // The control: the refusals above count for something because the undamaged text passes the same
  // parser.
  EXPECT_OK(ParsePageFlipDescription(good));
}

TEST(PageFlipDescription, LimitsHoldBeforeAnythingIsAllocated) {
  QStringList many;
  // The loop includes its upper bound, so the list starts one page over the limit; removing one
  // entry below leaves exactly the limit, which must pass.
  for (int i = 0; i <= kMaxMoviePages; ++i) many.append(QStringLiteral("Photo/a.tmp"));
  EXPECT_FALSE(ParsePageFlipDescription(Description(many)).has_value());
  many.removeLast();
  EXPECT_OK(ParsePageFlipDescription(Description(many)));

  ScratchFolder root;
  // A PNG head that claims 60000 x 60000 pixels over a few bytes.
  QByteArray huge = Png(QImage(1, 1, QImage::Format_RGB32));
  // Two big-endian numbers, 0x0000EA60 being 60000. The casts are there because 0xEA does not fit
  // a signed char, and a braced list allows no narrowing.
  const char size[8] = {0, 0, char(0xEA), 0x60, 0, 0, char(0xEA), 0x60};
  // A PNG starts with 8 signature bytes, then the header chunk's 4 length bytes and 4 type bytes,
  // so width and height lie at 16 and 20.
  huge.replace(16, 8, QByteArray(size, 8));
  root.Put(QStringLiteral("Photo/huge.tmp"), huge);
  EXPECT_FALSE(
      ReadPageFlipDescription(Description({QStringLiteral("Photo/huge.tmp")}), root.Path()).has_value());

  // A real picture above one page's share is decoded smaller, proportions kept.
  QImage large(4600, 4000, QImage::Format_RGB32);
  large.fill(QColor(200, 40, 40));
  root.Put(QStringLiteral("Photo/large.tmp"), Jpeg(large));
  const Result<PageFlipMovie> movie =
      ReadPageFlipDescription(Description({QStringLiteral("Photo/large.tmp")}), root.Path());
  ASSERT_OK(movie);
  const QImage& page = movie->pages.front();
  // Widened before multiplying, so the product cannot overflow an int whatever size comes back.
  EXPECT_LE(std::int64_t(page.width()) * page.height(), kMaxMoviePagePixels);
  // The ratio is 1.15; the tolerance leaves room for sides rounded to whole pixels.
  EXPECT_NEAR(double(page.width()) / page.height(), 4600.0 / 4000.0, 0.01);
}

// A picture named on many pages, in any letter case, is decoded once, at the smallest JPEG scale that
// still covers the page: a 6000 x 4000 photo on pages of 1200 x 800 at a quarter. A PNG, which cannot
// be decoded smaller, is decoded once too.
TEST(PageFlipDescription, EachPictureIsDecodedOnceAtTheScaleItsPagesNeed) {
  ScratchFolder root;
  QImage photo(6000, 4000, QImage::Format_RGB32);
  photo.fill(QColor(40, 120, 200));
  root.Put(QStringLiteral("Photo/photo.jpg"), Jpeg(photo));
  // Smaller than the page it is shown on, 600 x 400 against 1200 x 800, and expected back at that
  // size: a picture is not enlarged to fill its page.
  root.Put(QStringLiteral("Photo/plain.png"), Png(photo.scaled(600, 400)));
  const QByteArray page_size = "PageWidth=\"1200\" PageHeight=\"800\"";
  struct Case {
    QString named, again;
    // For the JPEG a quarter gives 1500 x 1000, which covers 1200 x 800, while an eighth would
    // give 750 x 500 and fall short.
    QSize decoded;
  } cases[] = {
      {QStringLiteral("Photo/photo.jpg"), QStringLiteral("Photo/PHOTO.JPG"), QSize(1500, 1000)},
      {QStringLiteral("Photo/plain.png"), QStringLiteral("photo/Plain.png"), QSize(600, 400)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named.toStdString());
    const Result<PageFlipMovie> movie =
        ReadPageFlipDescription(Description({c.named, c.named, c.named, c.again}, page_size), root.Path());
    ASSERT_OK(movie);
    ASSERT_EQ(movie->pages.size(), 4u);
    EXPECT_EQ(movie->pages[0].size(), c.decoded);
    // Copies of a QImage keep one cache key while they share their pixels, and a second decode
    // would get a new key even for equal pixels. Equal keys therefore prove one decode, which
    // comparing the images would not.
    for (const QImage& page : movie->pages) EXPECT_EQ(page.cacheKey(), movie->pages[0].cacheKey());
  }
}

// What is capped is the decoding work: the distinct pictures' own pixels together. Past the cap the
// movie is refused before a picture is decoded; one picture on many pages counts once.
TEST(PageFlipDescription, TheDecodingWorkIsCapped) {
  ScratchFolder root;
  const QString description = WriteTooLargeBook(root.Path());
  const Result<PageFlipMovie> refused = LoadPageFlipMovie(description);
  ASSERT_FALSE(refused.has_value());
  EXPECT_TRUE(IsMovieTooLargeToDecode(refused.error())) << refused.error();
  // A file that does not exist fails too, but with an error that must not be taken for the size
  // refusal.
  EXPECT_FALSE(IsMovieTooLargeToDecode(LoadPageFlipMovie(root.File("none.xml")).error()));
  // The same in a movie file.
  const Result<QByteArray> container = BuildMovieFile(description);
  // Building the container succeeds although its movie is over the cap: the cap is applied when
  // the pictures are to be decoded, not when their bytes are packed.
  ASSERT_OK(container);
  EXPECT_TRUE(IsMovieTooLargeToDecode(ReadMovieFileMovie(*container).error()));

  // Uses one of the pictures that the too large book left in this folder.
  const Result<PageFlipMovie> one =
      ReadPageFlipDescription(Description(QStringList(12, QStringLiteral("Photo/plain0.png"))), root.Path());
  ASSERT_OK(one);
  EXPECT_EQ(one->pages.size(), 12u);
}

TEST(PageFlipMovieFile, HoldsTheDescriptionAndItsPicturesAndLoadsByContent) {
  ScratchFolder scratch;
  const QString description = WriteBook(scratch.File(QStringLiteral("eAlbum")), 4, QSize(60, 80));
  const Result<QByteArray> container = BuildMovieFile(description);
  ASSERT_OK(container);
  const Result<std::vector<MovieFileEntry>> entries = ReadMovieFile(*container);
  ASSERT_OK(entries);
  // The description and its four pictures. The description comes first, and the pictures keep the
  // names by which its pages refer to them.
  ASSERT_EQ(entries->size(), 5u);
  EXPECT_EQ(entries->front().name, QStringLiteral("pagedata.xml"));
  EXPECT_EQ((*entries)[1].name, QStringLiteral("Photo/tp1.tmp"));

  // Told apart by content: the movie file under a description's name, the description under another.
  const QString movie_path = scratch.Put(QStringLiteral("movie.xml"), *container);
  // The copy stays inside Photo because page files are looked up from the folder above the
  // description's own; from here that is eAlbum, where Photo/tp1.tmp is found.
  const QString moved = scratch.File(QStringLiteral("eAlbum/Photo/book.bin"));
  ASSERT_TRUE(QFile::copy(description, moved));
  for (const QString& path : {movie_path, moved, description}) {
    const Result<PageFlipMovie> movie = LoadPageFlipMovie(path);
    ASSERT_TRUE(movie.has_value()) << path << ": " << movie.error();
    ASSERT_EQ(movie->pages.size(), 4u);
    EXPECT_EQ(movie->page_size, QSize(60, 80));
    EXPECT_TRUE(ShowsPage(movie->pages[2], 2)) << path;
  }
  // A program with the movie appended and its trailer at the end.
  const QByteArray program = QByteArray(5000, 'P') + *container + EmbeddedMovieTrailer(container->size());
  const QString appended = scratch.Put(QStringLiteral("Sollenwick"), program);
  EXPECT_OK(LoadPageFlipMovie(appended));
}

// A description or a movie that is a named pipe, or a link to one, is refused at once: neither the
// screen saver nor the export waits on it.
TEST(PageFlipMovieFile, AMovieThatIsANamedPipeIsRefusedAtOnce) {
  ScratchFolder scratch;
  const QString description = WriteBook(scratch.File(QStringLiteral("eAlbum")), 2, QSize(40, 50));
  // A failed ASSERT inside a helper only returns from that helper; this wrapper makes it end the
  // test as well.
  ASSERT_NO_FATAL_FAILURE(MakeNamedPipe(description));
  const QString link = scratch.File(QStringLiteral("movie.swf"));
  // The link itself is no pipe, so a check has to look at what it leads to.
  ASSERT_TRUE(QFile::link(description, link));
  for (const QString& path : {description, link}) {
    SCOPED_TRACE(path.toStdString());
    // Opening a pipe for reading normally blocks until something opens it for writing, which
    // nothing here does. The time limit turns such a wait into a failed expectation instead of a
    // test run that hangs.
    EXPECT_TRUE(StepEndsWithin(2000, [&] { return !LoadPageFlipMovie(path).has_value(); }));
    EXPECT_TRUE(StepEndsWithin(2000, [&] { return !BuildMovieFile(path).has_value(); }));
  }
}

TEST(PageFlipMovieFile, DamagedContainersAreRefused) {
  ScratchFolder scratch;
  const Result<QByteArray> built =
      BuildMovieFile(WriteBook(scratch.File(QStringLiteral("book")), 2, QSize(40, 50)));
  ASSERT_OK(built);
  const QByteArray good = *built;
  // Gives a copy of the good container with four bytes overwritten, lowest byte first. The value
  // is made unsigned before shifting, so -1 becomes FF FF FF FF. The cases use offset 8 for the
  // version, 12 for the number of entries and 16 for the length of the first name.
  auto with_int = [&](qsizetype offset, std::int32_t value) {
    QByteArray bytes = good;
    for (int i = 0; i < 4; ++i) bytes[offset + i] = char((std::uint32_t(value) >> (8 * i)) & 0xFF);
    return bytes;
  };
  // The first entry's name block lies at 16, its length first.
  QByteArray renamed = good;
  // The replacement has the same 12 characters as pagedata.xml, so the stored length stays right
  // and the name alone is wrong.
  renamed.replace(20, 12, "../data.xml!");
  // Each case breaks one rule. This book has three entries, a description and two pictures, so a
  // count of 4 asks for one that is not there. The count of kMaxMoviePages + 2 is one more than a
  // description with a picture for each allowed page.
  const struct {
    const char* what;
    QByteArray bytes;
  } damaged[] = {
      {"cut in the head", good.left(12)},
      {"cut in a block", good.left(good.size() - 10)},
      {"other version", with_int(8, 2)},
      {"no entries", with_int(12, 0)},
      {"too many entries", with_int(12, kMaxMoviePages + 2)},
      {"more entries than blocks", with_int(12, 4)},
      {"negative length", with_int(16, -1)},
      {"length past the end", with_int(16, 0x7FFFFFFF)},
      {"a name that leaves", renamed},
      {"bytes after the last entry", good + "x"},
  };
  for (const auto& d : damaged) {
    EXPECT_FALSE(ReadMovieFile(d.bytes).has_value()) << d.what;
    EXPECT_FALSE(ReadMovieFileMovie(d.bytes).has_value()) << d.what;
  }
  EXPECT_OK(ReadMovieFileMovie(good));
}

TEST(PageFlipMovieFile, TheTrailerIsFoundOnlyWhereItIsWhole) {
  // Not a real container: finding the place rests on the trailer and the file's length, and the
  // bytes between are not judged.
  const QByteArray container(300, 'C');
  struct Case {
    const char* what;
    QByteArray file;
    // There are three outcomes: an error for a trailer whose claim cannot be true, success without
    // a place where there is no whole trailer, and success with a place. With 10 bytes before the
    // trailer, a claim of 11 is an error, while a file too short to hold a trailer is simply a
    // file without a movie.
    bool fails;
    std::int64_t start;  // -1: no movie
  } cases[] = {
      {"appended", QByteArray(1000, 'P') + container + EmbeddedMovieTrailer(300), false, 1000},
      {"a program alone", QByteArray(2'000'000, 'P'), false, -1},
      {"shorter than a trailer", QByteArray("VLRNMOV1"), false, -1},
      {"claims more than the file", QByteArray(10, 'P') + EmbeddedMovieTrailer(11), true, -1},
      {"claims nothing", QByteArray(10, 'P') + EmbeddedMovieTrailer(0), true, -1},
      {"claims a negative length", QByteArray(10, 'P') + EmbeddedMovieTrailer(-1), true, -1},
  };
  // Not const, because QBuffer takes a pointer to bytes it could change.
  for (Case& c : cases) {
    QBuffer file(&c.file);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const Result<std::optional<EmbeddedMoviePlace>> place = FindEmbeddedMovie(file);
    ASSERT_EQ(place.has_value(), !c.fails) << c.what;
    if (c.fails) continue;
    // The dot above asks whether the search succeeded; the arrow here asks whether it found a
    // movie.
    ASSERT_EQ(place->has_value(), c.start >= 0) << c.what;
    if (c.start >= 0) {
      EXPECT_EQ((*place)->start, c.start);
      EXPECT_EQ((*place)->length, 300);
    }
  }
}

TEST(PageFlipTurn, ThePageLiftsFromItsCornerAndLandsOnTheLeft) {
  // The spine is at x = 310, between two pages of 300 x 400.
  const QRectF spread(10, 20, 600, 400);
  const QRectF left(10, 20, 300, 400), right(310, 20, 300, 400);
  const PageTurnGeometry flat = PageTurnAt(spread, 0);
  // At 0 the whole right page is in lifting, and at 1 it is in still_under. So lifting is the part
  // that still lies flat, and still_under is the part the page has already left.
  EXPECT_DOUBLE_EQ(Area(flat.lifting), 300 * 400);
  EXPECT_TRUE(flat.folded.isEmpty());
  const PageTurnGeometry over = PageTurnAt(spread, 1);
  EXPECT_EQ(over.folded.boundingRect(), left);
  EXPECT_EQ(over.still_under.boundingRect(), right);

  double uncovered = 0;
  for (double t = 0.05; t < 1; t += 0.05) {
    const PageTurnGeometry turn = PageTurnAt(spread, t);
    // The page is cut in two and its lifted part folds over whole; the spine never lifts.
    EXPECT_NEAR(Area(turn.still_under) + Area(turn.lifting), 300 * 400, 1e-6) << t;
    EXPECT_NEAR(Area(turn.folded), Area(turn.still_under), 1e-6) << t;
    EXPECT_FALSE(turn.still_under.containsPoint(QPointF(310.5, 419.5), Qt::OddEvenFill)) << t;
    EXPECT_FALSE(turn.still_under.containsPoint(QPointF(310.5, 20.5), Qt::OddEvenFill)) << t;
    // Strictly more than at the step before: the turn must never pause or go back as t grows.
    EXPECT_GT(Area(turn.still_under), uncovered) << t;
    uncovered = Area(turn.still_under);
    // The back of a lifted point is drawn where that point has folded to.
    const QPointF inside = (turn.still_under[0] + turn.still_under[1] + turn.still_under[2]) / 3;
    // The back picture is laid out as it will lie on the left page, so a point is first mirrored
    // at the spine: x = 610, the outer edge, becomes 620 - 610 = 10.
    const QPointF back_picture_point(2 * 310 - inside.x(), inside.y());
    EXPECT_TRUE(turn.folded.containsPoint(turn.back_transform.map(back_picture_point), Qt::OddEvenFill)) << t;
    EXPECT_FALSE(turn.shadow.isEmpty()) << t;
  }
}

TEST(PageFlipMovedPicture, DrawsThePictureMovedInsideItsShapeOnly) {
  QImage picture(40, 30, QImage::Format_RGB32);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) picture.setPixel(x, y, qRgb(x * 6, y * 8, 90));
  struct Case {
    const char* what;
    QTransform to_target;
    // Mirroring maps x to 60 - x, so pixel 0, which covers 0 to 1, lands on 59 to 60 and is pixel
    // 59, not 60. Pixel 39 lands on 20 to 21 in the same way.
    QPoint target_of_0_0;  // where picture pixel (0, 0) lands
    QPoint target_of_39_0;
  } cases[] = {
      {"moved", QTransform::fromTranslate(10, 5), {10, 5}, {49, 5}},
      {"mirrored", QTransform(-1, 0, 0, 1, 60, 5), {59, 5}, {20, 5}},
  };
  for (const Case& c : cases) {
    for (const bool smooth : {false, true}) {
      QImage target(80, 50, QImage::Format_ARGB32_Premultiplied);
      target.fill(Qt::black);
      const QPolygonF shape = c.to_target.map(QPolygonF(QRectF(0, 0, 40, 30)));
      DrawMovedPicture(target, shape, {&picture, c.to_target, smooth, true, 1.0});
      // Equality is exact even when smooth: both transforms move by whole pixels, so each target
      // pixel's centre falls on a picture pixel's centre and nothing is blended. The picture gives
      // each pixel a colour of its own, so being off by one would show.
      EXPECT_EQ(target.pixel(c.target_of_0_0), picture.pixel(0, 0)) << c.what << smooth;
      EXPECT_EQ(target.pixel(c.target_of_39_0), picture.pixel(39, 0)) << c.what << smooth;
      EXPECT_EQ(target.pixel(c.target_of_0_0 + QPoint(0, 29)), picture.pixel(0, 29)) << c.what << smooth;
      // Both shapes end above row 35 and start at column 10 or further right, so this pixel must
      // keep the black it was filled with.
      EXPECT_EQ(target.pixel(5, 45), qRgb(0, 0, 0)) << c.what << smooth;  // outside the shape
    }
  }
  // A shape edge through the middle of a pixel covers it half, when smooth.
  QImage target(20, 10, QImage::Format_ARGB32_Premultiplied);
  target.fill(Qt::black);
  QImage white(20, 10, QImage::Format_RGB32);
  white.fill(Qt::white);
  // White over black makes the red value a direct measure of coverage: the edge at 5.5 covers
  // pixel 4 whole (255), pixel 5 half (about 128) and pixel 6 not at all.
  DrawMovedPicture(target, QPolygonF(QRectF(0, 0, 5.5, 10)), {&white, QTransform(), true, true, 1.0});
  EXPECT_EQ(qRed(target.pixel(4, 5)), 255);
  EXPECT_NEAR(qRed(target.pixel(5, 5)), 128, 3);
  EXPECT_EQ(qRed(target.pixel(6, 5)), 0);
}
