// The page editor is made before the lower panel that it asks (the panel is given the editor), so the
// editor is given this relay, which hands every call on to the panel once the panel is set. Before
// that it answers as an empty panel does.
#pragma once

#include "ui/editor/canvas_context.h"

// Passes panel calls through a single pointer that is tested on every call, so a target set late
// takes effect from the next call on. While the pointer is null, setters and commands are dropped
// rather than queued, and nothing is replayed once a target arrives; queries return fixed
// fallbacks. The relay keeps no panel state of its own and does not own the target, which must
// outlive its use here or be taken out with SetTarget(nullptr).
class CanvasPanelRelay : public CanvasPanel {
 public:
  void SetTarget(CanvasPanel* target) { target_ = target; }
  CanvasPanel* Target() const { return target_; }

  void SetNowSetValue(bool setting) override {
    if (target_) target_->SetNowSetValue(setting);
  }
  int TransparencySliderMaximum(int slider) const override {
    // Without a panel each slider, whatever its number, reports 255 as its maximum.
    return target_ ? target_->TransparencySliderMaximum(slider) : 255;
  }
  void SetTransparencySlider(int slider, int value, bool enabled) override {
    if (target_) target_->SetTransparencySlider(slider, value, enabled);
  }
  void SetBorderWidthTag(const QString& tag) override {
    if (target_) target_->SetBorderWidthTag(tag);
  }
  void SetBorderWidthIndex(int width) override {
    if (target_) target_->SetBorderWidthIndex(width);
  }
  void SetBorderColour(std::int32_t colour) override {
    if (target_) target_->SetBorderColour(colour);
  }
  bool ExpertMode() const override { return target_ && target_->ExpertMode(); }
  // The two automatic options count as checked without a panel, hence the negated test with "or";
  // ExpertMode uses "and" and so falls back to false.
  bool AutoColourChecked() const override { return !target_ || target_->AutoColourChecked(); }
  bool AutoSkinToneChecked() const override { return !target_ || target_->AutoSkinToneChecked(); }
  int PageStripCount() const override { return target_ ? target_->PageStripCount() : 0; }
  void SelectPageStripEntry(int index) override {
    if (target_) target_->SelectPageStripEntry(index);
  }
  void ShowPage(bool save_current_page) override {
    if (target_) target_->ShowPage(save_current_page);
  }
  void ShowPanel(int panel) override {
    if (target_) target_->ShowPanel(panel);
  }
  void SetPickButtons(bool first_checked, bool second_checked) override {
    if (target_) target_->SetPickButtons(first_checked, second_checked);
  }
  // The fallback is an invalid QColor, not black, so isValid() tells a missing reference colour
  // from a real one.
  QColor ReferenceColour() const override { return target_ ? target_->ReferenceColour() : QColor(); }
  void SetReferenceColour(const QColor& colour) override {
    if (target_) target_->SetReferenceColour(colour);
  }
  void SetPageColour(const QColor& colour) override {
    if (target_) target_->SetPageColour(colour);
  }
  bool HideUsedPhotos() const override { return target_ && target_->HideUsedPhotos(); }
  void SetHideUsedPhotos(bool hide) override {
    if (target_) target_->SetHideUsedPhotos(hide);
  }
  QStringList TrayFileNames() override { return target_ ? target_->TrayFileNames() : QStringList(); }
  void SelectTrayEntry(int index) override {
    if (target_) target_->SelectTrayEntry(index);
  }
  QString DragFileName(const CanvasDragItem& item) const override {
    return target_ ? target_->DragFileName(item) : QString();
  }
  QString DragCaption(const CanvasDragItem& item, int line) const override {
    return target_ ? target_->DragCaption(item, line) : QString();
  }
  QSize DragThumbSize(const CanvasDragItem& item) const override {
    // A default QSize is -1 by -1, which isEmpty() and isValid() both tell apart from a real
    // thumbnail size.
    return target_ ? target_->DragThumbSize(item) : QSize();
  }

 private:
  CanvasPanel* target_ = nullptr;
};
