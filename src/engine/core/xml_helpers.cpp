/*
 * Wraps pugixml for callers that work with QString: names and values are converted at the border,
 * and refusals come back as failed results rather than null handles. Reading rests on one
 * stackless walk through a subtree, which both the text collector and the search by name use.
 * Paths are resolved in two ways: one selects exact names from a freshly parsed document and can
 * turn back, the other follows local names down from a given node without turning back.
 */
#include "engine/core/xml_helpers.h"

#include <QStringList>

#include <string>
#include <vector>

static QString FromXml(const pugi::char_t* text) { return QString::fromUtf8(text); }

static std::string ToXml(const QString& text) { return text.toStdString(); }

// The XML 1.0 name production, close enough to refuse what would make the document unreadable.
static bool IsXmlName(const QString& name) {
  if (name.isEmpty()) return false;
  for (qsizetype i = 0; i < name.size(); ++i) {
    const QChar c = name[i];
    // These may stand anywhere in a name, while the inner characters need one before them: "a1"
    // passes and "1a" does not.
    const bool start = c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char(':');
    const bool inner = c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.') || c.isMark() ||
                       c.category() == QChar::Number_Letter;
    if (!(start || (i > 0 && inner))) return false;
  }
  return true;
}

static bool IsCharacterData(pugi::xml_node node) {
  return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// The node after `node` in document order within the subtree of `root`, or null at its end. The walk
// keeps no stack, so a deeply nested document costs no recursion.
static pugi::xml_node NextInSubtree(pugi::xml_node node, pugi::xml_node root) {
  // Children come first, then the next sibling, then the next sibling of the nearest ancestor that
  // has one. The climb stops at the root before looking at its siblings, so the walk cannot leave
  // the subtree; a root without children ends it at once.
  if (node.first_child()) return node.first_child();
  while (node && node != root) {
    if (node.next_sibling()) return node.next_sibling();
    node = node.parent();
  }
  return {};
}

QString XmlNodeText(pugi::xml_node node) {
  if (IsCharacterData(node)) return FromXml(node.value());
  // Starting from the node itself makes the walk begin at its first child. A null node or one
  // without character data gives the empty text.
  std::string text;
  for (pugi::xml_node n = NextInSubtree(node, node); n; n = NextInSubtree(n, node)) {
    if (IsCharacterData(n)) text += n.value();
  }
  return QString::fromStdString(text);
}

static pugi::xml_node FirstDescendantNamed(pugi::xml_node root, const std::string& name) {
  for (pugi::xml_node n = NextInSubtree(root, root); n; n = NextInSubtree(n, root)) {
    if (n.type() == pugi::node_element && name == n.name()) return n;
  }
  return {};
}

// The first element in document order that the child steps reach from the context. All such
// elements stand at the same depth, so a depth-first walk meets them in document order.
static pugi::xml_node FirstByChildSteps(pugi::xml_node context, const std::vector<std::string>& steps) {
  // `parent` is the matched element whose children are being scanned, and `level` is the index of
  // the step they are compared with. When the children run out, the scan resumes at the parent's
  // next sibling, one level up. For steps a, b and a first "a" without a "b", the second "a" is
  // therefore still tried. The steps must not be empty, because steps[0] is read at once.
  pugi::xml_node parent = context;
  pugi::xml_node node = context.first_child();
  std::size_t level = 0;
  while (true) {
    while (node && !(node.type() == pugi::node_element && steps[level] == node.name())) {
      node = node.next_sibling();
    }
    if (node) {
      if (level + 1 == steps.size()) return node;
      parent = node;
      node = node.first_child();
      ++level;
      continue;
    }
    if (level == 0) return {};
    node = parent.next_sibling();
    parent = parent.parent();
    --level;
  }
}

static pugi::xml_node SelectFirst(const pugi::xml_document& document, const QString& path) {
  const QString descendant_mark = QStringLiteral(".//");
  if (path.startsWith(descendant_mark)) {
    const QString name = path.mid(descendant_mark.size());
    if (!IsXmlName(name)) return {};
    return FirstDescendantNamed(document, ToXml(name));
  }
  // One leading slash is dropped and an empty step is refused, so "/a/b" equals "a/b", while
  // "//a", "a//b" and "a/" select nothing.
  QString child_path = path;
  if (child_path.startsWith(QLatin1Char('/'))) child_path.remove(0, 1);
  std::vector<std::string> steps;
  for (const QString& step : child_path.split(QLatin1Char('/'))) {
    if (!IsXmlName(step)) return {};
    steps.push_back(ToXml(step));
  }
  return FirstByChildSteps(document, steps);
}

Result<void> SetXmlAttribute(pugi::xml_node element, const QString& name, const QString& value) {
  if (element.type() != pugi::node_element) return Fail(QStringLiteral("SetXmlAttribute: no element"));
  if (!IsXmlName(name)) return Fail(QStringLiteral("SetXmlAttribute: \"%1\" is no XML name").arg(name));
  const std::string key = ToXml(name);
  pugi::xml_attribute attribute = element.attribute(key.c_str());
  // An existing attribute is reused, so setting a name twice changes its value and adds no
  // duplicate.
  if (!attribute) attribute = element.append_attribute(key.c_str());
  if (!attribute || !attribute.set_value(ToXml(value).c_str())) {
    return Fail(QStringLiteral("SetXmlAttribute: out of memory"));
  }
  return Ok();
}

Result<QString> GetXmlAttribute(pugi::xml_node element, const QString& name, const QString& default_value) {
  if (element.type() != pugi::node_element) return Fail(QStringLiteral("GetXmlAttribute: no element"));
  const pugi::xml_attribute attribute = element.attribute(ToXml(name).c_str());
  // The default stands in for a missing attribute only; one that is present but empty gives the
  // empty text.
  if (!attribute) return default_value;
  return FromXml(attribute.value());
}

Result<pugi::xml_node> AddXmlChild(pugi::xml_node parent, const QString& name, const QString& text) {
  if (parent.type() != pugi::node_element && parent.type() != pugi::node_document) {
    return Fail(QStringLiteral("AddXmlChild: the parent is no element"));
  }
  // Only an element counts as the root here, so a declaration or comment already in the document
  // does not block the new child.
  if (parent.type() == pugi::node_document &&
      parent.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; })) {
    return Fail(QStringLiteral("AddXmlChild: the document has its root element already"));
  }
  if (!IsXmlName(name)) return Fail(QStringLiteral("AddXmlChild: \"%1\" is no XML name").arg(name));
  pugi::xml_node child = parent.append_child(ToXml(name).c_str());
  if (!child) return Fail(QStringLiteral("AddXmlChild: out of memory"));
  // An empty text adds no text node at all. If the text cannot be stored, the new element is taken
  // out again, so a failed call leaves the parent without a half-built child.
  if (!text.isEmpty() && !child.append_child(pugi::node_pcdata).set_value(ToXml(text).c_str())) {
    parent.remove_child(child);
    return Fail(QStringLiteral("AddXmlChild: out of memory"));
  }
  return child;
}

