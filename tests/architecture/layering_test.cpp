// The layers hold in the source tree, and the checker itself catches a breach.
#include "tests/architecture/layering.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "tests/support/temp_dir.h"
#include "tests/support/tree_paths.h"

namespace {
namespace fs = std::filesystem;

// Builds the failure message with one violation per line.
std::string Describe(const std::vector<arch::Violation>& v) {
  std::ostringstream s;
  for (const auto& x : v) s << x.File << ":" << x.Line << " " << x.Included << " — " << x.Why << "\n";
  return s.str();
}

void Write(const fs::path& root, const std::string& rel, const std::string& text) {
  fs::create_directories((root / rel).parent_path());
  // The temporary stream closes at the end of the statement, so the checker reads the whole text.
  std::ofstream(root / rel) << text;
}

TEST(Layering, SourceTreeHasNoUpwardInclude) {
  const auto v = arch::UpwardIncludes(testsupport::SourceDir());
  EXPECT_TRUE(v.empty()) << Describe(v);
}

TEST(Layering, NoHeaderAboveThePlatformReachesQt) {
  const auto v = arch::QtInHeadersAbovePlatform(testsupport::SourceDir());
  EXPECT_TRUE(v.empty()) << Describe(v);
}

// Sub-folders rank by their own entry: model (10) sits below painting (11), although both lie
// under controls/grid/.
TEST(Layering, RanksFollowTheFolders) {
  EXPECT_LT(arch::LayerRank("platform/core/files.h"), arch::LayerRank("platform/ui/forms.h"));
  EXPECT_LT(arch::LayerRank("platform/grid/grid.h"), arch::LayerRank("controls/grid/model/x.h"));
  EXPECT_LT(arch::LayerRank("controls/grid/model/x.h"), arch::LayerRank("controls/grid/painting/x.h"));
  EXPECT_LT(arch::LayerRank("controls/tree/x.h"), arch::LayerRank("project/x.h"));
  EXPECT_LT(arch::LayerRank("project/x.h"), arch::LayerRank("services/x.h"));
  EXPECT_LT(arch::LayerRank("services/x.h"), arch::LayerRank("app/x.h"));
  EXPECT_LT(arch::LayerRank("app/x.h"), arch::LayerRank("editors/gateway/x.h"));
  EXPECT_LT(arch::LayerRank("editors/gateway/x.h"), arch::LayerRank("program/main.cpp"));
  EXPECT_EQ(arch::LayerRank("tests/app/x.cpp"), -1);
}

TEST(Layering, CheckerReportsUpwardAndSiblingIncludes) {
  TempDir dir;
  const fs::path root = dir.path();
  // The included targets need not exist, because ranks come from the paths alone.
  Write(root, "platform/core/ok.h", "#pragma once\n#include <string>\n");
  Write(root, "platform/core/bad.cpp", "#include \"platform/core/ok.h\"\n#include \"services/globals.h\"\n");
  Write(root, "controls/grid/model/m.h", "#include \"controls/grid/painting/p.h\"\n");
  Write(root, "image/compile.cpp", "#include \"editors/gateway/rules.h\"\n#include \"app/x.h\"\n");
  Write(root, "editors/gateway/a.cpp", "#include \"editors/gateway/b.h\"\n#include \"editors/mbus/c.h\"\n");
  Write(root, "program/main.cpp", "#include \"editors/gateway/a.h\"\n");
  const auto v = arch::UpwardIncludes(root);
  ASSERT_EQ(v.size(), 4u) << Describe(v);
  std::set<std::string> files;
  for (const auto& x : v) files.insert(x.File + ":" + std::to_string(x.Line));
  EXPECT_EQ(files, (std::set<std::string>{"platform/core/bad.cpp:2", "controls/grid/model/m.h:1",
                                          "image/compile.cpp:1", "editors/gateway/a.cpp:2"}));
}

TEST(Layering, CheckerFollowsHeadersToQt) {
  TempDir dir;
  const fs::path root = dir.path();
  // bridge.h is rank 2, so its own Qt include is allowed; only b.h, which reaches it, is reported.
  // c.h reaches only <queue>, and c.cpp is a source file.
  Write(root, "platform/gfx/bridge.h", "#include <QWidget>\n");
  Write(root, "platform/gfx/clean.h", "#include <queue>\n");
  Write(root, "controls/buttons/b.h", "#include \"platform/gfx/bridge.h\"\n");
  Write(root, "controls/buttons/c.h", "#include \"platform/gfx/clean.h\"\n");
  Write(root, "controls/buttons/c.cpp", "#include <QPainter>\n");
  const auto v = arch::QtInHeadersAbovePlatform(root);
  ASSERT_EQ(v.size(), 1u) << Describe(v);
  EXPECT_EQ(v[0].File, "controls/buttons/b.h");
  // Included names the Qt header reached, not the bridge header in between.
  EXPECT_EQ(v[0].Included, "QWidget");
}

}  // namespace
