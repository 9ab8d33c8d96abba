/*
 * Resolves element and attribute prefixes to namespace URIs while a read walks a part. Each prefix
 * keeps a stack of its bindings. The constructor replays the declarations from the root down to
 * the starting element, Enter pushes an element's declarations and Leave pops them. Leave must
 * follow the Enter of the same element, in reverse order, so the innermost binding is always on
 * top.
 */
#include "controls/grid/exchange/xml_names.h"

namespace grid_exchange {

namespace {

// The xml prefix is bound without any declaration, so Resolve answers it directly.
constexpr std::string_view kXmlNs = "http://www.w3.org/XML/1998/namespace";

// The prefix a declaration binds ("" for the default namespace), or false when
// the attribute declares none.
bool Declares(std::string_view attribute, std::string_view& prefix) {
  if (attribute.substr(0, 5) != "xmlns") return false;
  // A bare "xmlns" binds the default namespace, as the empty prefix.
  if (attribute.size() == 5) return prefix = {}, true;
  // "xmlnsx" is an ordinary attribute, while "xmlns:w" binds "w".
  if (attribute[5] != ':') return false;
  prefix = attribute.substr(6);
  return true;
}

}  // namespace

TXmlScope::TXmlScope(pugi::xml_node e) {
  std::vector<pugi::xml_node> path;
  // Collected innermost first and stopped at the document node; replayed in reverse so that inner
  // bindings end up last.
  for (pugi::xml_node n = e; n && n.type() == pugi::node_element; n = n.parent()) path.push_back(n);
  for (auto it = path.rbegin(); it != path.rend(); ++it) Enter(*it);
}

void TXmlScope::Enter(pugi::xml_node e) {
  std::string_view prefix;
  for (pugi::xml_attribute a : e.attributes())
    if (Declares(a.name(), prefix)) bound_[prefix].push_back(a.value());
}

void TXmlScope::Leave(pugi::xml_node e) {
  std::string_view prefix;
  for (pugi::xml_attribute a : e.attributes())
    if (Declares(a.name(), prefix)) {
      auto it = bound_.find(prefix);
      // Assumes the matching Enter pushed this binding.
      it->second.pop_back();
      if (it->second.empty()) bound_.erase(it);
    }
}

std::string_view TXmlScope::Resolve(std::string_view qualified, bool attribute) const {
  const size_t colon = qualified.find(':');
  // An attribute without a prefix is in no namespace.
  if (colon == std::string_view::npos && attribute) return {};
  const std::string_view prefix =
      colon == std::string_view::npos ? std::string_view() : qualified.substr(0, colon);
  if (prefix == "xml") return kXmlNs;
  const auto it = bound_.find(prefix);
  return it == bound_.end() ? std::string_view() : it->second.back();
}

bool TXmlScope::Is(pugi::xml_node e, const TXmlNamespace& ns, std::string_view local) const {
  const std::string_view name = e.name();
  const size_t colon = name.find(':');
  return name.substr(colon == std::string_view::npos ? 0 : colon + 1) == local &&
         ns.Holds(Resolve(name, false));
}

pugi::xml_attribute TXmlScope::Attribute(pugi::xml_node e, const TXmlNamespace& ns,
                                         std::string_view local) const {
  for (pugi::xml_attribute a : e.attributes()) {
    const std::string_view name = a.name();
    const size_t colon = name.find(':');
    if (colon != std::string_view::npos && name.substr(colon + 1) == local &&
        name.substr(0, colon) != "xmlns" && ns.Holds(Resolve(name, true)))
      return a;
  }
  return {};
}

}  // namespace grid_exchange
