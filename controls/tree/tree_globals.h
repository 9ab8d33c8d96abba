#pragma once
// What every tree of the process shares: the check-box and utility image
// lists, the clipboard formats trees render, and a few unit routines. The
// first tree sets them up; the end of the program tears them down.
#include <cstdint>
#include <string>
#include <vector>

#include "controls/tree/model/lazy_node.h"
#include "platform/gfx/image_list.h"

class TBaseLazyTree;

extern int TreeGlobalsCount;
extern bool MMXAvailable;
extern bool IsVistaOrLater;
extern bool OleWasInitialized;

extern uint16_t TreeReferenceFormat;
extern uint16_t TreeDataFormat;
extern uint16_t HtmlClipboardFormat;
extern uint16_t RtfClipboardFormat;
extern uint16_t RtfNoObjectsClipboardFormat;
extern uint16_t CsvClipboardFormat;

// Null until the set-up ran and after the tear-down.
extern TCustomImageList* LightCheckImages;
extern TCustomImageList* DarkCheckImages;
extern TCustomImageList* LightTickImages;
extern TCustomImageList* DarkTickImages;
extern TCustomImageList* FlatImages;
extern TCustomImageList* XPImages;
extern TCustomImageList* UtilityImages;
extern TCustomImageList* SystemCheckImages;
extern TCustomImageList* SystemFlatCheckImages;

// Runs once, whoever calls it first; later calls return at once.
void SetUpTreeGlobals();
void TearDownTreeGlobals();
// A strip of square pictures into the list; with MapColors white, silver,
// grey and black become the window, face, shadow and text colours.
void FillImageListFromResource(TCustomImageList*& ImageList, const std::string& ResourceName, bool MapColors);
// A system colour change: the mapped strips are loaded again.
void ReloadTreeImageStrips();

[[noreturn]] void RaiseTreeError(const std::string& Message, int HelpContext);
TBaseLazyTree* OwnerTreeOfNode(PLazyNode Node);
void SortNodeArrayByAddress(std::vector<PLazyNode>& Nodes, int L, int R);
