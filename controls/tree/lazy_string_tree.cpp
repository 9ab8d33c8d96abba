/*
 * Asks handlers for each cell's normal and static text, then paints, measures, saves and searches
 * by it. DoGetText initialises a node before any handler sees it, and every text query goes
 * through it. The main column's width is cached in four bytes of each node's internal data, where
 * 0 means not measured. InvalidateNode, ReinitNode, SetChildCount and FontChanged clear that
 * cache. Around each paint-text handler the canvas's font change event is redirected, so
 * FFontChanged shows whether the handler changed the font and the text must be measured again.
 */
#include "controls/tree/lazy_string_tree.h"

#include <climits>
#include <cstring>

#include "controls/tree/lazy_tree_columns.h"
#include "controls/tree/lazy_tree_header.h"
#include "controls/tree/model/tree_errors.h"
#include "controls/tree/tree_drawing.h"
#include "platform/core/scope_guard.h"
#include "platform/core/text_file.h"

namespace {

// Added to the multiline draw and measure formats together with word breaking.
constexpr unsigned kDtEditControl = 0x2000;

// Any alignment other than right or centre gives DT_LEFT.
unsigned AlignmentFlag(TAlignment Alignment) {
  return Alignment == taRightJustify ? DT_RIGHT : Alignment == taCenter ? DT_CENTER : DT_LEFT;
}

}  // namespace

void TCustomStringTreeOptions::SetStringOptions(TLTStringOptions Value) {
  if (Value == FStringOptions) return;
  // Only a change of toShowStaticText repaints, and only once loading is over and a window exists.
  const bool staticText = Value.Contains(toShowStaticText) != FStringOptions.Contains(toShowStaticText);
  FStringOptions = Value;
  if (staticText && Owner() && !Owner()->IsLoading() && Owner()->HandleAllocated()) Owner()->Invalidate();
}

void TCustomStringTreeOptions::Assign(const TCustomLazyTreeOptions& Source) {
  // String options are copied only from string tree options; the base then copies the rest.
  if (auto* strings = dynamic_cast<const TCustomStringTreeOptions*>(&Source))
    SetStringOptions(strings->FStringOptions);
  TCustomLazyTreeOptions::Assign(Source);
}

TCustomLazyStringTree::TCustomLazyStringTree(TWinControl* AParent) : TBaseLazyTree(AParent) {
  // Reserves the width cache slot; GetWidthCache treats an offset of 0 as no slot.
  FInternalDataOffset = AllocateInternalDataArea(sizeof(uint32_t));
  // Fills FTextHeight and FEllipsisWidth before anything is painted.
  MeasureFont();
}

TTreeOptionsClass TCustomLazyStringTree::GetOptionsClass() const {
  return [](TBaseLazyTree* owner) -> TCustomLazyTreeOptions* { return new TCustomStringTreeOptions(owner); };
}

TTreeOptionsClass TLazyStringTree::GetOptionsClass() const {
  return [](TBaseLazyTree* owner) -> TCustomLazyTreeOptions* { return new TStringTreeOptions(owner); };
}

// ---------------------------------------------------------------- texts

void TCustomLazyStringTree::DoGetText(TVSTGetCellTextEventArgs& E) {
  if (!E.Node->States.Contains(vsInitialized)) InitNode(E.Node);
  // OnGetCellText wins; otherwise OnGetText is called twice, once for the normal and once for the
  // static text.
  if (OnGetCellText) {
    OnGetCellText(this, E);
  } else if (OnGetText) {
    OnGetText(this, E.Node, E.Column, ttNormal, E.CellText);
    OnGetText(this, E.Node, E.Column, ttStatic, E.StaticText);
  }
}

std::string TCustomLazyStringTree::GetText(PLazyNode Node, TColumnIndex Column) {
  TreeAssert(Node, kErrNodeNil);
  // The default text goes in as the cell text, so a handler that leaves it alone returns
  // FDefaultText.
  TVSTGetCellTextEventArgs e{Node, Column, FDefaultText, {}, etNone};
  DoGetText(e);
  return e.CellText;
}

