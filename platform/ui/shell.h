#pragma once
// The shell's "open" of a web address or a document (a test can replace it
// through plat::ShellOpenHook).
#include <string>

namespace plat {

// Opens `target` (an http(s) address, or a file path) with the program the
// system has for it. True when the system took it.
bool ShellOpen(const std::string& target);

}  // namespace plat
