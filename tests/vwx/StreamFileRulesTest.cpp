// The rules of a stream file's row and menu: the colour class of its row,
// when its lock may be removed, and the save dialog's filter.

#include "TempDir.h"
#include "VRMServerInfo.h"
#include "VWXDesktopRunRule.h"
#include "VWXStreamFileRules.h"

#include <gtest/gtest.h>

#include <fstream>

namespace KOLVEX {
namespace {

using VWX::CStreamFileRules;

TEST(StreamFileRulesTest, TheRowsColourFollowsWhoHoldsTheFileAndHow)
{
  const uint16_t LOCKED = CStreamFileRules::STATE_LOCKED;
  const struct
  {
    const wchar_t* pszLockedBy;
    uint16_t nState;
    int nClass;
  } aCases[] = {
    {L"", 0, 0},                     // nobody
    {L"", LOCKED, 0},                // a state bit without a holder names nobody
    {L"lead@buildhost", LOCKED, 1},  // this client, exactly
    {L"Lead@BuildHost", 0, 1},       // this client, in other letter case
    {L"other@buildhost", LOCKED, 3}, // another user's exclusive lock
    {L"other@buildhost", 0, 2},      // another user changing it without a lock
    {L"lead@elsewhere", LOCKED, 3},  // the same user on another client is another holder
    {L"lead@buildhost2", 1 | 32, 2}, // other state bits are no lock
  };
  for (const auto& c : aCases)
  {
    SCOPED_TRACE(VCM::CString(c.pszLockedBy).ToUTF8String() + " state " + std::to_string(c.nState));
    EXPECT_EQ(CStreamFileRules::ColourClass(c.pszLockedBy, c.nState, L"lead@buildhost"), c.nClass);
  }
}

TEST(StreamFileRulesTest, UnlockNeedsTheVersionAHolderTheConnectionAndTheRight)
{
  const unsigned int RIGHT = CStreamFileRules::ACCESS_UNLOCK;
  const struct
  {
    bool bVersion;
    const wchar_t* pszLockedBy;
    bool bConnected;
    unsigned int nAccess;
    bool bEnabled;
  } aCases[] = {
    {true, L"lead@buildhost", true, RIGHT | 0x100, true},
    {true, L"lead@buildhost", true, 0x2100, true},
    {false, L"lead@buildhost", true, RIGHT, false},
    {true, L"", true, RIGHT, false},
    {true, L"lead@buildhost", false, RIGHT, false},
    {true, L"lead@buildhost", true, 0x100, false},
    {true, L"lead@buildhost", true, 0xFFFFFFFFu & ~RIGHT, false},
  };
  for (const auto& c : aCases)
  {
    SCOPED_TRACE(std::to_string(&c - aCases));
    EXPECT_EQ(CStreamFileRules::CanUnlock(c.bVersion, c.pszLockedBy, c.bConnected, c.nAccess), c.bEnabled);
  }
}

TEST(StreamFileRulesTest, TheSaveFilterIsTheNamesExtensionOrEverything)
{
  const struct
  {
    const wchar_t* pszName;
    const wchar_t* pszFilter;
  } aCases[] = {{L"notes.txt", L"*.txt"},
                {L"readme", L"*.*"},
                {L"archive.tar.gz", L"*.gz"},
                {L"Makefile.", L"*.*"},
                {L"logo.PNG", L"*.PNG"}};
  for (const auto& c : aCases)
    EXPECT_EQ(CStreamFileRules::SaveFilter(c.pszName), VCM::CString(c.pszFilter))
      << VCM::CString(c.pszName).ToUTF8String();
}

TEST(StreamFileRulesTest, TheOwnLockNameIsTheUserAtTheClientsHost)
{
  VRM::CServerInfo info;
  info.SetUser(L"lead");
  info.SetClientHostName(L"buildhost");
  EXPECT_EQ(CStreamFileRules::OwnLockName(info), VCM::CString(L"lead@buildhost"));
}

// What the desktop would run is never handed to it: launcher entries and
// the types the shared MIME database counts as programs, by name or bytes.
TEST(StreamFileRulesTest, TheDesktopIsNotHandedWhatItWouldRun)
{
  TEST::CTempDir tDir;
  const struct
  {
    const char* pszName;
    std::string strBytes;
    bool bRuns;
  } aCases[] = {
    {"notes.txt", "release notes\n", false},
    {"readme", "read me\n", false},
    {"logo.png", std::string("\x89PNG\r\n\x1a\n", 8), false},
    {"run.sh", "#!/bin/sh\necho hi\n", true},
    {"tool.desktop", "[Desktop Entry]\nType=Application\nExec=sh\n", true},
    {"tool", "#!/bin/sh\necho hi\n", true},
    {"prog",
     std::string("\x7f"
                 "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x02\0",
                 18),
     true},
    {"lib.jar", std::string("PK\x03\x04", 4), true},
  };
  for (const auto& c : aCases)
  {
    SCOPED_TRACE(c.pszName);
    const std::string strPath = tDir.File(c.pszName).utf8_string();
    std::ofstream(strPath, std::ios::binary) << c.strBytes;
    EXPECT_EQ(VWX::CDesktopRunRule::WouldRun(VCM::CString::FromUTF8Strict(strPath)), c.bRuns);
  }
}

} // namespace
} // namespace KOLVEX
