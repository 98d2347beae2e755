// The colour dialog's tasks of the imaging benchmark (colour_preview_bench.cpp).
#pragma once

#include <QString>

int ColourSetup(const QString& photo, const QString& preview_path, const QString& lut_path);
int ColourPreview(const QString& in, const QString& out, int whitening);
int ColourLive(const QString& photo, int width, int height);
