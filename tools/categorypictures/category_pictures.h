// The preview pictures that the product category page steps through: calm drawn scenes of a photo
// book on a desk (open spreads, the closed cover, a stack), one set per category of the shipped
// category files. Drawn by code so that nothing of the program folder comes from elsewhere.
#pragma once

#include <QImage>
#include <QString>

#include <vector>

struct CategoryPicture {
  QString path;  // relative to Data/flash, as the category files name it
  QImage picture;
};

// Every picture that the shipped category files name.
std::vector<CategoryPicture> DrawCategoryPictures();
