#pragma once
// Connects the device image compile and the update window to the main
// window's Update Device: the compile and bank-file hooks, the Form_Type hook
// and the factory of the update window. One call from the program entry.
#include "image/device_compile.h"

// Installs the hooks of app/windows.h (Update_Hooks) and the factory of wFBoot.
void Install_Device_Update();

// The images of the last compile of the open project (the bank files are
// written from them).
const image::TDevice_Image& Last_Device_Image();

// The open project as the compile sees it: Project_Dir and the project file
// paths of the shell.
image::TCompile_Context Open_Project_Context();
