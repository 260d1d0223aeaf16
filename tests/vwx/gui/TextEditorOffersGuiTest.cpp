// Typing into a read-only workspace file: the check-out and make-writable
// offers and their answers, against a change proxy and a workspace node
// factory of the test's own, and the keys that never ask.

#include "StreamBytes.h"
#include "TextEditorFixture.h"
#include "VDBMIMERecord.h"
#include "VRWChangeProxy.h"
#include "VRWFile.h"
#include "VRWWorkspacePtr.h"
#include "VWXMappingNodeFactory.h"
#include "VWXTextEditorCtrl.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <vector>

namespace KOLVEX {
namespace {

using VWX::CTextEditorCtrl;

// Takes the place of the check-out: it writes down the arguments of each call and answers with the
// result set beforehand, so a test can play a refusal without a repository.
class CChangeProxyDouble : public VRW::CChangeProxy
{
public:
  VRW::TFileResult EditFile(VCM::CFilePath& path, unsigned int nOptions, const VCM::TIntegrations* pIntegrations,
                            const VCM::CString& strChangeset, bool bFlag) override
  {
    aEdited.push_back(path.GeneratePath().utf8_string());
    nEditOptions = nOptions;
    bEditArgsPlain = pIntegrations == nullptr && strChangeset.empty() && !bFlag;
    return nEditResult;
  }
  bool Commit(bool bProgress) override
  {
    ++nCommits;
    bCommitProgress = bProgress;
    // True stands for failure here: the "commit failed" case sets it and expects the failure box.
    return bCommitFails;
  }

  VRW::TFileResult nEditResult = VRW::frSuccess;
  bool bCommitFails = false;
  std::vector<std::string> aEdited;
  unsigned int nEditOptions = 0;
  bool bEditArgsPlain = false;
  int nCommits = 0;
  // Starts as true so that EXPECT_FALSE holds only after a Commit that passed false.
  bool bCommitProgress = true;
};

// Reports the same state bits at every call; these decide which question the editor asks.
class CFileDouble : public VRW::CFile
{
public:
  explicit CFileDouble(unsigned int nStatus) : m_nStatus(nStatus) {}
  unsigned int GetStatus(VCM::CString* /*pUsedBy*/) const override { return m_nStatus; }

private:
  unsigned int m_nStatus;
};

// Hands out the one proxy and the one file it was given, whatever path or transaction is asked
// for.
class CWorkspaceDouble : public VRW::CWorkspace
{
public:
  VRW::TObjectInvokeRef<VRW::CChangeProxy> GetChangeProxy(VDB::CTransaction* /*pTransaction*/, bool /*bCreate*/) override
  {
    return tProxy;
  }
  VRW::TObjectInvokeRef<VRW::CFile> GetFile(const VCM::CFilePath& /*relative*/) override { return tFile; }

