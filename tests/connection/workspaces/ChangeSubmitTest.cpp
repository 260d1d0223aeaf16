// Submits from one workspace and updates of the other: refusals that make
// no revision, the changeset a good submit makes, and an update over files
// being changed. Contents travel byte for byte both ways.

#include "ChangeFixture.h"

#include "VCMSHA1Digest.h"
#include "VROChangeItemEnum.h"
#include "VROReposView.h"
#include "VDBMIMERecord.h"

#include <wx/log.h>

#include <map>
#include <random>
#include <string>
#include <utility>

namespace KOLVEX {
namespace TEST {
namespace {

// Drives submits from one workspace and updates of the other, and checks the outcome on disk, in
// the workspaces' own lists and in the server's. A change is written to disk, recorded through a
// change proxy, committed locally, then sent by Submit, which gives 0 or a refusal code. LastInteg
// reads the list a workspace holds, so the tests run Update before they look there for what a
// submit made. The refusal tests note that list first and compare it afterwards, since a refused
// submit must leave no changeset behind while the submitter's own files stay as they were.
class ChangeSubmitTest : public ChangeTest
{
protected:
  // Walks the whole enumeration and keeps the item it saw last. The copy is taken in the loop
  // body, so the closing GetNext that returns false cannot disturb it. The count goes up after
  // each visited item: three changesets give 3. With an invalid or empty enumeration the result is
  // a default TChange and the count is 0.
  static VRO::TChange LastInteg(VRW::CWorkspace& ws, int* pCount = nullptr)
  {
    VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = ws.GetIntegChanges();
    VRO::TChange change;
    VRO::TChange last;
    int nCount = 0;
    for (bool b = changes.IsOk() && changes->GetFirst(change); b; b = changes->GetNext(change), ++nCount)
      last = change;
    if (pCount != nullptr)
      *pCount = nCount;
    return last;
  }

