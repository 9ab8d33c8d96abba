/*
 * Beeps through Qt unless a BeepRecorder is alive. Recorders chain through outer_, so the
 * innermost one counts and the one before it returns when it goes.
 */
#include "platform/ui/sound.h"

#include <QApplication>

namespace plat {

namespace {
BeepRecorder* recorder = nullptr;
}

void MessageBeep(unsigned /*type*/) {
  if (recorder) ++recorder->Count;
  else QApplication::beep();
}

BeepRecorder::BeepRecorder() : outer_(recorder) { recorder = this; }
BeepRecorder::~BeepRecorder() { recorder = outer_; }

}  // namespace plat