std::string TCustomLazyStringTree::GetStaticText(PLazyNode Node, TColumnIndex Column) {
  TreeAssert(Node, kErrNodeNil);
  // The static text starts empty, unlike GetText's default text.
  TVSTGetCellTextEventArgs e{Node, Column, {}, {}, etNone};
  DoGetText(e);
  return e.StaticText;
}

std::string TCustomLazyStringTree::GetImageText(PLazyNode Node, TLTImageKind Kind, TColumnIndex Column) {
  TreeAssert(Node, kErrNodeNil);
  if (!Node->States.Contains(vsInitialized)) InitNode(Node);
  return DoGetImageText(Node, Kind, Column);
}

void TCustomLazyStringTree::SetText(PLazyNode Node, TColumnIndex Column, const std::string& Value) {
  // InvalidateNode also clears the node's width cache and measured height, so the new text is
  // measured again.
  DoNewText(Node, Column, Value);
  InvalidateNode(Node);
}

void TCustomLazyStringTree::DoNewText(PLazyNode Node, TColumnIndex Column, const std::string& Text) {
  if (OnNewText) OnNewText(this, Node, Column, Text);
  // The scroll bar is left alone while an update is pending.
  if (UpdateCount() == 0) UpdateHorizontalScrollBar(true);
}

void TCustomLazyStringTree::DoPaintText(PLazyNode Node, TCanvas& Canvas, TColumnIndex Column,
                                        TVSTTextType TextType) {
  if (OnPaintText) OnPaintText(this, Canvas, Node, Column, TextType);
}

void TCustomLazyStringTree::GetTextInfo(PLazyNode Node, TColumnIndex Column, TFont& AFont, TRect& R,
                                        std::string& Text) {
  TCanvas& c = Canvas();
  // The paint-text handler sees AFont on the tree's canvas; if it changes the font, AFont takes
  // that font and the height is measured in it.
  c.Font.Assign(AFont);
  FFontChanged = false;
  RedirectFontChangeEvent(c);
  int textHeight = FTextHeight;
  {
    // The guard puts the font change event back even if the handler throws.
    plat::TScopeGuard restore([&] { RestoreFontChangeEvent(c); });
    DoPaintText(Node, c, Column, ttNormal);
    if (FFontChanged) {
      AFont.Assign(c.Font);
      textHeight = c.TextHeight("Tj");
    }
  }
  Text = GetText(Node, Column);
  R = GetDisplayRect(Node, Column, true, !Node->States.Contains(vsMultiline), false);
  if (TreeOptions().PaintOptions().Contains(toShowHorzGridLines)) --R.Bottom;
  // Centres the rectangle on the text height: a rectangle 20 high and text 16 high gives (16 - 20)
  // / 2 = -2, shrinking both edges to leave 16.
  InflateRect(R, 0, (textHeight - R.Height()) / 2);
}

// ---------------------------------------------------------------- width cache

uint32_t* TCustomLazyStringTree::GetWidthCache(PLazyNode Node) {
  // Null without a node or when no internal data slot was reserved.
  if (!Node || FInternalDataOffset == 0) return nullptr;
  return static_cast<uint32_t*>(InternalData(Node, FInternalDataOffset));
}

void TCustomLazyStringTree::ResetWidthCache(PLazyNode Node, bool Recursive) {
  // The root's own cache is never cleared.
  if (Node && Node != RootNode())
    if (uint32_t* cache = GetWidthCache(Node)) *cache = 0;
  if (!Recursive) return;
  // In tree order without initialising anything.
  PLazyNode top = Node ? Node : RootNode();
  // Depth first through FirstChild, NextSibling and Parent, never leaving top: after a node with
  // no child and no next sibling, it climbs until an ancestor has one, and stops at top.
  for (PLazyNode n = top->FirstChild; n;) {
    if (uint32_t* cache = GetWidthCache(n)) *cache = 0;
    if (n->FirstChild) {
      n = n->FirstChild;
      continue;
    }
    while (n != top && !n->NextSibling) n = n->Parent;
    n = n == top ? nullptr : n->NextSibling;
  }
}

