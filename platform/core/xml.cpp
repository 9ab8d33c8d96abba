#include "platform/core/xml.h"
#include "platform/core/xml_check.h"

#include "platform/core/files.h"
#include "platform/core/text_file.h"

#include <algorithm>
#include <string_view>

namespace plat {

namespace {

constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_comments;

// pugixml writes a carriage return in a text raw, and every reader turns it
// into a line feed; as a character reference it reads back as it was. The
// writer itself puts none into the output (it indents with line feeds), and
// attribute values come already escaped, so every one here is from a value.
struct StringWriter : pugi::xml_writer {
  std::string out;
  void write(const void* data, size_t size) override {
    std::string_view chunk(static_cast<const char*>(data), size);
    for (size_t cr; (cr = chunk.find('\r')) != std::string_view::npos; chunk.remove_prefix(cr + 1)) {
      out.append(chunk.substr(0, cr));
      out.append("&#13;");
    }
    out.append(chunk);
  }
};

// Finds, or with `fix` replaces, the characters XML 1.0 cannot hold in every value
// (texts, comments, attribute values): pugixml writes a control as a character
// reference, which no XML 1.0 reader takes.
struct NonXmlChars : pugi::xml_tree_walker {
  explicit NonXmlChars(bool fixThem) : fix(fixThem) {}
  bool fix;
  bool found = false;
  bool for_each(pugi::xml_node& node) override {
    if (!IsXmlChars(node.value())) {
      found = true;
      if (fix) node.set_value(XmlChars(node.value()).c_str());
    }
    for (pugi::xml_attribute a : node.attributes())
      if (!IsXmlChars(a.value())) {
        found = true;
        if (fix) a.set_value(XmlChars(a.value()).c_str());
      }
    return fix || !found;
  }
};

}  // namespace

std::string XmlDocumentText(const pugi::xml_document& doc, const char* indent, unsigned flags) {
  pugi::xml_node root = doc;
  NonXmlChars probe(false);
  root.traverse(probe);
  StringWriter w;
  if (!probe.found) {
    doc.save(w, indent, flags, pugi::encoding_utf8);
    return w.out;
  }
  pugi::xml_document fixed;
  fixed.reset(doc);
  NonXmlChars fix(true);
  fixed.traverse(fix);
  fixed.save(w, indent, flags, pugi::encoding_utf8);
  return w.out;
}

bool CheckXmlUtf8(std::string_view text, std::string& error) {
  const size_t bad = FirstInvalidUtf8(text);
  if (bad == std::string_view::npos) return true;
  // Bytes that are not UTF-8 may be another encoding the file names (a mark
  // of UTF-16, a declared Latin-1): the parser's own guess tells.
  pugi::xml_document probe;
  if (probe.load_buffer(text.data(), text.size(), pugi::parse_minimal).encoding != pugi::encoding_utf8) return true;
  error = "Invalid UTF-8 at " + TextPosition(text, bad);
  return false;
}

bool CheckXmlValues(const pugi::xml_document& doc, std::string_view text, std::string& error) {
  struct Walker : pugi::xml_tree_walker {
    pugi::xml_node bad;
    bool for_each(pugi::xml_node& node) override {
      bool ok = FirstInvalidUtf8(node.value()) == std::string_view::npos;
      for (pugi::xml_attribute a = node.first_attribute(); ok && a; a = a.next_attribute())
        ok = FirstInvalidUtf8(a.value()) == std::string_view::npos;
      if (!ok) bad = node;
      return ok;
    }
  } walker;
  const_cast<pugi::xml_document&>(doc).traverse(walker);
  if (!walker.bad) return true;
  const ptrdiff_t at = walker.bad.offset_debug();
  error = "Invalid character reference at " + TextPosition(text, size_t(std::max<ptrdiff_t>(at, 0)));
  return false;
}

bool XmlDocument::LoadString(const std::string& text, std::string& error) {
  doc_.reset();
  if (!CheckXmlUtf8(text, error)) return false;
  pugi::xml_parse_result r = doc_.load_buffer(text.data(), text.size(), kParseFlags);
  if (!r) {
    error = std::string(r.description()) + " at " + TextPosition(text, size_t(std::max<ptrdiff_t>(r.offset, 0)));
    doc_.reset();
    return false;
  }
  if (!CheckXmlValues(doc_, text, error)) {
    doc_.reset();
    return false;
  }
  if (!doc_.document_element()) {
    error = "No root element";
    doc_.reset();
    return false;
  }
  return true;
}

bool XmlDocument::LoadFile(const std::filesystem::path& path, std::string& error, uint64_t limit) {
  std::string text;
  if (!ReadFileBytes(path, text, error, limit)) {
    doc_.reset();
    return false;
  }
  if (!LoadString(text, error)) {
    error = path.filename().string() + ": " + error;
    return false;
  }
  return true;
}

XmlNode XmlDocument::CreateRoot(const std::string& name) {
  doc_.reset();
  return doc_.append_child(name.c_str());
}

void XmlDocument::AddComment(const std::string& text) {
  doc_.append_child(pugi::node_comment).set_value(XmlChars(text).c_str());
}

void XmlDocument::AddVersionComment(const std::string& version) {
  AddComment("SW_VERSION = " + version);
}

std::string XmlDocument::ToString() const {
  return XmlDocumentText(doc_, "  ", pugi::format_indent | pugi::format_no_declaration);
}

bool XmlDocument::SaveFile(const std::filesystem::path& path, std::string& error) const {
  return WriteFileAtomic(path, ToString(), error);
}

XmlNode ChildNode(XmlNode parent, const char* name) { return parent ? parent.child(name) : XmlNode(); }

std::string ChildText(XmlNode parent, const char* name, const std::string& def) {
  XmlNode n = ChildNode(parent, name);
  if (!n) return def;
  return n.text().get();
}

std::string AttrText(XmlNode node, const char* name, const std::string& def) {
  if (!node) return def;
  pugi::xml_attribute a = node.attribute(name);
  if (!a) return def;
  return a.value();
}

XmlNode AddChild(XmlNode parent, const char* name, const std::string& text) {
  XmlNode n = parent.append_child(name);
  if (!text.empty()) n.text().set(XmlChars(text).c_str());
  return n;
}

void SetAttr(XmlNode node, const char* name, const std::string& value) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) a = node.append_attribute(name);
  a.set_value(XmlChars(value).c_str());
}

}  // namespace plat
