// What the screen saver's tests share: a small page-flip movie on disk, a damaged one, and the
// settings store of a scratch folder.
#pragma once

#include "platform/registry_store.h"

#include <QString>

// A book of six drawn pages (front cover, two spreads, back cover) under folder: its description
// folder/Photo/pagedata.xml, its pictures beside it as the export names them. Answers its path.
QString WriteSmallMovie(const QString& folder);
// The small movie's pages show more colours than this on a grid of every fourth pixel
// (ColoursIn); the background alone shows one.
inline constexpr int kSmallMoviePagesColours = 20;
// A description whose XML breaks off in its middle. Answers its path.
QString WriteDamagedDescription(const QString& folder);

// The settings the main program's export writes, with the movie given.
void StoreExportedSettings(RegistryStore& store, const QString& anim);