  VRW::TObjectInvokeRef<VRW::CChangeProxy> tProxy;
  VRW::TObjectInvokeRef<VRW::CFile> tFile;
};

class CFactoryDouble : public VWX::CMappingNodeFactory
{
public:
  CFactoryDouble() : VWX::CMappingNodeFactory(nullptr, VRW::CWorkspacePtr()) {}
  // Only notes the call and its argument, so the number of refreshes and whether they were
  // recursive can be checked.
  void Refresh(bool bRecursive) override { aRefreshes.push_back(bRecursive); }
  std::vector<bool> aRefreshes;
};

class TextEditorOffersTest : public TEST::CTextEditorFixture
{
protected:
  void SetUp() override
  {
    TEST::CTextEditorFixture::SetUp();
    // The raw pointers are kept to set up and read the doubles, the references beside them to hand
    // to the editor.
    m_pProxy = new CChangeProxyDouble;
    m_tProxy = VRW::TObjectInvokeRef<VRW::CChangeProxy>(m_pProxy);
    m_pWorkspace = new CWorkspaceDouble;
    m_tWorkspace = VRW::TObjectRef<VRW::CWorkspace>(m_pWorkspace);
    m_pWorkspace->tProxy = m_tProxy;
    m_strPath = File("a.txt", "abc\n");
    ::chmod(m_strPath.utf8_str(), 0444);
  }
  void TearDown() override
  {
    // The editor was given the address of m_tFactory, a member of this class, so it goes before
    // the fixture's members do.
    if (m_pEditor != nullptr)
      m_pEditor->Destroy();
    m_pEditor = nullptr;
    TEST::CTextEditorFixture::TearDown();
  }
  // The file of the workspace, its state bits given, opened for editing.
  CTextEditorCtrl* Open(unsigned int nStatus, bool bWithWorkspace = true)
  {
    // The file double must be in place before Populate, and is made new each time because its
    // state is fixed at construction.
    m_pWorkspace->tFile = VRW::TObjectInvokeRef<VRW::CFile>(new CFileDouble(nStatus));
    VDB::TMIMERecord tType;
    tType.Type = L"text/plain";
    CTextEditorCtrl* pEditor = MakeEditor();
    pEditor->Populate(nullptr, nullptr, m_strPath, m_strPath, L"a.txt", tType, true,
                      bWithWorkspace ? m_tWorkspace : VRW::TObjectRef<VRW::CWorkspace>(), VCM::CFilePath(L"a.txt"),
                      &m_tFactory);
    // The file has mode 0444, so the text opens read-only although editing is asked for. EXPECT is
    // used because ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(pEditor->GetReadOnly());
    return pEditor;
  }
  bool Writable() const
  {
    struct stat tInfo;
    // Looks at the owner's write bit on disk, not at the editor's own state. A file that is gone
    // counts as not writable.
    return ::stat(m_strPath.utf8_str(), &tInfo) == 0 && (tInfo.st_mode & S_IWUSR) != 0;
  }
  std::string Quoted(const char* pszFormat) const
  {
    return wxString::Format(pszFormat, m_strPath).utf8_string();
  }

  CChangeProxyDouble* m_pProxy = nullptr;
  VRW::TObjectInvokeRef<VRW::CChangeProxy> m_tProxy;
  CWorkspaceDouble* m_pWorkspace = nullptr;
  VRW::TObjectRef<VRW::CWorkspace> m_tWorkspace;
  CFactoryDouble m_tFactory;
  wxString m_strPath;
};

TEST_F(TextEditorOffersTest, YesChecksOutAndTheKeyGoesIn)
{
  CTextEditorCtrl* pEditor = Open(0);
  AnswerBox(wxID_YES);
  // Type clicks at the end of the first line, so the key lands at 3, after "abc": the text becomes
  // "abcx" and the caret stands at 4. The key that raised the question is not lost.
  ASSERT_TRUE(Type('x'));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].strText, Quoted("'%s' is read-only. Do you want to check the file out?"));
  EXPECT_EQ(Boxes()[0].strCaption, "Checkout File");
  EXPECT_EQ(m_pProxy->aEdited, std::vector<std::string>{"a.txt"});
  EXPECT_EQ(m_pProxy->nEditOptions, 8u);
  EXPECT_TRUE(m_pProxy->bEditArgsPlain);
  EXPECT_EQ(m_pProxy->nCommits, 1);
  EXPECT_FALSE(m_pProxy->bCommitProgress);
  EXPECT_EQ(m_tFactory.aRefreshes, std::vector<bool>{true});
  EXPECT_FALSE(pEditor->GetReadOnly());
  EXPECT_EQ(pEditor->GetText(), L"abcx\n");
  EXPECT_EQ(pEditor->GetCurrentPos(), 4);
}

