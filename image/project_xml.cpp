/*
 * Loads a project file into one reusable pugixml document. The bytes are read into the object's
 * own buffer, checked as UTF-8, parsed in place and then checked for refused values. On any
 * failure the document is cleared and the error names the file. Load_Project_File tells a missing
 * file apart from one that cannot be loaded, and Required_Section fetches a named child of the
 * root or sets a language message.
 */
#include "image/project_xml.h"

#include "image/image_messages.h"
#include "image/image_steps.h"
#include "platform/core/files.h"
#include "platform/core/xml.h"
#include "platform/core/xml_check.h"

namespace image {

bool TProject_Xml::LoadFile(const std::filesystem::path& path, std::string& error) {
  // The old tree points into text_, so it is dropped before text_ is filled with the new file's
  // bytes.
  doc_.reset();
  if (!plat::ReadFileBytes(path, text_, error, plat::read_limit::Project)) return false;
  if (!plat::CheckXmlUtf8(text_, error)) {
    error = path.filename().string() + ": " + error;
    return false;
  }
  pugi::xml_parse_result r = doc_.load_buffer_inplace(text_.data(), text_.size(),
                                                      pugi::parse_default | pugi::parse_comments);
  std::string refused;
  // A value refused by the value check is given a pcdata status, so it takes the same failure path
  // as a parse error.
  if (r && !plat::CheckXmlValues(doc_, text_, refused)) r.status = pugi::status_bad_pcdata;
  if (!r || !doc_.document_element()) {
    doc_.reset();
    // The in-place parse rewrote the buffer; the platform's document reads the
    // file again and words the parser's message with its line and column.
    plat::XmlDocument again;
    // When this second load succeeds, the failure came from the value check or from a missing root
    // element, so the message is built from r's status instead.
    if (again.LoadFile(path, error, plat::read_limit::Project))
      error = path.filename().string() + ": " + r.description();
    return false;
  }
  return true;
}

TProject_Load Load_Project_File(const std::filesystem::path& file, TProject_Xml& xml, std::string& error) {
  // Only an absent file gives NoFile; a read, UTF-8 or parse failure gives Unreadable with error
  // set.
  if (!plat::FileExists(file)) return TProject_Load::NoFile;
  return xml.LoadFile(file, error) ? TProject_Load::Loaded : TProject_Load::Unreadable;
}

bool Required_Section(const TProject_Xml& xml, const char* name, int message, pugi::xml_node& section,
                      std::string& error) {
  // section is assigned even when the child is absent, and error is touched only then.
  section = xml.Root().child(name);
  if (!section) error = Lang_Text(message);
  return bool(section);
}

}  // namespace image
