// The text editor's rules without its window: the style and alignment tables, the list choice by
// number, the colour limits, the arguments a title is rendered with, the centring of a new picture,
// and the plain-only pasting of the edit box.
#include "ui/text/text_edit_rules.h"
#include "engine/core/app_state.h"
#include "test_support.h"
#include "ui/text/rich_text_box.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QPainter>

TEST(TextEditRules, StyleIdentifiersAreNotInListOrder) {
  // The index is the place in the style list, the value is the identifier a layer's record stores:
  // place 1 holds identifier 4, place 4 holds 3. Mixing the two up would silently pick another
  // style.
  const int ids[] = {0, 4, 2, 5, 3, 6, 7};
  for (int position = 0; position < 7; ++position) EXPECT_EQ(StylePositionOfId(ids[position]), position);
  EXPECT_EQ(StylePositionOfId(1), -1);  // the record's default names no style
  EXPECT_EQ(kWordArtStyles[6].caption_text, 253);
}

// Three numberings meet here: the code stored in the record, the button's identifier and the title
// renderer's value. Code 3 is button 17 but 4 for the renderer. Buttons 15 and 17 both centre a
// paragraph, so the button cannot be recovered from the paragraph's alignment.
TEST(TextEditRules, AlignmentButtonsAndCodes) {
  struct Case {
    int code, button, word_art;
    Qt::Alignment paragraph;
  } cases[] = {
      {0, 14, 0, Qt::AlignLeft},
      {1, 16, 1, Qt::AlignRight},
      {2, 15, 2, Qt::AlignHCenter},
      {3, 17, 4, Qt::AlignHCenter},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AlignmentButtonOfCode(c.code), c.button);
    EXPECT_EQ(AlignmentCodeOfButton(c.button), c.code);
    EXPECT_EQ(WordArtAlignmentOfButton(c.button), c.word_art);
    EXPECT_EQ(ParagraphAlignmentOfButton(c.button), c.paragraph);
  }
  // An unknown code falls back to button 14, the left one.
  EXPECT_EQ(AlignmentButtonOfCode(9), 14);
  EXPECT_EQ(AlignmentCodeOfButton(0), -1);  // none down keeps the stored code
  EXPECT_EQ(WordArtAlignmentOfButton(0), 0);
}

TEST(TextEditRules, ListChoiceByNumber) {
  const QStringList sizes = FontSizeEntries();
  ASSERT_EQ(sizes.size(), 199);
  EXPECT_EQ(sizes.indexOf(QStringLiteral("12")), 10);
  // The arguments are the entries, the current index and the number wanted. "12" is at index 10,
  // so 11 is found one place before it.
  EXPECT_EQ(ChooseEntryByNumber(sizes, 10, 11), 9);
  EXPECT_EQ(ChooseEntryByNumber(sizes, 10, 300), 10);  // not offered: the choice stays
  EXPECT_EQ(ChooseEntryByNumber(sizes, 10, 0), 10);
  EXPECT_EQ(ChooseEntryByNumber(sizes, -1, 300), 0);         // no choice at all: the first entry
  EXPECT_EQ(ChooseEntryByNumber({"5", "7", "5"}, 1, 5), 2);  // the last match wins
  // An empty list has no first entry to fall back on, so the answer stays -1.
  EXPECT_EQ(ChooseEntryByNumber({}, -1, 5), -1);
  EXPECT_EQ(CharacterSpacingEntries().size(), 51);
  const QStringList lines = LineSpacingEntries(QStringLiteral("自動"));
  EXPECT_EQ(lines.first(), QStringLiteral("自動"));
  EXPECT_EQ(lines.size(), 201);
}

TEST(TextEditRules, Colours) {
  // Each channel is capped at 250 by itself; the others are not scaled along, as pure red shows.
  EXPECT_EQ(LimitTextColour(QColor(255, 255, 255)), QColor(250, 250, 250));
  EXPECT_EQ(LimitTextColour(QColor(255, 0, 0)), QColor(250, 0, 0));
  EXPECT_EQ(LimitTextColour(QColor(100, 200, 250)), QColor(100, 200, 250));
  EXPECT_TRUE(WantsGreyInputBackground(QColor(250, 250, 250)));
  EXPECT_TRUE(WantsGreyInputBackground(QColor(211, 211, 211)));
  // One channel at 210 is enough to refuse the grey, although the average here is 240. The
  // brightness is not averaged over the channels.
  EXPECT_FALSE(WantsGreyInputBackground(QColor(210, 255, 255)));
  // Red sits in the lowest byte: 1 + 2 × 256 + 3 × 65536 = 0x030201, the reverse of the usual
  // "#rrggbb" order.
  EXPECT_EQ(StoredColour(QColor(1, 2, 3)), 0x030201);
  EXPECT_EQ(ColourOfStored(0x030201), QColor(1, 2, 3));
}