TEST_F(TextEditorOffersTest, CheckOutResultsAndAFailedCommit)
{
  // A file already checked out needs only its write bit, so no failure is shown. A refusal, or a
  // check-out whose commit fails, leaves both file and text read-only and adds a second box.
  const struct
  {
    const char* pszName;
    VRW::TFileResult nResult;
    bool bCommitFails;
    bool bWritable;
    bool bFailedBox;
  } aCases[] = {
    {"already checked out: made writable", VRW::frAlreadyCheckedOut, false, true, false},
    {"locked by another", VRW::frLockedByOther, false, false, true},
    {"commit failed", VRW::frSuccess, true, false, true},
  };
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    ::chmod(m_strPath.utf8_str(), 0444);
    m_pProxy->nEditResult = tCase.nResult;
    m_pProxy->bCommitFails = tCase.bCommitFails;
    m_tFactory.aRefreshes.clear();
    // The list is emptied, not replaced, because the handlers queued by AnswerBox share this very
    // vector.
    m_pBoxes->clear();
    CTextEditorCtrl* pEditor = Open(0);
    AnswerBox(wxID_YES);
    // Replies are used up in the order queued: first the question, then the failure box. The
    // second is queued only where that box is expected.
    if (tCase.bFailedBox)
      AnswerBox(wxID_OK);
    wxKeyEvent tKey(wxEVT_KEY_DOWN);
    tKey.m_keyCode = 'x';
    // OnKeyDown is called directly, without focus or real input, so the skipped flag can be read:
    // skipped means the key goes on to the text control.
    pEditor->OnKeyDown(tKey);
    EXPECT_EQ(pEditor->GetReadOnly(), !tCase.bWritable);
    EXPECT_EQ(tKey.GetSkipped(), tCase.bWritable) << "the key goes on only into a writable text";
    EXPECT_EQ(Writable(), tCase.bWritable);
    ASSERT_EQ(Boxes().size(), tCase.bFailedBox ? 2u : 1u);
    if (tCase.bFailedBox)
    {
      EXPECT_EQ(Boxes()[1].strText, Quoted("Failed to checkout '%s'."));
    }
    // The refresh follows a check-out whatever its commit did.
    EXPECT_EQ(m_tFactory.aRefreshes.size(), tCase.nResult == VRW::frSuccess ? 1u : 0u);
  }
}

TEST_F(TextEditorOffersTest, NoConsumesTheKeyAndARememberedNoAsksNothing)
{
  CTextEditorCtrl* pEditor = Open(0);
  AnswerBox(wxID_NO);
  // True means only that the editor got the focus and the key was sent; the text is compared
  // separately to show that the key was swallowed.
  ASSERT_TRUE(Type('x'));
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_TRUE(m_pProxy->aEdited.empty());
  EXPECT_TRUE(pEditor->GetReadOnly());
  EXPECT_EQ(pEditor->GetText(), L"abc\n");
  // The answer kept under the question's name is given without a box.
  WriteSettings("[Dlgs/MsgEditorCheckoutFile]\nshow=0\nretcode=5104\n");
  wxKeyEvent tKey(wxEVT_KEY_DOWN);
  tKey.m_keyCode = 'y';
  // The editor has been open since before the settings were written, so the kept answer is looked
  // up when the question comes up, not when the file is opened. No reply is queued, and the box
  // count stays at 1.
  pEditor->OnKeyDown(tKey);
  EXPECT_FALSE(tKey.GetSkipped());
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_TRUE(pEditor->GetReadOnly());
}

TEST_F(TextEditorOffersTest, ACheckedOutFileIsOfferedToBeMadeWritable)
{
  // This state leads to the other question. Yes then sets only the write bit: the proxy is never
  // called, and the key goes on into the text.
  CTextEditorCtrl* pEditor = Open(VRW::CFile::STATE_BEING_CHANGED);
  AnswerBox(wxID_YES);
  wxKeyEvent tKey(wxEVT_KEY_DOWN);
  tKey.m_keyCode = 'x';
  pEditor->OnKeyDown(tKey);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].strText, Quoted("'%s' is checked out but read-only. Do you want to make the file writable?"));
  EXPECT_EQ(Boxes()[0].strCaption, "Make File Writable");
  EXPECT_TRUE(m_pProxy->aEdited.empty());
  EXPECT_TRUE(Writable());
  EXPECT_FALSE(pEditor->GetReadOnly());
  EXPECT_TRUE(tKey.GetSkipped());
}

