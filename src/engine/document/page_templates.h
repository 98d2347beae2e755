// The template system's services that the product document calls: applying a template or a layout to
// a page side, and adding and removing the layer groups of the page surface. The template library
// implements it; tests put a double in its place.
#pragma once

#include <QString>

class PageTemplates {
 public:
  virtual ~PageTemplates() = default;
  // Applies the template file to side 0 or 1 of the page on the surface and stores its identifier as
  // the side's template id of the current entry; with new_page, its photo layers start empty. False
  // when the file is missing, of another product's sign or version, or cannot be applied.
  virtual bool ApplyTemplateToPage(const QString& path, int side, bool new_page) = 0;
  // Applies a layout file (".lyt") to a side, building its photo layers; false when it cannot.
  virtual bool ApplyLayoutToPage(const QString& path, int side, bool option1, bool option2) = 0;
  // Adds a layer of the kind at the top of the surface; answers its number, or 0 when it could not.
  virtual int CreateLayerGroup(int kind) = 0;
  // Removes layer n (from 1) with its box and warning objects; nothing for 0.
  virtual void DeleteLayerGroup(int layer) = 0;
};
