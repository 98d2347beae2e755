// The two XML steps every document text takes: loading a text into a pugixml document, keeping the
// blanks of element texts, and writing a document back as markup without a declaration.
#pragma once

#include <QString>

#include <pugixml.hpp>

// False for a text that is no well-formed XML.
bool LoadXmlText(const QString& text, pugi::xml_document& document);
QString SaveXmlText(const pugi::xml_document& document);
