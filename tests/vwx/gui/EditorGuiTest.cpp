// The editor panel: a picture or a text by the checked load, its four ways
// of being made and its refills, the raw temporary copy of a stream, and
// the find, pre-submit and close requests it hands to the text editor (or
// not, for a picture), alone and through its perspective.

#include "ImagePictures.h"
#include "PerspectiveFixture.h"
#include "StreamBytes.h"
#include "TextEditorFixture.h"
#include "VDBMIMERecord.h"
#include "VFHMemReadStream.h"
#include "VROOptionsConfig.h"
#include "VROMIMEAppConfig.h"
#include "VWXApplication.h"
#include "VWXEditor.h"
#include "VWXFloatingFrame.h"
#include "VWXMainFrame.h"
#include "VWXImageEditorCtrl.h"
#include "VWXImageEditorWnd.h"
#include "VWXTextEditorCtrl.h"
#include "VWXTextEditorWnd.h"

#include <wx/dir.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace KOLVEX {
namespace {

using VWX::CEditor;
using VWX::CPerspectivePtr;

const std::vector<std::string> YES_NO = {"btnYes", "btnNo"};
const std::vector<std::string> YES_NO_CANCEL = {"btnYes", "btnNo", "btnCancel"};
const char READ_ONLY_ERROR[] = "File is Readonly. Make file writable before saving.";

// Counts the close events that reach the panel, and lets them go on.
class CCloseSpy : public wxEvtHandler
{
public:
  bool ProcessEvent(wxEvent& event) override
  {
    if (event.GetEventType() == wxEVT_CLOSE_WINDOW)
      ++nCloses;
    return wxEvtHandler::ProcessEvent(event);
  }
  int nCloses = 0;
};

std::set<wxString> TempFiles()
{
  wxArrayString aNames;
  wxDir::GetAllFiles(VWX::CApplication::GetInstance()->GetTempDirPath(), &aNames, wxEmptyString, wxDIR_FILES);
  return std::set<wxString>(aNames.begin(), aNames.end());
}

// The files made since the set before, with their bytes.
std::vector<std::string> NewFileBytes(const std::set<wxString>& aBefore)
{
  std::vector<std::string> aBytes;
  for (const wxString& strFile : TempFiles())
    if (aBefore.count(strFile) == 0)
      aBytes.push_back(TEST::ReadBytes(strFile));
  return aBytes;
}

VDB::TMIMERecord TextType(const wchar_t* pszType = L"text/plain")
{
  VDB::TMIMERecord tType;
  tType.Type = pszType;
  tType.Flags = L"u";
  return tType;
}

class EditorTest : public TEST::CTextEditorFixture
{
protected:
  void TearDown() override
  {
    Drop();
    m_pPerspective.reset();
    TEST::CTextEditorFixture::TearDown();
  }
  // The panel fills the host frame; it replaces the one before.
  CEditor* Place(CEditor* pPanel)
  {
    Drop();
    m_pPanel = pPanel;
    if (pPanel->GetParent() != m_pHost)
      pPanel->Reparent(m_pHost);
    m_pHost->GetSizer()->Add(pPanel, 1, wxEXPAND);
    m_pHost->Layout();
    m_pEditor = pPanel->GetTextEditorWnd() != nullptr ? pPanel->GetTextEditorWnd()->GetEditor() : nullptr;
    return pPanel;
  }
  void Drop()
  {
    if (m_pPanel == nullptr)
      return;
    if (m_bSpied)
      m_pPanel->RemoveEventHandler(&m_tSpy);
    m_bSpied = false;
    m_pPanel->Destroy();
    m_pPanel = nullptr;
    m_pEditor = nullptr;
  }
  CEditor* OpenLocal(const wxString& strPath, bool bEditable = true)
  {
    return Place(new CEditor(m_pHost, CPerspectivePtr(), L"Title", strPath, VFH::encUTF8, bEditable, false));
  }
  CEditor* Empty(long nTextStyle = wxBORDER_SIMPLE)
  {
    return Place(new CEditor(m_pHost, CPerspectivePtr(), nTextStyle, false));
  }
  TEST::CPanelPerspective& Perspective()
  {
    if (!m_pPerspective)
      m_pPerspective = std::make_unique<TEST::CPanelPerspective>();
    return *m_pPerspective;
  }
  void Spy()
  {
    m_pPanel->PushEventHandler(&m_tSpy);
    m_bSpied = true;
  }
  void Command(int nId)
  {
    wxCommandEvent tEvent(wxEVT_MENU, nId);
    m_pPanel->GetEventHandler()->ProcessEvent(tEvent);
  }
  // The windows the panel hosts.
  size_t Hosted() const { return m_pPanel->GetChildren().size(); }

