// The shop's news about the program: CheckWhatNewsUpdate keeps WhatsNew.rtf in the program folder in
// step with the web service by its digest, and frmTip shows it with a box that hides it for the rest
// of the day.
#pragma once

#include "engine/core/app_state.h"
#include "ui/controls/cls_shadow.h"

#include <QDialog>

class FileDownloader;
class QCheckBox;
class QPushButton;
class QTextEdit;

inline constexpr char16_t kWhatsNewFile[] = u"WhatsNew.rtf";
inline constexpr char16_t kWhatsNewRequest[] = u"/WhatNews.ashx?id=KVRNVELLORAN";
inline constexpr int kWhatsNewAttempts = 2;

// Brings the news file up to date. The news file is replaced only by a download that arrived whole
// and matches the announced digest; every failure leaves it byte for byte as it was. An answer
// without a digest keeps the file it has; a download address that is not the service's is not
// followed.
void CheckWhatNewsUpdate(const AppState& state, FileDownloader& downloader);

class frmTip : public QDialog {
  Q_OBJECT

 public:
  explicit frmTip(AppState& state, QWidget* parent = nullptr);
  ~frmTip() override;

  // Loads the news file as rich text; false when there is none (or it cannot be read).
  bool LoadFile();
  QCheckBox* Check1() const { return check_; }  // not again today
  QPushButton* OKButton() const { return ok_; }
  QTextEdit* RichTextBox1() const { return text_; }  // the news

 protected:
  void done(int result) override;

 private:
  void WriteSetting();

  AppState& state_;
  QTextEdit* text_ = nullptr;
  QCheckBox* check_ = nullptr;
  QPushButton* ok_ = nullptr;
  clsShadow shadow_;
  bool loaded_ = false;
  bool written_ = false;
};
