// The one read of a local directory that serves both local passes of a
// workspace folder's listing: it must list what the toolkit's two
// directory walks list (files and hidden, then directories and hidden),
// in the same order, on links, dangling links, hidden names and the rest.

#include "TempDir.h"
#include "VWXLocalDirListing.h"

#include <wx/dir.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace KOLVEX {
namespace {

using VWX::CLocalDirListing;

// The reference the listing is held against: the names wxDir gives for these flags, in the order
// it gives them. The empty file specification lets every name through.
std::vector<VCM::CString> WalkOf(const std::string& strPath, int nFlags)
{
  std::vector<VCM::CString> aNames;
  wxDir dir(wxString::FromUTF8(strPath));
  wxString strName;
  for (bool bMore = dir.GetFirst(&strName, wxString(), nFlags); bMore; bMore = dir.GetNext(&strName))
    aNames.push_back(strName);
  return aNames;
}

// Each test gets a fresh fixture and with it a temporary directory of its own, so the entry counts
// below depend on nothing but what the test itself makes.
class LocalDirListingTest : public ::testing::Test
{
protected:
  // The stream is a temporary and closes at the end of the statement, so the one byte is written
  // before a listing reads the directory.
  void Touch(const std::string& strName) { std::ofstream(m_tDir.GetPath() + "/" + strName) << "x"; }
  void Dir(const std::string& strName) { ASSERT_EQ(::mkdir((m_tDir.GetPath() + "/" + strName).c_str(), 0700), 0); }
  // The target is stored as written and read relative to the link's own directory. It need not
  // exist, which is how the dangling link and the link to itself are made.
  void Link(const std::string& strTarget, const std::string& strName)
  {
    ASSERT_EQ(::symlink(strTarget.c_str(), (m_tDir.GetPath() + "/" + strName).c_str()), 0);
  }
  // Gives null for a name that is not listed; callers assert on that before they look at the
  // entry.
  const CLocalDirListing::TEntry* Find(const CLocalDirListing& listing, const wchar_t* pszName)
  {
    for (const CLocalDirListing::TEntry& entry : listing.GetEntries())
      if (entry.strName == pszName)
        return &entry;
    return nullptr;
  }

