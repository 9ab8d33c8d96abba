#pragma once
// Pictures of HTML cell text: a picture that keeps the bytes it was loaded
// from and shows one frame of an animated GIF at a time, the grid's cache of
// pictures named by URL, and the container of pictures named by name.
// res:// and file:// load at once; http:// and https:// addresses are fetched
// in the background (TDownLoadThread) and the picture fills when they arrive.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/free_notice.h"
#include "platform/gfx/graphics.h"
#include "platform/ui/types.h"

using TDownloadProgressEvent = std::function<void(TObject* Sender, uint32_t dwSize, uint32_t dwTotSize)>;
using TDownloadCancelEvent = std::function<void(TObject* Sender, bool& Cancel)>;
using TDownloadCompleteEvent = std::function<void(TObject* Sender)>;
using TDownloadErrorEvent = std::function<void(TObject* Sender, const std::string& err)>;

class THTMLPicture;

// The background fetch of a picture's network address, started by
// LoadFromURL: the platform's GET runs on the main thread's event loop (no
// thread of its own), and its progress, end and failure reach the picture's
// download events. Freeing it ends a fetch still running.
class TDownLoadThread {
 public:
  explicit TDownLoadThread(THTMLPicture* aHTMLPicture);
  ~TDownLoadThread();
  TDownLoadThread(const TDownLoadThread&) = delete;
  TDownLoadThread& operator=(const TDownLoadThread&) = delete;
  THTMLPicture* HTMLPicture() const { return FHTMLPicture; }

 private:
  THTMLPicture* FHTMLPicture;
  int FRequest = 0;
};

class THTMLPicture : public TObject {
 public:
  THTMLPicture() = default;
  ~THTMLPicture() override;

  // Copies another picture's bytes and rebuilds it; nullptr empties it.
  // False with the decoder's message when the bytes do not decode.
  bool Assign(const THTMLPicture* Source, std::string& error);
  // The file's bytes; any failure leaves the picture empty.
  void LoadFromFile(const std::string& FileName);
  // The given bytes; false with one of the messages below when they do not
  // decode (the picture then keeps no decoded image).
  bool LoadFromStream(const std::string& bytes, std::string& error);
  // The stored bytes unchanged.
  void SaveToStream(std::string& bytes) const { bytes = FDatastream; }
  // One of the program's named pictures; nothing when there is none.
  bool LoadFromResourceName(const std::string& ResName, std::string& error);
  bool LoadFromResourceID(int ResID, std::string& error);
  // res:// and file:// load at once. Other addresses: with Asynch a
  // background fetch starts (once: Busy until it ends); without, the address
  // is only recorded.
  void LoadFromURL(const std::string& url);

  bool Empty() const { return FIsEmpty; }
  int Width() const;
  int Height() const;
  // GIF logical screen size when set, else the picture's own size.
  int MaxWidth() const;
  int MaxHeight() const;
  // Whole picture into r when stretched, else at r's top-left in its own size.
  void Draw(TCanvas& Canvas, const TRect& r) const;

  bool IsGIF() const;
  // Number of frames of a GIF; -1 for other data.
  int FrameCount();
  // Delay of frame i (from 1) in hundredths of a second; -1 when none.
  int GetFrameTime(int i);
  int Frame() const { return FFrame; }
  // Rebuilds the picture for the frame; false with the message on failure.
  bool SetFrame(int Value, std::string& error);
  void FrameNext();
  void FramePrev();
  // One animation tick of 10 hundredths of a second; true when the frame changed.
  bool Step();

  int FrameXPos() const { return FFrameXPos; }
  int FrameYPos() const { return FFrameYPos; }
  int FrameXSize() const { return FFrameXSize; }
  int FrameYSize() const { return FFrameYSize; }
  bool FrameTransp() const { return FFrameTransp; }
  int FrameDisposal() const { return FFrameDisposal; }

  bool Stretch = false;
  bool IsDB = false;
  bool Asynch = true;
  bool Busy() const { return FThreadBusy; }
  const std::string& ID() const { return FID; }
  void SetID(const std::string& id) { FID = id; }
  const std::string& URL() const { return FURL; }