  CEditor* m_pPanel = nullptr;
  std::unique_ptr<TEST::CPanelPerspective> m_pPerspective;
  CCloseSpy m_tSpy;
  bool m_bSpied = false;
};

TEST_F(EditorTest, ThePanelRegistersAsAnEditorAndTheTextEditorsStyles)
{
  Empty();
  EXPECT_EQ(m_pPanel->GetClassInfo()->GetClassName(), wxString(L"CEditor"));
  EXPECT_TRUE(m_pPanel->IsKindOf(wxCLASSINFO(wxPanel)));
  EXPECT_EQ(m_pPanel->GetWndType(), VWX::IWndDetail::WND_TYPE_EDITOR);
  EXPECT_FALSE(m_pPanel->GetWndFlag());
  EXPECT_EQ(m_pPanel->GetWxWnd(), m_pPanel);
  EXPECT_EQ(Hosted(), 0u);
  EXPECT_TRUE(m_pPanel->OnPreSubmit()) << "nothing hosted";

  // The changeset dialog's style for what Populate makes; the raised
  // border for the opening constructors.
  m_pPanel->Populate(nullptr, nullptr, File("a.txt", "a\n"), Path("a.txt"), L"a.txt", TextType(), false,
                     VRW::TObjectRef<VRW::CWorkspace>(), VCM::CFilePath(), nullptr);
  ASSERT_NE(m_pPanel->GetTextEditorWnd(), nullptr);
  EXPECT_EQ(m_pPanel->GetTextEditorWnd()->GetEditor()->GetWindowStyleFlag() & wxBORDER_MASK, wxBORDER_SIMPLE);
  OpenLocal(Path("a.txt"));
  EXPECT_EQ(m_pEditor->GetWindowStyleFlag() & wxBORDER_MASK, wxBORDER_RAISED);
}

TEST_F(EditorTest, APictureOpensInTheImageEditorAndEverythingElseAsTextWithoutALogRow)
{
  const struct
  {
    const char* pszName;
    std::string strBytes;
    bool bImage;
  } aCases[] = {
    {"a.png", TEST::PNGBytes(TEST::Picture(30, 20, TEST::PURE_RED)), true},
    {"a.txt", "plain text\n", false},
    {"empty.txt", "", false},
    {"broken.png", "these are text bytes\n", false},
  };
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    OpenLocal(File(tCase.pszName, tCase.strBytes));
    EXPECT_EQ(Hosted(), 1u);
    EXPECT_EQ(m_pPanel->GetImageEditorWnd() != nullptr, tCase.bImage);
    ASSERT_EQ(m_pPanel->GetTextEditorWnd() != nullptr, !tCase.bImage);
    if (tCase.bImage)
    {
      EXPECT_TRUE(m_pPanel->GetImageEditorWnd()->GetImageCtrl()->HasPicture());
    }
    else
    {
      EXPECT_EQ(m_pEditor->GetText(), wxString::FromUTF8(tCase.strBytes));
    }
  }
  EXPECT_TRUE(m_pLog->GetRecords().empty()) << m_pLog->GetRecords().front().second;
  EXPECT_TRUE(m_pMessages->Warnings().empty());
  EXPECT_TRUE(m_pMessages->Errors().empty());
}

// Too large to decode, it is still a picture: a white view and a warning,
// never a text editor over its bytes.
TEST_F(EditorTest, APictureTooLargeToDecodeShowsAWhiteViewAndAWarning)
{
  const wxString strPath = File("huge.png", TEST::CraftedPNGHeader(20000, 20000));
  OpenLocal(strPath);
  ASSERT_NE(m_pPanel->GetImageEditorWnd(), nullptr);
  EXPECT_FALSE(m_pPanel->GetImageEditorWnd()->GetImageCtrl()->HasPicture());
  EXPECT_EQ(m_pMessages->Warnings(),
            std::vector<std::string>{"The image '" + strPath.utf8_string() +
                                     "' is too large to show (20000 x 20000 pixels)."});
}

