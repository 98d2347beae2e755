// The note book's template list: every template set downloaded for its product, one after the other.
#include "engine/variants/book/class_note_book.h"

#include "engine/document/document_xml.h"
#include "engine/document/editor_lists.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pugixml.hpp>

void ClassNoteBook::OpenTemplateByUwID(std::int16_t index, const QString& uwid, bool clear_list) {
  OpenTemplateSet(index, uwid, clear_list);
}

void ClassNoteBook::OpenTemplateList(const QString&) {
  AppState& state = State();
  state.CancelLoading = false;
  if (!IsPlainFileName(ProType)) return;
  const QString folder = ResolveBelow(state.AppFolder, QStringLiteral("data\\index\\") + ProType);
  if (!QFileInfo(folder).isDir()) return;  // the list keeps what it shows
  Lists().resource_lists[std::size_t(kTemplateSetList)].Clear();
  // The index files carry no extension; they are met in name order.
  const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
  for (const QFileInfo& file : files) {
    if (!file.suffix().isEmpty() || !IsPlainFileName(file.fileName())) continue;
    if (ProductIdOfTemplateSet(file.filePath()) != ProID) continue;  // exact, letter case included
    OpenTemplateSet(kTemplateSetList, file.fileName(), false);
  }
  state.CancelLoading = false;
}
