// The options file as a user may have edited it: lines the toolkit's parser
// cannot take leave no assertion behind, and the file keeps the rest.

#include "TempHome.h"
#include "TempDir.h"
#include "VROOptionsConfig.h"

#include <gtest/gtest.h>

#include <wx/debug.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

using namespace KOLVEX;

namespace {

std::vector<std::string> g_aAsserts;

void RecordAssert(const wxString&, int, const wxString&, const wxString& strCondition, const wxString&)
{
  g_aAsserts.push_back(strCondition.utf8_string());
}

class OptionsFile : public ::testing::Test
{
protected:
  OptionsFile() : m_pfnOld(wxSetAssertHandler(&RecordAssert)) { g_aAsserts.clear(); }
  ~OptionsFile() override { wxSetAssertHandler(m_pfnOld); }

  std::string Path() const { return VRO::COptionsConfig::GetOptionsPath().utf8_string(); }
  void Write(const std::string& strText) const
  {
    ::mkdir((m_tHome.GetPath() + "/.kolvex").c_str(), 0750);
    std::ofstream(Path(), std::ios::binary) << strText;
  }

  TEST::CTempHome m_tHome;
  wxAssertHandler_t m_pfnOld;
};

} // namespace

TEST_F(OptionsFile, KeyLinesWithoutANameAreLeftOutAndTheRestKept)
{
  // Each a key line whose name the parser reads as empty.
  const std::vector<std::string> aNameless = {"=5", "  =x", "\t= spaced ", "\\ =escaped blank"};
  for (const std::string& strLine : aNameless)
  {
    SCOPED_TRACE(strLine);
    g_aAsserts.clear();
    Write("# kept comment\n[Client]\r\n" + strLine + "\r\nTraceMask=6\n\\\\=backslash named\n");
    EXPECT_EQ(VRO::COptionsConfig().GetTraceMask(), 6u);
    EXPECT_TRUE(g_aAsserts.empty()) << g_aAsserts.front();

    VRO::COptionsConfig().SetGUITheme(2);
    EXPECT_TRUE(g_aAsserts.empty());
    EXPECT_EQ(TEST::CTempDir::ReadAll(Path()),
              "# kept comment\n[Client]\nTraceMask=6\n\\\\=backslash named\nGUITheme=2\n");
    struct stat info;
    ASSERT_EQ(::stat(Path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(VRO::COptionsConfig().GetGUITheme(), 2);
  }
}

TEST_F(OptionsFile, AFileOnlyReadStaysAsItIs)
{
  const std::string strText = "[Client]\n=5\nTraceMask=3\n";
  Write(strText);
  EXPECT_EQ(VRO::COptionsConfig().GetTraceMask(), 3u);
  EXPECT_TRUE(g_aAsserts.empty());
  EXPECT_EQ(TEST::CTempDir::ReadAll(Path()), strText);
}