TEST_F(EditorTest, EachPopulateLeavesOneHostedWindowTheNewOne)
{
  Empty();
  const VRW::TObjectRef<VRW::CWorkspace> noWorkspace;
  const wxString strPng = File("a.png", TEST::PNGBytes(TEST::Picture(10, 10, TEST::PURE_BLUE)));
  const wxString strText = File("a.txt", "first\n");
  m_pPanel->Populate(nullptr, nullptr, strPng, strPng, L"a.png", TextType(), false, noWorkspace, VCM::CFilePath(),
                     nullptr);
  ASSERT_NE(m_pPanel->GetImageEditorWnd(), nullptr);
  m_pPanel->Populate(nullptr, nullptr, strText, strText, L"a.txt", TextType(), false, noWorkspace, VCM::CFilePath(),
                     nullptr);
  VWX::CTextEditorWnd* pFirst = m_pPanel->GetTextEditorWnd();
  ASSERT_NE(pFirst, nullptr);
  EXPECT_EQ(m_pPanel->GetImageEditorWnd(), nullptr);
  EXPECT_EQ(Hosted(), 1u);

  const wxString strOther = File("b.txt", "second\n");
  m_pPanel->Populate(nullptr, nullptr, strOther, strOther, L"b.txt", TextType(), false, noWorkspace,
                     VCM::CFilePath(), nullptr);
  ASSERT_EQ(Hosted(), 1u);
  ASSERT_NE(m_pPanel->GetTextEditorWnd(), nullptr);
  EXPECT_EQ(*m_pPanel->GetChildren().begin(), m_pPanel->GetTextEditorWnd());
  EXPECT_EQ(m_pPanel->GetTextEditorWnd()->GetEditor()->GetText(), L"second\n");
  EXPECT_EQ(m_pPanel->GetTextEditorWnd()->GetSize(), m_pPanel->GetClientSize()) << "the new window fills the panel";
}

// The copy holds the stored bytes (a multi-byte character among them, never
// converted); the text editor then reads the stream from its first byte.
TEST_F(EditorTest, AStreamIsCopiedByteForByteAndStillReadWhole)
{
  std::string strText;
  for (int i = 0; strText.size() < 3 * 1024 * 1024; ++i)
    strText += "line " + std::to_string(i) + " caf\xC3\xA9\n";
  VFH::CMemReadStream tStream(strText.data(), strText.size(), false);
  tStream.SetEncoding(VFH::encUTF8, VFH::encWide);
  Empty();
  const std::set<wxString> aBefore = TempFiles();
  m_pPanel->Populate(nullptr, &tStream, VCM::CString(), VCM::CString(), L"big.txt", TextType(), false,
                     VRW::TObjectRef<VRW::CWorkspace>(), VCM::CFilePath(), nullptr);
  const std::vector<std::string> aCopies = NewFileBytes(aBefore);
  ASSERT_EQ(aCopies.size(), 1u);
  EXPECT_TRUE(aCopies[0] == strText) << "a copy of " << aCopies[0].size() << " bytes";
  ASSERT_NE(m_pPanel->GetTextEditorWnd(), nullptr);
  EXPECT_TRUE(m_pPanel->GetTextEditorWnd()->GetEditor()->GetText() == wxString::FromUTF8(strText));

  // A picture whose record says UTF-8.
  const std::string strPng = TEST::PNGBytes(TEST::Picture(16, 8, TEST::PURE_RED));
  VFH::CMemReadStream tPng(strPng.data(), strPng.size(), false);
  tPng.SetEncoding(VFH::encUTF8, VFH::encWide);
  m_pPanel->Populate(nullptr, &tPng, VCM::CString(), VCM::CString(), L"a.png", TextType(), false,
                     VRW::TObjectRef<VRW::CWorkspace>(), VCM::CFilePath(), nullptr);
  ASSERT_NE(m_pPanel->GetImageEditorWnd(), nullptr);
  EXPECT_TRUE(m_pPanel->GetImageEditorWnd()->GetImageCtrl()->HasPicture());
  EXPECT_EQ(Hosted(), 1u);
}

