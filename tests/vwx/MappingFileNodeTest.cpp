// The controlled file node of a workspace: its image, row colour and
// tooltip for each state of its record, its columns from the local file,
// and the states of its commands.

#include "MappingFileNodeFixture.h"
#include "VCMFilePath.h"
#include "VRODiskLook.h"
#include "VROFile.h"
#include "VWXLocalDirListing.h"
#include "VWXMappingFileNode.h"

#include <wx/datetime.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <utime.h>
#include <unistd.h>

#include <string>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::FileRecord;
using TEST::MappingItemFixture;

class MappingFileNodeTest : public MappingItemFixture
{
protected:
  CMappingFileNode* Make(const VRO::TFile& file, const wchar_t* pszPath = L"a.txt")
  {
    m_pNode = std::make_unique<CMappingFileNode>(m_pFactory.get(), file, 3, VCM::CFilePath(pszPath));
    return m_pNode.get();
  }
  std::unique_ptr<CMappingFileNode> m_pNode;
};

enum : uint16_t
{
  CO = VRO::TFile::STATE_CHECKED_OUT,
  LO = VRO::TFile::STATE_LOCKED_BY_OTHERS,
  CH = VRO::TFile::STATE_BEING_CHANGED,
  LM = VRO::TFile::STATE_LOCKED_BY_ME,
  OD = VRO::TFile::STATE_OUT_OF_DATE,
  MO = VRO::TFile::STATE_MODIFIED
};

struct TStateRow
{
  const char* pszCase;
  bool bOnDisk;
  uint16_t nState;
  uint32_t nRevision;
  uint32_t nHead;
  const wchar_t* pszUsedBy;
  int nImage;
  int nColour;
  const wchar_t* pszToolTip;
};

TEST_F(MappingFileNodeTest, EachStateHasItsImageColourAndToolTip)
{
  const TStateRow aRows[] = {
    {"missing locally", false, CO | CH | OD, 5, 5, L"bob", 8, 0, L"Local file does not exist"},
    {"locked by others", true, LO, 5, 5, L"bob", 18, 3, L"File is locked by bob"},
    {"modified and locked by others", true, LO | MO, 5, 5, L"bob", 18, 4, L"File is locked by bob"},
    {"out of date", true, OD, 5, 7, L"", 10, 5, L"File has been changed on the server"},
    {"no head revision", true, 0, 0, 0, L"", 14, 0, L""},
    {"up to date", true, 0, 5, 5, L"", 13, 0, L""},
    {"older revision, no state", true, 0, 3, 5, L"", 10, 0, L""},
    {"changed, in", true, CH, 5, 5, L"", 13, 1, L"File is being changed by you and is checked in"},
    {"changed, in, out of date", true, CH | OD, 5, 7, L"", 10, 4, L"File is being changed by you and is checked in"},
    {"changed, in, locked", true, CH | LM, 5, 5, L"", 18, 1,
     L"File is being changed by you and is checked in and locked"},
    {"changed, out", true, CH | CO, 5, 5, L"", 16, 1, L"File is being changed by you and is checked out"},
    {"changed, out, out of date", true, CH | CO | OD, 5, 7, L"", 12, 4,
     L"File is being changed by you and is checked out"},
    {"changed, out, locked", true, CH | CO | LM, 5, 5, L"", 97, 1,
     L"File is being changed by you and is checked out and locked"},
    {"changed, modified", true, CH | MO, 5, 5, L"", 13, 4, L"File is being changed by you and is checked in"},
    {"modified without check-out", true, MO, 5, 5, L"", 13, 4,
     L"File has been modified but has not been checked out"},
    {"changed by another user", true, 0, 5, 5, L"carol", 13, 2, L"File is being changed by carol"},
    {"changed by another user, out of date", true, OD, 5, 7, L"carol", 10, 5, L"File is being changed by carol"},
  };
  WriteFile("a.txt", 10);
  for (const TStateRow& row : aRows)
  {
    CMappingFileNode* pNode =
      Make(FileRecord(row.nState, row.nRevision, row.nHead, row.pszUsedBy), row.bOnDisk ? L"a.txt" : L"gone.txt");
    EXPECT_EQ(pNode->GetTreeImage(false), row.nImage) << row.pszCase;
    EXPECT_EQ(pNode->GetTreeImage(true), row.nImage) << row.pszCase;
    EXPECT_EQ(pNode->GetListItemColourEnum(), row.nColour) << row.pszCase;
    EXPECT_EQ(pNode->GetToolTip(), VCM::CString(row.pszToolTip)) << row.pszCase;
  }
}

