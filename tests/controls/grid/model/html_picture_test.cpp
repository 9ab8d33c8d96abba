/*
 * Exercises THTMLPicture through its public calls. It decodes a GIF, a PNG and damaged data from a
 * string, steps a GIF's frames by time, loads by file and network address, and looks pictures up
 * in THTMLPictureCache and TPictureContainer. The helpers build the inputs in memory: a fixed
 * two-frame GIF, and PNG data saved from a filled TBitmap. FirstPixel reads back what Draw
 * renders. The network tests run against LoopbackHttpServer and poll with WaitUntil until Busy
 * turns false, so the order of events is checked only after the background fetch has ended.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controls/grid/model/html_picture.h"
#include "platform/ui/input_sim.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/temp_dir.h"

namespace {

// A 1 x 1 GIF with a red and a blue colour and two frames: red (delay 20),
// then blue (delay 30) placed at (0, 0).
std::string TwoFrameGif() {
  const unsigned char bytes[] = {
      'G',  'I',  'F', '8', '9',  'a',  1, 0,    1,    0, 0x80, 0,    0,  // header, screen 1 x 1, 2 colours
      0xFF, 0,    0,   0,   0,    0xFF,                                   // red, blue
      0x21, 0xF9, 4,   0,   20,   0,    0, 0,    0x2C, 0, 0,    0,    0, 1, 0,   1,
      0,    0,    2,   2,   0x44, 1,    0, 0x21, 0xF9, 4, 0,    30,   0, 0, 0,   0x2C,
      0,    0,    0,   0,   1,    0,    1, 0,    0,    2, 2,    0x4C, 1, 0, 0x3B};
  // The length is passed explicitly, so the zero bytes inside the data stay in the string instead
  // of ending it at the first zero.
  return std::string(reinterpret_cast<const char*>(bytes), sizeof(bytes));
}

// Renders the current frame into a single pixel and returns that pixel's colour, which is how the
// tests tell which GIF frame is showing.
TColor FirstPixel(const THTMLPicture& p) {
  TBitmap b(1, 1);
  p.Draw(b.Canvas(), TRect{0, 0, 1, 1});
  return b.Pixel(0, 0);
}

// Builds PNG data for a w x h picture filled with one colour by painting a bitmap and saving it to
// memory; the tests check w and h to see what a loader decoded.
std::string Png(TColor c, int w, int h) {
  TBitmap b(w, h);
  b.Canvas().Brush.Color = c;
  b.Canvas().FillRect(TRect{0, 0, w, h});
  std::string png;
  b.SaveToMemory(png);
  return png;
}

}  // namespace

TEST(HTMLPicture, GifFramesDelaysAndAnimation) {
  THTMLPicture p;
  std::string error;
  // The error text is streamed only if loading fails, so the assertion message shows the decoder's
  // reason.
  ASSERT_TRUE(p.LoadFromStream(TwoFrameGif(), error)) << error;
  EXPECT_TRUE(p.IsGIF());
  EXPECT_EQ(p.FrameCount(), 2);
  // Frame times are indexed from 1, and an index past the last frame yields -1, as the third call
  // checks.
  EXPECT_EQ(p.GetFrameTime(1), 20);
  EXPECT_EQ(p.GetFrameTime(2), 30);
  EXPECT_EQ(p.GetFrameTime(3), -1);
  EXPECT_EQ(p.MaxWidth(), 1);
  // Right after loading, the first frame is current, so the pixel is red.
  EXPECT_EQ(FirstPixel(p), clRed);

  // Due time 20 after the first step; the frame changes in the fourth.
  const bool expected[] = {false, false, false, true};
  // Step returns true only on the call where the frame switches, so the table marks step 4 alone.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(p.Step(), expected[i]) << "step " << i + 1;
  EXPECT_EQ(p.Frame(), 2);
  EXPECT_EQ(FirstPixel(p), clBlue);
  // Due time 50: steps at 30 and 40 keep the frame, 50 moves back to frame 1.
  EXPECT_FALSE(p.Step());
  EXPECT_FALSE(p.Step());
  EXPECT_TRUE(p.Step());
  EXPECT_EQ(p.Frame(), 1);

  // FramePrev from frame 1 wraps to the last frame, and FrameNext from the last frame wraps back
  // to 1, so both directions cycle over the two frames.
  p.FramePrev();
  EXPECT_EQ(p.Frame(), 2);
  p.FrameNext();
  EXPECT_EQ(p.Frame(), 1);
  int changes = 0;
  // The handler is attached only now, so the frame changes above are not counted, and SetFrame
  // must fire it exactly once.
  p.OnFrameChange = [&](TObject*) { ++changes; };
  // SetFrame takes a 1-based frame number and reports failure through the error string, like
  // LoadFromStream.
  ASSERT_TRUE(p.SetFrame(2, error));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(FirstPixel(p), clBlue);
}

TEST(HTMLPicture, OtherDataAndDamagedPictures) {
  struct Case {
    const char* name;
    std::string bytes;
    bool decodes;
  };
  const std::string gif = TwoFrameGif();
  // Only the PNG decodes; the other inputs cover a too-short GIF signature, a GIF cut inside its
  // data, plain text and empty input.
  const Case cases[] = {
      {"png", Png(clLime, 3, 2), true},
      {"four bytes GIF8", "GIF8", false},
      {"cut gif", gif.substr(0, 30), false},
      {"garbage", "not a picture at all", false},
      {"empty", "", false},
  };
  for (const auto& c : cases) {
    THTMLPicture p;
    std::string error;
    EXPECT_EQ(p.LoadFromStream(c.bytes, error), c.decodes) << c.name;
    // The cut GIF keeps its first frame's start, but not the frame.
    const bool gif = c.name == std::string("cut gif");
    EXPECT_EQ(p.IsGIF(), gif) << c.name;
    // A picture without GIF frames reports -1 frames, not 0.
    EXPECT_EQ(p.FrameCount(), gif ? 1 : -1) << c.name;
    // Step never reports a change here, since none of these pictures has a second frame to switch
    // to.
    EXPECT_FALSE(p.Step()) << c.name;
    EXPECT_EQ(p.GetFrameTime(1), gif ? 20 : -1) << c.name;
    if (c.decodes) {
      // Only the PNG case decodes, so these are its 3 x 2 pixels.
      EXPECT_EQ(p.Width(), 3);
      EXPECT_EQ(p.Height(), 2);
    } else {
      EXPECT_EQ(p.Width(), 0) << c.name;
      EXPECT_FALSE(error.empty()) << c.name;
      // Empty input still sets an error, but its text is not checked; every non-empty failure must
      // give the fixed invalid-format message.
      if (!c.bytes.empty()) {
        EXPECT_EQ(error, "Could not load image. Invalid format") << c.name;
      }
    }
  }
}

TEST(HTMLPicture, UrlsLoadOnlyFilesAndResources) {
  TempDir dir;
  const std::string path = (dir.path() / "pic.png").string();
  {
    std::ofstream f(path, std::ios::binary);
    f << Png(clRed, 2, 2);
  }
  THTMLPicture file;
  file.LoadFromURL("file://" + path);
  EXPECT_FALSE(file.Empty());
  EXPECT_EQ(file.ID(), "file://" + path);
  EXPECT_EQ(file.Width(), 2);

  THTMLPicture bare;
  // A file address with no path loads nothing, but the ID is still set to the address as passed.
  bare.LoadFromURL("FILE://");
  EXPECT_TRUE(bare.Empty());
  EXPECT_EQ(bare.ID(), "FILE://");

  THTMLPicture missing;
  // A missing file leaves the picture empty and throws nothing, since a throw would fail the test.
  missing.LoadFromFile(path + ".none");
  EXPECT_TRUE(missing.Empty());

  THTMLPicture web;
  // With Asynch off, a network address leaves the picture empty when the call returns, and only
  // the ID is kept.
  web.Asynch = false;
  web.LoadFromURL("http://127.0.0.1/x.png");
  EXPECT_TRUE(web.Empty());
  EXPECT_EQ(web.ID(), "http://127.0.0.1/x.png");
  THTMLPicture async;
  // Asynch is on by default, so this call starts a background fetch and returns at once with Busy
  // set.
  async.LoadFromURL("http://127.0.0.1/x.png");
  EXPECT_TRUE(async.Busy());
  EXPECT_TRUE(async.Empty());
  // The ID at once, so a cache finds the picture while it is fetched.
  EXPECT_EQ(async.ID(), "http://127.0.0.1/x.png");
}

// A network address is fetched in the background: the picture fills and its
// cache tells of it; a failed fetch reports its reason and leaves the picture
// empty; a cancel ends it without more events.
TEST(HTMLPicture, NetworkAddressesAreFetchedInTheBackground) {
  const std::string png = Png(clRed, 3, 2);
  // Content-Length gives the client the total size that the progress check below compares against.
  LoopbackHttpServer server("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
                            std::to_string(png.size()) + "\r\n\r\n" + png);
  THTMLPictureCache cache;
  std::vector<std::string> events;
  cache.OnPictureLoaded = [&](TObject*) { events.push_back("loaded"); };
  THTMLPicture* p = cache.AddPicture();
  // Only the final report, where the received count equals the total, is recorded, so the event
  // list does not depend on how the data arrives in chunks.
  p->OnDownLoadProgress = [&](TObject*, uint32_t got, uint32_t total) {
    if (got == total) events.push_back("progress " + std::to_string(got));
  };
  p->OnDownLoadComplete = [&](TObject*) { events.push_back("complete"); };
  p->OnDownLoadError = [&](TObject*, const std::string& e) { events.push_back("error " + e); };
  p->LoadFromURL(server.url("/red.png"));
  EXPECT_TRUE(p->Empty());
  // The cache finds the picture by its address while the fetch is still running.
  EXPECT_EQ(cache.FindPicture(server.url("/red.png")), p);
  // The expected order is the last progress report, then the cache's loaded event, then the
  // picture's own completion.
  WaitUntil([&] { return !p->Busy(); });
  EXPECT_EQ(events,
            (std::vector<std::string>{"progress " + std::to_string(png.size()), "loaded", "complete"}));
  EXPECT_FALSE(p->Empty());
  EXPECT_EQ(p->Width(), 3);
  EXPECT_EQ(FirstPixel(*p), clRed);

  // A 404 answer with an empty body must end in the error handler, not in completion, and leave
  // the picture empty.
  LoopbackHttpServer missing("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
  THTMLPicture gone;
  std::string error;
  gone.OnDownLoadError = [&](TObject*, const std::string& e) { error = e; };
  gone.LoadFromURL(missing.url("/x.png"));
  WaitUntil([&] { return !gone.Busy(); });
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(gone.Empty());

  LoopbackHttpServer slow(LoopbackHttpServer::Ok(std::string(3000, 'x')), false, 1000);
  THTMLPicture stopped;
  int progress = 0, ended = 0;
  stopped.OnDownLoadProgress = [&](TObject*, uint32_t, uint32_t) { ++progress; };
  // The cancel handler asks to stop at its first chance; afterwards exactly one progress report,
  // neither completion nor error, and a cleared Busy are expected.
  stopped.OnDownLoadCancel = [&](TObject*, bool& cancel) { cancel = true; };
  stopped.OnDownLoadComplete = [&](TObject*) { ++ended; };
  stopped.OnDownLoadError = [&](TObject*, const std::string&) { ++ended; };
  stopped.LoadFromURL(slow.url("/big"));
  WaitUntil([&] { return progress > 0; });
  // Extra event-loop passes give any late progress or end event a chance to arrive before the
  // counts are checked.
  for (int i = 0; i < 10; ++i) ProcessEvents();
  EXPECT_EQ(progress, 1);
  EXPECT_EQ(ended, 0);
  EXPECT_FALSE(stopped.Busy());
}

TEST(HTMLPicture, CacheByIdAndContainerByName) {
  THTMLPictureCache cache;
  cache.AddPicture()->SetID("file://a");
  EXPECT_NE(cache.FindPicture("file://a"), nullptr);
  // Lookup by ID in the cache is case sensitive, unlike the container's lookup by name below.
  EXPECT_EQ(cache.FindPicture("FILE://A"), nullptr);
  cache.ClearPictures();
  EXPECT_EQ(cache.Count(), 0);

  TPictureContainer box;
  TPictureItem* logo = box.Items().Add();
  logo->Name = "Logo";
  std::string error;
  ASSERT_TRUE(logo->Picture().LoadFromStream(Png(clBlue, 4, 4), error));
  // Item names match regardless of case.
  EXPECT_EQ(box.FindPicture("LOGO"), &logo->Picture());
  EXPECT_EQ(box.FindPicture("logo"), &logo->Picture());
  EXPECT_EQ(box.FindPicture("other"), nullptr);

  TPictureContainer copy;
  // After SetItems, the copy finds the logo with its decoded width of 4.
  copy.SetItems(box.Items());
  ASSERT_NE(copy.FindPicture("logo"), nullptr);
  EXPECT_EQ(copy.FindPicture("logo")->Width(), 4);
}
