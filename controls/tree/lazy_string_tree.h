#pragma once
// The tree that shows one text per node and column. It keeps no texts: each
// one is asked through events whenever it is painted, measured or edited;
// only the width of a node's main-column text is cached in the node.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/tree_export.h"

enum TVSTTextType : uint8_t { ttNormal, ttStatic };
enum TLTExportType : uint8_t { etNone, etRTF, etHTML, etText, etExcel, etWord, etCustom };

class TCustomLazyStringTree;

struct TVSTGetCellTextEventArgs {
  PLazyNode Node = nullptr;
  TColumnIndex Column = NoColumn;
  std::string CellText;
  std::string StaticText;
  TLTExportType ExportType = etNone;
};

using TVSTGetTextEvent = std::function<void(TBaseLazyTree* Sender, PLazyNode Node, TColumnIndex Column,
                                            TVSTTextType TextType, std::string& CellText)>;
using TVSTGetCellTextEvent = std::function<void(TCustomLazyStringTree* Sender, TVSTGetCellTextEventArgs& E)>;
using TVTPaintText = std::function<void(TBaseLazyTree* Sender, TCanvas& TargetCanvas, PLazyNode Node,
                                        TColumnIndex Column, TVSTTextType TextType)>;
using TVTDrawTextEvent =
    std::function<void(TBaseLazyTree* Sender, TCanvas& TargetCanvas, PLazyNode Node, TColumnIndex Column,
                       const std::string& Text, const TRect& CellRect, bool& DefaultDraw)>;
using TVSTShortenStringEvent =
    std::function<void(TBaseLazyTree* Sender, TCanvas& TargetCanvas, PLazyNode Node, TColumnIndex Column,
                       const std::string& S, int TextSpace, std::string& Result, bool& Done)>;
using TVTMeasureTextEvent = std::function<void(TBaseLazyTree* Sender, TCanvas& TargetCanvas, PLazyNode Node,
                                               TColumnIndex Column, const std::string& Text, int& Extent)>;
using TVSTGetHintEvent = std::function<void(TBaseLazyTree* Sender, PLazyNode Node, TColumnIndex Column,
                                            TLTTooltipLineBreakStyle& LineBreakStyle, std::string& HintText)>;
using TVSTNewTextEvent = std::function<void(TBaseLazyTree* Sender, PLazyNode Node, TColumnIndex Column,
                                            const std::string& NewText)>;
using TLTTreeExportEvent = std::function<void(TBaseLazyTree* Sender, TLTExportType aExportType)>;
using TLTColumnExportEvent =
    std::function<void(TBaseLazyTree* Sender, TLTExportType aExportType, TLazyTreeColumn* Column)>;
// Before a node: false leaves the node out (HTML and RTF).
using TLTNodeExportEvent =
    std::function<bool(TBaseLazyTree* Sender, TLTExportType aExportType, PLazyNode Node)>;

class TCustomLazyStringTree : public TBaseLazyTree {
 public:
  explicit TCustomLazyStringTree(TWinControl* AParent = nullptr);

  const char* ClassName() const override { return "TCustomLazyStringTree"; }
  const TTreeClassInfo& TreeClass() const override { return kCustomLazyStringTreeClass; }
  TCustomStringTreeOptions& StringTreeOptions() {
    return static_cast<TCustomStringTreeOptions&>(TreeOptions());
  }

