#pragma once
// Connects the windows and routines of the libraries above app (the editors
// and the device image) to the window list of app/windows.h. Included only by
// the program entry, the benchmarks and the start-up tests, which link every
// library: one line per window or routine.
#include "app/windows.h"
#include "editors/gateway/general_parameters_window.h"

inline void Install_Program_Windows() {
  Set_Window_Factory(wFParGen, Form_Factory<TFParGen>());
  // Set_Window_Factory(wFBoot, Form_Factory<TFBoot>());
  // Update_Hooks.Compile_Configuration = [] { ...; return std::string(); };
  // Update_Hooks.Save_Bin_Files = [] { ...; return std::string(); };
  // Update_Hooks.Set_Boot_Form_Type = [](TForm* f, int t) { static_cast<TFBoot*>(f)->Form_Type = t; };
}
