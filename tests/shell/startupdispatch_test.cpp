/*
 * Checks how startupDispatch turns the files named at startup into queued posts and a file to
 * remember. A named file is dispatched by its kind, and with no file the choice falls on the
 * change list, the tips or nothing. The function is passed an existence check, so a missing file
 * can be simulated without touching the disk.
 */
#include "shell/startupdispatch.h"

#include <gtest/gtest.h>

#include "base/config.h"

namespace zunda {
namespace {

TEST(StartupDispatch, ByTheNamedFile) {
  // Every path counts as present except one whose file name is gone.sav, which drives the "does
  // not exist" case.
  auto exists = [](const std::filesystem::path& p) { return p.filename() != "gone.sav"; };
  struct Case {
    std::vector<std::string> files;
    bool openAtStart;
    std::vector<int> posts;
    std::optional<std::string> fileToOpen;
  };
  // The third case names two files, and only the first one decides the outcome: the second file's
  // own kind would have queued a different post.
  const Case cases[] = {
      {{"/data/x.sav"}, true, {post::OpenFile}, "/data/x.sav"},
      {{"/data/x.SAV"}, false, {}, "/data/x.SAV"},  // only remembered
      {{"/data/Zunda.ZU", "/data/y.dt"}, true, {post::OpenFile}, "/data/Zunda.ZU"},
      {{"/data/gone.sav"}, true, {}, std::nullopt},  // does not exist: nothing
      {{"/data/Zunda.dt"}, true, {post::ListsEditor}, std::nullopt},
      {{"/data/Zunda.zff"}, true, {post::CustomerFile}, std::nullopt},
      {{"/data/Zunda.zfk"}, true, {post::InvoiceFile}, std::nullopt},
      {{"/data/Zunda.zaf"}, true, {post::AddressFile}, std::nullopt},
      {{"/data/notes.txt"}, true, {}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.files.front());
    // A named file suppresses the change list and the tips.
    auto a = startupDispatch(c.files, c.openAtStart, true, opt::ShowTip, exists);
    EXPECT_EQ(a.posts, c.posts);
    EXPECT_EQ(a.fileToOpen, c.fileToOpen);
    // actionPending must be set exactly when at least one post is queued, in every case and in the
    // no-file cases below.
    EXPECT_EQ(a.actionPending, !c.posts.empty());
  }
}

TEST(StartupDispatch, WithoutFiles) {
  EXPECT_EQ(startupDispatch({}, true, true, opt::ShowTip).posts, std::vector<int>{post::ChangeList});
  EXPECT_EQ(startupDispatch({}, true, false, opt::ShowTip).posts, std::vector<int>{post::Tips});
  auto none = startupDispatch({}, true, false, opt::PlaySounds);
  EXPECT_TRUE(none.posts.empty());
  EXPECT_FALSE(none.actionPending);
}

}  // namespace
}  // namespace zunda