  const std::string& DefaultText() const { return FDefaultText; }
  void SetDefaultText(const std::string& Value) { FDefaultText = Value; }
  // The text a handler gives, "DefaultText" when it leaves the text alone.
  std::string GetText(PLazyNode Node, TColumnIndex Column);
  std::string GetStaticText(PLazyNode Node, TColumnIndex Column);
  std::string GetImageText(PLazyNode Node, TLTImageKind Kind, TColumnIndex Column);
  // The application stores the text in OnNewText; the tree keeps nothing.
  void SetText(PLazyNode Node, TColumnIndex Column, const std::string& Value);
  // The font, place and text of a cell as an editor shows it.
  void GetTextInfo(PLazyNode Node, TColumnIndex Column, TFont& AFont, TRect& R, std::string& Text) override;
  // The application's editor, else the tree's own string editor.
  ILTEditLink* DoCreateEditor(PLazyNode Node, TColumnIndex Column) override;
  TRect InvalidateNode(PLazyNode Node) override;
  void ReinitNode(PLazyNode Node, bool Recursive) override;
  void SetChildCount(PLazyNode Node, uint32_t NewChildCount) override;
  // The height the text needs (wrapped for a multi-line node); S empty: the node's own text.
  virtual int ComputeNodeHeight(TCanvas& Canvas, PLazyNode Node, TColumnIndex Column, std::string S = {});
  void FontChanged() override;
  int TextHeight() const { return FTextHeight; }
  int EllipsisWidth() const { return FEllipsisWidth; }

  TVSTGetTextEvent OnGetText;
  TVSTGetCellTextEvent OnGetCellText;
  TVTPaintText OnPaintText;
  TVTDrawTextEvent OnDrawText;
  TVSTShortenStringEvent OnShortenString;
  TVTMeasureTextEvent OnMeasureTextWidth, OnMeasureTextHeight;
  TVSTNewTextEvent OnNewText;
  // A node's hint and tooltip text (without it the tooltip is the cell's text).
  TVSTGetHintEvent OnGetHint;
  std::string DoGetNodeHint(PLazyNode Node, TColumnIndex Column,
                            TLTTooltipLineBreakStyle& LineBreakStyle) override;
  std::string DoGetNodeTooltip(PLazyNode Node, TColumnIndex Column,
                               TLTTooltipLineBreakStyle& LineBreakStyle) override;

  // ---- content export
  std::string ContentToHTML(TVSTTextSourceType Source, const std::string& Caption = {});
  std::string ContentToRTF(TVSTTextSourceType Source);
  std::string ContentToText(TVSTTextSourceType Source, const std::string& Separator);
  std::string ContentToUnicode(TVSTTextSourceType Source, char Separator);
  // The clipboard block of a format (its NUL included); empty when the format is not rendered.
  std::string ContentToClipboard(uint16_t Format, TVSTTextSourceType Source);
  void ContentToCustom(TVSTTextSourceType Source);
  // The top-level nodes with every column's text, quoted and comma-separated;
  // false (with the reason) for an empty name or a file that cannot be written.
  bool SaveToCSVFile(const std::string& FileNameWithPath, bool IncludeHeading, std::string& Error);
  TLTTreeExportEvent OnBeforeTreeExport, OnAfterTreeExport, OnBeforeHeaderExport, OnAfterHeaderExport;
  TLTColumnExportEvent OnBeforeColumnExport, OnColumnExport, OnAfterColumnExport;
  TLTNodeExportEvent OnBeforeNodeExport, OnNodeExport, OnAfterNodeExport;

  // The text formats for the clipboard (the cut/copy set) and drags (the selection).
  HRESULT RenderOLEData(const TFormatEtc& FormatEtcIn, TStgMedium& Medium, bool ForClipboard) override;

  // ---- selection memory and path
  PLazyNode AddChild(PLazyNode Parent, void* UserData = nullptr) override;
  using TBaseLazyTree::AddChild;
  void AddToSelection(PLazyNode Node) override;
  void RemoveFromSelection(PLazyNode Node) override;
  // The remembered texts of selected nodes (sorted, case ignored); empty until needed.
  const std::vector<std::string>& PreviouslySelected() const { return FPreviouslySelected; }
  // The texts from the top-level ancestor down to Node, each followed by Delimiter.
  std::string Path(PLazyNode Node, TColumnIndex Column, const std::string& Delimiter);
  // The stored properties of a form description, beside the base tree's:
  // "WideDefaultText" (only when it is not "Node") and the old "StringOptions"
  // set, read only.
  void WriteStoredProperties(TStoredProperties& Properties,
                             const TBaseLazyTree* Ancestor = nullptr) const override;
  bool ReadStoredProperty(const std::string& Name, const std::string& Value, std::string& Error) override;

