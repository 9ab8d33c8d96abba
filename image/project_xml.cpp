#include "image/project_xml.h"

#include "platform/core/files.h"

namespace image {

namespace {

std::string position(const std::string& text, ptrdiff_t offset) {
  int line = 1, col = 1;
  for (ptrdiff_t i = 0; i < offset && size_t(i) < text.size(); ++i) {
    if (text[size_t(i)] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

}  // namespace

bool TProject_Xml::LoadFile(const std::filesystem::path& path, std::string& error) {
  doc_.reset();
  // Room for the whole file first, so reading it never regrows the buffer.
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size < (uintmax_t(1) << 31)) text_.reserve(size_t(size) + 1);
  if (!plat::ReadFileBytes(path, text_, error)) return false;
  // Parsing in place rewrites the buffer; keep the text for the position.
  pugi::xml_parse_result r = doc_.load_buffer_inplace(text_.data(), text_.size(),
                                                      pugi::parse_default | pugi::parse_comments);
  if (!r) {
    std::string original;
    std::string ignored;
    plat::ReadFileBytes(path, original, ignored);
    error = path.filename().string() + ": " + r.description() + " at " + position(original, r.offset);
    doc_.reset();
    return false;
  }
  if (!doc_.document_element()) {
    error = path.filename().string() + ": No root element";
    doc_.reset();
    return false;
  }
  return true;
}

}  // namespace image