  TNotifyEvent OnChange;
  TNotifyEvent OnFrameChange;
  // The background fetch: bytes so far and the whole (0 when not known);
  // OnDownLoadCancel after each progress may end it (no more events then);
  // complete once the bytes are in the picture; error with the reason (the
  // picture stays empty).
  TDownloadProgressEvent OnDownLoadProgress;
  TDownloadCancelEvent OnDownLoadCancel;
  TDownloadCompleteEvent OnDownLoadComplete;
  TDownloadErrorEvent OnDownLoadError;

 private:
  friend class TDownLoadThread;  // the fetch hands its picture back
  friend class THTMLPictureCache;  // the cache's hook when a fetch ends
  // The cache's hook: a background fetch ended (loaded or not).
  TNotifyEvent FOnFetched;
  void DownLoadEnded(bool Ok, const std::string& Bytes, const std::string& Error);
  bool Build(std::string& error);
  void Reset();
  // Byte positions of the frame starts (graphic control extension directly
  // followed by an image descriptor); `tail` bytes must follow the 0x2C.
  std::vector<size_t> FrameStarts(size_t tail) const;
  int Word(size_t p) const;

  std::string FDatastream;
  bool FIsEmpty = true;
  std::unique_ptr<TBitmap> FPicture;
  std::string FURL, FID;
  bool FThreadBusy = false;
  std::unique_ptr<TDownLoadThread> FThread;
  int FFrame = 1;
  int FFrameCount = -1;
  int FFrameXPos = 0, FFrameYPos = 0, FFrameXSize = 0, FFrameYSize = 0;
  bool FFrameTransp = false;
  int FFrameDisposal = 0;
  int FAnimMaxX = 0, FAnimMaxY = 0;
  int FNextCount = -1;
  int FTimerCount = -1;
};

// Pictures loaded from URLs, kept for later paints; owns them.
class THTMLPictureCache {
 public:
  THTMLPicture* AddPicture();
  // Case-sensitive on the ID; nullptr when none.
  THTMLPicture* FindPicture(const std::string& ID) const;
  int Count() const { return int(FItems.size()); }
  THTMLPicture* GetPicture(int Index) const { return FItems.at(size_t(Index)).get(); }
  // The cache takes Value over.
  void SetPicture(int Index, THTMLPicture* Value) { FItems.at(size_t(Index)).reset(Value); }
  void ClearPictures() { FItems.clear(); }
  bool Animate();
  // A background fetch of one of the cache's pictures arrived.
  TNotifyEvent OnPictureLoaded;

 private:
  std::vector<std::unique_ptr<THTMLPicture>> FItems;
};

class TPictureItem : public TObject {
 public:
  THTMLPicture& Picture() { return FPicture; }
  const THTMLPicture& Picture() const { return FPicture; }
  void SetPicture(const THTMLPicture& p);
  void Assign(const TPictureItem& Source);
  std::string Name;
  int Tag = 0;

 private:
  THTMLPicture FPicture;
};

class TPictureCollection {
 public:
  TPictureItem* Add();
  TPictureItem* Insert(int Index);
  int Count() const { return int(FItems.size()); }
  TPictureItem* GetItem(int Index) const { return FItems.at(size_t(Index)).get(); }
  void SetItem(int Index, const TPictureItem& Value) { FItems.at(size_t(Index))->Assign(Value); }
  void Assign(const TPictureCollection& Source);
  bool Animate();

 private:
  std::vector<std::unique_ptr<TPictureItem>> FItems;
};

class TPictureContainer : public TObject, public TFreeNotifier {
 public:
  TPictureContainer() = default;
  // Sends its free notices, so grids that show its pictures forget it.
  ~TPictureContainer() override;
  TPictureCollection& Items() { return FItems; }
  void SetItems(const TPictureCollection& Value) { FItems.Assign(Value); }
  // The first item named s, without regard to case; nullptr when none.
  virtual THTMLPicture* FindPicture(const std::string& s);

 private:
  TPictureCollection FItems;
};
