#pragma once
// Starting an external program (the maker's update program) and waiting for it.
#include <cstdint>
#include <string>

#include "platform/core/process.h"

// The longest wait for a started program; after it the program goes on running.
constexpr int kStartProgramLimitMs = 150000;

// Starts `NomeSW` with `Parameter` (empty for none), shown when `tipo` is 0 and
// hidden otherwise, and returns when it ended or after 150000 ms. Reports
// nothing itself; the run tells a caller whether it started, ended in time
// and with which exit code.
plat::ProcessRun Start_Program(const std::string& NomeSW, const std::string& Parameter,
                                   uint8_t tipo);