  // The check-out comes first because an updated file carries no write bits. A failed ASSERT
  // leaves only this helper: the write is skipped, but the calling test runs on.
  void EditAndWrite(VRW::CWorkspace& ws, const std::string& strRoot, const wchar_t* pszPath, const std::string& strBytes)
  {
    ASSERT_TRUE(Edit(ws, pszPath));
    WriteFile(strRoot + "/" + VCM::CString(pszPath).ToUTF8String(), strBytes);
  }
};

// What the client warns of, kept for the test to read.
class CWarnings : public wxLog
{
public:
  // SetActiveTarget returns the target it replaces. The destructor must put that one back, or
  // wxLog would keep a pointer to a destroyed object. Instances therefore have to end in the
  // reverse order of their making, which block scope ensures.
  CWarnings() : m_pBefore(wxLog::SetActiveTarget(this)) {}
  ~CWarnings() override { wxLog::SetActiveTarget(m_pBefore); }
  std::string m_strText;

protected:
  // The level is dropped, so messages of every level that reach this target are joined, one to a
  // line. wxLog may put a time before the text, so look for a part of it instead of comparing the
  // whole.
  void DoLogTextAtLevel(wxLogLevel, const wxString& strMsg) override { m_strText += std::string(strMsg.utf8_str()) + "\n"; }

private:
  wxLog* m_pBefore;
};

// A name the server refuses (8) is refused before anything is sent, with a
// warning that says what the server's rule says; a name at the bounds goes
// through and the other workspace gets it. (Names past the bounds of length
// cannot be made on the file system; the server's tests send them.)
TEST_F(ChangeSubmitTest, ANameTheServerRefusesIsRefusedBeforeItIsSent)
{
  const struct
  {
    const char* pszWhat;
    std::wstring strName;
    const char* pszFault;
  } cases[] = {
    {"a delete character", L"del\x7f.txt", "a control character"},
    {"a newline", L"line\nbreak.txt", "a control character"},
    {"a tab", L"tab\there.txt", "a control character"},
    {"a right-to-left override", L"evil\u202Etxt.exe", "a change of text direction"},
  };
  for (const auto& test : cases)
  {
    SCOPED_TRACE(test.pszWhat);
    const VCM::CString strName(test.strName.c_str());
    WriteFile(m_strA + "/" + strName.ToUTF8String(), "bytes\n");
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
    VCM::CFilePath path(strName);
    // The add succeeds locally even with a bad name; the refusal comes only at the submit.
    ASSERT_EQ(proxy->AddFile(path, true, nullptr, true, L"", L""), VRW::frSuccess);
    // Commit reports success with false, unlike the file operations, which return frSuccess.
    ASSERT_FALSE(proxy->Commit(false));
    // Made anew in each round, so the text starts empty and cannot hold the warning of an earlier
    // name.
    CWarnings warnings;
    EXPECT_EQ(Submit(A(), L"a bad name"), 8);
    EXPECT_NE(warnings.m_strText.find("cannot be submitted: "), std::string::npos) << warnings.m_strText;
    EXPECT_NE(warnings.m_strText.find(test.pszFault), std::string::npos) << warnings.m_strText;
    // Takes the bad add back. Left pending, it would go into the next round's submit and into that
    // of the longest name, which must succeed.
    VRW::TObjectInvokeRef<VRW::CChangeProxy> undo = Proxy(A());
    ASSERT_EQ(undo->RevertFile(path, 0, true), VRW::frSuccess);
    ASSERT_FALSE(undo->Commit(false));
  }
  // 251 letters and the four characters of ".txt" make 255. All are ASCII, so the name is also 255
  // bytes in UTF-8, the usual limit for one file name on Linux.
  const std::wstring strLongest(251, L'l');
  WriteFile(m_strA + "/" + VCM::CString((strLongest + L".txt").c_str()).ToUTF8String(), "the longest name\n");
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
  VCM::CFilePath longest(VCM::CString((strLongest + L".txt").c_str()));
  ASSERT_EQ(proxy->AddFile(longest, true, nullptr, true, L"", L""), VRW::frSuccess);
  ASSERT_FALSE(proxy->Commit(false));
  EXPECT_EQ(Submit(A(), L"the longest name"), 0);
  ASSERT_TRUE(Update(B()));
  EXPECT_EQ(ReadFile(m_strB + "/" + VCM::CString((strLongest + L".txt").c_str()).ToUTF8String()), "the longest name\n");
}

TEST_F(ChangeSubmitTest, ALockedFileRefusesTheWholeSubmit)
{
  // Only dir/a.txt is locked, yet B submits three files, so the test shows that one locked file
  // also holds back the two free ones.
  ASSERT_TRUE(Lock(A(), L"dir", L"a.txt"));
  EditAndWrite(B(), m_strB, L"a.txt", "B a\n");
  EditAndWrite(B(), m_strB, L"dir/a.txt", "B dir a\n");
  EditAndWrite(B(), m_strB, L"dir/b.txt", "B dir b\n");
  int nBefore = 0;
  const VRO::TChange before = LastInteg(B(), &nBefore);
  EXPECT_EQ(Submit(B(), L"three files"), 6);
  // Asks the server afresh: had the refused submit made a changeset, A would now be out of date.
  ASSERT_TRUE(A().RefreshServerStatus(true));
  EXPECT_FALSE(A().IsOutOfDate());
  int nAfter = 0;
  // B's list must be brought up to date before it is compared, or a changeset made by mistake
  // could go unseen. The update must also leave B's edited files alone.
  ASSERT_TRUE(Update(B()));
  EXPECT_EQ(LastInteg(B(), &nAfter).nID, before.nID);
  EXPECT_EQ(nAfter, nBefore);
  // B keeps its changes to try again once the lock is gone.
  EXPECT_EQ(State(B(), L"dir/a.txt") & 33u, 33u);
  EXPECT_EQ(ReadFile(m_strB + "/dir/a.txt"), "B dir a\n");
  // The last argument, false, releases the lock. The submit after it sends the same three edits
  // with no further work by B.
  ASSERT_TRUE(Lock(A(), L"dir", L"a.txt", false));
  unsigned int nChangeset = 0;
  EXPECT_EQ(Submit(B(), L"three files", &nChangeset), 0);
  EXPECT_NE(nChangeset, 0u);
}

// The submit right is the Edit right of the stream's file list, the one its
// File Permissions page offers: a list saved without it refuses the submit
// (4) and writes nothing, and giving it back lets the same submit through.
TEST_F(ChangeSubmitTest, TheStreamsFileListGrantsTheSubmit)
{
  VRW::TObjectInvokeRef<VRO::CReposView> tView = m_tB.m_pView->GetReposViewOnline();
  ASSERT_TRUE(tView.IsOk());
  VCM::CArray<unsigned int> aEveryone;
  aEveryone.Add(0);
  // Saves a list with one entry, user 0, holding the given rights, and passes on the server's
  // result, where 0 means success.
  auto fnRights = [&](unsigned int nRights) {
    VCM::CArray<unsigned int> aRights;
    aRights.Add(nRights);
    return tView->SetFilePermissions(DEMO_DEV, aEveryone, aRights);
  };
  // Read and Permissions, no Edit.
  ASSERT_EQ(fnRights(0x22), 0u);
  EditAndWrite(B(), m_strB, L"a.txt", "B a\n");
  const VRO::TChange before = LastInteg(B());
  EXPECT_EQ(Submit(B(), L"no edit right"), 4);
  ASSERT_TRUE(Update(A()));
  EXPECT_EQ(LastInteg(A()).nID, before.nID) << "no changeset made";
  EXPECT_EQ(ReadFile(m_strB + "/a.txt"), "B a\n") << "the change is kept";
  // 0x26 is 0x22 with the bit 0x04 added, so the Edit right is the only difference between the
  // refused submit and the accepted one.
  ASSERT_EQ(fnRights(0x26), 0u);
  unsigned int nChangeset = 0;
  EXPECT_EQ(Submit(B(), L"edit right", &nChangeset), 0);
  EXPECT_NE(nChangeset, 0u);
}

TEST_F(ChangeSubmitTest, AStaleBaseIsRefused)
{
  EditAndWrite(A(), m_strA, L"a.txt", "A first\n");
  ASSERT_EQ(Submit(A(), L"A's a"), 0);
  // B has not updated since A's submit, so its edit still rests on the revision before "A first".
  // That is what the 7 refuses.
  EditAndWrite(B(), m_strB, L"a.txt", "B second\n");
  EXPECT_EQ(Submit(B(), L"B's a"), 7);
  ASSERT_TRUE(Update(A()));
  EXPECT_EQ(ReadFile(m_strA + "/a.txt"), "A first\n");
  EXPECT_EQ(LastInteg(A()).pszDescription, L"A's a");
}

TEST_F(ChangeSubmitTest, AGoodSubmitMakesOneChangesetWithItsItems)
{
  EditAndWrite(B(), m_strB, L"a.txt", "B a\n");
  // The file must exist before AddFile, which otherwise answers frLocalFileMissing.
  WriteFile(m_strB + "/dir/new.txt", "new from B\n");
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(B());
    VCM::CFilePath added(L"dir/new.txt");
    VCM::CFilePath gone(L"dir/b.txt");
    ASSERT_EQ(proxy->AddFile(added, true, nullptr, true, L"", L""), VRW::frSuccess);
    ASSERT_EQ(proxy->DeleteFile(gone, nullptr, L"", true), VRW::frSuccess);
    ASSERT_FALSE(proxy->Commit(false));
  }
  unsigned int nChangeset = 0;
  ASSERT_EQ(Submit(B(), L"one good changeset", &nChangeset), 0);
  // B holds what it submitted, nothing is left to change.
  EXPECT_EQ(State(B(), L"a.txt"), 0u);
  EXPECT_EQ(State(B(), L"dir/new.txt"), 0u);
  EXPECT_LT(FileID(B(), L"dir", L"new.txt"), 0x80000000u);
  // A local change may still be listed after the submit, but it must hold no items.
  VRW::TObjectInvokeRef<VRW::CChangeEnum> left = B().GetLocalChanges();
  for (bool b = left->GetFirst(); b; b = left->GetNext())
  {
    // Starts at 99 so that a property that was never filled in cannot pass for the expected 0.
    uint32_t nItems = 99;
    EXPECT_TRUE(left->GetProperties().GetProperty(VRW::CChangeEnum::PROPERTY_ITEM_COUNT, nItems));
    EXPECT_EQ(nItems, 0u);
  }