TEST_F(EditorTest, WithoutAStreamOnlyAPathIsMade)
{
  VCM::CString strPath;
  const std::set<wxString> aBefore = TempFiles();
  CEditor::CreateTempFile(nullptr, strPath);
  EXPECT_FALSE(strPath.empty());
  EXPECT_EQ(TempFiles(), aBefore);
}

TEST_F(EditorTest, TheFourConstructors)
{
  // Text from memory, in the perspective's containing window: read-only,
  // typing changes nothing and offers nothing.
  CEditor* pText = new CEditor(CPerspectivePtr(&Perspective()), L"from memory", false, L"a.py");
  EXPECT_EQ(pText->GetParent(), Perspective().GetContainingWnd());
  EXPECT_TRUE(Perspective().GetWindows().Find(pText));
  Place(pText);
  ASSERT_NE(m_pEditor, nullptr);
  EXPECT_TRUE(m_pEditor->GetReadOnly());
  EXPECT_EQ(m_pEditor->GetLexer(), 2);
  ASSERT_TRUE(Type('x'));
  EXPECT_EQ(m_pEditor->GetText(), L"from memory");

  // A local file: missing, or Python.
  OpenLocal(Path("missing.txt"));
  ASSERT_NE(m_pEditor, nullptr);
  EXPECT_EQ(m_pEditor->GetLength(), 0);
  OpenLocal(File("a.py", "def f():\n"));
  EXPECT_EQ(m_pEditor->GetLexer(), 2);
  EXPECT_FALSE(m_pEditor->GetReadOnly());

  // A symbolic link fetched from the server, editing allowed.
  File("target.txt", "t\n");
  ASSERT_EQ(::symlink("target.txt", Path("link.txt").utf8_str()), 0);
  VDB::TMIMERecord tLink = TextType();
  tLink.SetSymbolicLink(true);
  CEditor* pServer = new CEditor(CPerspectivePtr(&Perspective()), nullptr, L"link.txt", Path("link.txt"), tLink, true,
                                 false, VRW::TObjectRef<VRW::CWorkspace>(), VCM::CFilePath(), nullptr);
  EXPECT_EQ(pServer->GetParent(), Perspective().GetContainingWnd());
  Place(pServer);
  ASSERT_NE(m_pEditor, nullptr);
  EXPECT_TRUE(m_pEditor->GetReadOnly());
  EXPECT_FALSE(m_pEditor->IsEditAllowed());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(m_pMessages->Warnings().empty());
  EXPECT_TRUE(m_pMessages->Errors().empty());
}

TEST_F(EditorTest, AFormattedXmlFileShowsOneLinePerElement)
{
  VRO::TMIMEAppFilter tFilter;
  tFilter.strType = L"text";
  tFilter.strSubType = L"xml";
  VRO::CMIMEAppConfig().AddMIMEFilter(tFilter);
  VRO::CMIMEAppConfig().SetFormatXML(tFilter, true);
  const wxString strPath = File("a.xml", "<a><b/></a>");
  Place(new CEditor(CPerspectivePtr(&Perspective()), nullptr, L"a.xml", strPath, TextType(L"text/xml"), false, false,
                    VRW::TObjectRef<VRW::CWorkspace>(), VCM::CFilePath(), nullptr));
  ASSERT_NE(m_pEditor, nullptr);
  EXPECT_EQ(m_pEditor->GetText(), L"<a>\n  <b/>\n</a>\n");
}

