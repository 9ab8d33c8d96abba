#pragma once
// Reads printed PDF files back through poppler's command-line tools.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/ui/printer.h"

inline std::string runCommand(const std::string& cmd) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
  char buf[4096];
  size_t n;
  while (p && (n = fread(buf, 1, sizeof buf, p.get())) > 0) out.append(buf, n);
  return out;
}

// The text of one page of a PDF.
inline std::string pageText(const std::filesystem::path& pdf, int page) {
  const std::string n = std::to_string(page);
  return runCommand("pdftotext -layout -f " + n + " -l " + n + " '" + pdf.string() + "' - 2>/dev/null");
}

// 0 when the file is no PDF.
inline int pdfPages(const std::filesystem::path& pdf) {
  const std::string info = runCommand("pdfinfo '" + pdf.string() + "' 2>/dev/null");
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

// Prints into a PDF file instead of a printer for the scope.
struct PdfPrinter {
  explicit PdfPrinter(const std::filesystem::path& file) { Printer().OutputFileName = file.string(); }
  ~PdfPrinter() { Printer().OutputFileName.clear(); }
};

// The pixels of one page, rendered grey at 20 dots per inch, that are not
// white: 0 for a blank page.
inline int pageInk(const std::filesystem::path& pdf, int page) {
  const std::string n = std::to_string(page);
  const std::string pgm =
      runCommand("pdftoppm -gray -r 20 -f " + n + " -l " + n + " '" + pdf.string() + "' 2>/dev/null");
  // "P5", width, height and the maximum, each followed by one blank.
  size_t at = 0;
  for (int field = 0; field < 4 && at != std::string::npos; ++field) at = pgm.find_first_of(" \n", at + 1);
  if (at == std::string::npos) return 0;
  int ink = 0;
  for (size_t i = at + 1; i < pgm.size(); ++i) ink += static_cast<unsigned char>(pgm[i]) < 250;
  return ink;
}