  // A's update: the new file, the deleted one and the head of the changed one.
  ASSERT_TRUE(Update(A()));
  EXPECT_EQ(ReadFile(m_strA + "/dir/new.txt"), "new from B\n");
  // The mask 0222 covers the write bits of owner, group and others: a file that arrives by update
  // is read-only until it is checked out.
  EXPECT_EQ(Mode(m_strA + "/dir/new.txt") & 0222, 0u);
  EXPECT_FALSE(Exists(m_strA + "/dir/b.txt"));
  VRO::CFileEnum::TEntry entry;
  EXPECT_TRUE(A().GetFileEnum(L"dir", true, 3)->GetDeletedFileByName(L"b.txt", entry));
  EXPECT_EQ(ReadFile(m_strA + "/a.txt"), "B a\n");
  const VRO::TChange last = LastInteg(A());
  EXPECT_EQ(last.nID, nChangeset);
  EXPECT_EQ(last.pszDescription, L"one good changeset");
  // The submitting session's "user@host", as the stream's history names it.
  EXPECT_TRUE(wxString(last.pszClientName).StartsWith(L"B@")) << last.pszClientName;
  EXPECT_EQ(last.nItemCount, 3u);
  EXPECT_EQ(A().GetRootSyncChangesetRef(), nChangeset);

