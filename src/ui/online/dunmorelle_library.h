// libDunmorelle.so: the busy indicator delivered as a library of its own, built from the same
// source as the program's copy. Its one class is UserControl1; beside Cacel it declares the events
// Click, DblClick, KeyDown, KeyPress, KeyUp, MouseDown, MouseMove and MouseUp, which it never
// raises. No program of the system loads the library; a host finds the class through the C function
// below.
//
// The identities under which the control was once registered, kept as documentation only (nothing
// here registers anything): type library "Dunmorelle" {827A6BF0-CA10-42F7-B8F6-090FC990DFCD},
// interface _UserControl1 {A47265D2-8486-4244-9163-92414B1437C7}, class UserControl1
// {13ED7081-8BFA-4552-AF94-FE5188F34450}, events __UserControl1 {047AEBB0-FFDE-412B-8484-510F0B8AE30A}.
#pragma once

#include "ui/online/busy_indicator.h"

class UserControl1 : public Dunmorelle {  // the busy indicator
  Q_OBJECT

 public:
  explicit UserControl1(QWidget* parent = nullptr);

 signals:
  void Click();
  void DblClick();
  void KeyDown(int KeyCode, int Shift);
  void KeyPress(int KeyAscii);
  void KeyUp(int KeyCode, int Shift);
  void MouseDown(int Button, int Shift, float X, float Y);
  void MouseMove(int Button, int Shift, float X, float Y);
  void MouseUp(int Button, int Shift, float X, float Y);
};

// Makes a UserControl1 with the given parent (which owns it).
extern "C" QWidget* Dunmorelle_CreateUserControl1(QWidget* parent);
