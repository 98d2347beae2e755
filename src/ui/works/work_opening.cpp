#include "ui/works/work_opening.h"

#include "engine/core/app_state.h"
#include "engine/core/design_file.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/core/path_texts.h"
#include "engine/core/product_tables.h"
#include "engine/core/utf8_text.h"
#include "engine/core/xml_helpers.h"
#include "engine/document/product_document.h"
#include "engine/document/product_factory.h"
#include "engine/document/work_file.h"
#include "engine/output/task_codes.h"
#include "engine/output/work_tasks.h"
#include "platform/paths.h"
#include "ui/controls/window_services.h"
#include "ui/output/progress_window.h"
#include "ui/works/work_rules.h"
#include "ui/works/work_shell.h"

#include <QApplication>
#include <QFileInfo>

namespace {

bool IsOlderWork(const QString& work_file) {
  return GetFileExtension(work_file).compare(QLatin1String(kOlderWorkExtension), Qt::CaseInsensitive) == 0 ||
         FileStartsWithSign(work_file, QLatin1String(kOlderWorkSign));
}

Result<QString> ProductTypeOf(const QString& work_file) {
  Result<QByteArray> bytes = ReadDesignFile(work_file, ReadWorkPartFrom, QStringLiteral("XML"));
  if (!bytes) return Fail(QStringLiteral("%1: %2").arg(work_file, bytes.error()));
  const Result<QString> text = Utf8ToString(*bytes);
  if (!text) return Fail(QStringLiteral("%1: %2").arg(work_file, text.error()));
  // A page-based work describes itself in "AlbumInfo", a print order in "ProInfo".
  QString type = GetXmlTextAt(*text, QStringLiteral("AlbumInfo/ProType"));
  if (type.isEmpty()) type = GetXmlTextAt(*text, QStringLiteral("ProInfo/ProType"));
  if (type.isEmpty()) return Fail(QStringLiteral("%1 names no product type").arg(work_file));
  return type;
}

}  // namespace

QString OpenTaskFor(const QString& product_type) {
  return QString::fromLatin1(product_type == QLatin1String(kProductPhotoPrint) ? kTaskOpenPhotoPrint
                                                                               : kTaskOpenAlbum);
}

bool OpenStoredWork(AppState& state, WorkShell& shell, const QString& work_file, const QString& caption) {
  if (work_file.isEmpty() || !QFileInfo(ResolvePath(work_file)).isFile()) return false;
  // The older format is described nowhere that this build could read it from.
  if (IsOlderWork(work_file)) {
    shell.ShowMessage(LanguageText(state, Texts::kOlderWork), MessageIcon::Information);
    return false;
  }
  const Result<QString> read_type = ProductTypeOf(work_file);
  if (!read_type) {
    qWarning("%s", qUtf8Printable(read_type.error()));
    shell.ShowMessage(LanguageText(state, Texts::kWorkDamaged), MessageIcon::Information);
    return false;
  }
  const QString& type = *read_type;
  const bool photo_prints = type == QLatin1String(kProductPhotoPrint);
  const ProductRow* row = FindProductRow(type);
  // A print order has no product row: the factory's maker for its code is what offers it.
  const bool offered = photo_prints ? shell.Products().Offers(ProductClass::PhotoPrint)
                                    : row && shell.Products().Offers(row->product_class);
  if (!offered) {
    shell.ShowMessage(LanguageText(state, Texts::kProductNotOffered), MessageIcon::Information);
    return false;
  }
  // The open work is let go before the new document takes its place, so that the page canvas is
  // left with no view of a document that is gone.
  if (state.CurrentWork) shell.Windows().CloseCurrentWork();
  shell.Windows().ShowEditorForProduct(QString(), true);
  if (!CreateProductByType(shell.Documents(), shell.Products(), type)) return false;
  TaskInputs inputs;
  inputs.AlbumPath = work_file;
  if (!shell.Tasks().StartTask(OpenTaskFor(type), inputs, caption)) return false;
  // The task drops a work that did not open and goes back to the works list itself.
  if (photo_prints) {
    // A print order lives in its print list, which the task has refilled.
    if (!state.CurrentWork) return false;
    shell.Windows().ShowPhotoPrintList();
    return true;
  }
  if (!state.CurrentWork || !state.CurrentWork->HasPageList()) return false;
  shell.Windows().ShowEditorForProduct(state.CurrentWork->ProType, false);
  return true;
}
