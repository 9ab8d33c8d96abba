#pragma once
// XML names by namespace, which pugixml does not know: a prefix stands for the
// namespace its nearest xmlns declaration in scope gives it (no prefix: the
// default namespace for an element, none for an attribute). The office
// packages' parts are read this way, never by a name's spelling: writers
// choose their own prefixes.
#include <pugixml.hpp>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace grid_exchange {

// A namespace of the office formats: its URI, and its URI in the strict form
// of the formats where that differs.
struct TXmlNamespace {
  std::string_view Uri, Strict;
  bool Holds(std::string_view uri) const { return !uri.empty() && (uri == Uri || uri == Strict); }
};

inline constexpr TXmlNamespace kSpreadsheetNs{"http://schemas.openxmlformats.org/spreadsheetml/2006/main",
                                              "http://purl.oclc.org/ooxml/spreadsheetml/main"};
inline constexpr TXmlNamespace kWordNs{"http://schemas.openxmlformats.org/wordprocessingml/2006/main",
                                       "http://purl.oclc.org/ooxml/wordprocessingml/main"};
// A part's references to the parts it relates to (r:id).
inline constexpr TXmlNamespace kRelationIdNs{
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
    "http://purl.oclc.org/ooxml/officeDocument/relationships"};
// The package's relationship parts (_rels/*.rels).
inline constexpr TXmlNamespace kPackageRelsNs{"http://schemas.openxmlformats.org/package/2006/relationships",
                                              {}};

// The declarations in scope where a read stands: on the element it stands at
// and on its ancestors. The read goes down only through Children and Walk,
// which take in each element's declarations for as long as it is read and
// drop them after: a name resolves in constant time, however deep the part
// nests and however many declarations it makes, so a read stays linear.
class TXmlScope {
 public:
  // Stands at `e`, with the declarations on it and its ancestors.
  explicit TXmlScope(pugi::xml_node e);
  TXmlScope(const TXmlScope&) = delete;
  TXmlScope& operator=(const TXmlScope&) = delete;

  // The namespace of the element the read stands at ("" when its prefix is bound to none).
  std::string_view NamespaceOf(pugi::xml_node e) const { return Resolve(e.name(), false); }
  // True when that element is `local` of `ns`.
  bool Is(pugi::xml_node e, const TXmlNamespace& ns, std::string_view local) const;
  // That element's attribute `local` of `ns` (an empty one when it has none).
  pugi::xml_attribute Attribute(pugi::xml_node e, const TXmlNamespace& ns, std::string_view local) const;

  // f(child) for each child of `parent` (where the read stands) that is
  // `local` of `ns`, in order, the read standing at the child.
  template <class F>
  void Children(pugi::xml_node parent, const TXmlNamespace& ns, std::string_view local, F f) {
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
      if (c.type() != pugi::node_element) continue;
      Enter(c);
      if (Is(c, ns, local)) f(c);
      Leave(c);
    }
  }

  // visit(e) for each element under `top` (where the read stands) in document
  // order, the read standing at e; it returns whether to go into e. Without
  // recursion: a part may nest as deep as its size allows.
  template <class F>
  void Walk(pugi::xml_node top, F visit) {
    pugi::xml_node n = top.first_child();
    while (n) {
      if (n.type() == pugi::node_element) {
        Enter(n);
        if (visit(n) && n.first_child()) {
          n = n.first_child();
          continue;
        }
        Leave(n);
      }
      while (!n.next_sibling() && n.parent() != top) {
        n = n.parent();
        Leave(n);
      }
      n = n.next_sibling();
    }
  }

 private:
  void Enter(pugi::xml_node e);
  void Leave(pugi::xml_node e);
  std::string_view Resolve(std::string_view qualified, bool attribute) const;

  // Each prefix's bindings, the innermost last ("" for the default namespace).
  std::unordered_map<std::string_view, std::vector<std::string_view>> bound_;
};

}  // namespace grid_exchange
