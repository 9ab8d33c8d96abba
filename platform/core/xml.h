#pragma once
// XML documents on pugixml, shaped for the project files: the root is the
// document element whatever its name, every value is looked up on its own with
// its default, and saving writes UTF-8 without a declaration, whole or not at all,
// and well-formed XML 1.0 whatever the values hold (see XmlDocumentText).
#include <filesystem>
#include <pugixml.hpp>
#include <string>

#include "platform/core/files.h"

namespace plat {

using XmlNode = pugi::xml_node;

// The text of `doc` as pugixml writes it with `indent` and `flags`, in UTF-8, and
// well-formed XML 1.0: each character of a value that XML 1.0 cannot hold is
// written as U+FFFD (see XmlChars), and a carriage return, tab or line feed in a
// value as what reads back as itself. Every XML document the program writes is
// turned into text here.
std::string XmlDocumentText(const pugi::xml_document& doc, const char* indent, unsigned flags);

class XmlDocument {
 public:
  // False with the parser's message and position (or the system's message when
  // the file cannot be read, or is larger than `limit`, see ReadFileBytes) in
  // `error`; the document is then empty.
  bool LoadFile(const std::filesystem::path& path, std::string& error, uint64_t limit);
  bool LoadString(const std::string& text, std::string& error);

  // The document element, or an empty node.
  XmlNode Root() const { return doc_.document_element(); }

  // Empties the document and starts it with a root element of `name`.
  XmlNode CreateRoot(const std::string& name);
  // The "SW_VERSION = ..." comment at document level after the root.
  void AddVersionComment(const std::string& version);
  // A comment at document level after the root with the text as given.
  void AddComment(const std::string& text);

  std::string ToString() const;
  bool SaveFile(const std::filesystem::path& path, std::string& error) const;

  void Clear() { doc_.reset(); }
  pugi::xml_document& Doc() { return doc_; }

 private:
  pugi::xml_document doc_;
};

// Child element of `parent` by name (empty node when missing).
XmlNode ChildNode(XmlNode parent, const char* name);
// Text of the child element `name`, or `def` when the element is missing.
std::string ChildText(XmlNode parent, const char* name, const std::string& def = "");
// Attribute text, or `def` when the attribute is missing.
std::string AttrText(XmlNode node, const char* name, const std::string& def = "");
// Appends an element with a text (no text node when `text` is empty). The text,
// like an attribute's below, is taken as XmlChars makes it: pugixml would cut
// it short at a NUL.
XmlNode AddChild(XmlNode parent, const char* name, const std::string& text = "");
// Sets (or adds) an attribute.
void SetAttr(XmlNode node, const char* name, const std::string& value);

}  // namespace plat
