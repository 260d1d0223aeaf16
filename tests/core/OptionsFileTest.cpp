// The options file as a person may have edited it: lines the toolkit's
// parser complains of raise no assertion, the options around them read,
// and a save keeps every line.

#include "TempDir.h"
#include "TempHome.h"
#include "VROConfigParseGuard.h"
#include "VROOptionsConfig.h"

#include <gtest/gtest.h>

#include <wx/debug.h>
#include <wx/fileconf.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace KOLVEX;

namespace {

// Global because an assert handler is a plain function with no object to keep its findings in.
std::vector<std::string> g_aAsserts;

// Notes the failed condition and returns, so the test goes on and can count what was raised.
void RecordAssert(const wxString&, int, const wxString&, const wxString& strCondition, const wxString&)
{
  g_aAsserts.push_back(strCondition.utf8_string());
}

class OptionsFile : public ::testing::Test
{
protected:
  // wxSetAssertHandler returns the handler it replaces, which the destructor puts back for the
  // tests that follow.
  OptionsFile() : m_pfnOld(wxSetAssertHandler(&RecordAssert)) { g_aAsserts.clear(); }
  ~OptionsFile() override { wxSetAssertHandler(m_pfnOld); }

  std::string Path() const { return VRO::COptionsConfig::GetOptionsPath().utf8_string(); }
  void Write(const std::string& strText) const
  {
    ::mkdir((m_tHome.GetPath() + "/.kolvex").c_str(), 0750);
    // Rewrites the file in place, so its inode stays the same. The stream is a temporary and
    // closes at the end of the statement, so the text is on disk when Write returns.
    std::ofstream(Path(), std::ios::binary) << strText;
  }
  std::string Read() const
  {
    std::ifstream in(Path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  TEST::CTempHome m_tHome;
  wxAssertHandler_t m_pfnOld;
};

struct TCase
{
  const char* pszName;
  std::string strText;
};

} // namespace

TEST_F(OptionsFile, HandWrittenFilesReadWithoutAssertionAndKeepTheirLines)
{
  // Each text holds "TraceMask=6" once, near a line or byte sequence the parser objects to; the
  // check below finds and replaces exactly that piece.
  const std::vector<TCase> aCases = {
    {"key without a name", "[Client]\n=5\nTraceMask=6\n"},
    {"blank name", "[Client]\n  \\ = x\nTraceMask=6\n"},
    {"group given twice", "[Client]\nTraceMask=6\n[Colours]\nConflict=red\n[Client]\nGUITheme=1\n"},
    {"group twice by another spelling", "[Client]\nTraceMask=6\n[/Client/]\nGUITheme=1\n"},
    {"a sequence past U+10FFFF", "[Client]\nTraceMask=6\n[Colours]\nConflict=\xF4\xBB\x9A\x99\n"},
    {"a lone surrogate", "[Client]\nTraceMask=6\nText=\xED\xA0\x80\n"},
    {"UTF-8 after a mark", "\xEF\xBB\xBF[Client]\nTraceMask=6\nText=caf\xC3\xA9\n"},
    {"a mark, then a sequence past U+10FFFF", "\xEF\xBB\xBF[Client]\nTraceMask=6\nText=\xF4\xBB\x9A\x99\n"},
    {"a mark, then a lone surrogate", "\xEF\xBB\xBF[Client]\nTraceMask=6\nText=\xED\xA0\x80\n"},
  };
  for (const TCase& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    // The list is shared by all the cases, so what an earlier one raised must not count against
    // this one.
    g_aAsserts.clear();
    Write(tCase.strText);
    EXPECT_EQ(VRO::COptionsConfig().GetTraceMask(), 6u);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(g_aAsserts.empty()) << g_aAsserts.front();
    // A read leaves the file alone; a save keeps the lines it did not change.
    EXPECT_EQ(TEST::CTempDir::ReadAll(Path()), tCase.strText);
    VRO::COptionsConfig().SetTraceMask(7);
    EXPECT_TRUE(g_aAsserts.empty());
    std::string strExpected = tCase.strText;
    // 11 is the length of "TraceMask=6". Nothing else may differ after the save, the odd lines
    // included.
    strExpected.replace(strExpected.find("TraceMask=6"), 11, "TraceMask=7");
    // UTF-8 needs no mark; none is written back.
    if (strExpected.rfind("\xEF\xBB\xBF", 0) == 0)
      strExpected.erase(0, 3);
    EXPECT_EQ(TEST::CTempDir::ReadAll(Path()), strExpected);
    struct stat info;
    ASSERT_EQ(::stat(Path().c_str(), &info), 0);
    // The file saved must be open to its owner only, whatever mode Write created it with.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
  }
}

namespace {

// Puts the byte order mark first and then each unit with its low byte ahead: 'T' (0x0054) becomes
// 54 00. Units are not checked, so a lone surrogate passes through.
std::string Utf16LE(const std::u16string& strText)
{
  std::string strBytes = "\xFF\xFE";
  for (const char16_t c : strText)
  {
    strBytes += static_cast<char>(c & 0xFF);
    strBytes += static_cast<char>(c >> 8);
  }
  return strBytes;
}

} // namespace

// A mark names the encoding only when what follows it is well-formed in it.
TEST_F(OptionsFile, AUTF16FileReadsAndOneWithALoneSurrogateIsKeptAsItWas)
{
  Write(Utf16LE(u"[Client]\nTraceMask=6\n"));
  EXPECT_EQ(VRO::COptionsConfig().GetTraceMask(), 6u);

  const std::string strBroken = Utf16LE(u"[Client]\nTraceMask=6\nText=\xD800\n");
  Write(strBroken);
  // Only the absence of assertions matters for this read; the value it gives is not checked.
  VRO::COptionsConfig().GetTraceMask();
  VRO::COptionsConfig().SetTraceMask(7);
  EXPECT_TRUE(g_aAsserts.empty()) << g_aAsserts.front();
  // The old bytes must stand in the file as one unbroken run, but the save may add text around
  // them.
  EXPECT_NE(TEST::CTempDir::ReadAll(Path()).find(strBroken), std::string::npos) << "every byte read is written back";
  EXPECT_EQ(VRO::COptionsConfig().GetTraceMask(), 7u);
}

TEST_F(OptionsFile, TheLastRepositoryIsZeroUntilStoredAndKeptAsAPair)
{
  // Both start at 7, so the zeros below show that the getter sets them even when nothing is
  // stored.
  unsigned int nServer = 7;
  unsigned int nRepos = 7;
  VRO::COptionsConfig().GetPspLastRepository(nServer, nRepos);
  EXPECT_EQ(nServer, 0u);
  EXPECT_EQ(nRepos, 0u);
  // 4000000000 is above 2147483647, so a value passed through a signed 32-bit number would not
  // come back the same.
  VRO::COptionsConfig().SetPspLastRepository(3, 4000000000u);
  VRO::COptionsConfig().GetPspLastRepository(nServer, nRepos);
  EXPECT_EQ(nServer, 3u);
  EXPECT_EQ(nRepos, 4000000000u) << "all 32 bits";
  const std::string strText = TEST::CTempDir::ReadAll(Path());
  EXPECT_NE(strText.find("[Perspectives]"), std::string::npos) << strText;
  EXPECT_NE(strText.find("LastServer=3"), std::string::npos) << strText;
}

TEST_F(OptionsFile, AGroupGivenTwiceHoldsTheKeysOfBoth)
{
  // The trace mask stands in the first [Client] and the theme in the second, so losing either
  // group would fail one of the checks.
  Write("[Client]\nTraceMask=6\n[Colours]\nConflict=red\n[Client]\nGUITheme=1\n");
  const VRO::COptionsConfig options;
  EXPECT_EQ(options.GetTraceMask(), 6u);
  EXPECT_EQ(options.GetGUITheme(), 1);
  EXPECT_EQ(options.GetConflictColour(false), VCM::CString(L"red"));
}

TEST_F(OptionsFile, AnIdentityIsKeptInAFileThatIsNotUTF8)
{
  Write("[Client]\nName=\xF4\x90\x80\x80\n");
  // The file holds no identity, so the first call has to provide one, and the second must give the
  // same.
  const VCM::CIdentity first = VRO::COptionsConfig::GetInstallationIdentity();
  EXPECT_TRUE(g_aAsserts.empty()) << g_aAsserts.front();
  EXPECT_TRUE(first == VRO::COptionsConfig::GetInstallationIdentity());
  // Storing the identity must not cost the line whose bytes are not valid UTF-8.
  EXPECT_NE(TEST::CTempDir::ReadAll(Path()).find("Name=\xF4\x90\x80\x80\n"), std::string::npos);
}

TEST_F(OptionsFile, AssertionsOfOtherThreadsStillReachTheHandler)
{
  // The guard silences assertions only on the thread that made it.
  const VRO::CConfigParseGuard guard;
  // Joined before the list is read, so the two threads never touch it at the same time.
  std::thread([] { wxFAIL_MSG("from another thread"); }).join();
  ASSERT_EQ(g_aAsserts.size(), 1u);
  // Raised on the guard's own thread, so the count stays at 1.
  wxFAIL_MSG("while parsing");
  EXPECT_EQ(g_aAsserts.size(), 1u);
}

// The objects of a thread share one parse; any change of the file reaches
// the next object, however soon after the parse it comes.
TEST_F(OptionsFile, EveryChangeOfTheFileReachesTheNextObject)
{
  // Stays alive to the end of the test, so the later objects are made while an older one still
  // exists.
  VRO::COptionsConfig tOld;
  tOld.SetPspLastRepository(3, 4);
  unsigned int nServer = 0, nRepos = 0;
  VRO::COptionsConfig().GetPspLastRepository(nServer, nRepos);
  EXPECT_EQ(nServer, 3u);
  EXPECT_EQ(nRepos, 4u);

  // Rewritten in place, the same size, at once: the same inode, perhaps the
  // same file time.
  Write("[Perspectives]\nLastServer=5\nLastRepository=6\n");
  // Makes a parse of 5 and 6 just before the next rewrite. The new text has the same length and
  // goes into the same inode, so neither size nor inode tells the two apart.
  VRO::COptionsConfig().GetPspLastRepository(nServer, nRepos);
  Write("[Perspectives]\nLastServer=7\nLastRepository=8\n");
  VRO::COptionsConfig().GetPspLastRepository(nServer, nRepos);
  EXPECT_EQ(nServer, 7u);
  EXPECT_EQ(nRepos, 8u);

  // Settled, and then changed by another store of the file.
  std::this_thread::sleep_for(std::chrono::milliseconds(80));
  // Read again after the pause, so the change that follows meets a parse of a file that had been
  // still for a while.
  VRO::COptionsConfig().GetPspLastRepository(nServer, nRepos);
  {
    // This store works on its own wxFileConfig and not through a setter, so the next object has to
    // notice the change from the file.
    std::unique_ptr<wxFileConfig> pOther = VRO::COptionsConfig::OpenFile();
    pOther->Write(L"/Perspectives/LastServer", 9L);
    ASSERT_TRUE(VRO::COptionsConfig::SaveFile(*pOther));
  }
  VRO::COptionsConfig().GetPspLastRepository(nServer, nRepos);
  EXPECT_EQ(nServer, 9u);
  // The other store changed only LastServer, so the 8 written before must survive it.
  EXPECT_EQ(nRepos, 8u);

  // Another thread parses on its own.
  std::thread([&] { VRO::COptionsConfig().GetPspLastRepository(nServer, nRepos); }).join();
  EXPECT_EQ(nServer, 9u);
}

// How a file not under source control is judged text or binary.
TEST_F(OptionsFile, TheChangesetListsFetchEveryChangesetOrAStoredCount)
{
  // Nothing is stored yet, so these are the defaults: fetch all, and a count of 500.
  EXPECT_TRUE(VRO::COptionsConfig().IsFetchAllChanges());
  EXPECT_EQ(VRO::COptionsConfig().FetchChangeCount(), 500u);
  {
    // Both setters run on one object, and the second must not undo what the first stored.
    VRO::COptionsConfig options;
    options.SetFetchAllChanges(false);
    options.SetFetchChangeCount(120);
  }
  const VRO::COptionsConfig fresh;
  EXPECT_FALSE(fresh.IsFetchAllChanges());
  EXPECT_EQ(fresh.FetchChangeCount(), 120u);
  EXPECT_NE(Read().find("[Changesets]\nFetchAllChanges=0\nFetchChangeCount=120"), std::string::npos) << Read();
  // 1 is the smallest count accepted. Zero, a negative number and a word all fall back to 500.
  const std::pair<const char*, uint32_t> aCases[] = {{"1", 1}, {"0", 500}, {"-3", 500}, {"many", 500}};
  for (const auto& tCase : aCases)
  {
    Write(std::string("[Changesets]\nFetchChangeCount=") + tCase.first + "\n");
    EXPECT_EQ(VRO::COptionsConfig().FetchChangeCount(), tCase.second) << tCase.first;
  }
}

TEST_F(OptionsFile, TheBinaryRuleOfAddedFilesHasDefaultsAndARange)
{
  EXPECT_FALSE(VRO::COptionsConfig().ReadEntireFileOnAdd());
  EXPECT_EQ(VRO::COptionsConfig().FileAddBinaryTolerance(), 10);
  // The range is 1 to 100 with both ends included. A value outside it gives the default 10 and not
  // the nearest bound, so 101 reads as 10 and not as 100.
  const std::pair<const char*, int> aCases[] = {{"1", 1}, {"100", 100}, {"35", 35}, {"0", 10}, {"101", 10},
                                                {"-5", 10}, {"many", 10}};
  for (const auto& tCase : aCases)
  {
    Write(std::string("[Workspace]\nReadEntireFileOnAdd=1\nFileAddBinaryTolerance=") + tCase.first + "\n");
    const VRO::COptionsConfig options;
    // Holds in every case: a tolerance that is refused does not affect the key beside it.
    EXPECT_TRUE(options.ReadEntireFileOnAdd());
    EXPECT_EQ(options.FileAddBinaryTolerance(), tCase.second) << tCase.first;
  }
}

// The two merge choices have their own defaults, and each new options
// object reads the file as it stands then.
TEST_F(OptionsFile, TheMergeChoicesDefaultAndFollowTheFile)
{
  // The two defaults are opposite, so an exchange of the keys would show at once.
  EXPECT_TRUE(VRO::COptionsConfig().GetKeepMergeChangesetDescription());
  EXPECT_FALSE(VRO::COptionsConfig().ShowUnavailableMergePaths());
  // Each key gets the opposite of its default, so the values read next can only come from the
  // file.
  Write("[Merge]\nKeepChangesetDescription=0\nShowUnavailableMergePaths=1\n");
  EXPECT_FALSE(VRO::COptionsConfig().GetKeepMergeChangesetDescription());
  EXPECT_TRUE(VRO::COptionsConfig().ShowUnavailableMergePaths());
  VRO::COptionsConfig().SetKeepMergeChangesetDescription(true);
  VRO::COptionsConfig().SetShowUnavailableMergePaths(false);
  EXPECT_TRUE(VRO::COptionsConfig().GetKeepMergeChangesetDescription());
  EXPECT_FALSE(VRO::COptionsConfig().ShowUnavailableMergePaths());
  // The value equals the default and is written all the same, as the key was in the file with
  // another value.
  EXPECT_NE(TEST::CTempDir::ReadAll(Path()).find("ShowUnavailableMergePaths=0"), std::string::npos);
}

// A setter given the value the file holds leaves the file as it is (a save
// replaces the file, so a new inode would show a rewrite); a new value, or
// a key the file lacks, is written and reads back.
TEST_F(OptionsFile, AValueTheFileHoldsIsNotWrittenAgain)
{
  // Gives 0 when there is no file, so a missing file can be told from a present one.
  auto inode = [this]() {
    struct stat info;
    return ::stat(Path().c_str(), &info) == 0 ? info.st_ino : ino_t(0);
  };
  // Creates the file with theme 1, which the first step then sets again.
  VRO::COptionsConfig().SetGUITheme(1);
  ASSERT_NE(inode(), ino_t(0));
  struct TStep
  {
    const char* pszWhat;
    std::function<void()> fnSet;
    bool bRewritten;
  };
  // The steps build on one another and must run in this order: "the same last stream" repeats the
  // step before it. The flag set to its default is still written, because the file lacks the key.
  const std::vector<TStep> aSteps = {
    {"the same number", [] { VRO::COptionsConfig().SetGUITheme(1); }, false},
    {"another number", [] { VRO::COptionsConfig().SetGUITheme(2); }, true},
    {"the last stream of a new repository", [] { VRO::COptionsConfig().SetLastCreatedWorkspaceStream(1, 1, 2); }, true},
    {"the same last stream", [] { VRO::COptionsConfig().SetLastCreatedWorkspaceStream(1, 1, 2); }, false},
    {"a flag not yet stored, at its default", [] { VRO::COptionsConfig().SetShowChangesCountInWS(true); }, true},
    {"the same flag", [] { VRO::COptionsConfig().SetShowChangesCountInWS(true); }, false},
    {"the flag changed", [] { VRO::COptionsConfig().SetShowChangesCountInWS(false); }, true},
  };
  for (const TStep& tStep : aSteps)
  {
    // Taken anew before each step, since every rewrite leaves a different inode behind.
    const ino_t nBefore = inode();
    tStep.fnSet();
    EXPECT_EQ(inode() != nBefore, tStep.bRewritten) << tStep.pszWhat;
  }
  const VRO::COptionsConfig options;
  // The last value given to each setting must be the one that stays: theme 2, stream 2 and the
  // flag off.
  EXPECT_EQ(options.GetGUITheme(), 2);
  EXPECT_EQ(options.GetLastCreatedWorkspaceStream(1, 1), 2u);
  EXPECT_FALSE(options.ShowChangesCountInWS());
  const std::string strText = TEST::CTempDir::ReadAll(Path());
  EXPECT_NE(strText.find("GUITheme=2"), std::string::npos) << strText;
  EXPECT_NE(strText.find("ShowChangesCountInWS=0"), std::string::npos) << strText;
}
