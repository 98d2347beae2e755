/*
 * Checks how a layer number leads to its objects on a page surface, and the texts kept on those
 * objects. Object 0 holds the page picture, and a layer adds a picture, a mask and a frame object
 * after it. The picture object's text carries the layer's record and the mask object's text the
 * number of its box. Source strings such as ID=abc are tested apart, without a surface.
 */
#include "engine/layers/layer_addressing.h"

#include "layer_fixtures.h"
#include "test_support.h"

using namespace ModuleLayer;

namespace {

// Layer n has its picture at 3n - 2, its mask at 3n - 1 and its frame at 3n. Layer 0 still gets an
// answer, so having a value does not mean that the layer exists.
TEST(LayerAddressing, ObjectIndexesFollowTheLayerNumberIn16Bits) {
  const LayerObjectIndexes two = *GetLayerObjectIndexes(2);
  EXPECT_EQ(two.mask, 5);
  EXPECT_EQ(two.picture, 4);
  EXPECT_EQ(two.frame, 6);
  EXPECT_EQ(two.layer, 2);
  const LayerObjectIndexes none = *GetLayerObjectIndexes(0);
  EXPECT_EQ(none.mask, -1);
  EXPECT_EQ(none.picture, -2);
  EXPECT_EQ(none.frame, 0);
  // The last layer's frame is 3 x 10922 = 32766; one layer more would need 32769, past the 16-bit
  // limit of 32767, and 3 x -11000 falls below the lower limit.
  EXPECT_EQ(GetLayerObjectIndexes(kMaxLayerNumber)->frame, 32766);
  EXPECT_FALSE(GetLayerObjectIndexes(kMaxLayerNumber + 1).has_value());
  EXPECT_FALSE(GetLayerObjectIndexes(-11000).has_value());

  // A template group takes five objects, from the frame alpha at 5n - 4 to the mask at 5n; group
  // 6553 ends at 32765, while 6554 would need 32770.
  const TemplateObjectIndexes t = *GetTemplateObjectIndexes(1);
  EXPECT_EQ(t.mask, 5);
  EXPECT_EQ(t.picture, 4);
  EXPECT_EQ(t.picture_alpha, 3);
  EXPECT_EQ(t.frame, 2);
  EXPECT_EQ(t.frame_alpha, 1);
  EXPECT_TRUE(GetTemplateObjectIndexes(6553).has_value());
  EXPECT_FALSE(GetTemplateObjectIndexes(6554).has_value());
}

TEST(LayerAddressing, LayerCountAndRange) {
  PageSurface surface;
  const std::pair<int, int> objects_layers[] = {{1, 0}, {4, 1}, {7, 2}, {6, 2}};
  // The six-object case must stay last, because the HasLayer checks below run on the surface that
  // the loop leaves behind.
  for (auto [objects, layers] : objects_layers) {
    surface.Reset();
    while (surface.ObjectCount() < objects) surface.AddObject();
    EXPECT_EQ(GetLayerCount(surface), layers) << objects;
  }
  // Six objects count as two layers, but the second has no frame object: it is no layer to work on.
  EXPECT_TRUE(HasLayer(surface, 1));
  EXPECT_FALSE(HasLayer(surface, 2));
  EXPECT_FALSE(HasLayer(surface, 0));
}

TEST(LayerAddressing, SourceValues) {
  struct Case {
    const char* source;
    const char* value;
    const char* file;  // GetSourceValueOfKind(File)
  } cases[] = {
      {" file=abc.jpg ", "abc.jpg", "abc.jpg"},
      {"FILE=", "", ""},
      {"ID=ab", "", ""},  // shorter than 6 characters
      {"ID=abc", "abc", ""},
      {"Id=Resource01", "Resource01", ""},
      {"CLR=1,2,3", "1,2,3", ""},
      {"PHOTO=x.jpg", "", ""},
      {"\tFILE=x.jpg", "", ""},  // only blanks are trimmed
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetSourceValue(QString::fromUtf8(c.source)), QString::fromUtf8(c.value)) << c.source;
    // Asking for one kind gives an empty text for a source of another kind, so an ID is not taken
    // for a file name.
    EXPECT_EQ(GetSourceValueOfKind(QString::fromUtf8(c.source), SourceKind::File), QString::fromUtf8(c.file))
        << c.source;
  }
  EXPECT_EQ(GetSourceValueOfKind(QStringLiteral("ID=abc"), SourceKind::Id), QStringLiteral("abc"));
  EXPECT_EQ(GetSourceValueOfKind(QStringLiteral("CLR=0,0,0"), SourceKind::Colour), QStringLiteral("0,0,0"));
  EXPECT_EQ(MakeSource(SourceKind::File, QStringLiteral("A.JPG")), QStringLiteral("FILE=A.JPG"));
  EXPECT_EQ(MakeSource(SourceKind::Id, QStringLiteral("x")), QStringLiteral("ID=x"));
}

