#pragma once
// The J1939 and NMEA 2000 parameter-group tables, received and transmitted:
// one row per group (PGN and source address) with the bytes captured or
// sent and the events that send them, each window with its byte limit. No
// window of the program opens them.
#include "editors/common/table_editor.h"

// A frame table with one table `sga` and a byte limit set at every show.
class TPgnFrameWindow : public TTableEditorWindow {
 public:
  TFormPart<TExColumnGrid> sga{this};

 protected:
  using TTableEditorWindow::TTableEditorWindow;
  // Finishes the window from its table: no enable column, the key tested
  // untrimmed, "Error in row " messages, Insert Row without "Y", a click in
  // the numbering column selects the row, the table keeps no focus at show.
  // Button hints stand at textBlock + 8 in every block.
  void Build_Pgn(const char* name, int width, int textBlock, int errorRow, int deleteQuestion, int projectFile,
                 const char* root, TEditorTable t);
};

class TFReceiveJ1939 : public TPgnFrameWindow {
 public:
  explicit TFReceiveJ1939(TComponent* AOwner = nullptr);
  int NUM_BYTE_IN = 1440;

 protected:
  void Show_Values() override { NUM_BYTE_IN = 1440; }
};

class TFTransmitJ1939 : public TPgnFrameWindow {
 public:
  explicit TFTransmitJ1939(TComponent* AOwner = nullptr);
  int NUM_BYTE_OUT = 512;

 protected:
  void Show_Values() override { NUM_BYTE_OUT = 512; }
};

class TFReceiveNMEA : public TPgnFrameWindow {
 public:
  explicit TFReceiveNMEA(TComponent* AOwner = nullptr);
  int NUM_BYTE_IN = 512;

 protected:
  void Show_Values() override { NUM_BYTE_IN = 512; }
};

class TFTransmitNMEA : public TPgnFrameWindow {
 public:
  explicit TFTransmitNMEA(TComponent* AOwner = nullptr);
  int NUM_BYTE_OUT = 512;

 protected:
  void Show_Values() override { NUM_BYTE_OUT = 512; }
};