// The server's newer head as a listing after another user's submits gives
// it: revision 5 held, head 7, the out-of-date bit.
TEST_F(MappingFileNodeTest, AFileBehindTheServerShowsBothRevisions)
{
  WriteFile("a.txt", 10);
  CMappingFileNode* pNode = Make(FileRecord(OD, 5, 7));
  EXPECT_EQ(pNode->GetRevisionColTxt(), "5/7");
  EXPECT_EQ(pNode->GetTreeImage(false), 10);
  EXPECT_EQ(pNode->GetToolTip(), "File has been changed on the server");
  EXPECT_EQ(pNode->GetListItemColourEnum(), CNode::COLOUR_OUT_OF_DATE);
  pNode->UpdateFile(FileRecord(OD | CO | CH, 5, 7), VCM::CFilePath(L"a.txt"));
  EXPECT_EQ(pNode->GetTreeImage(false), 12) << "checked out meanwhile";
  EXPECT_EQ(pNode->GetListItemColourEnum(), CNode::COLOUR_CONFLICT);
}

TEST_F(MappingFileNodeTest, NodeKindAndColumns)
{
  WriteFile("a.txt", 10);
  VRO::TFile tFile = FileRecord(0, 3, 5, L"dave");
  CMappingFileNode* pNode = Make(tFile, L"src/../a.txt");
  EXPECT_EQ(pNode->GetType(), NODE_TYPE_MAPPING_FILE);
  EXPECT_EQ(pNode->GetNodeImage(), 13);
  EXPECT_EQ(pNode->GetStyle(), 15u);
  EXPECT_TRUE(pNode->HasOwnTab());
  EXPECT_EQ(pNode->GetParentFolderID(), 3u);
  EXPECT_EQ(pNode->GetDisplayWndType(), 5);
  EXPECT_TRUE(pNode->ExistsOnServer());
  EXPECT_EQ(pNode->GetListColCount(), 6);
  const wchar_t* const aHeaders[] = {L"Name", L"Revision", L"Size", L"Modified", L"Used By", L"File Type"};
  const int aFormats[] = {0, 1, 1, 2, 0, 0};
  for (int i = 0; i < 6; ++i)
  {
    EXPECT_EQ(pNode->GetListColHeader(i), VCM::CString(aHeaders[i])) << i;
    EXPECT_EQ(pNode->GetListColFormat(i), aFormats[i]) << i;
  }
  for (int nColumn : {-1, 6})
  {
    EXPECT_EQ(pNode->GetListColHeader(nColumn), "") << nColumn;
    EXPECT_EQ(pNode->GetListColFormat(nColumn), 0) << nColumn;
    EXPECT_EQ(pNode->GetListColTxt(nColumn), "") << nColumn;
  }
  Make(tFile, L"a.txt");
  pNode = m_pNode.get();
  EXPECT_EQ(pNode->GetListColTxt(0), "a.txt");
  EXPECT_EQ(pNode->GetListColTxt(1), "3/5");
  EXPECT_EQ(pNode->GetListColTxt(2), "1 KB");
  EXPECT_NE(pNode->GetListColTxt(3), "");
  EXPECT_EQ(pNode->GetListColTxt(4), "dave");
  EXPECT_EQ(pNode->GetListColTxt(5), "text/plain");
  EXPECT_EQ(pNode->GetFileDnDSource(), wxString::FromUTF8(LocalPath("a.txt")));
}