TRect TCustomLazyStringTree::InvalidateNode(PLazyNode Node) {
  // The base invalidation first; the cleared cache and height flag make the next query measure
  // again.
  const TRect r = TBaseLazyTree::InvalidateNode(Node);
  if (Node) {
    ResetWidthCache(Node, false);
    Node->States.Exclude(vsHeightMeasured);
  }
  return r;
}

void TCustomLazyStringTree::ReinitNode(PLazyNode Node, bool Recursive) {
  TBaseLazyTree::ReinitNode(Node, Recursive);
  // Only the node's own cache, whatever Recursive says.
  ResetWidthCache(Node, false);
}

void TCustomLazyStringTree::SetChildCount(PLazyNode Node, uint32_t NewChildCount) {
  TBaseLazyTree::SetChildCount(Node, NewChildCount);
  ResetWidthCache(Node, false);
}

void TCustomLazyStringTree::MeasureFont() {
  // A one-pixel bitmap gives a canvas to measure on without the tree's window.
  TBitmap probe(1, 1);
  TCanvas& c = probe.Canvas();
  c.Font.Assign(Font());
  FTextHeight = c.TextHeight("Tj");
  FEllipsisWidth = c.TextWidth("...");
}

void TCustomLazyStringTree::FontChanged() {
  TBaseLazyTree::FontChanged();
  MeasureFont();
  // Every width depends on the font, so all caches are cleared.
  ResetWidthCache(nullptr, true);
}

// ---------------------------------------------------------------- painting

void TCustomLazyStringTree::DoPaintNode(TLTPaintInfo& PaintInfo) {
  TCanvas& c = *PaintInfo.Canvas;
  // Redirected so a paint-text handler's font change sets FFontChanged; the guard restores the
  // event on every exit.
  RedirectFontChangeEvent(c);
  plat::TScopeGuard restore([this, &c] { RestoreFontChangeEvent(c); });
  // No default text here: a node nobody answers for paints nothing.
  TVSTGetCellTextEventArgs e{PaintInfo.Node, PaintInfo.Column, {}, {}, etNone};
  DoGetText(e);
  if (!e.CellText.empty()) PaintNormalText(PaintInfo, e.CellText);
  // Static text only under the same conditions CalculateStaticTextWidth counts it: not centred,
  // not multiline, and not empty.
  if (Alignment() != taCenter && !PaintInfo.Node->States.Contains(vsMultiline) &&
      StringTreeOptions().StringOptions().Contains(toShowStaticText) && !e.StaticText.empty())
    PaintStaticText(PaintInfo, e.StaticText);
}

void TCustomLazyStringTree::SetupTextFont(TLTPaintInfo& PaintInfo) {
  TCanvas& c = *PaintInfo.Canvas;
  PLazyNode node = PaintInfo.Node;
  // Starts from the tree's font each time, so a previous cell's handler changes do not carry over.
  c.Font.Assign(Font());
  c.Font.SetColor(Enabled() ? Colors().NodeFontColor() : Colors().DisabledColor());
  const TLTPaintOptions paint = TreeOptions().PaintOptions();
  const bool explorer = TreeStates().Contains(tsUseExplorerTheme);
  // Hot tracking underlines and recolours, except under the explorer theme.
  if (paint.Contains(toHotTrack) && node == HotNode() && !explorer) {
    c.Font.SetStyle(c.Font.Style() | fsUnderline);
    c.Font.SetColor(Colors().HotColor());
  }
  if (explorer || !PaintInfo.PaintOptions.Contains(poDrawSelection)) return;
  // Selection colours apply only to the focused column, or to every column under full row select.
  if (PaintInfo.Column != FocusedColumn() && !TreeOptions().SelectionOptions().Contains(toFullRowSelect))
    return;
  const bool selected = node->States.Contains(vsSelected);
  // A drop target gets the selection colour when dropping on the node or when it is selected;
  // other nodes need selection plus focus or popup mode.
  if (node == DropTargetNode()) {
    if (LastDropMode() == dmOnNode || selected) c.Font.SetColor(Colors().SelectionTextColor());
  } else if (selected && (Focused() || paint.Contains(toPopupMode))) {
    c.Font.SetColor(Colors().SelectionTextColor());
  }
}

