/*
 * Runs a program through the platform's process service, waiting at most kStartProgramLimitMs.
 */
#include "app/start_program.h"

#include <chrono>

plat::ProcessRun Start_Program(const std::string& NomeSW, const std::string& Parameter,
                                   uint8_t tipo) {
  return plat::Processes()
      .StartAndWait(NomeSW, Parameter, tipo != 0, std::chrono::milliseconds(kStartProgramLimitMs));
}