TEST_F(EditorTest, FindTextGoesToTheLineAndFindsTheNextOccurrence)
{
  OpenLocal(File("a.txt", "foo 1\nfoo 2\nfoo 3\n"));
  m_pPanel->FindText(L"FOO", 3);
  EXPECT_EQ(m_pEditor->GetSelectedText(), L"foo");
  EXPECT_EQ(m_pEditor->LineFromPosition(m_pEditor->GetSelectionStart()), 2);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(EditorTest, APictureAnswersFindPreSubmitAndCloseWithNothing)
{
  OpenLocal(File("a.png", TEST::PNGBytes(TEST::Picture(10, 10, TEST::PURE_RED))));
  ASSERT_NE(m_pPanel->GetImageEditorWnd(), nullptr);
  m_pPanel->FindText(L"x", 1);
  EXPECT_TRUE(m_pPanel->OnPreSubmit());
  Spy();
  EXPECT_TRUE(m_pPanel->Close(false)) << "consumed, not vetoed";
  Command(20107);
  EXPECT_EQ(m_tSpy.nCloses, 2);
  EXPECT_TRUE(m_pPanel->IsShown()) << "removing the panel is its host's business";
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(EditorTest, BeforeASubmitAFailedSaveStopsIt)
{
  const wxString strPath = File("a.txt", "old\n");
  const struct
  {
    const char* pszName;
    bool bModify;
    int nAnswer;
    bool bReadOnlyFile;
    bool bGoesOn;
    std::string strFile;
  } aCases[] = {
    {"unmodified", false, 0, false, true, "old\n"},
    {"No", true, wxID_NO, false, true, "old\n"},
    {"Yes, saved", true, wxID_YES, false, true, "new old\n"},
    {"Yes, the save fails", true, wxID_YES, true, false, "old\n"},
  };
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    TEST::WriteBytes(strPath, "old\n");
    ::chmod(strPath.utf8_str(), 0644);
    OpenLocal(strPath);
    if (tCase.bModify)
      m_pEditor->InsertText(0, L"new ");
    if (tCase.bReadOnlyFile)
      ::chmod(strPath.utf8_str(), 0444);
    m_pBoxes->clear();
    if (tCase.nAnswer != 0)
      AnswerBox(tCase.nAnswer);
    if (tCase.bReadOnlyFile)
      AnswerBox(wxID_OK);
    EXPECT_EQ(m_pPanel->OnPreSubmit(), tCase.bGoesOn);
    EXPECT_EQ(Boxes().size(), (tCase.nAnswer != 0 ? 1u : 0u) + (tCase.bReadOnlyFile ? 1u : 0u));
    if (!Boxes().empty())
    {
      EXPECT_EQ(Boxes()[0].strText, wxString::Format("Do you want to save changes to '%s'?", strPath).utf8_string());
      EXPECT_EQ(Boxes()[0].strCaption, "Save Editor Changes");
      EXPECT_EQ(Boxes()[0].aButtons, YES_NO);
    }
    if (tCase.bReadOnlyFile)
    {
      EXPECT_EQ(Boxes().back().strText, READ_ONLY_ERROR);
      EXPECT_TRUE(m_pEditor->IsModified());
    }
    EXPECT_EQ(TEST::ReadBytes(strPath), tCase.strFile);
  }
}

// Every editor of the perspective is asked, in the order they were made,
// and one failed save stops the submit.
TEST_F(EditorTest, ThePerspectiveAsksEveryEditorAndOneRefusalStopsTheSubmit)
{
  const wxString strFirst = File("first.txt", "1\n");
  const wxString strSecond = File("second.txt", "2\n");
  CPerspectivePtr perspective(&Perspective());
  CEditor* pFirst = new CEditor(Perspective().GetContainingWnd(), perspective, L"", strFirst, VFH::encUTF8, true, false);
  CEditor* pSecond =
    new CEditor(Perspective().GetContainingWnd(), perspective, L"", strSecond, VFH::encUTF8, true, false);
  pFirst->GetTextEditorWnd()->GetEditor()->InsertText(0, L"x");
  pSecond->GetTextEditorWnd()->GetEditor()->InsertText(0, L"y");
  ::chmod(strFirst.utf8_str(), 0444);
  AnswerBox(wxID_YES);
  AnswerBox(wxID_OK);
  AnswerBox(wxID_YES);
  EXPECT_FALSE(Perspective().OnPreSubmit());
  ASSERT_EQ(Boxes().size(), 3u);
  EXPECT_EQ(Boxes()[0].strText, wxString::Format("Do you want to save changes to '%s'?", strFirst).utf8_string());
  EXPECT_EQ(Boxes()[1].strText, READ_ONLY_ERROR);
  EXPECT_EQ(Boxes()[2].strText, wxString::Format("Do you want to save changes to '%s'?", strSecond).utf8_string());
  EXPECT_EQ(TEST::ReadBytes(strSecond), "y2\n");

  ::chmod(strFirst.utf8_str(), 0644);
  AnswerBox(wxID_YES);
  EXPECT_TRUE(Perspective().OnPreSubmit());
  EXPECT_EQ(TEST::ReadBytes(strFirst), "x1\n");
  EXPECT_EQ(Boxes().size(), 4u) << "the saved second editor asks nothing";
  pFirst->Destroy();
  pSecond->Destroy();
}

TEST_F(EditorTest, ClosingThroughTheHostAsksForAModifiedText)
{
  const wxString strPath = File("a.txt", "old\n");
  OpenLocal(strPath);
  EXPECT_TRUE(m_pPanel->Close(false)) << "unmodified: nothing asked";
  EXPECT_TRUE(Boxes().empty());
  const struct
  {
    const char* pszName;
    int nAnswer;
    bool bReadOnlyFile;
    bool bGoesOn;
    std::string strFile;
  } aCases[] = {
    {"Cancel", wxID_CANCEL, false, false, "old\n"},
    {"No", wxID_NO, false, true, "old\n"},
    {"Yes", wxID_YES, false, true, "new old\n"},
    {"Yes on a read-only file", wxID_YES, true, false, "old\n"},
  };
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    TEST::WriteBytes(strPath, "old\n");
    ::chmod(strPath.utf8_str(), 0644);
    OpenLocal(strPath);
    m_pEditor->InsertText(0, L"new ");
    if (tCase.bReadOnlyFile)
      ::chmod(strPath.utf8_str(), 0444);
    m_pBoxes->clear();
    AnswerBox(tCase.nAnswer);
    if (tCase.bReadOnlyFile)
      AnswerBox(wxID_OK);
    EXPECT_EQ(m_pPanel->Close(false), tCase.bGoesOn);
    ASSERT_EQ(Boxes().size(), tCase.bReadOnlyFile ? 2u : 1u);
    EXPECT_EQ(Boxes()[0].strText, wxString::Format("Do you want to save changes to '%s'?", strPath).utf8_string());
    EXPECT_EQ(Boxes()[0].strCaption, "Save Editor Changes");
    EXPECT_EQ(Boxes()[0].aButtons, YES_NO_CANCEL);
    if (tCase.bReadOnlyFile)
    {
      EXPECT_EQ(Boxes()[1].strText, READ_ONLY_ERROR);
    }
    EXPECT_EQ(TEST::ReadBytes(strPath), tCase.strFile);
  }
}

