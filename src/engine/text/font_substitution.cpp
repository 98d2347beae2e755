#include "engine/text/font_substitution.h"

#include <QFontDatabase>

#include <array>

namespace {

struct FontStandIn {
  const char16_t* family;  // as stored works and templates name it, compared without letter case
  const char* stand_in;
};

// Windows faces of stored works and templates, and the installed face of the same kind.
constexpr std::array kStandIns{
    FontStandIn{u"新細明體", "Noto Serif CJK TC"},
    FontStandIn{u"細明體", "Noto Serif CJK TC"},
    FontStandIn{u"PMingLiU", "Noto Serif CJK TC"},
    FontStandIn{u"MingLiU", "Noto Serif CJK TC"},
    FontStandIn{u"MingLiU_HKSCS", "Noto Serif CJK TC"},
    FontStandIn{u"新宋体", "Noto Serif CJK SC"},
    FontStandIn{u"宋体", "Noto Serif CJK SC"},
    FontStandIn{u"SimSun", "Noto Serif CJK SC"},
    FontStandIn{u"NSimSun", "Noto Serif CJK SC"},
    FontStandIn{u"標楷體", "LXGW WenKai"},
    FontStandIn{u"DFKai-SB", "LXGW WenKai"},
    FontStandIn{u"楷体", "LXGW WenKai"},
    FontStandIn{u"KaiTi", "LXGW WenKai"},
    FontStandIn{u"微軟正黑體", "Noto Sans CJK TC"},
    FontStandIn{u"Microsoft JhengHei", "Noto Sans CJK TC"},
    FontStandIn{u"Microsoft JhengHei UI", "Noto Sans CJK TC"},
    FontStandIn{u"微软雅黑", "Noto Sans CJK SC"},
    FontStandIn{u"Microsoft YaHei", "Noto Sans CJK SC"},
    FontStandIn{u"黑体", "Noto Sans CJK SC"},
    FontStandIn{u"SimHei", "Noto Sans CJK SC"},
    FontStandIn{u"MS Gothic", "Noto Sans CJK JP"},
    FontStandIn{u"MS Mincho", "Noto Serif CJK JP"},
    FontStandIn{u"Arial", "Liberation Sans"},
    FontStandIn{u"Helvetica", "Liberation Sans"},
    FontStandIn{u"Tahoma", "Liberation Sans"},
    FontStandIn{u"Verdana", "Liberation Sans"},
    FontStandIn{u"Segoe UI", "Liberation Sans"},
    FontStandIn{u"MS Sans Serif", "Liberation Sans"},
    FontStandIn{u"Microsoft Sans Serif", "Liberation Sans"},
    FontStandIn{u"Arial Narrow", "Liberation Sans Narrow"},
    FontStandIn{u"Times New Roman", "Liberation Serif"},
    FontStandIn{u"Times", "Liberation Serif"},
    FontStandIn{u"Georgia", "Liberation Serif"},
    FontStandIn{u"Courier New", "Liberation Mono"},
    FontStandIn{u"Courier", "Liberation Mono"},
    FontStandIn{u"Consolas", "Liberation Mono"},
};

bool IsInstalled(const QString& family) { return !family.isEmpty() && QFontDatabase::hasFamily(family); }

}  // namespace

// The installed test takes the name as given, while the table lookup ignores outer spaces and
// letter case. Where SimSun is missing, " simsun " becomes "Noto Serif CJK SC" if that is
// installed.
QString SubstituteFontFamily(const QString& family) {
  if (IsInstalled(family)) return family;
  const QString name = family.trimmed();
  for (const FontStandIn& entry : kStandIns) {
    if (name.compare(QString::fromUtf16(entry.family), Qt::CaseInsensitive) != 0) continue;
    const QString stand_in = QString::fromLatin1(entry.stand_in);
    if (IsInstalled(stand_in)) return stand_in;
    // Ends the search at the first matching name, so a second entry for the same family would
    // never be tried. The default family is then returned without an installed test.
    break;
  }
  return QString::fromLatin1(kDefaultTextFamily);
}

QStringList DrawingFontFamilies(const QString& family) {
  const QString substitute = SubstituteFontFamily(family);
  if (family.isEmpty() || substitute == family) return {substitute};
  return {family, substitute};
}
