// The dialog settings file ($HOME/.kolvexrc) written by hand: each line the
// toolkit's parser asserts on gives one warning instead of an assertion,
// the settings around it read, a missing one its default, and a write
// keeps the lines it did not change.

#include "TempHome.h"
#include "VWXDlgConfig.h"
#include "WarningCollector.h"

#include <gtest/gtest.h>

#include <wx/debug.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

// Conditions of the failed toolkit assertions since the last clear. It is a global because
// wxWidgets takes the assert handler as a plain function pointer, which can carry no reference to
// a fixture.
std::vector<std::string> g_aAsserts;

void RecordAssert(const wxString&, int, const wxString&, const wxString& strCondition, const wxString&)
{
  g_aAsserts.push_back(strCondition.utf8_string());
}

struct TCase
{
  const char* pszName;
  std::string strText;
};

class DlgSettingsFile : public ::testing::Test
{
protected:
  // The handler goes in while the fixture is built and the old one comes back in the destructor
  // body, so an assertion in a later test of this program is not swallowed here.
  DlgSettingsFile() : m_pfnOld(wxSetAssertHandler(&RecordAssert)) { g_aAsserts.clear(); }
  ~DlgSettingsFile() override { wxSetAssertHandler(m_pfnOld); }

  std::string Path() const { return m_tHome.GetPath() + "/.kolvexrc"; }
  std::string ReadAll() const
  {
    std::ifstream in(Path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  TEST::CTempHome m_tHome;
  wxAssertHandler_t m_pfnOld;
};

TEST_F(DlgSettingsFile, LinesTheParserAssertsOnGiveOneWarningAndTheOtherSettingsRead)
{
  const TCase aCases[] = {
    {"key without a name", "[Dlgs]\n[Dlgs/Find]\n=5\nx=6\n"},
    {"blank name", "[Dlgs]\n[Dlgs/Find]\n  \\ = 5\nx=6\n"},
    {"group given twice", "[Dlgs]\n[Dlgs/Find]\nx=6\n[Other]\ny=1\n[Dlgs/Find]\nw=7\n"},
  };
  for (const TCase& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    std::ofstream(Path(), std::ios::binary | std::ios::trunc) << tCase.strText;
    // Assertions, warnings and the config object start afresh for each text, so the counts below
    // belong to this one file.
    g_aAsserts.clear();
    TEST::CWarningCollector warnings;
    const VWX::CDlgConfig config(VCM::CString(L"Find"), 0, 0);
    EXPECT_EQ(config.Read(VCM::CString(L"x"), -1L), 6);
    EXPECT_EQ(config.Read(VCM::CString(L"h"), 42L), 42) << "a setting the file does not give takes its default";
    EXPECT_EQ(config.Read(VCM::CString(L"x"), -1L), 6) << "read again";
    // The streamed part is evaluated only when the expectation fails, and then the list has a
    // front element.
    EXPECT_TRUE(g_aAsserts.empty()) << g_aAsserts.front();
    // An ASSERT, since the next line indexes the first warning and would run past an empty list.
    ASSERT_EQ(warnings.m_astrWarnings.size(), 1u) << "one warning for the file, however often it is read";
    EXPECT_NE(warnings.m_astrWarnings[0].find(Path()), std::string::npos) << warnings.m_astrWarnings[0];
    EXPECT_EQ(ReadAll(), tCase.strText) << "a read leaves the file as it was";

    ASSERT_TRUE(config.Write(VCM::CString(L"y"), 9L));
    EXPECT_TRUE(g_aAsserts.empty());
    EXPECT_EQ(config.Read(VCM::CString(L"y"), -1L), 9);
    // The write must add y=9 without losing the line x=6, also where the parser had complained
    // about the file. In the third text y=1 stands in another group, so the search is for y=9 in
    // full.
    const std::string strAfter = ReadAll();
    EXPECT_NE(strAfter.find("x=6"), std::string::npos) << strAfter;
    EXPECT_NE(strAfter.find("y=9"), std::string::npos) << strAfter;
  }
}

// Bytes that are not UTF-8 read as the options file reads them, and are
// written back as they were.
TEST_F(DlgSettingsFile, BytesThatAreNotUTF8AreKeptThroughAWrite)
{
  // E9 opens a three-byte UTF-8 sequence but a space follows it, and ED A0 80 encodes a surrogate,
  // which UTF-8 forbids. A strict decoder would refuse or replace both.
  const std::string strText = "[Dlgs]\n[Dlgs/Find]\nx=6\ntext=caf\xE9 \xED\xA0\x80\n";
  std::ofstream(Path(), std::ios::binary | std::ios::trunc) << strText;
  TEST::CWarningCollector warnings;
  const VWX::CDlgConfig config(VCM::CString(L"Find"), 0, 0);
  EXPECT_EQ(config.Read(VCM::CString(L"x"), -1L), 6);
  // The write changes x alone, so the text line has to come through the rewriting of the file byte
  // for byte.
  ASSERT_TRUE(config.Write(VCM::CString(L"x"), 8L));
  EXPECT_TRUE(g_aAsserts.empty()) << g_aAsserts.front();
  EXPECT_TRUE(warnings.m_astrWarnings.empty());
  EXPECT_NE(ReadAll().find("text=caf\xE9 \xED\xA0\x80\n"), std::string::npos) << "every byte read is written back";
  EXPECT_NE(ReadAll().find("x=8"), std::string::npos);
}

} // namespace
} // namespace KOLVEX