TEST(TextEditRules, DistortingFontsByExactCase) {
  EXPECT_TRUE(IsDistortingFont(QStringLiteral("Microsoft JhengHei")));
  // Words after the family name do not prevent a match, so comparing whole names for equality
  // would not do.
  EXPECT_TRUE(IsDistortingFont(QStringLiteral("Microsoft JhengHei UI Light")));
  EXPECT_TRUE(IsDistortingFont(QStringLiteral("微軟正黑體 Bold")));
  EXPECT_FALSE(IsDistortingFont(QStringLiteral("microsoft jhenghei")));
  EXPECT_FALSE(IsDistortingFont(QStringLiteral("Noto Sans CJK TC")));
}

TEST(TextEditRules, TitleArgumentsAtPrintAndInThePreview) {
  TitleSettings t;
  t.font_size = 12;
  t.character_spacing = 100;
  t.line_spacing = 12;
  t.outline_width = 3;
  t.shadow_width = 2;
  t.shadow_dx = 3;
  t.shadow_dy = -5;
  t.alignment_button = kButtonAlignBoth;
  t.style_position = 6;
  t.bold = true;
  // Point sizes become pixels from the resolution alone: 12 × 300 / 72 = 50. The ratio 2.5 is
  // applied to outline and shadow, which the sliders give at preview scale.
  const WordArtImageArguments print = FinalTitleArguments(t, 300, 2.5, QSize(3000, 1125));
  EXPECT_EQ(print.font_size, 50);
  EXPECT_EQ(print.now_span_size, 5);
  EXPECT_EQ(print.now_line_size, 50);
  EXPECT_EQ(print.font_stroke_width, 5);  // 2.5 × 0.7 × 3 = 5.25
  EXPECT_EQ(print.font_shadow_width, 5);
  EXPECT_EQ(print.font_shadow_dx, 8);    // 7.5 to even
  EXPECT_EQ(print.font_shadow_dy, -12);  // -12.5 to even
  EXPECT_EQ(print.font_alignment, 4);
  // The renderer gets the place in the style list, 6, while a layer's record would store
  // identifier 7 for the same style.
  EXPECT_EQ(print.font_style, 6);
  EXPECT_EQ(print.font_b, -1);
  EXPECT_EQ(print.width, 3000);

  // The preview takes the inverse ratio, 0.4, and shrinks the text sizes with it: 50 × 0.4 = 20,
  // and the character spacing 5 × 0.4 = 2. Outline and shadow pass unscaled.
  const WordArtImageArguments preview =
      PreviewTitleArguments(t, 300, static_cast<float>(1 / 2.5), QSize(1200, 450));
  EXPECT_EQ(preview.now_line_size, 20);  // 12 × 300 / 72 / 2.5
  EXPECT_EQ(preview.font_size, 20);
  EXPECT_EQ(preview.now_span_size, 2);
  EXPECT_EQ(preview.font_stroke_width, 3);  // the slider as it stands
  EXPECT_EQ(preview.font_shadow_dy, -5);
  t.line_spacing = 0;
  EXPECT_EQ(PreviewTitleArguments(t, 300, 0.4f, QSize()).now_line_size, 0);
}

