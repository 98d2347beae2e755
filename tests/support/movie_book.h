// A page-flip book for the movie tests: pages drawn as a photo book's pages (a photo on paper with
// its page number), saved as the export saves them (JPEGs named .tmp in Photo/) with a description
// beside them, in a folder of the test's own.
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

// Page k (from 0) of a book of `pages`: the front cover, inner pages, the back cover.
QImage DrawnBookPage(QSize size, int k, int pages);
// The colour that marks page k, painted on its paper, for tests that tell pages apart by a pixel.
QColor BookPageColour(int k);

// The description text over page files in that order, with or without a page size.
QByteArray BookDescription(const QStringList& page_files, QSize page_size = QSize());

// Writes root/Photo/tp<k>.tmp for each page and root/Photo/pagedata.xml; answers the description's path.
QString WriteBook(const QString& root, int pages, QSize page_size = QSize(300, 400));

// A book whose distinct pictures hold more pixels together than a movie may decode (plain pictures
// of 10000 x 9000, small files), written as WriteBook writes one; answers the description's path.
QString WriteTooLargeBook(const QString& root);

// A program folder as the players find it: the main program's file and a language file in which
// only text `number` is set, to `text`.
void WriteProgramFolder(const QString& folder, int number, const QString& text);