// A floating frame asks the editor it shows before it closes.
TEST_F(EditorTest, AFloatingFrameClosesOnlyWhenItsEditorLetsIt)
{
  const wxString strPath = File("a.txt", "old\n");
  VRO::COptionsConfig().SetFloatWindowByDefault(VRO::COptionsConfig::FLOAT_EDITOR, true);
  Perspective().OpenEditor(L"Floating", strPath, VFH::encUTF8, true, VWX::IMG_TEXT_EDITOR);
  const VCM::CArray<long>& aFrames = VWX::GetMainFrameBase()->GetFloatingFrames();
  ASSERT_EQ(aFrames.GetCount(), 1);
  wxWeakRef<VWX::CFloatingFrame> pFrame(
    dynamic_cast<VWX::CFloatingFrame*>(wxWindow::FindWindowById(aFrames[0])));
  ASSERT_TRUE(pFrame);
  CEditor* pPanel = dynamic_cast<CEditor*>(pFrame->GetDisplayIWnd());
  ASSERT_NE(pPanel, nullptr);
  ASSERT_NE(pPanel->GetTextEditorWnd(), nullptr);
  pPanel->GetTextEditorWnd()->GetEditor()->InsertText(0, L"new ");

  AnswerBox(wxID_CANCEL);
  EXPECT_FALSE(pFrame->Close(false));
  ASSERT_TRUE(pFrame);
  EXPECT_TRUE(pFrame->IsShown());
  AnswerBox(wxID_NO);
  EXPECT_TRUE(pFrame->Close(false));
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[0].aButtons, YES_NO_CANCEL);
  EXPECT_EQ(TEST::ReadBytes(strPath), "old\n");
  EXPECT_TRUE(!pFrame || !pFrame->IsShown() || pFrame->IsBeingDeleted());
}