 protected:
  TTreeOptionsClass GetOptionsClass() const override;
  virtual void PaintNormalText(TLTPaintInfo& PaintInfo, std::string Text);
  virtual void PaintStaticText(const TLTPaintInfo& PaintInfo, const std::string& Text);
  virtual int CalculateStaticTextWidth(TCanvas& Canvas, PLazyNode Node, const std::string& Text,
                                       TColumnIndex Column);
  virtual int CalculateTextWidth(TCanvas& Canvas, PLazyNode Node, const std::string& Text,
                                 TColumnIndex Column);
  virtual void DoGetText(TVSTGetCellTextEventArgs& E);
  virtual void DoNewText(PLazyNode Node, TColumnIndex Column, const std::string& Text);
  virtual void DoPaintText(PLazyNode Node, TCanvas& Canvas, TColumnIndex Column, TVSTTextType TextType);
  virtual std::string DoShortenString(TCanvas& Canvas, PLazyNode Node, TColumnIndex Column,
                                      const std::string& S, int Width, int EllipsisWidth = 0);
  virtual void DoDrawText(const TLTPaintInfo& PaintInfo, const std::string& Text, const TRect& CellRect,
                          unsigned DrawFormat);
  virtual TSize DoMeasureText(TCanvas& Canvas, PLazyNode Node, TColumnIndex Column, const std::string& Text);

  void DoPaintNode(TLTPaintInfo& PaintInfo) override;
  int DoGetNodeWidth(PLazyNode Node, TColumnIndex Column, TCanvas* Canvas) override;
  int DoGetNodeExtraWidth(PLazyNode Node, TColumnIndex Column, TCanvas* Canvas) override;
  bool ColumnIsEmpty(PLazyNode Node, TColumnIndex Column) override;
  // The main column's text as a caption chunk (with toSaveCaptions), read back through OnNewText.
  void WriteChunks(TTreeStream& Stream, PLazyNode Node) override;
  bool ReadChunk(TTreeStream& Stream, int Version, PLazyNode Node, int ChunkType, size_t ChunkEnd,
                 int Depth) override;
  // Without a handler: 0 when the focused column's text starts with Text (case counts).
  int DoIncrementalSearch(PLazyNode Node, const std::string& Text) override;
  void AdjustPaintCellRect(TLTPaintInfo& PaintInfo, TColumnIndex& NextNonEmpty) override;

  // The cached width of the node's main-column text (0: not measured); null for none.
  uint32_t* GetWidthCache(PLazyNode Node);
  void ResetWidthCache(PLazyNode Node, bool Recursive);

 private:
  friend class TLazyTreeExport;
  std::string SelectionMemoryText(PLazyNode Node);
  std::vector<std::string> FPreviouslySelected;
  void SetupTextFont(TLTPaintInfo& PaintInfo);
  void MeasureFont();
  uint32_t FInternalDataOffset = 0;
  std::string FDefaultText = "Node";
  int FTextHeight = 0;
  int FEllipsisWidth = 0;
};

class TLazyStringTree : public TCustomLazyStringTree {
 public:
  using TCustomLazyStringTree::TCustomLazyStringTree;
  const char* ClassName() const override { return "TLazyStringTree"; }
  const TTreeClassInfo& TreeClass() const override { return kLazyStringTreeClass; }
  TStringTreeOptions& TreeOptions() { return static_cast<TStringTreeOptions&>(TBaseLazyTree::TreeOptions()); }
  void SetTreeOptions(const TStringTreeOptions& Value) { TreeOptions().Assign(Value); }

 protected:
  TTreeOptionsClass GetOptionsClass() const override;
};