// Text is taken by value because it may be shortened before drawing.
void TCustomLazyStringTree::PaintNormalText(TLTPaintInfo& PaintInfo, std::string Text) {
  TCanvas& c = *PaintInfo.Canvas;
  PLazyNode node = PaintInfo.Node;
  SetupTextFont(PaintInfo);
  TRect r = PaintInfo.ContentRect;
  InflateRect(r, -TextMargin(), 0);
  const bool disabled = node->States.Contains(vsDisabled) || !Enabled();
  unsigned format;
  if (node->States.Contains(vsMultiline)) {
    DoPaintText(node, c, PaintInfo.Column, ttNormal);
    // The height is measured after the handler, in its font.
    const int h = ComputeNodeHeight(c, node, PaintInfo.Column);
    if (disabled) c.Font.SetColor(Colors().DisabledColor());
    format =
        DT_NOPREFIX | DT_WORDBREAK | kDtEditControl | DT_END_ELLIPSIS | AlignmentFlag(PaintInfo.Alignment);
    // Centres vertically when the text is shorter: r 40 high and h 20 shrink each edge by 10.
    if (h < r.Height()) InflateRect(r, 0, -(r.Height() - h) / 2);
  } else {
    FFontChanged = false;
    int ellipsis = FEllipsisWidth;
    DoPaintText(node, c, PaintInfo.Column, ttNormal);
    if (FFontChanged) {
      ellipsis = 0;  // measured anew in the handler's font
      // The width passed in was measured in the tree's font, so it is measured again in the
      // handler's font.
      PaintInfo.NodeWidth = 2 * TextMargin() + c.TextWidth(Text);
    }
    if (disabled) c.Font.SetColor(Colors().DisabledColor());
    format = DT_NOPREFIX | DT_VCENTER | DT_SINGLELINE;
    // Only real columns are shortened, and only when the text alone (node width less both margins)
    // is wider than r.
    if (PaintInfo.Column >= 0 && PaintInfo.NodeWidth - 2 * TextMargin() > r.Width()) {
      Text = DoShortenString(c, node, PaintInfo.Column, Text, r.Width(), ellipsis);
      // A shortened centred text starts at the left.
      format |= PaintInfo.Alignment == taRightJustify ? DT_RIGHT : DT_LEFT;
    } else {
      format |= AlignmentFlag(PaintInfo.Alignment);
    }
  }
  if (PaintInfo.BidiMode != bdLeftToRight) format |= DT_RTLREADING;
  // A clear brush draws text without a background; solid is restored afterwards for other
  // painting.
  c.Brush.Style = bsClear;
  c.Brush.Bitmap = nullptr;
  DoDrawText(PaintInfo, Text, r, format);
  c.Brush.Style = bsSolid;
}

