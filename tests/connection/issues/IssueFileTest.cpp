// Attachments against the local server: a pending edit holds additions,
// changes, contents and deletions until a commit applies them all for one
// owner, or its release drops them; the server's refusals apply nothing.

#include "IssueFixture.h"

#include "VROIssueFilePendingEnum.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace KOLVEX {
namespace TEST {
namespace {

typedef VRW::TObjectInvokeRef<VRO::CIssueFilePendingEnum> TFiles;

class IssueFileTest : public IssueTest
{
protected:
  TFiles Files()
  {
    TFiles files = m_pView->GetReposViewOnline()->GetIssueFileEnum(false);
    EXPECT_TRUE(files.IsOk());
    if (files.IsOk())
    {
      EXPECT_EQ(files->BeginPending(), 0);
    }
    return files;
  }

  std::string WriteLocal(const std::string& strName, const std::string& strBytes)
  {
    const std::string strPath = m_tDir.File(strName);
    std::ofstream(strPath, std::ios::binary) << strBytes;
    return strPath;
  }

  // name=type pairs of the owner as the edit lists them.
  static std::vector<std::string> Listed(VRO::CIssueFilePendingEnum& files, uint32_t nOwner)
  {
    std::vector<std::string> aRows;
    VRO::TIssueFile file;
    unsigned int nPosition = 0;
    for (bool bMore = files.GetFirst(nOwner, file, nPosition); bMore; bMore = files.GetNext(file, nPosition))
      aRows.push_back(file.strName.ToUTF8String() + "=" + file.strFileType.ToUTF8String());
    return aRows;
  }

  uint32_t Add(VRO::CIssueFilePendingEnum& files, uint32_t nOwner, const wchar_t* pszName,
               const std::string& strBytes = std::string(), bool bContents = true)
  {
    VRO::TIssueFile file;
    file.nIssueId = nOwner;
    file.strName = pszName;
    file.strFileType = L"text/plain";
    EXPECT_EQ(files.AddPending(file), 0);
    EXPECT_NE(file.nId, 0u) << "the addition's ID is filled in";
    if (bContents)
    {
      EXPECT_EQ(
        files.UpdateFileDataPending(file.nId, VCM::CString(WriteLocal("local", strBytes).c_str(), wxConvUTF8), 0), 0);
    }
    return file.nId;
  }

  std::string Downloaded(VRO::CIssueFilePendingEnum& files, uint32_t nId)
  {
    const std::string strPath = m_tDir.File("downloaded");
    if (files.DownloadFileData(nId, VCM::CString(strPath.c_str(), wxConvUTF8), 0) != 0)
      return "<failed>";
    return ReadFile(strPath);
  }

  std::string StoredBytes(uint32_t nId)
  {
    return std::to_string(StoreCount("SELECT length(data) FROM issue_file WHERE id = " + std::to_string(nId)));
  }

