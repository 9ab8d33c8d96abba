#pragma once
// Everything of the window layer in one include.
#include "platform/ui/application.h"
#include "platform/ui/control.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/form.h"
#include "platform/ui/richedit.h"
#include "platform/ui/shell.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/strings.h"
#include "platform/ui/timer.h"
#include "platform/ui/category_panels.h"
#include "platform/ui/comctrls.h"