Result<QString> GetXmlChildText(pugi::xml_node node, const QString& name, const QString& default_value) {
  if (!node) return Fail(QStringLiteral("GetXmlChildText: no node"));
  const pugi::xml_node found = FirstDescendantNamed(node, ToXml(name));
  // An element that exists but holds no text gives the empty text, not the default. The node
  // itself is not among the candidates, even if it bears the name.
  if (!found) return default_value;
  return XmlNodeText(found);
}

QString GetXmlTextAt(const QString& xml, const QString& path) {
  // The document lives only for this call. That is enough because the result is a text of its own
  // and no node handle is passed out.
  pugi::xml_document document;
  const QByteArray bytes = xml.toUtf8();
  // The text is already decoded: an encoding named in its declaration must not decode it again.
  if (!document.load_buffer(bytes.constData(), static_cast<std::size_t>(bytes.size()), pugi::parse_default,
                            pugi::encoding_utf8)) {
    return QString();
  }
  if (!document.document_element()) return QString();
  const pugi::xml_node node = SelectFirst(document, path);
  return node ? XmlNodeText(node) : QString();
}

static QString LocalName(pugi::xml_node node) {
  const QString name = FromXml(node.name());
  const qsizetype colon = name.indexOf(QLatin1Char(':'));
  return colon < 0 ? name : name.mid(colon + 1);
}

Result<QString> GetXmlPathText(pugi::xml_node node, const QString& path) {
  if (!node) return Fail(QStringLiteral("GetXmlPathText: no node"));
  QString rest = path;
  while (true) {
    // For "a/b/c" the slash at 1 cuts off "a" and leaves "b/c" for the next round; "c" has no
    // slash and ends the walk. A slash at 0 also counts as the last step, so the whole rest is
    // compared as one name.
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    const bool last = slash <= 0;
    const QString step = (last ? rest : rest.left(slash)).toUpper();
    if (!last) rest = rest.mid(slash + 1);
    pugi::xml_node match = node.first_child();
    while (match && LocalName(match).toUpper() != step) match = match.next_sibling();
    if (!match) return QString();
    if (last) return XmlNodeText(match);
    // The choice is final: if the first "a" has no "b", a later "a" that has one is not tried.
    node = match;
  }
}
