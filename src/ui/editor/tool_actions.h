// What the buttons and sliders of the canvas's three layer tool boxes do, and the double click on the
// page that opens the colour dialog of a photo layer or the text editor of a text layer: each works on
// the selected layer (CurrentLayerIndex) and does nothing when none is selected or the layer is of
// another kind than the button's.
#pragma once

#include "ui/editor/canvas_context.h"

#include <QPoint>
#include <QRect>
#include <QSize>

// The tool buttons by their index in ToolButton.
enum ToolButtonIndex : int {
  kToolZoomInPhoto = 0,
  kToolZoomOutPhoto = 1,
  kToolRotatePhoto = 2,
  kToolDeletePhoto = 5,
  kToolEditPhoto = 6,
  kToolDeleteText = 7,
  kToolEditText = 8,
  kToolAdornUp = 16,
  kToolDeleteAdorn = 17,
  kToolZoomOutAdorn = 18,
  kToolZoomInAdorn = 19,
  kToolAdornDown = 20,
  kToolTextUp = 21,
  kToolTextDown = 22,
  kToolCropPhoto = 23,
  kToolFindPhoto = 24,
  kToolPhotoUp = 25,
  kToolPhotoDown = 26,
  kToolDeleteFrame = 27,
  kToolDeleteMask = 28,
  kToolDeletePhotoLayer = 29,
};

// The photo tray's panel in the lower panel.
inline constexpr int kPanelPhotoTray = 0;

// The click of a button (the zoom and order buttons act on their press instead).
void ToolButtonClick(CanvasContext& context, int index);
// The press of an order button: one place up or down, with the right button to the top or bottom.
void LayerOrderPress(CanvasContext& context, int index, bool right_button);
// Whether the button is a zoom button, and one step of it on the selected layer: the value for its
// box's slider, 0 when nothing was done.
bool IsZoomButton(int index);
bool ZoomButtonApplies(const CanvasContext& context, int index);
int ZoomButtonStep(CanvasContext& context, int index);
// A slider moved by the user (or by Ctrl and the wheel): the selected layer to its value / 1000.
void ZoomSliderChanged(CanvasContext& context, int value);

// Where the text editor goes: centred over the half of the page surface opposite the side being
// edited, in screen pixels.
QPoint TextEditorPosition(const QRect& surface_screen, QSize editor, int side);

// Ends a running colour pick: both pick buttons up, the idle state, the default pointer.
void EndColourPick(CanvasContext& context);

// The double click on the page (and the edit buttons 6 and 8).
void DoubleClickAction(CanvasContext& context);
