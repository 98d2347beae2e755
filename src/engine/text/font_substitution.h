// Which installed font stands in for a font that a text names but this machine lacks. Stored works
// and templates name Windows fonts (新細明體, 標楷體, Arial...); the text keeps the name it was
// given, and drawing uses the family list that this unit answers.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The installed family that draws a text set in `family`: the family itself when it is installed,
// else the closest installed family by kind (serif Ming faces, Kai faces, sans faces, monospace),
// else the program's default text face. Needs a QGuiApplication.
QString SubstituteFontFamily(const QString& family);

// The family list to draw `family` with: the family first, then its substitute when that differs,
// so that the name survives and the glyphs come from an installed font.
QStringList DrawingFontFamilies(const QString& family);

// The program's default face for texts, installed with the program's fonts.
inline constexpr char kDefaultTextFamily[] = "Noto Sans CJK TC";
