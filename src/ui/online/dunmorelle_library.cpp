/*
 * Creates the control through an unmangled C name; a given parent owns it.
 */
#include "ui/online/dunmorelle_library.h"

UserControl1::UserControl1(QWidget* parent) : Dunmorelle(parent) {
  setObjectName(QStringLiteral("UserControl1"));
}

extern "C" QWidget* Dunmorelle_CreateUserControl1(QWidget* parent) { return new UserControl1(parent); }
