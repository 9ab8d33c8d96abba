/*
 * Holds a picture as raw bytes and builds a bitmap from them. For GIF data it finds frames by
 * scanning for a fixed byte pattern, then decodes one frame at a time by passing the decoder the
 * header plus the bytes from that frame on. Bytes come from memory, files, resources or a
 * background HTTP fetch, whose callbacks report progress, allow cancelling and end in
 * DownLoadEnded. Step advances an animation by comparing a tick count with summed frame delays.
 * The cache and the collection step every picture they own and report whether any changed; the
 * cache finds pictures by ID, the container by name.
 */
#include "controls/grid/model/html_picture.h"

#include <algorithm>

#include "platform/core/files.h"
#include "platform/core/http.h"
#include "platform/core/text.h"

// ---- TDownLoadThread -------------------------------------------------------------

TDownLoadThread::TDownLoadThread(THTMLPicture* aHTMLPicture) : FHTMLPicture(aHTMLPicture) {
  THTMLPicture* p = aHTMLPicture;
  plat::THttpGetEvents events;
  // Each progress report also asks OnDownLoadCancel; a true answer clears the busy flag and the
  // callback returns false.
  events.Progress = [p](uint64_t got, uint64_t total) {
    if (p->OnDownLoadProgress) p->OnDownLoadProgress(p, uint32_t(got), uint32_t(total));
    bool cancel = false;
    if (p->OnDownLoadCancel) p->OnDownLoadCancel(p, cancel);
    if (cancel) p->FThreadBusy = false;
    return !cancel;
  };
  events.Done = [p](bool ok, const std::string& body, const std::string& error) {
    p->DownLoadEnded(ok, body, error);
  };
  // The request handle is kept so the destructor can cancel the fetch.
  FRequest = plat::HttpGetInBackground(p->URL(), plat::kHttpTimeout, std::move(events));
}

// Assigning a new thread object to FThread destroys the old one, which cancels its request.
TDownLoadThread::~TDownLoadThread() { plat::CancelHttpGet(FRequest); }

// ---- THTMLPicture ---------------------------------------------------------------

THTMLPicture::~THTMLPicture() = default;

void THTMLPicture::DownLoadEnded(bool Ok, const std::string& Bytes, const std::string& Error) {
  // The flag is cleared before any handler runs, so a handler can start another fetch.
  FThreadBusy = false;
  std::string error = Error;
  if (Ok && LoadFromStream(Bytes, error)) {
    if (FOnFetched) FOnFetched(this);
    if (OnDownLoadComplete) OnDownLoadComplete(this);
    return;
  }
  // A failed fetch or decode empties the picture and passes the fetch's error, or Build's, to
  // OnDownLoadError.
  FIsEmpty = true;
  FPicture.reset();
  if (OnDownLoadError) OnDownLoadError(this, error);
}

int THTMLPicture::Word(size_t p) const {
  // A little-endian 16-bit read, 0 past the end; bytes 0x40 0x01 give 320.
  if (p + 1 >= FDatastream.size()) return 0;
  return int(uint8_t(FDatastream[p])) | (int(uint8_t(FDatastream[p + 1])) << 8);
}

std::vector<size_t> THTMLPicture::FrameStarts(size_t tail) const {
  std::vector<size_t> starts;
  const std::string& d = FDatastream;
  // The bound keeps p + 8 + tail inside the data. With tail 1, a match whose last byte ends the
  // data is not counted.
  for (size_t p = 0; p + 8 + tail < d.size(); ++p)
    if (uint8_t(d[p]) == 0x21 && uint8_t(d[p + 1]) == 0xF9 && uint8_t(d[p + 2]) == 0x04 &&
        uint8_t(d[p + 8]) == 0x2C)
      starts.push_back(p);
  return starts;
}

bool THTMLPicture::IsGIF() const { return FDatastream.size() >= 5 && FDatastream.compare(0, 4, "GIF8") == 0; }

int THTMLPicture::FrameCount() {
  // -1 means not counted yet; Reset and LoadFromStream set it back so new bytes are counted again.
  if (FFrameCount != -1) return FFrameCount;
  if (!IsGIF()) return -1;
  FFrameCount = int(FrameStarts(1).size());
  return FFrameCount;
}

int THTMLPicture::GetFrameTime(int i) {
  if (!IsGIF() || i < 1) return -1;
  const std::vector<size_t> starts = FrameStarts(0);
  if (size_t(i) > starts.size()) return -1;
  const size_t p = starts[size_t(i) - 1];
  // Bit 0 sets FFrameTransp and bits 2 to 4 set FFrameDisposal; 0x09 gives transparent with
  // disposal 2.
  const uint8_t packed = uint8_t(FDatastream[p + 3]);
  FFrameTransp = (packed & 1) != 0;
  FFrameDisposal = (packed >> 2) & 7;
  // Step adds this delay to its running total.
  return Word(p + 4);
}