  // The server lists the changeset's items by its ID text, with the IDs
  // of the files the workspaces hold.
  VRW::TObjectInvokeRef<VRO::CReposView> view = ViewOf(A())->GetReposViewOnline();
  ASSERT_TRUE(view.IsOk());
  VRW::TObjectInvokeRef<VRO::CChangeItemEnum> items = view->GetChangeItemEnum(last.pszID);
  ASSERT_TRUE(items.IsOk());
  // Keyed by path, so the comparison below does not depend on the order of the items; the order is
  // checked by their numbers instead.
  std::map<std::string, std::pair<unsigned int, uint32_t>> listed;
  VRO::TChangeItem item;
  unsigned int nNumber = 0;
  for (bool b = items->GetFirst(item); b; b = items->GetNext(item))
  {
    EXPECT_EQ(item.nChangeID, nChangeset);
    EXPECT_EQ(item.pszChangeID, last.pszID);
    // The number is raised before it is compared, so the three items must be numbered 1, 2 and 3.
    EXPECT_EQ(item.nItem, ++nNumber) << "numbered in the changeset's order";
    EXPECT_TRUE(item.IsFileType());
    listed[item.pszPath.GeneratePath().ToUTF8String()] = {item.nType, item.tFileID};
  }
  const std::map<std::string, std::pair<unsigned int, uint32_t>> expected = {
    {"a.txt", {VRO::TChangeItem::TYPE_EDIT, FileID(A(), L"", L"a.txt")}},
    {"dir/new.txt", {VRO::TChangeItem::TYPE_ADD, FileID(A(), L"dir", L"new.txt")}},
    {"dir/b.txt", {VRO::TChangeItem::TYPE_DELETE, FileID(A(), L"dir", L"b.txt")}}};
  EXPECT_EQ(listed, expected);
  // An unknown changeset is no error: the enumeration is valid and simply has no first item.
  VRW::TObjectInvokeRef<VRO::CChangeItemEnum> none = view->GetChangeItemEnum(L"no such changeset");
  ASSERT_TRUE(none.IsOk());
  EXPECT_FALSE(none->GetFirst(item));
}

// The changeset lists read a submit through the core as the server keeps
// it: newest first, its reference numbers its own, named by the client
// that submitted it, and found by a filter on that client's name.
TEST_F(ChangeSubmitTest, TheStreamsHistoryShowsASubmitFirstWithItsClientAndTime)
{
  EditAndWrite(B(), m_strB, L"a.txt", "B's a\n");
  unsigned int nChangeset = 0;
  // Taken before the submit as a lower bound for its timestamp. The check relies on the server's
  // clock agreeing with this one.
  const int64_t nBefore = VCM::CTimestamp::Now().GetUTC();
  ASSERT_EQ(Submit(B(), L"B's a", &nChangeset), 0);
  VRW::TObjectInvokeRef<VRO::CReposView> view = ViewOf(A())->GetReposViewOnline();
  ASSERT_TRUE(view.IsOk());
  // One stream's own history, then all streams (stream 0), then all streams filtered by text. The
  // filter is "b@" while the client is named "B@...", so it also has to ignore case.
  const struct
  {
    uint32_t nStream;
    uint32_t nKind;
    const wchar_t* pszText;
  } cases[] = {{DEMO_DEV, VRO::CReposView::SUBMITTED_HISTORY, L""},
               {0, VRO::CReposView::SUBMITTED_ALL, L""},
               {0, VRO::CReposView::SUBMITTED_ALL, L"b@"}};
  for (const auto& test : cases)
  {
    SCOPED_TRACE(test.nStream);
    VRW::TObjectInvokeRef<VRO::CChangeEnum> history =
      view->EnumSubmittedChanges(test.nStream, test.nKind, 0, true, test.pszText);
    ASSERT_TRUE(history.IsOk());
    VRO::TChange change;
    ASSERT_TRUE(history->GetFirst(change));
    EXPECT_EQ(change.nID, nChangeset);
    EXPECT_EQ(change.nRefNo, nChangeset);
    EXPECT_EQ(change.nServerRefNo, nChangeset);
    EXPECT_EQ(change.nStreamID, static_cast<uint32_t>(DEMO_DEV));
    EXPECT_EQ(change.pszDescription, L"B's a");
    EXPECT_EQ(change.pszClientName, L"B@" + wxGetFullHostName().Lower()) << "the identity B's connection gave";
    EXPECT_EQ(change.nItemCount, 1u);
    EXPECT_GE(change.oTimestamp.GetUTC(), nBefore);
    VRO::TChange older;
    // An older entry is optional, as the filtered list may hold this one submit alone.
    if (history->GetNext(older))
    {
      EXPECT_LT(older.nID, change.nID) << "newest first";
    }
  }
}

TEST_F(ChangeSubmitTest, AnUpdateLeavesFilesBeingChangedAndNotesTheirConflicts)
{
  EditAndWrite(A(), m_strA, L"dir/a.txt", "A's work\n");
  // A second file in work that B does not touch. It must not show up as a conflict, so exactly one
  // is expected below.
  EditAndWrite(A(), m_strA, L"dir/b.txt", "A's other work\n");
  EditAndWrite(B(), m_strB, L"dir/a.txt", "B's dir a\n");
  unsigned int nChangeset = 0;
  ASSERT_EQ(Submit(B(), L"B's dir a", &nChangeset), 0);
  VCM::CArray<VCM::CString> aConflicts;
  ASSERT_TRUE(Update(A(), &aConflicts));
  EXPECT_EQ(ReadFile(m_strA + "/dir/a.txt"), "A's work\n");
  ASSERT_EQ(aConflicts.GetCount(), 1);
  EXPECT_EQ(aConflicts[0], L"dir/a.txt");
  // The changeset stays pending in A because of its conflict, and it must be the only one.
  VRW::TObjectInvokeRef<VRW::CChangeEnum> pending = A().GetPendingChanges();
  ASSERT_TRUE(pending->GetFirst());
  EXPECT_EQ(pending->GetChange().nID, nChangeset);
  EXPECT_TRUE(pending->GetChange().bHasConflicts);
  EXPECT_FALSE(pending->GetNext());
  // Comparing with the full mask asks for all of its bits; a test for nonzero would pass with just
  // one of them set.
  EXPECT_EQ(State(A(), L"dir/a.txt") & (128u | 33u), 128u | 33u);
  // A conflict must be resolved before the file is checked in.
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
  VCM::CFilePath path(L"dir/a.txt");
  EXPECT_EQ(proxy->CheckinFile(path, VRW::CCheckinParams()), VRW::frUnresolvedConflicts);
  // Files not in conflict took the head; a second update notes nothing new.
  ASSERT_TRUE(Update(A(), &aConflicts));
  // The array went in holding one conflict, so 0 also shows that an update does not add to an old
  // list.
  EXPECT_EQ(aConflicts.GetCount(), 0);
  EXPECT_EQ(LastInteg(A()).nID, nChangeset);
  // The sync reference moves on to the new changeset even though a conflict is still open.
  EXPECT_EQ(A().GetRootSyncChangesetRef(), nChangeset);
}

// The bytes are a std::string because some contents hold NUL bytes, at which a C string would end.
struct TContent
{
  const char* pszName;
  std::string strBytes;
};

std::vector<TContent> Contents()
{
  // 3 << 20 is 3145728 bytes, or 3 MiB. The fixed seed makes mt19937 give the same bytes in each
  // run, so a failure can be repeated.
  std::string strRandom(3u << 20, '\0');
  std::mt19937 generator(47);
  for (char& c : strRandom)
    c = static_cast<char>(generator() & 0xFF);
  std::string strHigh;
  // The counter is an int because it has to reach 256 to end the loop. The 128 bytes it makes are
  // not valid UTF-8, so a conversion to text on the way would show.
  for (int c = 0x80; c <= 0xFF; ++c)
    strHigh += static_cast<char>(c);
  // The NUL case needs its explicit length of 6, or the string would end after "a". In the last
  // name the space ends the escape \xA4; a "b" directly behind it would be read as another hex
  // digit.
  return {{"empty.txt", ""},
          {"newline.txt", "\n"},
          {"crlf.txt", "one\r\ntwo\rthree\r\n"},
          {"nul.bin", std::string("a\0b\0\0c", 6)},
          {"high.bin", strHigh},
          {"nofinal.txt", "no final newline"},
          {"random.bin", strRandom},
          {"\xC3\xA4 b.txt", "umlaut name\n"}};
}

TEST_F(ChangeSubmitTest, ContentsTravelByteForByte)
{
  const std::vector<TContent> aContents = Contents();
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(B());
    for (const TContent& content : aContents)
    {
      WriteFile(m_strB + "/" + content.pszName, content.strBytes);
      VCM::CFilePath path(VCM::CString::FromUTF8Strict(content.pszName));
      ASSERT_EQ(proxy->AddFile(path, true, nullptr, true, L"", L""), VRW::frSuccess) << content.pszName;
    }
    ASSERT_FALSE(proxy->Commit(false));
  }
  ASSERT_EQ(Submit(B(), L"contents"), 0);
  ASSERT_TRUE(Update(A()));
  // Each file goes through check-out, local check-in, undo, revert, delete and reinstate in A.
  // Nothing is submitted here, so the submitted bytes remain what a revert must bring back.
  for (const TContent& content : aContents)
  {
    SCOPED_TRACE(content.pszName);
    const std::string strLocal = m_strA + "/" + content.pszName;
    const VCM::CString strName = VCM::CString::FromUTF8Strict(content.pszName);
    EXPECT_EQ(ReadFile(strLocal), content.strBytes);
    // Differs for each file and from its submitted bytes. The empty file gives "v1 empty.txt", and
    // substr takes fewer than 100 bytes where there are fewer.
    const std::string strV1 = "v1 " + content.strBytes.substr(0, 100) + content.pszName;
    VCM::CFilePath path(strName);
    {
      VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
      ASSERT_EQ(proxy->EditFile(path, CHECKOUT, nullptr, L"", false), VRW::frSuccess);
      ASSERT_FALSE(proxy->Commit(false));
      WriteFile(strLocal, strV1);
      VRW::TObjectInvokeRef<VRW::CChangeProxy> checkin = Proxy(A());
      VRW::CCheckinParams params;
      // Keeps the file checked out after the local check-in, so that v2 can be written and there
      // is still a check-out to undo.
      params.KeepCheckedOut(true);
      ASSERT_EQ(checkin->CheckinFile(path, params), VRW::frSuccess);
      ASSERT_FALSE(checkin->Commit(false));
    }
    WriteFile(strLocal, "v2");
    {
      VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
      // Goes back to the last local check-in, v1, and not to the submitted contents; only the
      // revert further down does that.
      ASSERT_EQ(proxy->UndoFileCheckout(path, true), VRW::frSuccess);
      ASSERT_FALSE(proxy->Commit(false));
    }
    EXPECT_EQ(ReadFile(strLocal), strV1);
    // The store writes the last local revision.
    const uint32_t nID = FileID(A(), L"", strName.wc_str());
    VRW::TObjectInvokeRef<VRO::CFileEnum> files = A().GetFileEnum(L"", false, 2);
    VRO::CFileEnum::TEntry entry;
    ASSERT_TRUE(files->GetFileByName(strName, entry));
    VCM::CFilePath out;
    VDB::TMIMERecord mime;
    // A new folder in each round, so a file written for an earlier name cannot be mistaken for
    // this one.
    const std::string strTemp = NewFolder("temp");
    ASSERT_TRUE(A().GetFileRevisionFile(DEMO_DEV, nID, 1, path, out,
                                        VCM::CFilePath(VCM::CString::FromUTF8Strict(strTemp)), mime, false));
    EXPECT_EQ(ReadFile(out.GeneratePath(L'/', true).ToUTF8String()), strV1);
    {
      VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
      ASSERT_EQ(proxy->RevertFile(path, 0, false), VRW::frSuccess);
      ASSERT_FALSE(proxy->Commit(false));
    }
    EXPECT_EQ(ReadFile(strLocal), content.strBytes);
    {
      VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
      ASSERT_EQ(proxy->DeleteFile(path, nullptr, L"", true), VRW::frSuccess);
      ASSERT_FALSE(proxy->Commit(false));
    }
    EXPECT_FALSE(Exists(strLocal));
    {
      VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
      // Finds the file by the ID read before the delete.
      ASSERT_EQ(proxy->ReinstateFile(nID, path, nullptr, L"", false), VRW::frSuccess);
      ASSERT_FALSE(proxy->Commit(false));
    }
    EXPECT_EQ(ReadFile(strLocal), content.strBytes);
  }
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
