// The data manager's remembered types, confirmation box and column widths.
#include "archive/managersettings.h"

#include <gtest/gtest.h>

#include "base/settingsstore.h"
#include "shell/windowsettings.h"
#include "test_support.h"

namespace zunda {
namespace {

bool sameTypes(const std::vector<RawFileType>& a, const std::vector<RawFileType>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].checked != b[i].checked || a[i].extension != b[i].extension) return false;
  return true;
}

class ManagerSettingsTest : public test::TempFolderTest {};

TEST_F(ManagerSettingsTest, RemembersAcrossRunsAndForgetsWithTheWindowSettings) {
  const fs::path file = folder() / "Zunda.ini";
  {
    SettingsStore store(file);
    ManagerSettings fresh = ReadManagerSettings(store);
    EXPECT_TRUE(sameTypes(fresh.types, defaultRawFileTypes()));
    EXPECT_FALSE(fresh.skipConfirmation);
    EXPECT_TRUE(fresh.columnWidths.empty());

    ManagerSettings s;
    s.types = {{false, "ZU"}, {true, "SAV"}, {true, "old data"}, {false, "TEL"}};  // a blank needs quoting
    s.skipConfirmation = true;
    s.columnWidths = {120, 60, 70, 60, 50, 70, 70, 40, 90};
    WriteManagerSettings(store, s);
    store.sync();
  }
  SettingsStore again(file);
  ManagerSettings read = ReadManagerSettings(again);
  EXPECT_TRUE(sameTypes(read.types, {{false, "ZU"}, {true, "SAV"}, {true, "old data"}, {false, "TEL"}}));
  EXPECT_TRUE(read.skipConfirmation);
  EXPECT_EQ(read.columnWidths, (std::vector<int>{120, 60, 70, 60, 50, 70, 70, 40, 90}));

  ResetWindowSettings(again);
  EXPECT_TRUE(sameTypes(ReadManagerSettings(again).types, defaultRawFileTypes()));
  EXPECT_TRUE(ReadManagerSettings(again).columnWidths.empty());
}

TEST_F(ManagerSettingsTest, DamagedValuesFallBackRowByRow) {
  SettingsStore store;
  const std::string_view section = managertext::SettingsSection;
  store.writeString(section, "Type1", "1,.zu");        // leading dot dropped
  store.writeString(section, "Type2", "2,SAV");        // not a check state
  store.writeString(section, "Type3", "1,../../etc");  // a path, not an extension
  store.writeString(section, "Type4", "1");            // no extension
  store.writeString(section, "NoConfirmation", "maybe");
  store.writeString(section, managertext::HeaderSettingsKey, "100,abc,50");
  ManagerSettings s = ReadManagerSettings(store);
  EXPECT_TRUE(sameTypes(s.types, {{true, "zu"}, {false, "SAV"}, {false, "ML"}, {false, "TEL"}}));
  EXPECT_FALSE(s.skipConfirmation);
  EXPECT_EQ(s.columnWidths, std::vector<int>{100});  // read up to the first bad entry
}

}  // namespace
}  // namespace zunda