bool THTMLPicture::Build(std::string& error) {
  FPicture.reset();
  FFrameXPos = FFrameYPos = FFrameXSize = FFrameYSize = 0;
  FAnimMaxX = FAnimMaxY = 0;
  std::string bytes;
  const std::vector<size_t> starts = IsGIF() ? FrameStarts(1) : std::vector<size_t>{};
  if (!starts.empty()) {
    // MaxWidth and MaxHeight return these in place of the bitmap's size unless they are 0.
    FAnimMaxX = Word(6);
    FAnimMaxY = Word(8);
    // Header, screen descriptor and global colours, then the current frame on:
    // the decoder shows the first image of what it gets.
    bytes = FDatastream.substr(0, starts[0]);
    // An FFrame outside 1..frame count leaves only the bytes before the first frame, with all
    // frame positions 0.
    if (FFrame >= 1 && size_t(FFrame) <= starts.size()) {
      const size_t p = starts[size_t(FFrame) - 1];
      FFrameXPos = Word(p + 9);
      FFrameYPos = Word(p + 11);
      FFrameXSize = Word(p + 13);
      FFrameYSize = Word(p + 15);
      bytes += FDatastream.substr(p);
    }
  } else {
    bytes = FDatastream;
  }
  // A GIF's prefix is never empty, since the data starts with "GIF8", so only empty data reaches
  // this.
  if (bytes.empty()) {
    error = "Empty image stream created";
    return false;
  }
  auto bmp = std::make_unique<TBitmap>();
  if (!bmp->LoadFromMemory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) ||
      bmp->Empty()) {
    error = "Could not load image. Invalid format";
    return false;
  }
  FPicture = std::move(bmp);
  return true;
}

void THTMLPicture::Reset() {
  FIsEmpty = true;
  FPicture.reset();
  // -1 restarts frame counting and the timing in Step, and the frame returns to the first.
  FFrameCount = FNextCount = FTimerCount = -1;
  FFrame = 1;
}

bool THTMLPicture::Assign(const THTMLPicture* Source, std::string& error) {
  Reset();
  // A null source also clears the bytes, leaving a picture that draws nothing.
  if (!Source) {
    FDatastream.clear();
    return true;
  }
  FDatastream = Source->FDatastream;
  FIsEmpty = false;
  const bool ok = Build(error);
  // OnChange fires even when Build failed.
  if (OnChange) OnChange(this);
  return ok;
}

bool THTMLPicture::LoadFromStream(const std::string& bytes, std::string& error) {
  FDatastream = bytes;
  FFrameCount = -1;
  FIsEmpty = false;
  const bool ok = Build(error);
  if (OnChange) OnChange(this);
  return ok;
}

void THTMLPicture::LoadFromFile(const std::string& FileName) {
  std::string bytes, error;
  // A read or decode failure here only empties the picture; the error text is dropped.
  if (!plat::ReadFileBytes(FileName, bytes, error, plat::read_limit::Picture) ||
      !LoadFromStream(bytes, error)) {
    FIsEmpty = true;
    FPicture.reset();
  }
}

bool THTMLPicture::LoadFromResourceName(const std::string& ResName, std::string& error) {
  // A missing resource, or one that cannot be loaded or re-saved, returns true with nothing
  // loaded. Otherwise the bitmap is saved to memory so that LoadFromStream gets bytes.
  if (!BitmapResourceExists(ResName)) return true;
  TBitmap bmp;
  std::string png;
  if (!bmp.LoadFromResourceName(ResName) || !bmp.SaveToMemory(png)) return true;
  return LoadFromStream(png, error);
}

bool THTMLPicture::LoadFromResourceID(int ResID, std::string& error) {
  return LoadFromResourceName(IntToStr(ResID), error);
}

void THTMLPicture::LoadFromURL(const std::string& url) {
  const std::string up = UpperCase(url.substr(0, 7));
  std::string error;
  if (up.rfind("RES://", 0) == 0) {
    FID = url;
    if (url.size() > 6) LoadFromResourceName(url.substr(6), error);
  } else if (up == "FILE://") {
    FID = url;
    if (url.size() > 7) LoadFromFile(url.substr(7));
  } else if (!Asynch) {
    FURL = FID = url;
  } else if (!FThreadBusy) {
    // The ID too, so the cache finds the picture while it is fetched.
    FURL = FID = url;
    FThreadBusy = true;
    FThread = std::make_unique<TDownLoadThread>(this);
  }
}