  long long StoredFiles() { return StoreCount("SELECT COUNT(*) FROM issue_file"); }
};

// Nothing reaches the store before the commit; the listing and a download
// show the pending edit all the same. Contents larger than one piece
// arrive whole, and a release drops what was not committed.
TEST_F(IssueFileTest, TheEditWaitsUntilTheCommitAndAReleaseDropsIt)
{
  StartIssues();
  ASSERT_EQ(Create(L"with files"), 0);
  std::string strLarge(3 * VRO::CIssueFilePendingEnum::PIECE_BYTES + 17, '\0');
  for (size_t i = 0; i < strLarge.size(); ++i)
    strLarge[i] = static_cast<char>(i * 7 % 251);

  TFiles files = Files();
  ASSERT_TRUE(files.IsOk());
  const uint32_t nNotes = Add(*files.GetObject(), 1, L"notes.txt", "first notes\n");
  const uint32_t nLarge = Add(*files.GetObject(), 1, L"large.bin", strLarge);
  const uint32_t nEmpty = Add(*files.GetObject(), 1, L"empty.txt", "", false);
  EXPECT_EQ(Listed(*files.GetObject(), 1),
            (std::vector<std::string>{"notes.txt=text/plain", "large.bin=text/plain", "empty.txt=text/plain"}));
  EXPECT_TRUE(Listed(*files.GetObject(), 2).empty()) << "another owner lists none of them";
  EXPECT_EQ(Downloaded(*files.GetObject(), nLarge), strLarge) << "pending contents are downloaded";
  EXPECT_EQ(files->GetPendingCount(), 3u);
  EXPECT_EQ(StoredFiles(), 0);

  EXPECT_EQ(files->CommitPending(1), 0);
  EXPECT_EQ(files->GetPendingCount(), 0u);
  EXPECT_EQ(StoredFiles(), 3);
  EXPECT_EQ(StoredBytes(nLarge), std::to_string(strLarge.size()));
  EXPECT_EQ(StoredBytes(nEmpty), "0") << "an attachment without contents";
  EXPECT_EQ(Downloaded(*files.GetObject(), nNotes), "first notes\n");
  EXPECT_EQ(Downloaded(*files.GetObject(), nLarge), strLarge) << "stored contents come in pieces too";

  // Renamed, new contents, one deleted, one added: all gone with the release.
  VRO::TIssueFile renamed;
  renamed.nId = nNotes;
  renamed.nIssueId = 1;
  renamed.strName = L"renamed.txt";
  renamed.strFileType = L"text/plain";
  EXPECT_EQ(files->UpdatePending(renamed), 0);
  EXPECT_EQ(files->UpdateFileDataPending(nNotes, VCM::CString(WriteLocal("new", "second").c_str(), wxConvUTF8), 0), 0);
  EXPECT_EQ(files->DeletePending(nEmpty), 0);
  Add(*files.GetObject(), 1, L"dropped.txt", "never stored");
  EXPECT_EQ(Listed(*files.GetObject(), 1),
            (std::vector<std::string>{"renamed.txt=text/plain", "large.bin=text/plain", "dropped.txt=text/plain"}));
  EXPECT_EQ(Downloaded(*files.GetObject(), nNotes), "second");
  EXPECT_NE(Downloaded(*files.GetObject(), nEmpty), "") << "a deleted attachment has no contents to give";
  files->Release();

  TFiles again = Files();
  EXPECT_EQ(Listed(*again.GetObject(), 1),
            (std::vector<std::string>{"notes.txt=text/plain", "large.bin=text/plain", "empty.txt=text/plain"}));
  EXPECT_EQ(Downloaded(*again.GetObject(), nNotes), "first notes\n");
  again->Release();
}

// Large contents go to a file of their own in the store's attachments
// folder, which the row names; small ones stay in the row. A file goes
// with the contents that replace it, the row's deletion, a release or a
// new edit, so none is left that no row names.
TEST_F(IssueFileTest, LargeContentsLiveInAFileTheRowNamesAndGoWithIt)
{
  StartIssues();
  ASSERT_EQ(Create(L"with large files"), 0);
  const std::string strFolder = m_tDir.File("server-data") + "/attachments";
  const auto fnFiles = [&] {
    std::error_code error;
    std::vector<std::string> aNames;
    for (const auto& entry : std::filesystem::directory_iterator(strFolder, error))
      aNames.push_back(entry.path().filename().string());
    return aNames;
  };
  const auto fnBytes = [](size_t nSize, int nSeed) {
    std::string strBytes(nSize, '\0');
    for (size_t i = 0; i < nSize; ++i)
      strBytes[i] = static_cast<char>((i * 13 + static_cast<size_t>(nSeed)) % 251);
    return strBytes;
  };
  const std::string strFirst = fnBytes((1u << 20) + 4321, 1);
  const std::string strSecond = fnBytes((2u << 20) + 7, 2);
  const auto fnDataFile = [&](uint32_t nId) {
    return StoreCount("SELECT length(data_file) FROM issue_file WHERE id = " + std::to_string(nId));
  };

  TFiles files = Files();
  ASSERT_TRUE(files.IsOk());
  const uint32_t nLarge = Add(*files.GetObject(), 1, L"large.bin", strFirst);
  const uint32_t nSmall = Add(*files.GetObject(), 1, L"small.txt", "kept in the row");
  ASSERT_EQ(files->CommitPending(1), 0);
  EXPECT_EQ(StoredBytes(nSmall), "15");
  EXPECT_EQ(fnDataFile(nSmall), 0);
  EXPECT_EQ(StoredBytes(nLarge), "0") << "the row holds none of the large contents";
  EXPECT_GT(fnDataFile(nLarge), 0);
  const std::vector<std::string> aFirst = fnFiles();
  ASSERT_EQ(aFirst.size(), 1u) << "only the large contents have a file";
  struct stat info;
  ASSERT_EQ(::stat((strFolder + "/" + aFirst[0]).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_TRUE(Downloaded(*files.GetObject(), nLarge) == strFirst);

  EXPECT_EQ(files->UpdateFileDataPending(nLarge, VCM::CString(WriteLocal("second", strSecond).c_str(), wxConvUTF8), 0),
            0);
  EXPECT_TRUE(Downloaded(*files.GetObject(), nLarge) == strSecond) << "the pending contents";
  ASSERT_EQ(files->CommitPending(1), 0);
  const std::vector<std::string> aSecond = fnFiles();
  ASSERT_EQ(aSecond.size(), 1u) << "the replaced contents' file is gone";
  EXPECT_NE(aSecond[0], aFirst[0]);
  EXPECT_TRUE(Downloaded(*files.GetObject(), nLarge) == strSecond);

  Add(*files.GetObject(), 1, L"dropped.bin", strFirst);
  EXPECT_EQ(fnFiles().size(), 2u) << "contents on their way wait in a file";
  files->Release();
  // The server has taken the release once it answered a call made after it.
  TFiles again = Files();
  EXPECT_EQ(fnFiles().size(), 1u) << "a release drops them";
  EXPECT_TRUE(Downloaded(*again.GetObject(), nLarge) == strSecond) << "another edit reads the stored file";
  EXPECT_EQ(again->DeletePending(nLarge), 0);
  ASSERT_EQ(again->CommitPending(1), 0);
  EXPECT_TRUE(fnFiles().empty()) << "the deleted row's file goes with it";
  again->Release();
}

// Upload calls travel several at once; when one of them fails, the call
// that would end the contents is never sent, so the attachment keeps what
// it held, and sending the file again starts anew.
TEST_F(IssueFileTest, AFailedPieceOfAnUploadLeavesTheContentsAsTheyWere)
{
  // The third contents call of the server's life: the second of the upload
  // below, with its last one ready to go.
  Start("A", {"--user-rights", "none", "--force-answer", "36:14:1@3"});
  ASSERT_EQ(Create(L"uploads"), 0);
  const size_t nCall = VRO::CIssueFilePendingEnum::PIECE_BYTES * VRO::CIssueFilePendingEnum::PIECES_PER_CALL;
  // Three calls, all of which could be on their way together.
  static_assert(VRO::CIssueFilePendingEnum::CALLS_IN_FLIGHT >= 3, "the upload fits one window");
  std::string strNew(2 * nCall + 99, '\0');
  for (size_t i = 0; i < strNew.size(); ++i)
    strNew[i] = static_cast<char>(i * 31 % 253);
  TFiles files = Files();
  ASSERT_TRUE(files.IsOk());
  const uint32_t nId = Add(*files.GetObject(), 1, L"report.bin", "as it was");
  ASSERT_EQ(files->CommitPending(1), 0);

  const VCM::CString strLocal(WriteLocal("new", strNew).c_str(), wxConvUTF8);
  EXPECT_EQ(files->UpdateFileDataPending(nId, strLocal, 0), 1);
  const std::string strShown = Downloaded(*files.GetObject(), nId);
  EXPECT_TRUE(strShown == "as it was") << "a download of " << strShown.size() << " bytes";
  EXPECT_EQ(files->CommitPending(1), 0);
  EXPECT_EQ(StoredBytes(nId), "9") << "no contents with a piece missing were stored";

  EXPECT_EQ(files->UpdateFileDataPending(nId, strLocal, 0), 0);
  ASSERT_EQ(files->CommitPending(1), 0);
  EXPECT_TRUE(Downloaded(*files.GetObject(), nId) == strNew);
  files->Release();
}

// Additions made for an owner not yet created (ID 0) take the ID the
// commit names; changes, contents and deletions of stored rows apply too.
TEST_F(IssueFileTest, AdditionsBeforeTheIssueExistedTakeItsNewID)
{
  StartIssues();
  TFiles files = Files();
  const uint32_t nId = Add(*files.GetObject(), 0, L"early.txt", "before the issue");
  VRO::TIssue created;
  ASSERT_EQ(Create(L"created after", &created), 0);
  EXPECT_EQ(files->CommitPending(created.nId), 0);
  EXPECT_EQ(StoreCount("SELECT owner_id FROM issue_file WHERE id = " + std::to_string(nId)),
            static_cast<long long>(created.nId));
  EXPECT_EQ(Listed(*files.GetObject(), created.nId), std::vector<std::string>{"early.txt=text/plain"});
  EXPECT_EQ(files->DeletePending(nId), 0);
  EXPECT_EQ(files->CommitPending(created.nId), 0);
  EXPECT_EQ(StoredFiles(), 0);
  files->Release();
}

// Names the server never stores, whoever sends them; a name another
// attachment of the owner has (case ignored) fails the whole commit.
TEST_F(IssueFileTest, NamesThatBreakTheRulesAreRefused)
{
  StartIssues();
  ASSERT_EQ(Create(L"named"), 0);
  TFiles files = Files();
  const std::vector<std::wstring> aRefused = {L"",         L".",         L"..",      L"a/b.txt",
                                              L"a\\b.txt", L"tab\there", L"nul\x01", std::wstring(256, L'n')};
  for (const std::wstring& strName : aRefused)
  {
    VRO::TIssueFile file;
    file.nIssueId = 1;
    file.strName = strName.c_str();
    file.strFileType = L"text/plain";
    EXPECT_EQ(files->AddPending(file), 1) << "'" << VCM::CString(strName.c_str()).ToUTF8String() << "'";
  }
  EXPECT_EQ(files->GetPendingCount(), 0u);

  Add(*files.GetObject(), 1, L"notes.txt", "one");
  const uint32_t nOther = Add(*files.GetObject(), 1, std::wstring(255, L'k').c_str(), "two");
  VRO::TIssueFile clash;
  clash.nId = nOther;
  clash.nIssueId = 1;
  clash.strName = L"NOTES.TXT";
  clash.strFileType = L"text/plain";
  EXPECT_EQ(files->UpdatePending(clash), 0) << "the edit takes it; the commit weighs the names as a whole";
  const long long nRefusals = Refusals();
  EXPECT_EQ(files->CommitPending(1), 1);
  EXPECT_EQ(StoredFiles(), 0) << "nothing of a refused commit";
  EXPECT_EQ(Refusals(), nRefusals + 1);
  EXPECT_EQ(files->GetPendingCount(), 2u) << "the edit is kept";
  clash.strName = L"other.txt";
  EXPECT_EQ(files->UpdatePending(clash), 0);
  EXPECT_EQ(files->CommitPending(1), 0);
  EXPECT_EQ(StoredFiles(), 2);
  files->Release();
}

// B neither owns A's issue nor holds the issues right: 4, nothing stored,
// an event-log row; A commits the same.
TEST_F(IssueFileTest, OnlyWhoMayChangeTheIssueCommitsItsAttachments)
{
  StartIssues();
  ASSERT_EQ(Create(L"A's"), 0);
  Connect("B");
  TFiles files = Files();
  Add(*files.GetObject(), 1, L"from-b.txt", "b");
  const long long nRefusals = Refusals();
  EXPECT_EQ(files->CommitPending(1), 4);
  EXPECT_EQ(StoredFiles(), 0);
  EXPECT_EQ(Refusals(), nRefusals + 1);
  EXPECT_EQ(files->CommitPending(99), 0) << "nothing waits for another owner";
  files->Release();
  Connect("A");
  files = Files();
  Add(*files.GetObject(), 1, L"from-a.txt", "a");
  EXPECT_EQ(files->CommitPending(1), 0);
  EXPECT_EQ(StoredFiles(), 1);
  files->Release();
}

// A project item's attachments: B neither owns one nor holds the projects
// right, A holds it.
TEST_F(IssueFileTest, AProjectItemsAttachmentsNeedItsOwnerOrTheProjectsRight)
{
  StartIssues("B");
  StoreExec(
    "INSERT INTO stream_data (id, repository_id, kind, name, description, owner) VALUES (77, 1, 3, 'task', '', 'A')");
  TFiles files = m_pView->GetReposViewOnline()->GetIssueFileEnum(true);
  ASSERT_TRUE(files.IsOk());
  ASSERT_EQ(files->BeginPending(), 0);
  Add(*files.GetObject(), 77, L"plan.txt", "b's");
  EXPECT_EQ(files->CommitPending(77), 4);
  files->Release();
  Connect("A");
  files = m_pView->GetReposViewOnline()->GetIssueFileEnum(true);
  ASSERT_EQ(files->BeginPending(), 0);
  Add(*files.GetObject(), 77, L"plan.txt", "a's");
  EXPECT_EQ(files->CommitPending(77), 0);
  EXPECT_EQ(StoreCount("SELECT COUNT(*) FROM issue_file WHERE stream_type = 1 AND owner_id = 77"), 1);
  EXPECT_TRUE(Listed(*Files().GetObject(), 77).empty()) << "an issue's enumeration lists none of them";
  files->Release();
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