TEST(LayerAddressing, OnlyPlainFileNamesOfFileSourcesJoinAPath) {
  const std::pair<const char*, const char*> cases[] = {
      {"FILE=IMG_0001.JPG", "IMG_0001.JPG"},
      {"FILE=../secret.jpg", ""},
      {"FILE=..", ""},
      {"FILE=a\\b.jpg", ""},
      {"FILE=/etc/passwd", ""},
      {"ID=abcdef", ""},
  };
  for (auto [source, name] : cases)
    EXPECT_EQ(PlainSourceFileName(QString::fromUtf8(source)), QString::fromUtf8(name)) << source;
}

TEST(LayerAddressing, BoxObjectsAndRecordsTravelWithTheirObjects) {
  PageSurface surface;
  MakePage(surface, 100, 100);
  const int layer = AppendLayer(surface, Record(kLayerPhoto));
  EXPECT_EQ(GetLayerBoxObject(surface, layer), -1);  // a mask object without text names no box
  SetLayerBoxObject(surface, layer, 7);
  EXPECT_EQ(surface.Text(2), QStringLiteral("7"));
  EXPECT_EQ(GetLayerBoxObject(surface, layer), 7);
  // The text is read as a number and rounded, not cut, so 12.6 names box 13.
  surface.SetText(2, QStringLiteral("12.6"));
  EXPECT_EQ(GetLayerBoxObject(surface, layer), 13);
  EXPECT_EQ(GetLayerBoxObject(surface, 2), -1);

  LayerInfo info = Record(kLayerText);
  info.text = QStringLiteral("hello");
  ASSERT_OK(SetLayerInfo(surface, layer, info));
  EXPECT_TRUE(GetLayerInfo(surface, layer) == info);
  EXPECT_FALSE(SetLayerInfo(surface, 2, info).has_value());
  EXPECT_TRUE(GetLayerInfo(surface, 2) == LayerInfo::Zero());
  surface.SetText(1, QString());
  EXPECT_TRUE(GetLayerInfo(surface, layer) == LayerInfo::Zero());  // no text: kind 0, transparency 0
}

TEST(LayerAddressing, TheBaseLayerOfASide) {
  PageSurface surface;
  MakePage(surface, 200, 100);
  EXPECT_EQ(FindPageBaseGroup(surface, 0), -1);
  EXPECT_TRUE(IsCurrentSideEmpty(surface, 0));
  AppendLayer(surface, Record(kLayerPhoto, 0));
  AppendLayer(surface, Record(kLayerBackground, 0));
  AppendLayer(surface, Record(kLayerBackground, 0));
  // Layers 2 and 3 are both backgrounds of side 0, and the lower number wins. Side 1 has none, so
  // the OrFirst form falls back to layer 1.
  EXPECT_EQ(FindPageBaseGroup(surface, 0), 2);
  EXPECT_EQ(FindPageBaseGroup(surface, 1), -1);
  EXPECT_EQ(FindPageBaseGroupOrFirst(surface, 1), 1);
  EXPECT_FALSE(IsCurrentSideEmpty(surface, 0));
  EXPECT_TRUE(IsCurrentSideEmpty(surface, 1));
}

}  // namespace