int THTMLPicture::Width() const { return FPicture ? FPicture->Width() : 0; }
int THTMLPicture::Height() const { return FPicture ? FPicture->Height() : 0; }
int THTMLPicture::MaxWidth() const { return !FPicture ? 0 : FAnimMaxX ? FAnimMaxX : Width(); }
int THTMLPicture::MaxHeight() const { return !FPicture ? 0 : FAnimMaxY ? FAnimMaxY : Height(); }

void THTMLPicture::Draw(TCanvas& Canvas, const TRect& r) const {
  if (FIsEmpty || !FPicture) return;
  // Without Stretch, the picture is drawn at its own size at the rect's top-left corner.
  if (Stretch) Canvas.StretchDraw(r, *FPicture);
  else Canvas.Draw(r.Left, r.Top, *FPicture);
}

bool THTMLPicture::SetFrame(int Value, std::string& error) {
  FFrame = Value;
  // With no bytes, only the number is stored; the next load's Build uses it.
  if (FDatastream.empty()) return true;
  const bool ok = Build(error);
  if (OnFrameChange) OnFrameChange(this);
  return ok;
}

void THTMLPicture::FrameNext() {
  ++FFrame;
  // Wraps from the last frame to 1. FrameCount is -1 for non-GIF data, so there the frame always
  // returns to 1.
  if (FFrame > FrameCount()) FFrame = 1;
}

void THTMLPicture::FramePrev() {
  --FFrame;
  // Wraps from 1 to the last frame.
  if (FFrame < 1) FFrame = FrameCount();
}

bool THTMLPicture::Step() {
  if (FIsEmpty || FrameCount() < 2) return false;
  if (FNextCount == -1) FNextCount = GetFrameTime(FFrame);
  bool changed = false;
  // Ticks are scaled by 10 against the delay units. With a first delay of 50, and FTimerCount
  // starting at -1 after Reset, the frame changes on the call where FTimerCount is 5. The next
  // delay is then added to the total.
  if (FTimerCount * 10 >= FNextCount) {
    FrameNext();
    std::string error;
    Build(error);
    FNextCount += GetFrameTime(FFrame);
    changed = true;
  }
  ++FTimerCount;
  return changed;
}

// ---- cache and container --------------------------------------------------------

THTMLPicture* THTMLPictureCache::AddPicture() {
  FItems.push_back(std::make_unique<THTMLPicture>());
  // Each picture's completed load reaches the cache's OnPictureLoaded, with the picture as sender.
  FItems.back()->FOnFetched = [this](TObject* Sender) {
    if (OnPictureLoaded) OnPictureLoaded(Sender);
  };
  return FItems.back().get();
}

THTMLPicture* THTMLPictureCache::FindPicture(const std::string& ID) const {
  for (const auto& p : FItems)
    if (p->ID() == ID) return p.get();
  return nullptr;
}

bool THTMLPictureCache::Animate() {
  bool changed = false;
  // Step is on the left of ||, so every picture is stepped even after one has changed.
  for (const auto& p : FItems) changed = p->Step() || changed;
  return changed;
}

void TPictureItem::SetPicture(const THTMLPicture& p) {
  std::string error;
  FPicture.Assign(&p, error);
}

void TPictureItem::Assign(const TPictureItem& Source) {
  Name = Source.Name;
  Tag = Source.Tag;
  SetPicture(Source.FPicture);
}

TPictureItem* TPictureCollection::Add() {
  FItems.push_back(std::make_unique<TPictureItem>());
  return FItems.back().get();
}

TPictureItem* TPictureCollection::Insert(int Index) {
  // Out-of-range indexes are clamped, so the new item goes at the front or the end.
  Index = std::max(0, std::min(Index, Count()));
  return FItems.insert(FItems.begin() + Index, std::make_unique<TPictureItem>())->get();
}

void TPictureCollection::Assign(const TPictureCollection& Source) {
  // Without this guard, clearing would destroy the items about to be copied.
  if (&Source == this) return;
  FItems.clear();
  for (const auto& it : Source.FItems) Add()->Assign(*it);
}

bool TPictureCollection::Animate() {
  bool changed = false;
  for (const auto& it : FItems) changed = it->Picture().Step() || changed;
  return changed;
}

TPictureContainer::~TPictureContainer() { EndFreeNotices(); }

THTMLPicture* TPictureContainer::FindPicture(const std::string& s) {
  for (int i = 0; i < FItems.Count(); ++i)
    if (SameText(FItems.GetItem(i)->Name, s)) return &FItems.GetItem(i)->Picture();
  return nullptr;
}
