// The rules behind a new workspace's proposed folder: unique folders among
// those recorded, folders in use in both directions, stream folder names
// as path items, and the old database set aside around the add.

#include "TempDir.h"
#include "VCMFilePath.h"
#include "VWXOldWorkspaceDatabase.h"
#include "VWXRecordedWorkspaces.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>

#include <fstream>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using VWX::COldWorkspaceDatabase;
using VWX::CRecordedWorkspaces;

// Takes the folders as UTF-8 literals to keep the case tables short. An empty list gives a record
// without workspaces, in which any path is unique.
CRecordedWorkspaces Recorded(const std::vector<const char*>& aFolders)
{
  std::vector<VCM::CFilePath> aPaths;
  for (const char* pszFolder : aFolders)
    aPaths.emplace_back(wxString::FromUTF8(pszFolder));
  return CRecordedWorkspaces(aPaths);
}

// Always writes "/" between the items and goes by the path itself for whether it is absolute, so
// results can be compared with the plain text in the tables.
std::string Text(const VCM::CFilePath& path) { return path.GeneratePath(L'/', path.IsAbsolute()).ToUTF8String(); }

TEST(WorkspaceProposalTest, CheckPathIsUniqueSuffixesTheFolderAndTheName)
{
  struct TCase
  {
    // The folders already taken. Suffixes are tried in turn: with dev, dev-1 and dev-2 recorded, a
    // proposed dev becomes dev-3.
    std::vector<const char*> aRecorded;
    const char* pszPath;
    const char* pszName;
    const char* pszPathAfter;
    const char* pszNameAfter;
  } aCases[] = {
    {{}, "/h/ws/demo/dev", "dev", "/h/ws/demo/dev", "dev"},
    {{"/h/ws/demo/dev"}, "/h/ws/demo/dev", "dev", "/h/ws/demo/dev-1", "dev-1"},
    {{"/h/ws/demo/dev", "/h/ws/demo/dev-1", "/h/ws/demo/dev-2"}, "/h/ws/demo/dev", "dev", "/h/ws/demo/dev-3",
     "dev-3"},
    // A name other than the folder's takes the folder's place; the name
    // itself stays.
    {{"/h/ws/demo/dev"}, "/h/ws/demo/dev", "Mine", "/h/ws/demo/Mine", "Mine"},
    {{"/h/ws/demo/dev", "/h/ws/demo/Mine"}, "/h/ws/demo/dev", "Mine", "/h/ws/demo/Mine-1", "Mine"},
    {{"/h/ws/demo/dev"}, "/h/ws/demo/dev", "", "/h/ws/demo/dev-1", ""},
  };
  for (const TCase& tCase : aCases)
  {
    // Path and name are both passed in and changed in place, so each case builds fresh ones. The
    // name takes the suffix only where it equals the folder's name: dev turns into dev-1, while
    // Mine stays Mine even if its folder becomes Mine-1.
    VCM::CFilePath path(wxString::FromUTF8(tCase.pszPath));
    VCM::CString strName(wxString::FromUTF8(tCase.pszName));
    Recorded(tCase.aRecorded).CheckPathIsUnique(path, strName);
    EXPECT_EQ(Text(path), tCase.pszPathAfter) << tCase.pszPath << " " << tCase.pszName;
    EXPECT_EQ(strName.ToUTF8String(), tCase.pszNameAfter) << tCase.pszPath << " " << tCase.pszName;
  }
}

TEST(WorkspaceProposalTest, AFolderInUseIsFoundAboveAndBelowByItems)
{
  // Paths are compared item by item and not as text. /h/ws2 begins with the same characters as
  // /h/ws and /h/w is a beginning of it, yet neither overlaps, whereas /h contains it and
  // /h/ws/sub lies inside. An empty directory overlaps nothing.
  const CRecordedWorkspaces recorded = Recorded({"/h/ws"});
  struct TCase
  {
    const char* pszDirectory;
    bool bInUse;
  } aCases[] = {{"/h/ws", true}, {"/h/ws/sub", true}, {"/h", true}, {"/h/ws2", false}, {"/h/w", false},
                {"/other", false}, {"", false}};
  for (const TCase& tCase : aCases)
  {
    VCM::CFilePath found;
    EXPECT_EQ(recorded.FindOverlapping(VCM::CFilePath(wxString::FromUTF8(tCase.pszDirectory)), found), tCase.bInUse)
      << tCase.pszDirectory;
  }
}