// The close command cannot be vetoed by the question, so it offers Yes and
// No only; a save that fails keeps the editor with its edits.
TEST_F(EditorTest, TheCloseCommandAsksYesOrNoAndAFailedSaveKeepsTheEditor)
{
  const wxString strPath = File("a.txt", "old\n");
  OpenLocal(strPath);
  Spy();
  Command(20107);
  EXPECT_EQ(m_tSpy.nCloses, 1) << "unmodified: closed without a question";
  EXPECT_TRUE(Boxes().empty());

  m_pEditor->InsertText(0, L"new ");
  AnswerBox(wxID_NO);
  Command(20107);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].aButtons, YES_NO);
  EXPECT_EQ(m_tSpy.nCloses, 2) << "one question, then the close";
  EXPECT_EQ(TEST::ReadBytes(strPath), "old\n");

  ::chmod(strPath.utf8_str(), 0444);
  AnswerBox(wxID_YES);
  AnswerBox(wxID_OK);
  Command(20107);
  ASSERT_EQ(Boxes().size(), 3u);
  EXPECT_EQ(Boxes()[2].strText, READ_ONLY_ERROR);
  EXPECT_EQ(m_tSpy.nCloses, 2) << "the editor stays";
  EXPECT_TRUE(m_pEditor->IsModified());

  ::chmod(strPath.utf8_str(), 0644);
  AnswerBox(wxID_YES);
  Command(20107);
  EXPECT_EQ(m_tSpy.nCloses, 3);
  EXPECT_EQ(TEST::ReadBytes(strPath), "new old\n");
  EXPECT_EQ(Boxes().size(), 4u);
}

// Destroys the window it was pushed on when a close reaches it, as a host
// that removes what closes would.
class CDestroyingHost : public wxEvtHandler
{
public:
  explicit CDestroyingHost(wxWindow* pWindow) : m_pWindow(pWindow) { pWindow->PushEventHandler(this); }
  bool ProcessEvent(wxEvent& event) override
  {
    if (event.GetEventType() != wxEVT_CLOSE_WINDOW || m_pWindow == nullptr)
      return wxEvtHandler::ProcessEvent(event);
    wxWindow* pWindow = m_pWindow;
    m_pWindow = nullptr;
    pWindow->RemoveEventHandler(this);
    pWindow->Destroy();
    return true;
  }

private:
  wxWindow* m_pWindow;
};

// The close command's window may be gone when its close returns.
TEST_F(EditorTest, AHostMayDestroyTheWindowThatTheCloseCommandCloses)
{
  OpenLocal(File("a.txt", "text\n"));
  wxWeakRef<CEditor> pPanel(m_pPanel);
  CDestroyingHost tPanelHost(m_pPanel);
  Command(20107);
  EXPECT_FALSE(pPanel);
  m_pPanel = nullptr;
  m_pEditor = nullptr;
}

// The real key path: Escape in the control, and Ctrl+S through the panel's
// text editor, saving in place of the file and keeping its mode.
TEST_F(EditorTest, EscapeAndCtrlSFromTheKeyboard)
{
  const wxString strPath = File("a.txt", "old\n");
  ::chmod(strPath.utf8_str(), 0640);
  OpenLocal(strPath);
  ASSERT_TRUE(Type(WXK_ESCAPE));
  EXPECT_TRUE(Boxes().empty()) << "unmodified: no visible effect";
  EXPECT_TRUE(m_pPanel->IsShown());

  m_pEditor->AppendText(L"new\n");
  AnswerBox(wxID_NO);
  ASSERT_TRUE(Type(WXK_ESCAPE));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].aButtons, YES_NO);

  ASSERT_TRUE(Type('S', wxMOD_CONTROL));
  EXPECT_EQ(TEST::ReadBytes(strPath), "old\nnew\n");
  EXPECT_FALSE(m_pEditor->IsModified());
  struct stat tInfo;
  ASSERT_EQ(::stat(strPath.utf8_str(), &tInfo), 0);
  EXPECT_EQ(tInfo.st_mode & 07777, 0640u);
  EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"a.txt"});
}

} // namespace
} // namespace KOLVEX
