#pragma once
// The system's short warning sound (a refused key, a read-only edit), and
// a recorder through which a test counts the beeps instead of hearing them.
namespace plat {

// Type 0 is the default sound.
void MessageBeep(unsigned type = 0);

// Counts the beeps of its scope (recorders nest; the innermost counts).
class BeepRecorder {
 public:
  BeepRecorder();
  ~BeepRecorder();
  BeepRecorder(const BeepRecorder&) = delete;
  BeepRecorder& operator=(const BeepRecorder&) = delete;
  int Count = 0;

 private:
  BeepRecorder* outer_;
};

}  // namespace plat