void TCustomLazyStringTree::PaintStaticText(const TLTPaintInfo& PaintInfo, const std::string& Text) {
  TCanvas& c = *PaintInfo.Canvas;
  PLazyNode node = PaintInfo.Node;
  c.Font.Assign(Font());
  // The colour is set only under full row select, with the same selection rules as SetupTextFont.
  if (TreeOptions().SelectionOptions().Contains(toFullRowSelect)) {
    const bool selected = node->States.Contains(vsSelected);
    bool selectionText;
    if (node == DropTargetNode()) selectionText = LastDropMode() == dmOnNode || selected;
    else selectionText = selected && (Focused() || TreeOptions().PaintOptions().Contains(toPopupMode));
    c.Font.SetColor(selectionText ? Colors().SelectionTextColor() : Colors().NodeFontColor());
  }
  DoPaintText(node, c, PaintInfo.Column, ttStatic);
  if (node->States.Contains(vsDisabled) || !Enabled()) c.Font.SetColor(Colors().DisabledColor());
  TRect r = PaintInfo.ContentRect;
  // Placed past the node's text and one margin, on the side given by the alignment.
  if (PaintInfo.Alignment == taRightJustify) r.Right -= PaintInfo.NodeWidth + TextMargin();
  else r.Left += PaintInfo.NodeWidth + TextMargin();
  c.Brush.Style = bsClear;
  c.Brush.Bitmap = nullptr;
  c.DrawText(Text, r, DT_NOPREFIX | DT_VCENTER | DT_SINGLELINE);
  c.Brush.Style = bsSolid;
}

std::string TCustomLazyStringTree::DoShortenString(TCanvas& Canvas, PLazyNode Node, TColumnIndex Column,
                                                   const std::string& S, int Width, int EllipsisWidth) {
  bool done = false;
  std::string result;
  // A handler that sets done supplies the result; otherwise ShortenTextToWidth cuts it.
  if (OnShortenString) OnShortenString(this, Canvas, Node, Column, S, Width, result, done);
  if (!done) result = ShortenTextToWidth(Canvas, S, Width, EllipsisWidth);
  return result;
}

void TCustomLazyStringTree::DoDrawText(const TLTPaintInfo& PaintInfo, const std::string& Text,
                                       const TRect& CellRect, unsigned DrawFormat) {
  bool defaultDraw = true;
  // A handler that clears defaultDraw draws the text itself.
  if (OnDrawText)
    OnDrawText(this, *PaintInfo.Canvas, PaintInfo.Node, PaintInfo.Column, Text, CellRect, defaultDraw);
  if (!defaultDraw) return;
  // A copy, as DrawText receives the rectangle as a mutable argument.
  TRect r = CellRect;
  PaintInfo.Canvas->DrawText(Text, r, DrawFormat);
}

// ---------------------------------------------------------------- measuring

TSize TCustomLazyStringTree::DoMeasureText(TCanvas& Canvas, PLazyNode Node, TColumnIndex Column,
                                           const std::string& Text) {
  TSize size = Canvas.TextExtent(Text);
  if (Node->States.Contains(vsMultiline)) {
    // Multiline text is wrapped at its single-line width with unbounded height, and DT_CALCRECT
    // leaves the wrapped size in r.
    TRect r = Rect(0, 0, size.cx, INT_MAX);
    Canvas.DrawText(Text, r,
                    DT_CALCRECT | DT_WORDBREAK | kDtEditControl | DT_NOPREFIX | DT_END_ELLIPSIS |
                        AlignmentFlag(Alignment()));
    size.cx = r.Width();
  }
  // The handlers may still replace the measured width or height.
  if (OnMeasureTextWidth) OnMeasureTextWidth(this, Canvas, Node, Column, Text, size.cx);
  if (OnMeasureTextHeight) OnMeasureTextHeight(this, Canvas, Node, Column, Text, size.cy);
  return size;
}

int TCustomLazyStringTree::CalculateTextWidth(TCanvas& Canvas, PLazyNode Node, const std::string& Text,
                                              TColumnIndex Column) {
  // Even empty text is two margins wide.
  int width = 2 * TextMargin();
  if (!Text.empty()) {
    Canvas.Font.Assign(Font());
    // The handler runs on a freshly assigned font so its changes count in the measurement.
    DoPaintText(Node, Canvas, Column, ttNormal);
    width += DoMeasureText(Canvas, Node, Column, Text).cx;
  }
  return width;
}

