/*
 * Writes small template and layout files, applies them to one side of a page, and checks the
 * layers, pictures, questions and messages that result. ApplyBench holds the page and its work;
 * its helpers put photo, text and background layers on a side beforehand, and its readers collect
 * the layer records afterwards. Answers to the questions are queued by the test before the
 * application, and what was asked is read back from the same object. Table-driven cases build a
 * bench each, except the refusals, which share one so that a change left by one case would show in
 * the next.
 */
#include "engine/templates/apply_template.h"

#include "design_builders.h"
#include "engine/layers/layer_photos.h"
#include "engine/layers/layer_selection.h"
#include "engine/templates/layer_groups.h"
#include "layer_fixtures.h"
#include "template_doubles.h"
#include "test_photos.h"
#include "test_support.h"

#include <QFile>

using namespace ModuleLayer;
using namespace ModuleTemplate;

namespace {

// A work with an image folder and a 600 x 400 page side, the design files in a folder of their own.
// Designs are drawn at 600 x 400 too (sx = sy = 1) unless a test says otherwise.
struct ApplyBench : WorkFolderBench {
  // The page index is half of the key under which an applied template's identifier is stored: the
  // tests look it up as (2, 0) for side 0.
  ApplyBench() { state.CurrentPageIndex = 2; }
  // Each call overwrites the same design.tpt, so a path from an earlier call on the same bench
  // reads as the newer design. Apply one design before writing the next.
  QString Template(const std::vector<DesignLayer>& layers, QSize page = {600, 400}) {
    return folder.Put("design.tpt", TemplateFile(page, layers));
  }
  QString Layout(const std::vector<DesignLayer>& layers, QSize page = {600, 400}, int shape = 1) {
    return folder.Put("design.lyt", LayoutFile(page, layers, shape));
  }
  // A photo layer of the side, holding the photo of a file in the work's image folder.
  int Photo(const char* name, int side = 0, QRect rect = {10, 10, 100, 80}) {
    // The file has to be in the image folder as well as named in the record: a photo whose file is
    // gone is passed over when the new layers are filled.
    folder.Put(QStringLiteral("image/") + QString::fromLatin1(name),
               JpegWithOrientation(QuarterPicture(80, 60), 0));
    const int layer = CreateLayerGroup(surface, kLayerPhoto)->layer;
    LayerInfo info = Record(kLayerPhoto, side);
    info.has_picture = kYes;
    // The record names the file in upper case while the file on disk keeps its lower-case name, so
    // refilling a layer from it depends on a lookup that ignores case.
    info.picture_source = QStringLiteral("FILE=") + QString::fromLatin1(name).toUpper();
    info.photo_width = 80;
    info.photo_height = 60;
    // An arbitrary mark: finding 17 again in a new layer shows that the photo's adjustments moved
    // with it.
    info.gamma = 17;
    // Layers count from 1 and own three objects each, after the page's own object 0. Layer n has
    // its picture at 3n - 2, its mask at 3n - 1 and its frame at 3n, so layer 2 holds objects 4, 5
    // and 6.
    surface.SetPicture(3 * layer - 2, Filled(8, 6, Qt::red));
    surface.SetRect(3 * layer - 2, rect);
    EXPECT_TRUE(SetLayerInfo(surface, layer, info).has_value());
    return layer;
  }
  // The rectangle is in page coordinates, not relative to the side: on a page with sides 600 wide,
  // a text of side 1 needs a left edge of 600 or more.
  int Text(const char* text, QRect rect, int side = 0) {
    const int layer = CreateLayerGroup(surface, kLayerText)->layer;
    LayerInfo info = Record(kLayerText, side);
    info.has_picture = kYes;
    info.text = QString::fromUtf8(text);
    surface.SetPicture(3 * layer - 2, Filled(rect.width(), rect.height(), Qt::black));
    surface.SetRect(3 * layer - 2, rect);
    EXPECT_TRUE(SetLayerInfo(surface, layer, info).has_value());
    return layer;
  }
  int Background(int side = 0) {
    const int layer = CreateLayerGroup(surface, kLayerBackground)->layer;
    LayerInfo info = Record(kLayerBackground, side);
    info.has_picture = kYes;
    // Marks the side's own background, so that a test can tell it from one that a design brought,
    // whose value is 0.
    info.carried_01 = 77;
    surface.SetPicture(3 * layer - 2, Filled(60, 40, Qt::darkGreen));
    EXPECT_TRUE(SetLayerInfo(surface, layer, info).has_value());
    return layer;
  }
  // Records come in layer order from the bottom up, so element 0 is layer 1. Sources and Texts
  // keep this order, which makes their comparisons check the stacking as well as the contents.
  std::vector<LayerInfo> Records() const {
    std::vector<LayerInfo> records;
    for (int n = 1; n <= GetLayerCount(surface); ++n) records.push_back(GetLayerInfo(surface, n));
    return records;
  }
  std::vector<QString> Sources() const {
    std::vector<QString> sources;
    for (const LayerInfo& r : Records())
      if (r.kind == kLayerPhoto) sources.push_back(r.picture_source);
    return sources;
  }
  std::vector<QString> Texts() const {
    std::vector<QString> texts;
    for (const LayerInfo& r : Records())
      if (r.kind == kLayerText || r.kind == kLayerTitleText) texts.push_back(r.text);
    return texts;
  }
};

DesignLayer EmptyPhoto(QRect rect) { return WithMask(DesignOf(kLayerPhoto, rect), rect); }

// Whatever an application did, every layer's objects are whole and a record that claims a photo shows
// one.
void ExpectWholeLayers(const PageSurface& surface) {
  // One page object plus three for each layer: two whole layers make 7 objects, and (7 - 1) % 3 is
  // 0. A layer built only in part leaves a remainder.
  EXPECT_EQ((surface.ObjectCount() - 1) % 3, 0);
  for (int n = 1; n <= GetLayerCount(surface); ++n) {
    const LayerInfo info = GetLayerInfo(surface, n);
    EXPECT_NE(info.kind, 0) << "layer " << n << " has no record";
    // The middle object of the three must be the mask; if it is not, the objects have slipped out
    // of their groups even though their number is right.
    EXPECT_TRUE(surface.Object(3 * n - 1).masks_below) << "layer " << n;
    if (info.kind == kLayerPhoto && info.has_picture == kYes) {
      EXPECT_FALSE(surface.IsEmpty(3 * n - 2)) << n;
    }
  }
}

TEST(ApplyTemplate, RefusalsChangeNothingAndSayNothing) {
  ApplyBench bench;
  bench.Photo("a.jpg");
  const std::vector<DesignLayer> layers{EmptyPhoto({0, 0, 100, 100})};
  QByteArray damaged = TemplateFile({600, 400}, layers);
  damaged.truncate(damaged.size() - 30);
  QByteArray no_page = TemplateFile({600, 400}, layers);
  // The last arguments of TemplateFile are the signature, the version and the number of layers
  // claimed. The fourth case claims 4 layers while the stream holds one, and the version 5 case
  // differs from a good file in its version alone.
  struct Case {
    const char* what;
    QByteArray file;
    const char* sign;
  } cases[] = {
      {"another product's template", TemplateFile({600, 400}, layers, "NOTE"), "TPLT"},
      {"version 5", TemplateFile({600, 400}, layers, "TPLT", 5), "TPLT"},
      {"a damaged layer stream", damaged, "TPLT"},
      {"more layers than the stream holds", TemplateFile({600, 400}, layers, "TPLT", 6, 4), "TPLT"},
      {"no open work's sign", TemplateFile({600, 400}, layers), ""},
  };
  for (const Case& c : cases) {
    bench.template_work.sign = QString::fromLatin1(c.sign);
    // Taken before each application, so that the object count is compared with the state just
    // ahead of this case.
    const PageSnapshot before = bench.surface.TakePageSnapshot();
    const QString path = bench.folder.Put("t.tpt", c.file);
    EXPECT_FALSE(ApplyTemplateToPage(bench.template_context, path, 0, false).has_value()) << c.what;
    EXPECT_EQ(bench.surface.ObjectCount(), int(before.objects.size())) << c.what;
    EXPECT_EQ(bench.Sources(), std::vector<QString>{QStringLiteral("FILE=A.JPG")}) << c.what;
    EXPECT_TRUE(bench.template_work.template_ids.empty()) << c.what;
  }
  EXPECT_FALSE(
      ApplyTemplateToPage(bench.template_context, bench.folder.File("none.tpt"), 0, false).has_value());
  // Checked once after the whole run: none of the refusals, the missing file included, may have
  // shown a message or asked a question.
  EXPECT_TRUE(bench.questions.messages.empty());
  EXPECT_TRUE(bench.questions.asked.empty());

  bench.template_work.sign = QStringLiteral("XXXX");  // accepts any signature
  const QString other = bench.folder.Put("other.tpt", TemplateFile({600, 400}, layers, "CDTP"));
  EXPECT_OK(ApplyTemplateToPage(bench.template_context, other, 0, false));
}

TEST(ApplyTemplate, ThePageShapeIsCheckedForOneProductOnly) {
  // Only the product code 400000 compares the shapes. 2400000 ends in the same digits and still
  // accepts a 600 x 900 design on an 1800 x 1200 page, so the code must be compared whole. Between
  // equal shapes the size does not matter: 900 x 600 fits 1800 x 1200.
  struct Case {
    const char* product;
    QSize page, design;
    bool applied;
    const char* message;
  } cases[] = {
      {"400000", {1800, 1200}, {600, 900}, false, "<452>\t<457><455>"},
      {"400000", {1200, 1200}, {900, 600}, false, "<452>\t<457><456>"},
      {"400000", {800, 1200}, {900, 900}, false, "<452>\t<457><454>"},
      {"400000", {1800, 1200}, {900, 600}, true, ""},
      {"2400000", {1800, 1200}, {600, 900}, true, ""},
  };
  for (const Case& c : cases) {
    ApplyBench bench;
    bench.work.pro_type = QString::fromLatin1(c.product);
    bench.work.page_width = c.page.width();
    bench.work.page_height = c.page.height();
    const QString path = bench.Template({EmptyPhoto({0, 0, 100, 100})}, c.design);
    EXPECT_EQ(ApplyTemplateToPage(bench.template_context, path, 0, false).has_value(), c.applied)
        << c.message;
    // The bench starts without layers, so a refusal must leave 0 and the design's single photo
    // layer makes 1.
    EXPECT_EQ(GetLayerCount(bench.surface), c.applied ? 1 : 0);
    if (!c.applied) {
      EXPECT_EQ(bench.questions.messages, std::vector<QString>{QString::fromLatin1(c.message)});
    }
  }
  // A layout names its shape by the first digit of its shape code: 15 is landscape.
  ApplyBench bench;
  bench.work.pro_type = QStringLiteral("400000");
  bench.work.page_width = 1800;
  bench.work.page_height = 1200;
  EXPECT_OK(ApplyLayoutToPage(bench.template_context,
                              bench.Layout({EmptyPhoto({0, 0, 10, 10})}, {600, 400}, 15), 0, false, false));
  // The design is still drawn at 600 x 400, yet shape code 25 is refused where 15 was accepted:
  // the code decides, not the drawn size.
  EXPECT_FALSE(ApplyLayoutToPage(bench.template_context,
                                 bench.Layout({EmptyPhoto({0, 0, 10, 10})}, {600, 400}, 25), 0, false, false)
                   .has_value());
}

TEST(ApplyTemplate, TheSidesPhotosRefillTheNewPhotoLayersInTheirOrder) {
  // Places are filled from the lowest new photo layer up. With a, b and c on the side and two
  // places, c finds none and is dropped; with a.jpg deleted, b and c move up instead of leaving a
  // gap; a fourth place stays empty.
  struct Case {
    const char* what;
    int new_photo_layers;
    const char* deleted;  // a photo file gone from the work
    std::vector<QString> sources;
  } cases[] = {
      {"two places for three photos", 2, nullptr, {"FILE=A.JPG", "FILE=B.JPG"}},
      {"a photo whose file is gone", 2, "a.jpg", {"FILE=B.JPG", "FILE=C.JPG"}},
      {"more places than photos", 4, nullptr, {"FILE=A.JPG", "FILE=B.JPG", "FILE=C.JPG", ""}},
      {"no places", 0, nullptr, {}},
  };
  for (const Case& c : cases) {
    ApplyBench bench;
    bench.Photo("a.jpg");
    bench.Photo("b.jpg");
    bench.Photo("c.jpg");
    if (c.deleted) {
      ASSERT_TRUE(QFile::remove(bench.folder.File(QStringLiteral("image/") + c.deleted)));
    }
    // The background comes first and takes layer 1, so the photo layers start at layer 2. Sources
    // passes over it, because it lists photo layers only.
    std::vector<DesignLayer> layers{DesignOf(kLayerBackground, {0, 0, 600, 400})};
    for (int i = 0; i < c.new_photo_layers; ++i) layers.push_back(EmptyPhoto({20 + 100 * i, 50, 90, 120}));
    const Result<void> applied =
        ApplyTemplateToPage(bench.template_context, bench.Template(layers), 0, false);
    ASSERT_TRUE(applied.has_value()) << c.what << applied.error();
    EXPECT_EQ(bench.Sources(), c.sources) << c.what;
    ExpectWholeLayers(bench.surface);
    for (const LayerInfo& r : bench.Records())
      if (!r.picture_source.isEmpty()) {
        EXPECT_EQ(r.gamma, 17) << c.what;  // the photo's adjustments go along
      }
    const QString stored = bench.template_work.template_ids[std::pair(2, 0)];
    // The identifier is stored padded with blanks to 32 characters, so a comparison with the bare
    // identifier would fail for a shorter one.
    EXPECT_EQ(stored, QString::fromLatin1(QByteArray(kDesignTemplateId).leftJustified(32, ' ')));
  }
}

TEST(ApplyTemplate, AResourceOrAnUnsafeNameNeverFillsAPhotoLayer) {
  ApplyBench bench;
  const int layer = bench.Photo("a.jpg");
  LayerInfo resource = GetLayerInfo(bench.surface, layer);
  // An "ID=" source names a resource, not a file of the work. The layer is a photo layer like the
  // next one, so only the form of its source keeps it from being carried over.
  resource.picture_source = QStringLiteral("ID=ADORN0001");
  ASSERT_OK(SetLayerInfo(bench.surface, layer, resource));
  const int unsafe = bench.Photo("b.jpg");
  LayerInfo outside = GetLayerInfo(bench.surface, unsafe);
  // From the image folder this path leads back to b.jpg, which does exist. The photo is therefore
  // turned down for the form of its name, not for a missing file.
  outside.picture_source = QStringLiteral("FILE=../image/b.jpg");
  ASSERT_OK(SetLayerInfo(bench.surface, unsafe, outside));
  ASSERT_OK(
      ApplyTemplateToPage(bench.template_context, bench.Template({EmptyPhoto({0, 0, 90, 90})}), 0, false));
  // One new photo layer was on offer and two candidates were on the side; the empty source shows
  // that neither was taken.
  EXPECT_EQ(bench.Sources(), std::vector<QString>{QString()});

  // A downloaded record that names a photo outside the work's image folder keeps its picture only.
  ApplyBench downloaded;
  // Here the design itself claims the picture and the source, and the side has no photo to put in
  // its place. The source must be emptied while the picture stays on object 1.
  DesignLayer shown = DesignOf(kLayerPhoto, {0, 0, 90, 90});
  shown.record.has_picture = kYes;
  shown.record.picture_source = QStringLiteral("FILE=../../home/user/private.jpg");
  ASSERT_OK(ApplyTemplateToPage(downloaded.template_context, downloaded.Template({shown}), 0, false));
  EXPECT_EQ(downloaded.Records().at(0).picture_source, QString());
  EXPECT_EQ(downloaded.Records().at(0).has_picture, kYes);
  EXPECT_FALSE(downloaded.surface.IsEmpty(1));
}

TEST(ApplyTemplate, HeldTextsComeBackOnTopUnlessTheTemplatesTextsReplaceThem) {
  // A template text raises the question while texts are held. Yes drops the held ones and settles
  // it for the texts that follow, so two template texts ask once. No skips just that template
  // text, so the next one asks again.
  struct Case {
    const char* what;
    int template_texts;
    std::deque<bool> answers;
    int asked;
    std::vector<QString> texts;
  } cases[] = {
      {"no texts of its own", 0, {}, 0, {"one", "two"}},
      {"Yes drops the held texts", 1, {true}, 1, {"new 0"}},
      {"No keeps them and skips the template's", 1, {false}, 1, {"one", "two"}},
      {"No twice asks twice", 2, {false, false}, 2, {"one", "two"}},
      {"Yes once asks once", 2, {true}, 1, {"new 0", "new 1"}},
  };
  for (const Case& c : cases) {
    ApplyBench bench;
    bench.Text("one", {30, 40, 120, 20});
    bench.Text("two", {60, 90, 100, 30});
    // Lies on side 1, at 700 and so beyond the 600 of side 0, to show that an application to side
    // 0 leaves it alone.
    bench.Text("other side", {700, 10, 50, 20}, 1);
    bench.questions.answers = c.answers;
    std::vector<DesignLayer> layers{DesignOf(kLayerBackground, {0, 0, 600, 400})};
    for (int i = 0; i < c.template_texts; ++i)
      layers.push_back(
          TextOf({10, 300 + 30 * i, 200, 20}, QStringLiteral("new %1").arg(i).toUtf8().constData()));
    const Result<void> applied =
        ApplyTemplateToPage(bench.template_context, bench.Template(layers), 0, false);
    ASSERT_TRUE(applied.has_value()) << c.what << applied.error();
    std::vector<QString> texts = bench.Texts();
    // Although added last, this text ends up lowest: the layers of side 0 below it are removed and
    // the new and returning ones are put above it. It is taken off the list before the side's own
    // texts are compared.
    EXPECT_EQ(texts.front(), QStringLiteral("other side")) << c.what;  // never touched, and beneath
    texts.erase(texts.begin());
    EXPECT_EQ(texts, c.texts) << c.what;
    EXPECT_EQ(int(bench.questions.asked.size()), c.asked) << c.what;
    if (c.asked) {
      EXPECT_EQ(bench.questions.asked.front(), QStringLiteral("<485>"));
    }
    ExpectWholeLayers(bench.surface);
    // A text that came back stands where it stood.
    for (int n = 1; n <= GetLayerCount(bench.surface); ++n)
      if (GetLayerInfo(bench.surface, n).text == QLatin1String("two")) {
        EXPECT_EQ(bench.surface.Rect(3 * n - 2), QRect(60, 90, 100, 30));
      }
  }
}

TEST(ApplyTemplate, ALayoutKeepsTheSidesBackgroundAndAsksBeforeReplacingIt) {
  const DesignLayer background = DesignOf(kLayerBackground, {0, 0, 600, 400}, Qt::yellow);
  // Answering No keeps the dark green background with its mark of 77; answering Yes brings the
  // layout's yellow one, whose mark is 0. In both runs the background must be layer 1 and the only
  // one, with the photo layer above it.
  for (bool yes : {false, true}) {
    ApplyBench bench;
    bench.Background();
    bench.questions.answers = {yes};
    ASSERT_OK(ApplyLayoutToPage(bench.template_context,
                                bench.Layout({background, EmptyPhoto({10, 10, 90, 90})}), 0, false, false));
    EXPECT_EQ(bench.questions.asked, std::vector<QString>{QStringLiteral("<354>")});
    EXPECT_EQ(FindPageBaseGroup(bench.surface, 0), 1);
    EXPECT_EQ(GetLayerCount(bench.surface), 2);  // the side's background, the layout's photo layer
    const QColor shown(bench.surface.Picture(1).pixel(1, 1));
    EXPECT_EQ(shown, yes ? QColor(Qt::yellow) : QColor(Qt::darkGreen));
    EXPECT_EQ(GetLayerInfo(bench.surface, 1).carried_01, yes ? 0 : 77);
    EXPECT_TRUE(bench.template_work.template_ids.empty());  // a layout stores no identifier
  }

  // A page without layers gets a background first; the layout's own then asks.
  ApplyBench blank;
  blank.surface.RemoveAllObjects();
  // Clearing the surface takes the page's own picture as well, so it is set again: 1200 x 400, two
  // sides of 600 next to each other.
  blank.surface.SetPicture(0, Filled(1200, 400, Qt::white));
  ASSERT_OK(ApplyLayoutToPage(blank.template_context, blank.Layout({background}), 0, false, false));
  EXPECT_EQ(blank.questions.asked.size(), 1u);
  ASSERT_EQ(GetLayerCount(blank.surface), 1);
  const LayerInfo made = GetLayerInfo(blank.surface, 1);
  EXPECT_EQ(made.kind, kLayerBackground);
  // Full opacity and no colour shift: the background must come out with neutral adjustments.
  EXPECT_EQ(made.transparency, 255);
  EXPECT_EQ(made.shift_red, 0);
}

TEST(ApplyTemplate, ALayoutsPhotoLayersWaitForTheSidesPhotos) {
  ApplyBench bench;
  bench.Photo("a.jpg");
  bench.Text("caption", {5, 5, 50, 10});
  DesignLayer shown = EmptyPhoto({10, 10, 90, 90});
  shown.record.has_picture = kYes;  // a layout's photo layers are empty whatever they say
  ASSERT_OK(ApplyLayoutToPage(bench.template_context, bench.Layout({shown, EmptyPhoto({100, 10, 90, 90})}), 0,
                              false, false));
  // The side's photo goes into the first layer even though that layer's record claimed a picture,
  // and the second stays empty because no photo is left.
  EXPECT_EQ(bench.Sources(), (std::vector<QString>{QStringLiteral("FILE=A.JPG"), QString()}));
  EXPECT_EQ(bench.Texts(), std::vector<QString>{QStringLiteral("caption")});

  // A layout of no layers: the texts come back, the photos are gone from the side.
  ApplyBench empty;
  empty.Photo("a.jpg");
  empty.Text("caption", {5, 5, 50, 10});
  // With no layers in the design there is nothing to fill, so the held photo is lost, while the
  // text needs no place and returns by itself.
  ASSERT_OK(ApplyLayoutToPage(empty.template_context, empty.Layout({}), 0, false, false));
  EXPECT_TRUE(empty.Sources().empty());
  EXPECT_EQ(empty.Texts(), std::vector<QString>{QStringLiteral("caption")});
}

TEST(ApplyTemplate, KeepLayersLeavesTheSideAndShowsEmptyFrames) {
  ApplyBench bench;
  bench.surface.RemoveAllObjects();
  bench.surface.SetPicture(0, Filled(1200, 400, Qt::white));
  // The last argument, true, asks for the side's layers to be kept. In this mode the design's
  // empty photo layer gets a visible picture, and its text goes on without a question.
  ASSERT_OK(ApplyTemplateToPage(
      bench.template_context,
      bench.Template({DesignOf(kLayerBackground, {0, 0, 600, 400}), EmptyPhoto({10, 20, 160, 96}),
                      TextOf({10, 300, 200, 20}, "title")}),
      0, true));
  EXPECT_TRUE(bench.questions.asked.empty());
  ASSERT_EQ(GetLayerCount(bench.surface), 3);
  // Object 4 is the picture of layer 2, the photo layer above the background. It has the full size
  // of the mask, 160 x 96, and repeats the tile's pixels from the top left corner without scaling
  // them.
  EXPECT_EQ(bench.surface.Picture(4).size(), QSize(160, 96));  // the empty-photo picture over the mask
  EXPECT_EQ(bench.surface.Picture(4).pixel(3, 5), EmptyPhotoTile().pixel(3, 5));
  EXPECT_EQ(bench.template_work.template_ids.size(), 1u);
}

TEST(ApplyTemplate, TheDesignIsScaledToThePageSideWithItsRoundings) {
  // Side 1 adds the side's width: 10 becomes 610. At half size the picture's 25 (12.5) goes down
  // to 12 and its 81 (40.5) up to 41, while the frame's go to 13 and 40. At a twentieth, 259
  // (12.95) becomes 13 but 258 (12.9) becomes 12, so neither plain cutting nor rounding to the
  // nearest would pass.
  struct Case {
    const char* what;
    int side;
    QSize design;
    QRect picture, frame;
    QRect placed_picture, placed_frame;
  } cases[] = {
      {"the right side", 1, {600, 400}, {10, 20, 30, 40}, {}, {610, 20, 30, 40}, {}},
      {"half size", 0, {1200, 800}, {25, 25, 81, 81}, {25, 25, 81, 81}, {12, 12, 41, 41}, {13, 13, 40, 40}},
      {"a twentieth", 0, {12000, 8000}, {259, 258, 20, 20}, {}, {13, 12, 1, 1}, {}},
  };
  for (const Case& c : cases) {
    ApplyBench bench;
    DesignLayer layer = DesignOf(kLayerAdornment, c.picture);
    // A case with a frame also gets a mask the size of the picture, which the frame offset and the
    // backup width checked below need.
    if (!c.frame.isNull()) layer = WithFrame(WithMask(layer, c.picture), c.frame);
    const Result<void> applied =
        ApplyTemplateToPage(bench.template_context, bench.Template({layer}, c.design), c.side, false);
    ASSERT_TRUE(applied.has_value()) << c.what << applied.error();
    const LayerInfo info = GetLayerInfo(bench.surface, 1);
    EXPECT_EQ(QRect(info.picture_left, info.picture_top, info.picture_width, info.picture_height),
              c.placed_picture)
        << c.what;
    // The record and the surface each hold the rectangle, and both must carry the same rounded
    // values.
    EXPECT_EQ(bench.surface.Rect(1), c.placed_picture) << c.what;
    EXPECT_EQ(info.side, c.side) << c.what;
    if (!c.frame.isNull()) {
      EXPECT_EQ(QRect(info.frame_left, info.frame_top, info.frame_width, info.frame_height), c.placed_frame)
          << c.what;
      // The offset is measured from the frame to the mask after scaling, so it has to agree with
      // the rounded positions rather than with the design's.
      EXPECT_EQ(info.frame_offset_x, info.mask_left - info.frame_left);
      EXPECT_EQ(info.backup_mask_width, info.mask_width);
      EXPECT_TRUE(bench.surface.Object(3).visible);
    }
  }
}

TEST(ApplyTemplate, ABoxTakesTheOutermostRectangle) {
  // The frame decides where there is one, then the mask, then the picture. The middle case shows
  // that size plays no part: the mask of 100 x 100 lies inside the picture of 150 x 150 and still
  // gives the box.
  struct Case {
    bool mask, frame;
    QRect box;
  } cases[] = {
      {true, true, {5, 5, 200, 200}}, {true, false, {20, 20, 100, 100}}, {false, false, {10, 10, 150, 150}}};
  for (const Case& c : cases) {
    ApplyBench bench;
    DesignLayer layer = DesignOf(kLayerAdornment, {10, 10, 150, 150});
    if (c.mask) layer = WithMask(layer, {20, 20, 100, 100});
    if (c.frame) layer = WithFrame(layer, {5, 5, 200, 200});
    ASSERT_OK(ApplyTemplateToPage(bench.template_context, bench.Template({layer}), 0, false));
    const int box = GetLayerBoxObject(bench.surface, 1);
    auto p = [&](const char* n) { return bench.surface.VectorProperty(box, QString::fromLatin1(n)).toInt(); };
    EXPECT_EQ(QRect(p("LEFT"), p("TOP"), p("WIDTH"), p("HEIGHT")), c.box);
  }
}

TEST(ApplyTemplate, AnApplicationThatCannotFinishPutsThePageAndItsSelectionBack) {
  ApplyBench bench;
  const int photo = bench.Photo("a.jpg");
  SelectLayer(bench.context, photo, false);
  bench.canvas.ShowLayerBox(true, photo, false);
  bench.surface.AddObject();  // a stray object: a new layer would be split
  // The page now has 5 objects: its own, three for the photo and the stray one. They do not divide
  // into whole layers, which is what makes the application fail.
  const PageSnapshot before = bench.surface.TakePageSnapshot();
  EXPECT_FALSE(
      ApplyTemplateToPage(bench.template_context, bench.Template({EmptyPhoto({0, 0, 90, 90})}), 0, false)
          .has_value());
  EXPECT_EQ(bench.surface.ObjectCount(), int(before.objects.size()));
  EXPECT_EQ(bench.Sources(), std::vector<QString>{QStringLiteral("FILE=A.JPG")});
  // Repainting must be allowed again after a failure too, or the restored page would not be
  // redrawn.
  EXPECT_FALSE(bench.surface.RepaintSuspended());
  EXPECT_TRUE(bench.template_work.template_ids.empty());
  // The photo is selected again, with its frame shown, as before the application began.
  EXPECT_EQ(bench.state.CurrentLayerIndex, photo);
  ASSERT_FALSE(bench.canvas.layer_box_calls.empty());
  EXPECT_EQ(bench.canvas.layer_box_calls.back(), QStringLiteral("1 %1 0").arg(photo));

  // A successful application leaves no layer selected.
  ASSERT_TRUE(bench.surface.RemoveObject(bench.surface.ObjectCount() - 1));
  ASSERT_OK(
      ApplyTemplateToPage(bench.template_context, bench.Template({EmptyPhoto({0, 0, 90, 90})}), 0, false));
  EXPECT_EQ(bench.state.CurrentLayerIndex, 0);
}

}  // namespace
