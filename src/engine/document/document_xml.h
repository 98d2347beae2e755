// The two XML steps every document text takes: loading a text into a pugixml document, keeping the
// blanks of element texts, and writing a document back as markup without a declaration; and the one
// value that the template lists read of a downloaded template index file.
#pragma once

#include "platform/result.h"

#include <QString>

#include <pugixml.hpp>

// A failure, naming the parser's complaint and its place, for a text that is no well-formed XML.
Result<void> LoadXmlText(const QString& text, pugi::xml_document& document);
QString SaveXmlText(const pugi::xml_document& document);

// The product identifier of the template index file at path: the text of the first "proid" below
// ProTemplate/userWork/Template; "" when the file cannot be read or names none (logged).
QString ProductIdOfTemplateSet(const QString& path);
