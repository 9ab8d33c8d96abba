#pragma once
// The compile's XML document: the three project files are loaded into it one
// after the other. The file's bytes are parsed in place, so a compile copies
// nothing it does not need; a parse error gives the parser's own message.
#include <filesystem>
#include <pugixml.hpp>
#include <string>

namespace image {

class TProject_Xml {
 public:
  // False with "<file name>: <parser message> at line L, column C" (text that
  // must be UTF-8 and is not included), or the system's message when the file
  // cannot be read.
  bool LoadFile(const std::filesystem::path& path, std::string& error);
  pugi::xml_node Root() const { return doc_.document_element(); }

 private:
  std::string text_;
  pugi::xml_document doc_;
};

}  // namespace image