// The file goes while the question is up, so it cannot be made writable.
TEST_F(TextEditorOffersTest, AFileThatCannotBeMadeWritableIsReported)
{
  CTextEditorCtrl* pEditor = Open(VRW::CFile::STATE_BEING_CHANGED);
  const wxString strPath = m_strPath;
  // Answered through the driver and not through AnswerBox, so this question is not recorded and
  // Boxes() holds just the failure message. The path is captured by value, as the handler runs
  // later.
  m_pDriver->Answer(wxID_YES, [strPath](wxDialog&) { ::unlink(strPath.utf8_str()); });
  AnswerBox(wxID_OK);
  wxKeyEvent tKey(wxEVT_KEY_DOWN);
  tKey.m_keyCode = 'x';
  pEditor->OnKeyDown(tKey);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].strText, Quoted("Failed to make '%s' writable."));
  EXPECT_TRUE(pEditor->GetReadOnly());
  EXPECT_FALSE(tKey.GetSkipped());
}

TEST_F(TextEditorOffersTest, WithoutAWorkspaceTheFileIsOnlyReported)
{
  // With no workspace there is nothing to check out from, so the box only informs. The Enter key
  // counts as an edit, and is consumed.
  CTextEditorCtrl* pEditor = Open(0, false);
  AnswerBox(wxID_OK);
  wxKeyEvent tKey(wxEVT_KEY_DOWN);
  tKey.m_keyCode = WXK_RETURN;
  pEditor->OnKeyDown(tKey);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].strText, Quoted("File '%s' is read-only."));
  EXPECT_TRUE(pEditor->GetReadOnly());
  EXPECT_FALSE(tKey.GetSkipped());
}

// No reply is queued, as no box may appear. Each key must come back skipped, or shortcuts and
// caret movement would stop working in a read-only text.
TEST_F(TextEditorOffersTest, KeysThatChangeNothingNeverAsk)
{
  CTextEditorCtrl* pEditor = Open(0);
  const struct
  {
    int nKey;
    bool bControl;
    bool bAlt;
  } aKeys[] = {{'X', true, false}, {'X', false, true}, {WXK_LEFT, false, false}, {WXK_DOWN, false, false},
               {WXK_F5, false, false}};
  for (const auto& tKeyCase : aKeys)
  {
    wxKeyEvent tKey(wxEVT_KEY_DOWN);
    tKey.m_keyCode = tKeyCase.nKey;
    tKey.m_controlDown = tKeyCase.bControl;
    tKey.m_altDown = tKeyCase.bAlt;
    pEditor->OnKeyDown(tKey);
    EXPECT_TRUE(tKey.GetSkipped()) << tKeyCase.nKey;
  }
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(m_pProxy->aEdited.empty());
}

// Tries both edges of the printable range: 32 and 126 edit, 31 does not. Backspace (8), Tab (9),
// Enter (13) and Delete (127) edit as well, while 128 and wx's codes for arrows and function keys
// do not. Control or Alt turns any of these into a key that does not edit, as 65 and 13 with
// Control show.
TEST_F(TextEditorOffersTest, EditKeyCodes)
{
  const struct
  {
    int nKey;
    bool bControl;
    bool bAlt;
    bool bEdit;
  } aCases[] = {{32, false, false, true},         {65, false, false, true},        {126, false, false, true},
                {13, false, false, true},         {8, false, false, true},         {9, false, false, true},
                {127, false, false, true},        {65, true, false, false},        {65, false, true, false},
                {13, true, false, false},         {127, false, true, false},       {31, false, false, false},
                {128, false, false, false},       {WXK_LEFT, false, false, false}, {WXK_F5, false, false, false}};
  for (const auto& tCase : aCases)
  {
    wxKeyEvent tKey(wxEVT_KEY_DOWN);
    tKey.m_keyCode = tCase.nKey;
    tKey.m_controlDown = tCase.bControl;
    tKey.m_altDown = tCase.bAlt;
    EXPECT_EQ(CTextEditorCtrl::IsEditKeyCode(tKey), tCase.bEdit)
      << tCase.nKey << (tCase.bControl ? " ctrl" : "") << (tCase.bAlt ? " alt" : "");
  }
}

} // namespace
} // namespace KOLVEX
