#pragma once
// Panels, shapes, bevels, images and splitters.
#include <memory>
#include <string>

#include "platform/ui/control.h"

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TWinControl {
 public:
  explicit TPanel(TWinControl* AParent);
  std::string Caption() const override { return caption_; }
  void SetCaption(const std::string& s) override;
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut b);
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut b);
  bool ParentBackground = false;

  // Platform internal.
  void PaintFrame();

 protected:
  bool ClicksOnMouseUp() const override { return true; }

 private:
  std::string caption_;
  TBevelCut bevelOuter_ = bvRaised;
  TBevelCut bevelInner_ = bvNone;
};

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

// A frame or a line (a rectangle one pixel high or wide).
class TShape : public TControl {
 public:
  explicit TShape(TWinControl* AParent);
  TShapeType Shape() const { return shape_; }
  void SetShape(TShapeType s);
  // Change through the setters so the shape repaints.
  const TPen& Pen() const { return pen_; }
  void SetPen(const TPen& p);
  const TBrush& Brush() const { return brush_; }
  void SetBrush(const TBrush& b);

  // Platform internal.
  void PaintShape();

 protected:
  bool ClicksOnMouseUp() const override { return true; }

 private:
  TShapeType shape_ = stRectangle;
  TPen pen_;
  TBrush brush_;
};


// A picture: BMP or PNG, drawn at the top-left, centred or stretched.
class TImage : public TControl {
 public:
  explicit TImage(TWinControl* AParent);
  ~TImage() override;
  // False (and the old picture kept) when the file is missing or unreadable.
  bool LoadFromFile(const std::string& path);
  void Assign(const TBitmap& bmp);
  void ClearPicture();
  bool Empty() const;
  int PictureWidth() const;
  int PictureHeight() const;
  bool Stretch() const { return stretch_; }
  void SetStretch(bool v);
  bool Proportional() const { return proportional_; }
  void SetProportional(bool v);
  bool Center() const { return center_; }
  void SetCenter(bool v);
  bool Transparent = false;

  // Platform internal.
  void PaintPicture();

 protected:
  bool ClicksOnMouseUp() const override { return true; }

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
  bool stretch_ = false;
  bool proportional_ = false;
  bool center_ = false;
};

// A bar the user drags to share space between the aligned control next to
// it and the rest (align it alTop, alBottom, alLeft or alRight).
class TSplitter : public TControl {
 public:
  explicit TSplitter(TWinControl* AParent);
  int MinSize = 30;
  // Moves the splitter by `delta` pixels as a drag would (platform internal and tests).
  void DragBy(int delta);
  TNotifyEvent OnMoved;

 protected:
  // Turned from a side to the top or bottom (or back), it keeps its thickness
  // and takes the cursor of its new direction.
  void AlignChanged(TAlign from) override;

 private:
  QWidget* Neighbour() const;
};