  TEST::CTempDir m_tDir;
};

TEST_F(LocalDirListingTest, ListsWhatTheTwoDirectoryWalksList)
{
  Touch("plain.txt");
  Touch(".hidden");
  // On POSIX a backslash is an ordinary character of a name, so it must come back unchanged and
  // not split the name.
  Touch("back\\slash");
  Dir("dir");
  Dir(".hiddendir");
  Dir(".kolvex");
  Link("dir", "ln");
  Link("plain.txt", "lnfile");
  Link("nowhere", "dangling");
  Link("loop", "loop");
  Link(".hiddendir", ".lnhidden");
  ASSERT_EQ(::mkfifo((m_tDir.GetPath() + "/pipe").c_str(), 0600), 0);

  CLocalDirListing listing;
  ASSERT_TRUE(listing.Read(wxString::FromUTF8(m_tDir.GetPath())));
  // Comparing vectors checks the order as well as the names. Nothing may be added to the directory
  // between the read and the two walks.
  EXPECT_EQ(listing.GetNames(false), WalkOf(m_tDir.GetPath(), wxDIR_FILES | wxDIR_HIDDEN));
  EXPECT_EQ(listing.GetNames(true), WalkOf(m_tDir.GetPath(), wxDIR_DIRS | wxDIR_HIDDEN));
  EXPECT_EQ(listing.GetEntries().size(), 12u) << "everything but . and ..";

  struct TRow
  {
    const wchar_t* pszName;
    bool bDirectory;
    bool bLink;
  };
  // bDirectory tells what a link leads to, bLink that the entry is a link: ln leads to dir and has
  // both, lnfile has bLink alone. The dangling link and the loop lead nowhere and so are no
  // directories.
  const TRow aRows[] = {{L"plain.txt", false, false}, {L".hidden", false, false}, {L"dir", true, false},
                        {L".hiddendir", true, false}, {L"ln", true, true},        {L"lnfile", false, true},
                        {L"dangling", false, true},   {L"loop", false, true},     {L".lnhidden", true, true},
                        {L"pipe", false, false},      {L"back\\slash", false, false}};
  for (const TRow& row : aRows)
  {
    const CLocalDirListing::TEntry* pEntry = Find(listing, row.pszName);
    ASSERT_NE(pEntry, nullptr) << row.pszName;
    EXPECT_EQ(pEntry->bDirectory, row.bDirectory) << row.pszName;
    EXPECT_EQ(pEntry->bLink, row.bLink) << row.pszName;
  }
}

// A read whose caller looks at the regular files itself lists the same
// entries of the same kinds, and asks the status of links, of what is
// neither a file nor a directory, and of nothing else.
TEST_F(LocalDirListingTest, AReadLeavingTheRegularFilesStatusListsTheSameAndLooksAtTheRest)
{
  Touch("plain.txt");
  Touch(".hidden");
  Dir("dir");
  Link("dir", "ln");
  Link("plain.txt", "lnfile");
  Link("nowhere", "dangling");
  ASSERT_EQ(::mkfifo((m_tDir.GetPath() + "/pipe").c_str(), 0600), 0);
  CLocalDirListing whole;
  CLocalDirListing left;
  ASSERT_TRUE(whole.Read(wxString::FromUTF8(m_tDir.GetPath())));
  ASSERT_TRUE(left.Read(wxString::FromUTF8(m_tDir.GetPath()), CLocalDirListing::LEAVE_REGULAR_FILES));
  EXPECT_EQ(left.GetNames(false), whole.GetNames(false));
  EXPECT_EQ(left.GetNames(true), whole.GetNames(true));
  for (const CLocalDirListing::TEntry& entry : whole.GetEntries())
  {
    SCOPED_TRACE(entry.strName.ToUTF8String());
    const CLocalDirListing::TEntry* pLeft = Find(left, entry.strName.wc_str());
    ASSERT_NE(pLeft, nullptr);
    EXPECT_FALSE(entry.bStatusLeft);
    EXPECT_EQ(pLeft->bDirectory, entry.bDirectory);
    EXPECT_EQ(pLeft->bLink, entry.bLink);
    EXPECT_EQ(pLeft->bRegular, entry.bRegular);
    // The link test is needed beside bRegular, so that lnfile counts among the entries whose
    // status is still asked. The pipe is not regular and is asked too.
    const bool bPlainFile = !entry.bDirectory && !entry.bLink && entry.bRegular;
    EXPECT_EQ(pLeft->bStatusLeft, bPlainFile);
    EXPECT_EQ(pLeft->bLooked, bPlainFile ? false : entry.bLooked);
    // Size and time are compared just where both reads asked the status; for a plain file the
    // second read has left that to its caller.
    if (!bPlainFile)
    {
      EXPECT_EQ(pLeft->nSize, entry.nSize);
      EXPECT_EQ(pLeft->nTime, entry.nTime);
    }
  }
}

TEST_F(LocalDirListingTest, AMissingOrUnreadableDirectoryListsNothing)
{
  CLocalDirListing listing;
  EXPECT_FALSE(listing.Read(wxString::FromUTF8(m_tDir.GetPath() + "/missing")));
  EXPECT_TRUE(listing.GetEntries().empty());
  EXPECT_FALSE(listing.Read(VCM::CString()));
  Touch("file");
  EXPECT_FALSE(listing.Read(wxString::FromUTF8(m_tDir.GetPath() + "/file"))) << "a file is no directory";
  // The same object is read again after the failures and then once more. The count stays 1 both
  // times, so a read replaces the entries of the one before instead of adding to them.
  ASSERT_TRUE(listing.Read(wxString::FromUTF8(m_tDir.GetPath())));
  EXPECT_EQ(listing.GetEntries().size(), 1u);
  EXPECT_TRUE(listing.Read(wxString::FromUTF8(m_tDir.GetPath() + "/")));
  EXPECT_EQ(listing.GetEntries().size(), 1u) << "a trailing separator reads the same directory";
}

// A read let go of a part at a time keeps its first entries as they were
// read, in their order, until none is left.
TEST_F(LocalDirListingTest, ReleasingEntriesFromTheEndKeepsTheFirstInTheirOrder)
{
  for (int i = 0; i < 5; ++i)
    Touch("f" + std::to_string(i));
  Dir("d");
  CLocalDirListing listing;
  ASSERT_TRUE(listing.Read(wxString::FromUTF8(m_tDir.GetPath())));
  // The names are copied before anything is released, as the listing itself shrinks below.
  std::vector<VCM::CString> aRead;
  for (const CLocalDirListing::TEntry& entry : listing.GetEntries())
    aRead.push_back(entry.strName);
  ASSERT_EQ(aRead.size(), 6u);
  // From 6 entries: releasing 0 leaves 6, 2 leaves 4, 3 leaves 1. Asking for 4 when 1 is left
  // empties the list without going below zero, and releasing from an empty list leaves 0.
  const size_t aParts[] = {0, 2, 3, 4, 1};
  const size_t aLeft[] = {6, 4, 1, 0, 0};
  for (size_t n = 0; n < std::size(aParts); ++n)
  {
    EXPECT_EQ(listing.ReleaseLastEntries(aParts[n]), aLeft[n]) << "part " << n;
    // Asserted, not expected: the loop below indexes up to this size.
    ASSERT_EQ(listing.GetEntries().size(), aLeft[n]) << "part " << n;
    for (size_t i = 0; i < aLeft[n]; ++i)
      EXPECT_EQ(listing.GetEntries()[i].strName, aRead[i]) << "part " << n;
  }
}

} // namespace
} // namespace KOLVEX