TEST_F(MappingFileNodeTest, SizesAreWholeKilobytesAndAnyContentIsAtLeastOne)
{
  const std::pair<size_t, const char*> aRows[] = {
    {0, "0 KB"}, {1, "1 KB"}, {1023, "1 KB"}, {2047, "1 KB"}, {2048, "2 KB"}, {5000, "4 KB"}};
  for (const auto& row : aRows)
  {
    const std::string strName = "f" + std::to_string(row.first);
    WriteFile(strName, row.first);
    CMappingFileNode* pNode = Make(FileRecord(0), VCM::CString::FromUTF8Strict(strName).wc_str());
    EXPECT_EQ(pNode->GetSizeColTxt(), row.second) << row.first;
    EXPECT_EQ(pNode->GetLocalSize(), row.first);
  }
}

TEST_F(MappingFileNodeTest, ASizeBeyondFourGibibytesIsShownWhole)
{
  const std::string strPath = LocalPath("big.bin");
  const int nFile = ::open(strPath.c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(nFile, 0);
  const off_t nSize = static_cast<off_t>(5) * 1024 * 1024 * 1024 + 2048;
  ASSERT_EQ(::ftruncate(nFile, nSize), 0) << "a sparse file";
  ::close(nFile);
  CMappingFileNode* pNode = Make(FileRecord(0), L"big.bin");
  EXPECT_EQ(pNode->GetSizeColTxt(), "5242882 KB");
  EXPECT_EQ(pNode->GetLocalSize(), static_cast<uint64_t>(nSize));
}

TEST_F(MappingFileNodeTest, AMissingFileHasNoSizeOrTimeAndADanglingLinkExists)
{
  CMappingFileNode* pNode = Make(FileRecord(0), L"missing.txt");
  EXPECT_FALSE(pNode->ExistsOnClient());
  EXPECT_EQ(pNode->GetSizeColTxt(), "");
  EXPECT_EQ(pNode->GetDateColTxt(), "");
  EXPECT_EQ(pNode->GetTreeImage(false), 8);
  EXPECT_EQ(pNode->GetListItemColourEnum(), 0);
  EXPECT_TRUE(pNode->IsCommandAllowed(20110)) << "history stays";
  EXPECT_TRUE(pNode->IsCommandAllowed(20126)) << "open stays";

  ASSERT_EQ(::symlink((m_tDir.GetPath() + "/nowhere").c_str(), LocalPath("ln").c_str()), 0);
  pNode = Make(FileRecord(0), L"ln");
  EXPECT_TRUE(pNode->ExistsOnClient());
  EXPECT_EQ(pNode->GetTreeImage(false), 13);
}

// A file whose modification time is the epoch shows when its status last
// changed instead.
TEST_F(MappingFileNodeTest, TheModifiedColumnShowsTheLocalTime)
{
  WriteFile("a.txt", 10);
  struct utimbuf tTimes;
  tTimes.actime = 0;
  tTimes.modtime = 0;
  ASSERT_EQ(::utime(LocalPath("a.txt").c_str(), &tTimes), 0);
  struct stat tStatus;
  ASSERT_EQ(::stat(LocalPath("a.txt").c_str(), &tStatus), 0);
  CMappingFileNode* pNode = Make(FileRecord(0));
  EXPECT_EQ(pNode->GetLocalModTime().GetUTC(), 0) << "not read before it is shown";
  const VCM::CString strDate = pNode->GetDateColTxt();
  EXPECT_EQ(pNode->GetLocalModTime().GetUTC(), static_cast<int64_t>(tStatus.st_ctime));
  EXPECT_EQ(strDate, wxDateTime(static_cast<time_t>(tStatus.st_ctime)).Format(L"%Y-%m-%d %H:%M:%S"));
}

TEST_F(MappingFileNodeTest, ARefreshReadsTheDiskAgain)
{
  CMappingFileNode* pNode = Make(FileRecord(0));
  EXPECT_FALSE(pNode->ExistsOnClient());
  WriteFile("a.txt", 3000);
  EXPECT_FALSE(pNode->ExistsOnClient()) << "the answer is kept until a refresh";
  VCM::CArray<CNodePtr> aChildren;
  pNode->DoRefresh(aChildren);
  EXPECT_EQ(aChildren.GetCount(), 0);
  EXPECT_TRUE(pNode->ExistsOnClient());
  EXPECT_EQ(pNode->GetSizeColTxt(), "2 KB");
  WriteFile("a.txt", 5000);
  EXPECT_EQ(pNode->GetSizeColTxt(), "2 KB");
  pNode->DoRefresh(aChildren);
  EXPECT_EQ(pNode->GetSizeColTxt(), "4 KB");
}

// What a folder's listing found at a file's name stands for the node's own
// look at the disk: each kind of entry gives the same existence, size and
// time, and the rows ask the disk nothing more until the next refresh.
TEST_F(MappingFileNodeTest, TheListingsLookGivesTheAnswersOfTheNodesOwnLook)
{
  WriteFile("plain.txt", 3000);
  WriteFile("epoch.txt", 10);
  struct utimbuf tEpoch{0, 0};
  ASSERT_EQ(::utime(LocalPath("epoch.txt").c_str(), &tEpoch), 0);
  ASSERT_EQ(::mkdir(LocalPath("dir").c_str(), 0700), 0);
  ASSERT_EQ(::symlink("nowhere", LocalPath("dangling").c_str()), 0);
  ASSERT_EQ(::symlink("plain.txt", LocalPath("tofile").c_str()), 0);
  ASSERT_EQ(::symlink("dir", LocalPath("todir").c_str()), 0);
  ASSERT_EQ(::mkfifo(LocalPath("pipe").c_str(), 0600), 0);
  CLocalDirListing listing;
  ASSERT_TRUE(listing.Read(wxString::FromUTF8(m_tDir.GetPath())));
  auto fnFind = [&](const wchar_t* pszName) -> const CLocalDirListing::TEntry* {
    for (const CLocalDirListing::TEntry& entry : listing.GetEntries())
      if (entry.strName == pszName)
        return &entry;
    return nullptr;
  };
  struct TRow
  {
    const wchar_t* pszName;
    bool bExists;
  };
  const TRow aRows[] = {{L"plain.txt", true}, {L"epoch.txt", true}, {L"dir", false},  {L"dangling", true},
                        {L"tofile", true},    {L"todir", true},     {L"pipe", false}, {L"missing.txt", false}};
  for (const TRow& row : aRows)
  {
    SCOPED_TRACE(VCM::CString(row.pszName).ToUTF8String());
    CMappingFileNode tOwn(m_pFactory.get(), FileRecord(0), 3, VCM::CFilePath(row.pszName));
    CMappingFileNode tListed(m_pFactory.get(), FileRecord(0), 3, VCM::CFilePath(row.pszName));
    tListed.TakeLocalLook(fnFind(row.pszName));
    EXPECT_EQ(tOwn.ExistsOnClient(), row.bExists);
    EXPECT_EQ(tListed.ExistsOnClient(), row.bExists);
    EXPECT_EQ(tListed.GetSizeColTxt(), tOwn.GetSizeColTxt());
    EXPECT_EQ(tListed.GetDateColTxt(), tOwn.GetDateColTxt());
    EXPECT_EQ(tListed.GetLocalSize(), tOwn.GetLocalSize());
    EXPECT_EQ(tListed.GetLocalModTime().GetUTC(), tOwn.GetLocalModTime().GetUTC());
  }

  // The look is the refresh's: a change on disk shows after the next one.
  CMappingFileNode tListed(m_pFactory.get(), FileRecord(0), 3, VCM::CFilePath(L"plain.txt"));
  tListed.TakeLocalLook(fnFind(L"plain.txt"));
  WriteFile("plain.txt", 5000);
  EXPECT_EQ(tListed.GetSizeColTxt(), "2 KB");
  VCM::CArray<CNodePtr> aChildren;
  tListed.DoRefresh(aChildren);
  EXPECT_EQ(tListed.GetSizeColTxt(), "4 KB");
}

// A directory read that left a regular file's status to the workspace's
// listing: the listing's look at the file gives its size and time; without
// one, the row asks the disk when it shows them. Links and the rest keep
// the read's own look.
TEST_F(MappingFileNodeTest, AFileWhoseStatusTheReadLeftTakesTheListingsLookOrAsksWhenShown)
{
  WriteFile("plain.txt", 3000);
  ASSERT_EQ(::symlink("plain.txt", LocalPath("tofile").c_str()), 0);
  CLocalDirListing listing;
  ASSERT_TRUE(listing.Read(wxString::FromUTF8(m_tDir.GetPath()), CLocalDirListing::LEAVE_REGULAR_FILES));
  auto fnFind = [&](const wchar_t* pszName) -> const CLocalDirListing::TEntry* {
    for (const CLocalDirListing::TEntry& entry : listing.GetEntries())
      if (entry.strName == pszName)
        return &entry;
    return nullptr;
  };
  const CLocalDirListing::TEntry* pPlain = fnFind(L"plain.txt");
  ASSERT_NE(pPlain, nullptr);
  ASSERT_TRUE(pPlain->bStatusLeft);
  struct stat info;
  ASSERT_EQ(::lstat(LocalPath("plain.txt").c_str(), &info), 0);
  VRO::TDiskLook listed;
  listed.bLooked = true;
  listed.bRegular = true;
  listed.nSize = static_cast<uint64_t>(info.st_size);
  listed.nModified = static_cast<int64_t>(info.st_mtime);
  listed.nChanged = static_cast<int64_t>(info.st_ctime);

  CMappingFileNode tGiven(m_pFactory.get(), FileRecord(0), 3, VCM::CFilePath(L"plain.txt"));
  tGiven.TakeLocalLook(pPlain, &listed);
  CMappingFileNode tAsked(m_pFactory.get(), FileRecord(0), 3, VCM::CFilePath(L"plain.txt"));
  tAsked.TakeLocalLook(pPlain, nullptr);
  CMappingFileNode tLink(m_pFactory.get(), FileRecord(0), 3, VCM::CFilePath(L"tofile"));
  tLink.TakeLocalLook(fnFind(L"tofile"), &listed);
  // The file grows after the listing looked: the look given stands for
  // the refresh, a row without one asks the disk as it is now.
  WriteFile("plain.txt", 5000);
  EXPECT_TRUE(tGiven.ExistsOnClient());
  EXPECT_EQ(tGiven.GetSizeColTxt(), "2 KB");
  EXPECT_EQ(tGiven.GetLocalModTime().GetUTC(), static_cast<int64_t>(info.st_mtime));
  EXPECT_TRUE(tAsked.ExistsOnClient());
  EXPECT_EQ(tAsked.GetSizeColTxt(), "4 KB");
  EXPECT_TRUE(tLink.ExistsOnClient());
  EXPECT_EQ(tLink.GetSizeColTxt(), "2 KB") << "the link's followed status as the read found it";
}

// The row texts are kept from one look to the next: each new look, one
// that changes only the size, only the time, neither, both, or leads back
// to an earlier look, shows the texts a node that never saw another look
// would show for it.
TEST_F(MappingFileNodeTest, TheRowTextsFollowEachLookAtTheFile)
{
  struct TLook
  {
    const char* pszWhat;
    uint64_t nSize;
    int64_t nTime;
  };
  const int64_t nDay = 1700000000;
  const TLook aLooks[] = {{"first", 3000, nDay},
                          {"same look", 3000, nDay},
                          {"size only", 5000, nDay},
                          {"time only", 5000, nDay + 1},
                          {"both", 100, nDay + 86400},
                          {"back to the first", 3000, nDay},
                          {"a time before any", 3000, 0}};
  CMappingFileNode tKept(m_pFactory.get(), FileRecord(0), 3, VCM::CFilePath(L"kept.txt"));
  for (const TLook& look : aLooks)
  {
    SCOPED_TRACE(look.pszWhat);
    CLocalDirListing::TEntry entry;
    entry.strName = L"kept.txt";
    entry.bLooked = true;
    entry.bRegular = true;
    entry.nSize = look.nSize;
    entry.nTime = look.nTime;
    tKept.TakeLocalLook(&entry);
    CMappingFileNode tFresh(m_pFactory.get(), FileRecord(0), 3, VCM::CFilePath(L"kept.txt"));
    tFresh.TakeLocalLook(&entry);
    EXPECT_EQ(tKept.GetSizeColTxt(), tFresh.GetSizeColTxt());
    EXPECT_EQ(tKept.GetDateColTxt(), tFresh.GetDateColTxt());
    EXPECT_EQ(tKept.GetSizeColTxt(), CMappingFileNode::FormatSize(look.nSize));
  }
}

TEST_F(MappingFileNodeTest, AnUpdateTakesTheNewerRecordAndPath)
{
  WriteFile("b.txt", 10);
  CMappingFileNode* pNode = Make(FileRecord(0));
  EXPECT_FALSE(pNode->ExistsOnClient());
  VRO::TFile tNewer = FileRecord(CH, 5, 6);
  tNewer.strName = L"b.txt";
  pNode->UpdateFile(tNewer, VCM::CFilePath(L"b.txt"));
  EXPECT_EQ(pNode->GetPath(), VCM::CFilePath(L"b.txt"));
  EXPECT_EQ(pNode->GetFile(), tNewer);
  EXPECT_EQ(pNode->GetNameColTxt(), "b.txt");
  EXPECT_EQ(pNode->GetTitle(), "b.txt");
  EXPECT_TRUE(pNode->ExistsOnClient());
  EXPECT_EQ(pNode->GetRevisionColTxt(), "5/6");
}

// W is the repository's workspace-changes feature (0x80).
struct TCommandRow
{
  unsigned int nCommand;
  bool bW;
  uint16_t nState;
  bool bEnabled;
};

TEST_F(MappingFileNodeTest, CommandRulesFollowTheFeatureAndTheState)
{
  WriteFile("a.txt", 10);
  m_tProxy.m_nAccess = 0x2000;
  const TCommandRow aRows[] = {
    // without W only history, open, properties, differences and synchronise
    {20100, false, 0, true},       {20100, true, CO | CH, false}, {20101, false, 0, true},
    {20101, true, CO | CH, false}, {20110, false, 0, true},       {20111, false, 0, true},
    {20115, false, CH, false},     {20115, true, CH, false},      {20126, false, 0, true},
    {20129, false, 0, true},       {20130, false, 0, true},       {20159, false, 0, true},
    {20164, false, 0, true},       {20165, false, 0, false},      {20165, true, 0, true},
    {20166, false, 0, false},      {20166, true, 0, true},        {20169, false, 0, false},
    {20169, true, 0, true},        {20169, true, CO | CH, false}, {20170, false, CO | CH, false},
    {20170, true, CO | CH, true},  {20170, true, CH, false},      {20172, false, CO | CH, false},
    {20172, true, CO | CH, true},  {20172, true, 0, false},       {20174, false, CH, false},
    {20174, true, CH, true},       {20174, true, 0, false},       {20181, false, CO | CH, true},
    {20181, false, 0, false},      {20182, false, CO | CH, true}, {20182, true, CH, false},
    {20183, false, 0, true},       {20186, false, 0, true},       {20184, true, 0, false},
    {20185, true, 0, false},       {20189, false, CH, false},     {20189, true, CH, true},
    {20189, true, CH | LM, false}, {20189, true, 0, false},       {20190, false, CH | LM, false},
    {20190, true, CH | LM, true},  {20190, true, CH, false},      {20191, false, LO, false},
    {20191, true, LO, true},       {20191, true, 0, false},       {20208, false, 0, false},
    {20208, true, 0, true},        {20104, true, 0, false},       {20192, true, 0, false},
    {20171, true, 0, false},
  };
  for (const TCommandRow& row : aRows)
  {
    SetFeatures(row.bW ? 0x80 : 0);
    CMappingFileNode* pNode = Make(FileRecord(row.nState));
    EXPECT_EQ(pNode->IsCommandAllowed(row.nCommand), row.bEnabled)
      << row.nCommand << " W " << row.bW << " state " << row.nState;
  }
  SetFeatures(0x80);
  m_tProxy.m_nAccess = 0;
  EXPECT_FALSE(Make(FileRecord(LO))->IsCommandAllowed(20191)) << "without the right to remove another user's lock";
}

// Copy and cut come from the node's style; paste needs a copied item.
TEST_F(MappingFileNodeTest, CopyAndCutAreOnPasteIsOff)
{
  WriteFile("a.txt", 10);
  CMappingFileNode* pNode = Make(FileRecord(0));
  EXPECT_TRUE(pNode->OnTreeUpdateUI(20171));
  EXPECT_TRUE(pNode->OnTreeUpdateUI(20301));
  EXPECT_FALSE(pNode->OnTreeUpdateUI(20300));
}

bool IsFactoryRow(unsigned int nCommand)
{
  return nCommand == 20100 || nCommand == 20101 || nCommand == 20115 || nCommand == 20166 || nCommand == 20169 ||
         nCommand == 20189 || nCommand == 20190;
}

// Whatever the state allows, a row whose command the node does not handle
// yet is disabled.
TEST_F(MappingFileNodeTest, EveryRowWithoutAnActionIsDisabled)
{
  WriteFile("a.txt", 10);
  m_tProxy.m_nAccess = 0x2000;
  for (uint16_t nState : {uint16_t(0), uint16_t(CO | CH), uint16_t(CH | LM), uint16_t(LO), uint16_t(CH | OD)})
  {
    CMappingFileNode* pNode = Make(FileRecord(nState));
    for (unsigned int nCommand : TEST::ITEM_MENU_ROWS)
    {
      // The synchronising, the check-out, the submit, the delete and the
      // locks are the factory's: the node's rule alone decides them
      // (MappingDispatchGuiTest, WorkspaceCheckoutGuiTest,
      // WorkspaceDeleteGuiTest).
      if (IsFactoryRow(nCommand))
      {
        EXPECT_EQ(pNode->OnTreeUpdateUI(nCommand), pNode->IsCommandAllowed(nCommand)) << nCommand;
        continue;
      }
      if (!TEST::IsBuiltRow(nCommand) && nCommand != 20164 && !pNode->OnTreeCmd(nCommand, CPerspectivePtr()))
      {
        EXPECT_FALSE(pNode->OnTreeUpdateUI(nCommand)) << nCommand << " state " << nState;
      }
    }
  }
  EXPECT_TRUE(Make(FileRecord(0))->IsCommandAllowed(20110)) << "the rule alone would enable history";
}

TEST_F(MappingFileNodeTest, AnnotatedHistoryWaitsForATextType)
{
  WriteFile("a.txt", 10);
  VRO::TFile tBinary = FileRecord(0);
  tBinary.strMIMEType = L"application/octet-stream";
  CMappingFileNode* pNode = Make(tBinary);
  EXPECT_FALSE(pNode->IsCommandAllowed(20111));
  EXPECT_FALSE(pNode->IsCommandAllowed(20111)) << "the answer is kept";
  pNode->UpdateFile(FileRecord(0), VCM::CFilePath(L"a.txt"));
  EXPECT_TRUE(pNode->IsCommandAllowed(20111));
}

// Opening, its double-click, history and differences are the window tests'
// (FileOpenGuiTest, FileDiffGuiTest), and so are the rows that open a window
// of their own: the delete's question (WorkspaceDeleteGuiTest) and the move's
// folder dialog (WorkspaceMoveGuiTest).
TEST_F(MappingFileNodeTest, TheTableCommandsGoToTheFactoryOrToTheFolder)
{
  WriteFile("a.txt", 10);
  CMappingFileNode* pNode = Make(FileRecord(CO | CH));
  // The synchronising and the submit are not the node's; the workspace
  // operations the node hands to the factory itself, and a row its state
  // disables does nothing there. The rename is the node's own, with its
  // question (the window tests run it).
  for (unsigned int nCommand : {20100u, 20101u, 20115u})
    EXPECT_FALSE(pNode->OnTreeCmd(nCommand, CPerspectivePtr())) << nCommand;
  for (unsigned int nCommand : {20169u, 20170u, 20172u, 20174u, 20189u, 20190u})
    EXPECT_TRUE(pNode->OnTreeCmd(nCommand, CPerspectivePtr())) << nCommand;
  // The removal of another's lock is handled, and does nothing while it is
  // not allowed.
  EXPECT_TRUE(pNode->OnTreeCmd(20191u, CPerspectivePtr()));
}

} // namespace
} // namespace KOLVEX