int TCustomLazyStringTree::CalculateStaticTextWidth(TCanvas& Canvas, PLazyNode Node, const std::string& Text,
                                                    TColumnIndex Column) {
  if (Text.empty() || Alignment() == taCenter || Node->States.Contains(vsMultiline)) return 0;
  DoPaintText(Node, Canvas, Column, ttStatic);
  // One margin separates the static text from the normal text.
  return TextMargin() + DoMeasureText(Canvas, Node, Column, Text).cx;
}

int TCustomLazyStringTree::DoGetNodeWidth(PLazyNode Node, TColumnIndex Column, TCanvas* Canvas) {
  TCanvas& c = Canvas ? *Canvas : this->Canvas();
  // Only the main column is cached; other columns are measured every time.
  if (Column != MainColumn()) return CalculateTextWidth(c, Node, GetText(Node, Column), Column);
  uint32_t* cache = GetWidthCache(Node);
  if (!cache) return CalculateTextWidth(c, Node, GetText(Node, Column), Column);
  // A stored 0 counts as not measured, so such a width is measured again on each call.
  if (*cache == 0) *cache = uint32_t(CalculateTextWidth(c, Node, GetText(Node, Column), Column));
  return int(*cache);
}

int TCustomLazyStringTree::DoGetNodeExtraWidth(PLazyNode Node, TColumnIndex Column, TCanvas* Canvas) {
  // With static text off, no extra width is reserved.
  if (!StringTreeOptions().StringOptions().Contains(toShowStaticText)) return 0;
  TCanvas& c = Canvas ? *Canvas : this->Canvas();
  return CalculateStaticTextWidth(c, Node, GetStaticText(Node, Column), Column);
}

int TCustomLazyStringTree::ComputeNodeHeight(TCanvas& Canvas, PLazyNode Node, TColumnIndex Column,
                                             std::string S) {
  // An empty S means the cell's own text.
  if (S.empty()) S = GetText(Node, Column);
  unsigned format = Node->States.Contains(vsMultiline) ? DT_NOPREFIX | kDtEditControl | DT_WORDBREAK
                                                       : DT_NOPREFIX | DT_VCENTER | DT_SINGLELINE;
  format |= DT_CALCRECT;
  TLTPaintInfo pi;
  pi.Node = Node;
  pi.Column = Column;
  const TLazyTreeColumns& columns = Header().Columns();
  pi.BidiMode = columns.IsValidColumn(Column) ? columns[Column]->BiDiMode() : BiDiMode();
  // The rectangle starts 0 high and as wide as the client area, then may be widened over empty
  // columns; DT_CALCRECT sets its height.
  pi.CellRect = TRect{};
  pi.CellRect.Right = ClientWidth();
  TColumnIndex next = InvalidColumn;
  AdjustPaintCellRect(pi, next);
  // Right-to-left text is measured right-aligned, as it is painted.
  if (pi.BidiMode != bdLeftToRight) format |= DT_RIGHT | DT_RTLREADING;
  Canvas.DrawText(S, pi.CellRect, format);
  return pi.CellRect.Bottom - pi.CellRect.Top;
}

bool TCustomLazyStringTree::ColumnIsEmpty(PLazyNode Node, TColumnIndex Column) {
  // A cell with text is never empty; otherwise the base decides.
  if (!GetText(Node, Column).empty()) return false;
  return TBaseLazyTree::ColumnIsEmpty(Node, Column);
}

namespace {
// The chunk type of a saved caption in the tree stream.
constexpr int32_t kCaptionChunk = 3;
}

void TCustomLazyStringTree::WriteChunks(TTreeStream& Stream, PLazyNode Node) {
  TBaseLazyTree::WriteChunks(Stream, Node);
  // Skips the root, uninitialised nodes, nodes saved without the toSaveCaptions option, and
  // (below) empty captions.
  if (Node == RootNode() || !Node->States.Contains(vsInitialized) ||
      !StringTreeOptions().StringOptions().Contains(toSaveCaptions))
    return;
  const std::string units = plat::Utf8ToUtf16LE(GetText(Node, MainColumn()));
  if (units.empty()) return;
  Stream.WriteI32(kCaptionChunk);
  // The size is in bytes of UTF-16LE, twice the code unit count.
  Stream.WriteI32(int32_t(units.size()));
  Stream.Write(units.data(), units.size());
}

