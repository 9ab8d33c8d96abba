#pragma once
// The undo list a grid can be linked to: cell changes (real column, row,
// text before and after) that undo and redo one by one, or as a whole
// between a start and a stop marker.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/control.h"

class TBaseGrid;

struct TUndoRedoItem {
  int Col = -1, Row = -1;
  std::string Value, OrigValue;
  bool SequenceStart = false, SequenceStop = false;
};

using TExGridUndoRedoEvent = std::function<void(TObject* Sender, TBaseGrid* Grid, int Col, int Row,
                                                const std::string& OrigValue, const std::string& NewValue)>;

class TExGridUndoRedo : public TComponent {
 public:
  explicit TExGridUndoRedo(TComponent* AOwner = nullptr) : TComponent(AOwner) {}

  const std::vector<TUndoRedoItem>& Items() const { return FItems; }
  TBaseGrid* Grid() const { return FGrid; }
  void SetGrid(TBaseGrid* g) { FGrid = g; }
  int Level() const { return FLevel; }
  int MaxLevel = 0;  // entries kept; 0 = no limit

  virtual void RegisterChange(int ACol, int ARow, const std::string& OldValue, const std::string& NewValue);
  virtual void StartSequence();
  virtual void StopSequence();
  void Undo();
  void Redo();
  bool CanUndo() const { return FLevel > 0; }
  bool CanRedo() const { return FLevel < int(FItems.size()); }
  void Reset();

  TExGridUndoRedoEvent OnUndo, OnRedo;

 private:
  void Apply(const TUndoRedoItem& e, bool undo);
  std::vector<TUndoRedoItem> FItems;
  TBaseGrid* FGrid = nullptr;
  int FLevel = 0;
};
