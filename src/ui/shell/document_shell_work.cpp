/*
 * Passes the shell's requests to the open work and answers for it when there is none: empty, zero
 * or false for the queries, an error for the saves, no canvas, and no action for the rest. The
 * work belongs to the shared state and can change between calls, so each member tests IsOpen
 * first. Only the canvas is kept here, tied to the document it was made for.
 */
#include "ui/shell/document_shell_work.h"

#include "engine/document/product_document.h"

namespace {
Result<void> NoWork() { return Fail(QStringLiteral("no work is open")); }
}  // namespace

QString DocumentShellWork::Name() const { return IsOpen() ? state_.CurrentWork->name : QString(); }
QString DocumentShellWork::ProType() const { return IsOpen() ? state_.CurrentWork->ProType : QString(); }
QString DocumentShellWork::ProID() const { return IsOpen() ? state_.CurrentWork->ProID : QString(); }
QString DocumentShellWork::ProductName() const {
  return IsOpen() ? state_.CurrentWork->ProductName : QString();
}
QString DocumentShellWork::NewCaption() const {
  return IsOpen() ? state_.CurrentWork->NewCaption : QString();
}
bool DocumentShellWork::HasTitlePage() const { return IsOpen() && state_.CurrentWork->HasTitlePage(); }
int DocumentShellWork::AlbumWidth() const { return IsOpen() ? state_.CurrentWork->GetalbumWidth() : 0; }
int DocumentShellWork::AlbumHeight() const { return IsOpen() ? state_.CurrentWork->GetalbumHeight() : 0; }

Result<void> DocumentShellWork::SavePage(int page_index) {
  return IsOpen() ? state_.CurrentWork->SavePage(page_index) : NoWork();
}

Result<void> DocumentShellWork::SaveAlbum(const QString& work_file) {
  return IsOpen() ? state_.CurrentWork->SaveAlbum(work_file) : NoWork();
}

Result<void> DocumentShellWork::SavePageToFile(int page_index, const QString& path, bool clear_photo) {
  return IsOpen() ? state_.CurrentWork->SavePageToFile(page_index, path, false, clear_photo) : NoWork();
}

void DocumentShellWork::SwapPage() {
  if (IsOpen()) state_.CurrentWork->SwapPage();
}

void DocumentShellWork::ClearPage(int page_index, int side) {
  if (IsOpen()) state_.CurrentWork->ClearPage(page_index, side);
}

void DocumentShellWork::CloseWork() {
  if (!IsOpen()) return;
  state_.CurrentWork->ClearAlbum();
  // The canvas was made from a reference to the document, so it goes before CurrentWork gives up
  // what may be the last ownership.
  canvas_.reset();
  canvas_of_.reset();
  state_.CurrentWork.reset();
}

CanvasWork* DocumentShellWork::Canvas() {
  if (!IsOpen()) return nullptr;
  // The weak pointer does not keep a closed document alive. Once that document is gone, lock gives
  // null, so a new one at the same address is not mistaken for it. Pointers returned earlier end
  // with the old canvas.
  if (canvas_of_.lock() != state_.CurrentWork) {
    canvas_ = std::make_unique<DocumentCanvasWork>(*state_.CurrentWork);
    canvas_of_ = state_.CurrentWork;
  }
  return canvas_.get();
}