bool TCustomLazyStringTree::ReadChunk(TTreeStream& Stream, int Version, PLazyNode Node, int ChunkType,
                                      size_t ChunkEnd, int Depth) {
  // Other chunk types go to the base reader.
  if (ChunkType != kCaptionChunk)
    return TBaseLazyTree::ReadChunk(Stream, Version, Node, ChunkType, ChunkEnd, Depth);
  // An odd last byte is no code unit; the reader skips it with the chunk.
  std::string units((ChunkEnd - Stream.Position()) & ~size_t(1), '\0');
  if (!units.empty()) Stream.ReadBuffer(units.data(), units.size());
  // Through SetText, so OnNewText sees the caption and the node is invalidated.
  SetText(Node, MainColumn(), plat::Utf16ToUtf8(units, false));
  return true;
}

int TCustomLazyStringTree::DoIncrementalSearch(PLazyNode Node, const std::string& Text) {
  if (OnIncrementalSearch) return TBaseLazyTree::DoIncrementalSearch(Node, Text);
  // Without a handler, 0 when the focused column's text starts with Text and 1 otherwise; an empty
  // Text matches every node.
  return GetText(Node, FocusedColumn()).rfind(Text, 0) == 0 ? 0 : 1;
}

// Cells span into empty neighbours only with header columns.
void TCustomLazyStringTree::AdjustPaintCellRect(TLTPaintInfo& PaintInfo, TColumnIndex& NextNonEmpty) {
  const TLazyTreeColumns& columns = Header().Columns();
  // The base handles cells when spanning is off, there are no columns, the column is invalid, or
  // the text is not left to right.
  if (!TreeOptions().AutoOptions().Contains(toAutoSpanColumns) || columns.Count() == 0 ||
      !columns.IsValidColumn(PaintInfo.Column) || PaintInfo.BidiMode != bdLeftToRight) {
    TBaseLazyTree::AdjustPaintCellRect(PaintInfo, NextNonEmpty);
    return;
  }
  // The text runs on over the following empty columns that read left to right too.
  NextNonEmpty = PaintInfo.Column;
  // Adds the width of each following visible empty left-to-right column: text in column 0, an
  // empty column 1 of width 50 and text in column 2 widen the cell by 50 and leave NextNonEmpty at
  // 2.
  for (;;) {
    NextNonEmpty = columns.GetNextVisibleColumn(NextNonEmpty);
    if (NextNonEmpty == InvalidColumn || !columns.IsValidColumn(NextNonEmpty) ||
        !ColumnIsEmpty(PaintInfo.Node, NextNonEmpty) ||
        columns.Items(NextNonEmpty)->BiDiMode() != bdLeftToRight)
      break;
    PaintInfo.CellRect.Right += columns.Items(NextNonEmpty)->Width();
  }
}

// ---------------------------------------------------------------- hints

std::string TCustomLazyStringTree::DoGetNodeHint(PLazyNode Node, TColumnIndex Column,
                                                 TLTTooltipLineBreakStyle& LineBreakStyle) {
  std::string text = TBaseLazyTree::DoGetNodeHint(Node, Column, LineBreakStyle);
  // OnGetHint may replace the base hint or the line break style.
  if (OnGetHint) OnGetHint(this, Node, Column, LineBreakStyle, text);
  return text;
}

std::string TCustomLazyStringTree::DoGetNodeTooltip(PLazyNode Node, TColumnIndex Column,
                                                    TLTTooltipLineBreakStyle& LineBreakStyle) {
  std::string text = TBaseLazyTree::DoGetNodeTooltip(Node, Column, LineBreakStyle);
  if (OnGetHint) OnGetHint(this, Node, Column, LineBreakStyle, text);
  else text = GetText(Node, Column);
  return text;
}
