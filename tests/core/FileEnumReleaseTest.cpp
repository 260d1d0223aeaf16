// A listing let go of a part at a time: each part takes the last entries,
// the deleted files first and the folders last, and leaves the others as
// they were, so that what is left is still a listing of the first ones.

#include "VROFileEnum.h"
#include "VRWObjectInvokeRef.h"

#include <gtest/gtest.h>

#include <string>

namespace KOLVEX {
namespace {

using VRO::CFileEnum;

CFileEnum::TEntry Entry(const std::wstring& strName)
{
  CFileEnum::TEntry entry;
  entry.strName = strName;
  entry.strMIMEType = L"text/plain";
  return entry;
}

// Two folders, a deleted folder, three files and two deleted files, each
// named by its list and place.
VRW::TObjectInvokeRef<CFileEnum> Listing()
{
  VRW::TObjectInvokeRef<CFileEnum> files(new CFileEnum(nullptr, 0));
  files->AddFolder(Entry(L"folder0"));
  files->AddFolder(Entry(L"folder1"));
  files->AddDeletedFolder(Entry(L"deletedfolder0"));
  for (int i = 0; i < 3; ++i)
    files->AddFile(Entry(L"file" + std::to_wstring(i)));
  files->AddDeletedFile(Entry(L"deletedfile0"));
  files->AddDeletedFile(Entry(L"deletedfile1"));
  return files;
}

// The counts of the four lists, folders first.
std::string Counts(const CFileEnum& files)
{
  return std::to_string(files.GetFolderCount()) + "/" + std::to_string(files.GetDeletedFolderCount()) + "/" +
         std::to_string(files.GetFileCount()) + "/" + std::to_string(files.GetDeletedFileCount());
}

TEST(FileEnumReleaseTest, EachPartTakesTheLastEntriesAndLeavesTheFirstAsTheyWere)
{
  const struct
  {
    const char* pszCase;
    int aParts[3];
    const char* pszCounts;
    int nLeft;
  } aCases[] = {
    {"nothing asked", {0, -1, 0}, "2/1/3/2", 8},
    {"within the deleted files", {1, 0, 0}, "2/1/3/1", 7},
    {"across three lists", {3, 3, 0}, "2/0/0/0", 2},
    {"one part at a time to the end", {3, 3, 3}, "0/0/0/0", 0},
    {"more than there is", {100, 0, 0}, "0/0/0/0", 0},
  };
  for (const auto& tCase : aCases)
  {
    VRW::TObjectInvokeRef<CFileEnum> files = Listing();
    int nLeft = -1;
    for (int nPart : tCase.aParts)
      nLeft = files->ReleaseLastEntries(nPart);
    EXPECT_EQ(nLeft, tCase.nLeft) << tCase.pszCase;
    EXPECT_EQ(Counts(*files.GetObject()), tCase.pszCounts) << tCase.pszCase;
    for (int i = 0; i < files->GetFolderCount(); ++i)
      EXPECT_EQ(files->GetFolder(i).strName, L"folder" + std::to_wstring(i)) << tCase.pszCase;
    for (int i = 0; i < files->GetFileCount(); ++i)
    {
      EXPECT_EQ(files->GetFile(i).strName, L"file" + std::to_wstring(i)) << tCase.pszCase;
      EXPECT_EQ(files->GetFile(i).strMIMEType, L"text/plain") << tCase.pszCase;
    }
    for (int i = 0; i < files->GetDeletedFileCount(); ++i)
      EXPECT_EQ(files->GetDeletedFile(i).strName, L"deletedfile" + std::to_wstring(i)) << tCase.pszCase;
    files->Release();
  }
}

} // namespace
} // namespace KOLVEX