TEST(WorkspaceProposalTest, StreamFolderNamesBecomeOnePathItemEachBelowTheBase)
{
  const VCM::CFilePath base(L"/home/u/ws");
  struct TCase
  {
    // Each entry has to end up as exactly one item. The colon in a:b is replaced, and "." and ".."
    // become "_", so two ".." entries give /home/u/ws/_/_ and cannot climb out of the base.
    std::vector<const wchar_t*> aItems;
    const char* pszProposal;
  } aCases[] = {{{L"src", L"lib"}, "/home/u/ws/src/lib"},
                {{L"a:b"}, "/home/u/ws/a_b"},
                {{L".."}, "/home/u/ws/_"},
                {{L"..", L".."}, "/home/u/ws/_/_"},
                {{L"."}, "/home/u/ws/_"},
                {{}, "/home/u/ws"}};
  for (const TCase& tCase : aCases)
  {
    VCM::CFilePath folder;
    for (const wchar_t* pszItem : tCase.aItems)
      folder.Add(pszItem);
    const VCM::CFilePath proposal = CRecordedWorkspaces::Below(base, folder);
    EXPECT_EQ(Text(proposal), tCase.pszProposal);
    // This must hold for an empty list too, where the proposal equals the base.
    EXPECT_TRUE(proposal.IsSupersetOf(base)) << tCase.pszProposal;
  }
}

void Write(const wxString& strFile, const char* pszText)
{
  std::ofstream(strFile.utf8_string()) << pszText;
}

// Reads the bytes unchanged, white space included. A missing file gives an empty string, so
// comparing with a non-empty text also proves that the file is there.
std::string Read(const wxString& strFile)
{
  std::ifstream in(strFile.utf8_string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(WorkspaceProposalTest, TheOldDatabaseIsSetAsidePutBackOrRemoved)
{
  TEST::CTempDir tDir;
  const wxString strDB = wxString::FromUTF8(tDir.GetPath()) + L"/ws-1-1-0";
  COldWorkspaceDatabase old{VCM::CString(strDB)};
  // The number matters below, where the file at index 3 is picked as the one that cannot be moved,
  // with others before and after it.
  ASSERT_EQ(old.GetFiles().size(), 5u);
  EXPECT_FALSE(old.Exists());
  // Each file contains its own path, so a file put back under another one's name would be noticed.
  for (const wxString& strFile : old.GetFiles())
    Write(strFile, strFile.utf8_string().c_str());
  EXPECT_TRUE(old.Exists());

  wxString strFailed;
  ASSERT_TRUE(old.SetAside(strFailed));
  // Once set aside, the database no longer counts as existing, which leaves its name free until
  // PutBack.
  EXPECT_FALSE(old.Exists());
  old.PutBack();
  for (const wxString& strFile : old.GetFiles())
    EXPECT_EQ(Read(strFile), strFile.utf8_string()) << "back under its name";

  // One file that cannot be moved: the others come back, nothing is lost.
  const wxString strStuck = old.GetFiles()[3];
  // Refuses to move strStuck and really renames the others; the false keeps wxRenameFile from
  // overwriting an existing target. The lambda refers to a local variable, so it must not stay
  // installed beyond this test.
  COldWorkspaceDatabase::SetRenameForTests([&](const wxString& strFrom, const wxString& strTo) {
    return strFrom != strStuck && wxRenameFile(strFrom, strTo, false);
  });
  EXPECT_FALSE(old.SetAside(strFailed));
  // A default-constructed TRename ends the override. This has to happen before the next SetAside,
  // which is expected to move all five files.
  COldWorkspaceDatabase::SetRenameForTests(COldWorkspaceDatabase::TRename());
  EXPECT_EQ(strFailed, strStuck);
  for (const wxString& strFile : old.GetFiles())
  {
    // After the failure each file is back under its own name with its own content, and no file is
    // left under an aside name.
    EXPECT_EQ(Read(strFile), strFile.utf8_string());
    EXPECT_FALSE(wxFileExists(COldWorkspaceDatabase::AsideName(strFile)));
  }

  ASSERT_TRUE(old.SetAside(strFailed));
  // Remove follows a successful SetAside and deletes the files for good, so neither the original
  // nor the aside names may exist afterwards.
  old.Remove();
  for (const wxString& strFile : old.GetFiles())
  {
    EXPECT_FALSE(wxFileExists(strFile));
    EXPECT_FALSE(wxFileExists(COldWorkspaceDatabase::AsideName(strFile)));
  }
}

} // namespace
} // namespace KOLVEX