TEST(TextEditRules, EachKindWritesOnlyItsOwnSlots) {
  // The slots get telling values, so that a slot overwritten by mistake differs from what it held.
  LayerInfo before;
  before.side = 1;
  before.angle = 12;
  before.picture_style = 6;
  before.outline_width = 3;
  before.third_text_colour = 0x102030;
  before.text_opacity = 40;
  before.shadow_dx = -2;
  before.character_spacing = 50;
  before.line_spacing = 20;
  before.text_style_3 = -1;
  before.text_alignment = 1;

  PlainSettings plain;
  plain.rtf = QStringLiteral("{\\rtf1 a}");
  plain.font_size = 18;
  plain.bold = true;
  plain.wrap = false;
  plain.vertical = true;
  LayerInfo p = before;
  WritePlainTextSlots(p, plain);
  EXPECT_EQ(p.kind, kLayerText);
  EXPECT_EQ(p.text_style_1, -1);
  // The -1 set above is overwritten: a plain text writes its underline even when it is off.
  EXPECT_EQ(p.text_style_3, 0);
  EXPECT_EQ(p.layout_toggle, kYes);
  EXPECT_EQ(p.auto_line_wrap, kNo);  // the wrap choice is kept for the next edit
  EXPECT_EQ(p.text_alignment, 1);    // no alignment button down: the stored code stays
  // Puts back the slots a plain text may write and compares the whole record, so a change in any
  // other slot fails. A slot newly written by WritePlainTextSlots must be added here.
  LayerInfo title_slots_back = p;
  title_slots_back.kind = before.kind, title_slots_back.text = before.text;
  title_slots_back.font_name = before.font_name, title_slots_back.font_size = before.font_size;
  title_slots_back.text_style_1 = before.text_style_1, title_slots_back.text_style_2 = before.text_style_2;
  title_slots_back.text_style_3 = before.text_style_3, title_slots_back.layout_toggle = before.layout_toggle;
  title_slots_back.text_colour = before.text_colour, title_slots_back.auto_line_wrap = before.auto_line_wrap;
  EXPECT_EQ(title_slots_back, before);  // V37..V48, V87..V89, V91, V92 and the rest untouched

  TitleSettings title;
  title.alignment_button = kButtonAlignBoth;
  // A negative colour stands for a fill picture, so it must reach the record unchanged.
  title.fill_colour = -1;
  LayerInfo t = before;
  WriteTitleTextSlots(t, title, QStringLiteral("{\\rtf1 b}"), 5, false, true);
  EXPECT_EQ(t.kind, kLayerTitleText);
  EXPECT_EQ(t.picture_style, 5);
  // The record stores code 3 for this button, not the 4 the renderer is given.
  EXPECT_EQ(t.text_alignment, 3);
  EXPECT_EQ(t.text_colour, -1);
  EXPECT_EQ(t.auto_line_wrap, kYes);
  EXPECT_EQ(t.text_style_3, -1);  // underline is the plain panel's own
  EXPECT_EQ(t.side, 1);
  EXPECT_EQ(t.angle, 12);
}

TEST(TextEditRules, SizesAndCentring) {
  EXPECT_EQ(PrintPictureSize(2.5, 1200, 450), QSize(3000, 1125));
  EXPECT_EQ(PrintPictureSize(1.25, 3, 5), QSize(4, 6));  // 3.75 → 4, 6.25 → 6
  EXPECT_FLOAT_EQ(PlainTextRatio(300), 300.0f / 72.0f * 0.75f);
  // A picture 5 wider: the left moves by 2.5, to even.
  EXPECT_EQ(CentredPictureRect(QRect(100, 50, 40, 20), QSize(45, 20)), QRect(98, 50, 45, 20));
  // Halves go to the even number here too: 101 − 2.5 = 98.5 gives 98, and 50 − 1.5 = 48.5 gives
  // 48. The case before has 97.5, which also gives 98.
  EXPECT_EQ(CentredPictureRect(QRect(101, 50, 40, 20), QSize(45, 23)), QRect(98, 48, 45, 23));
  EXPECT_EQ(TextDpi(254, QStringLiteral("2400000")), 254);
  // With no resolution of its own (0), the result must still be positive.
  EXPECT_GT(TextDpi(0, QStringLiteral("2400000")), 0);
}

// Every way in (Ctrl+V, Shift+Ins, the context menu, a drop) goes through insertFromMimeData.
class PasteDoor : public RichTextBox {
 public:
  using RichTextBox::canInsertFromMimeData;
  using RichTextBox::insertFromMimeData;
};

TEST(RichTextBoxPaste, OnlyPlainTextComesIn) {
  PasteDoor box;
  box.insertPlainText(QStringLiteral("a"));
  // Offers HTML, plain text and an image at once, as a browser's clipboard may; only the plain
  // text may arrive.
  QMimeData rich;
  rich.setHtml(QStringLiteral("<b>粗</b><img src=\"data:image/png;base64,AAAA\">"));
  rich.setText(QStringLiteral("粗"));
  rich.setImageData(QImage(4, 4, QImage::Format_RGB32));
  box.insertFromMimeData(&rich);
  EXPECT_EQ(box.toPlainText(), QStringLiteral("a粗"));
  EXPECT_FALSE(box.toHtml().contains(QStringLiteral("<img")));
  // The bold of the HTML must not linger in the cursor's format, or the next typed characters
  // would take it on.
  EXPECT_LE(box.textCursor().charFormat().fontWeight(), QFont::Normal);
  QMimeData picture_only;
  picture_only.setImageData(QImage(4, 4, QImage::Format_RGB32));
  EXPECT_FALSE(box.canInsertFromMimeData(&picture_only));
  // Inserts in spite of the refusal above: a direct call must leave the text unchanged too.
  box.insertFromMimeData(&picture_only);
  EXPECT_EQ(box.toPlainText(), QStringLiteral("a粗"));
}
