// The small XML routines that the readers and writers of work files, page files, theme indexes and
// service answers share, over pugixml. A node's text is the character data of the node and all its
// descendants, joined in document order.
#pragma once

#include "platform/result.h"

#include <QString>

#include <pugixml.hpp>

// Sets the attribute of the element to the value, adding it when missing. Fails for a null node, a
// node that is no element, or a name that is no XML name.
Result<void> SetXmlAttribute(pugi::xml_node element, const QString& name, const QString& value);

// The value of the element's attribute; default_value when the element has no such attribute.
// Fails for a null node or a node that is no element.
Result<QString> GetXmlAttribute(pugi::xml_node element, const QString& name, const QString& default_value);

// Appends an element of that name, holding the text, as the last child of the parent (an element or
// a document without a root element yet) and answers it. Fails for a null parent, another kind of
// parent, a document that has its root already, or a name that is no XML name.
Result<pugi::xml_node> AddXmlChild(pugi::xml_node parent, const QString& name, const QString& text);

// The text of the first element of that name anywhere below the node (".//name"); default_value when
// there is none. Names compare exactly, prefix included. Fails for a null node.
Result<QString> GetXmlChildText(pugi::xml_node node, const QString& name, const QString& default_value);

// Loads the XML text into a document of its own and answers the text of the first element that the
// path selects from the document: child steps "root/version" (a leading "/" allowed) or ".//name".
// Names compare exactly. Every failure (no XML, no root element, another path form, nothing
// selected) gives the empty text.
QString GetXmlTextAt(const QString& xml, const QString& path);

// Walks the path ("a/b/c") from the node, one child level per step: each step is compared, ignoring
// case, with the local names (prefix not counted) of the children in document order, and only the
// first child that matches is followed. The text of the node that the last step reaches; the empty
// text when a step matches nothing. A path without "/", or one that starts with "/", is one step.
// Fails for a null node.
Result<QString> GetXmlPathText(pugi::xml_node node, const QString& path);

// The text of the node: its own character data for a text or CDATA node, else the character data
// of all its descendants in document order.
QString XmlNodeText(pugi::xml_node node);
