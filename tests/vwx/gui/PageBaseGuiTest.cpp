// The page base on the test display: which child the first usable control
// is, a page loaded from its resource and the file it unloads, and controls
// put into a resource's placeholder.

#include "PageFixture.h"
#include "VCMResourcePath.h"
#include "VWXDialog.h"
#include "VWXPageBase.h"
#include "VWXWindow.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <functional>
#include <memory>

namespace KOLVEX {
namespace {

using TEST::CModalDriver;
using VWX::CPageBase;

// Adds nothing of its own, so theme 0 applies and pages come from the archive that
// CPageFixture::SetUp puts in use.
class PageBaseTest : public TEST::CPageFixture
{
};

// A page resource loaded outside any page, the way a second page of the
// same resource would.
wxPanel* LoadKitPanel(wxWindow* pParent)
{
  // LoadPanel searches only files already loaded and returns null when none holds the panel, so
  // the tests also use this to ask whether the page's file is still loaded.
  return wxXmlResource::Get()->LoadPanel(pParent, L"KitTestPg");
}

// The parent window deletes the control; callers keep the pointer only to compare it or to set its
// state. A read-only text stays enabled, which makes it a different case from a disabled one.
wxTextCtrl* Text(wxWindow* pPage, const wxString& strValue, bool bEditable = true)
{
  wxTextCtrl* pText = new wxTextCtrl(pPage, wxID_ANY, strValue);
  pText->SetEditable(bEditable);
  return pText;
}

struct TFocusCase
{
  const char* pszName;
  // Makes the page's children; returns the one that should get the focus,
  // null when the focus should stay where it was.
  std::function<wxWindow*(wxWindow*)> pfnBuild;
};

// Each case builds its page in a fresh dialog next to an anchor button. The anchor gets the focus
// first, SelectFirstCtrl runs next, and the focus found afterwards must be the control the builder
// returned, or still the anchor when it returned null.
TEST_F(PageBaseTest, FirstUsableChildGetsTheFocus)
{
  const TFocusCase aCases[] = {
    {"disabled text, then check box",
     [](wxWindow* pPage) -> wxWindow* {
       // Children are kept in the order they are made, so the text is met first and only its
       // disabled state lets the check box win.
       Text(pPage, "off")->Disable();
       return new wxCheckBox(pPage, wxID_ANY, "Box");
     }},
    {"read-only text, then editable text",
     [](wxWindow* pPage) -> wxWindow* {
       Text(pPage, "fixed", false);
       return Text(pPage, "typed");
     }},
    // A multi-line control, unlike a one-line entry, keeps its caret when
    // the toolkit gives it the focus: only the page selects its text.
    {"editable multi-line text",
     [](wxWindow* pPage) -> wxWindow* {
       wxTextCtrl* pText =
         new wxTextCtrl(pPage, wxID_ANY, "two\nlines", wxDefaultPosition, wxSize(80, 50), wxTE_MULTILINE);
       // The caret starts at 2 with nothing selected, so the later check for a selection from 0 to
       // the end fails if the page leaves the text alone.
       pText->SetInsertionPoint(2);
       return pText;
     }},
    {"unchecked radio button, then editable text",
     [](wxWindow* pPage) -> wxWindow* {
       // Two has no wxRB_GROUP and so joins One's group; checking it clears One. Two is then a
       // checked button, but it stands after the text, which is met first.
       new wxRadioButton(pPage, wxID_ANY, "One", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
       new wxStaticText(pPage, wxID_ANY, "between");
       wxTextCtrl* pText = Text(pPage, "after");
       (new wxRadioButton(pPage, wxID_ANY, "Two"))->SetValue(true);
       return pText;
     }},
    {"of a group only the checked button",
     [](wxWindow* pPage) -> wxWindow* {
       new wxRadioButton(pPage, wxID_ANY, "One", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
       wxRadioButton* pSecond = new wxRadioButton(pPage, wxID_ANY, "Two");
       // One comes earlier in the child order but is now unchecked, so it is passed over; the text
       // made next must not win either, as it stands behind the checked button.
       pSecond->SetValue(true);
       Text(pPage, "after");
       return pSecond;
     }},
    {"choice before editable text",
     [](wxWindow* pPage) -> wxWindow* {
       const wxString aItems[] = {"a", "b"};
       wxChoice* pChoice = new wxChoice(pPage, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2, aItems);
       Text(pPage, "after");
       return pChoice;
     }},
    {"label, button and list before a combo box",
     [](wxWindow* pPage) -> wxWindow* {
       new wxStaticText(pPage, wxID_ANY, "label");
       // A button and a list box can take the keyboard focus too, yet the page is expected to pass
       // them over: the kind of control decides, not whether it accepts focus.
       new wxButton(pPage, wxID_ANY, "Button");
       new wxListBox(pPage, wxID_ANY);
       return new wxComboBox(pPage, wxID_ANY, "combo");
     }},
    {"nothing that qualifies",
     [](wxWindow* pPage) -> wxWindow* {
       new wxStaticText(pPage, wxID_ANY, "label");
       new wxButton(pPage, wxID_ANY, "Button");
       Text(pPage, "fixed", false);
       new wxCheckBox(pPage, wxID_ANY, "off");
       // The last child is the check box just made. Disabling it rules out the one control here
       // whose kind would qualify.
       pPage->GetChildren().GetLast()->GetData()->Disable();
       return nullptr;
     }},
    {"a grandchild does not count",
     [](wxWindow* pPage) -> wxWindow* {
       wxPanel* pInner = new wxPanel(pPage);
       Text(pInner, "inner");
       return nullptr;
     }},
  };
  for (const TFocusCase& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    VWX::CDialog tDialog(nullptr, wxID_ANY, VCM::CString(L"Focus"));
    // The anchor is the page's sibling, not its child, so SelectFirstCtrl cannot choose it;
    // finding it focused means the page left the focus where it was.
    wxButton* pAnchor = new wxButton(&tDialog, wxID_ANY, "Anchor");
    CPageBase* pPage = new CPageBase(&tDialog, wxSize(100, 100));
    wxWindow* pExpected = tCase.pfnBuild(pPage);
    wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
    pSizer->Add(pAnchor);
    pSizer->Add(pPage, 1, wxEXPAND);
    wxBoxSizer* pPageSizer = new wxBoxSizer(wxVERTICAL);
    // The sizer is filled after the builder has run, because only then are the page's children
    // known.
    for (wxWindow* pChild : pPage->GetChildren())
      pPageSizer->Add(pChild);
    pPage->SetSizer(pPageSizer);
    tDialog.SetSizerAndFit(pSizer);
    wxWindow* pFocus = nullptr;
    // The steps run while ShowModal blocks. Setting the focus, asking the page and reading the
    // result are separate steps, so each request is made before the next step looks at it. The
    // last step must end the dialog, or ShowModal would not return.
    m_pDriver->Script({[&](wxDialog&) { pAnchor->SetFocus(); }, [&](wxDialog&) { pPage->SelectFirstCtrl(); },
                       [&](wxDialog& tShown) {
                         pFocus = wxWindow::FindFocus();
                         tShown.EndModal(wxID_OK);
                       }});
    tDialog.ShowModal();
    EXPECT_EQ(pFocus, pExpected != nullptr ? pExpected : pAnchor);
    // The cast gives null for a null pointer as well as for other kinds of control, so the
    // selection is checked only where a text control was expected. The dialog has closed but still
    // exists here, so the control can be read.
    if (wxTextCtrl* pText = dynamic_cast<wxTextCtrl*>(pExpected))
    {
      long nFrom = -1;
      long nTo = -1;
      pText->GetSelection(&nFrom, &nTo);
      EXPECT_EQ(nFrom, 0);
      EXPECT_EQ(nTo, pText->GetLastPosition()) << "the whole text is selected";
    }
  }
}

TEST_F(PageBaseTest, CodeBuiltPageIsAPlainPanelOfTheGivenSize)
{
  VWX::CDialog tDialog(nullptr, wxID_ANY, VCM::CString(L"Host"));
  CPageBase* pPage = new CPageBase(&tDialog, wxSize(100, 100));
  EXPECT_EQ(pPage->GetSize(), wxSize(100, 100));
  EXPECT_EQ(pPage->GetParent(), &tDialog);
  EXPECT_EQ(pPage->GetName(), wxPanelNameStr);
  EXPECT_TRUE(pPage->HasFlag(wxTAB_TRAVERSAL));
  EXPECT_TRUE(pPage->HasFlag(wxBORDER_NONE));
  // CRecWizardPage::OnCreateControls relies on this empty name to tell a page built in code from
  // one loaded from a resource.
  EXPECT_TRUE(pPage->GetResourceName().empty());
}

// A page that loads its resource the way the sheet and wizard pages do.
class CKitPage : public CPageBase
{
public:
  // The base gets the resource name first and the window is made in the body. The default value of
  // m_bLoaded is applied before the body runs, so it does not overwrite the result.
  CKitPage(wxWindow* pParent, const wchar_t* pszName) : CPageBase(pszName) { m_bLoaded = CreateFromResource(pParent); }
  bool m_bLoaded = false;
};

TEST_F(PageBaseTest, ResourcePageFindsItsControlsAndUnloadsItsFileWhenDestroyed)
{
  VWX::CDialog tDialog(nullptr, wxID_ANY, VCM::CString(L"Host"));
  CKitPage* pPage = new CKitPage(&tDialog, L"KitTestPg");
  ASSERT_TRUE(pPage->m_bLoaded);
  EXPECT_FALSE(pPage->IsResourceMissing());
  wxTextCtrl* pText = dynamic_cast<wxTextCtrl*>(pPage->FindWindow(XRCID("txtName")));
  ASSERT_NE(pText, nullptr);
  EXPECT_EQ(pText->GetValue(), "first");
  EXPECT_NE(dynamic_cast<wxCheckBox*>(pPage->FindWindow(XRCID("chkFlag"))), nullptr);
  EXPECT_EQ(pPage->GetParent(), &tDialog);

  // Destroy deletes a child window at once, unlike a top-level one, so the next line already sees
  // the effect of the destructor. pPage must not be used from here on.
  pPage->Destroy();
  EXPECT_EQ(LoadKitPanel(&tDialog), nullptr) << "the file went with the page";
  // Loading the file again by hand shows that the null above came from the unloading and not from
  // a panel that cannot be made.
  ASSERT_TRUE(wxXmlResource::Get()->Load(VCM::CResourcePath(VCM::CString(L"KitTestPg"))));
  wxPanel* pAgain = LoadKitPanel(&tDialog);
  EXPECT_NE(pAgain, nullptr);
  // wxXmlResource::Get() is shared by the whole process, so a file left loaded would still be
  // there for later tests.
  wxXmlResource::Get()->Unload(VCM::CResourcePath(VCM::CString(L"KitTestPg")));
}

TEST_F(PageBaseTest, CodeBuiltPageUnloadsNothing)
{
  VWX::CDialog tDialog(nullptr, wxID_ANY, VCM::CString(L"Host"));
  const VCM::CResourcePath tPath(VCM::CString(L"KitTestPg"));
  ASSERT_TRUE(wxXmlResource::Get()->Load(tPath));
  // Only construction and destruction matter here. The destructor takes the page out of the
  // dialog's children, so the dialog does not delete it again.
  delete new CPageBase(&tDialog, wxSize(100, 100));
  EXPECT_NE(LoadKitPanel(&tDialog), nullptr);
  // Unload returns true only if the file was loaded, so this line is both the check and the
  // cleanup.
  EXPECT_TRUE(wxXmlResource::Get()->Unload(tPath)) << "the file was still loaded";
}

TEST_F(PageBaseTest, PageWithoutItsResourceIsAnEmptyPanel)
{
  VWX::CDialog tDialog(nullptr, wxID_ANY, VCM::CString(L"Host"));
  CKitPage* pPage = new CKitPage(&tDialog, L"KitNoSuchPg");
  EXPECT_FALSE(pPage->m_bLoaded);
  EXPECT_TRUE(pPage->IsResourceMissing());
  // A failed load must still leave a real window under its parent, so that code holding the page
  // can go on using it.
  EXPECT_NE(pPage->GetHandle(), nullptr);
  EXPECT_EQ(pPage->GetParent(), &tDialog);
  EXPECT_TRUE(pPage->GetChildren().IsEmpty());
  EXPECT_FALSE(m_pLog->GetErrors().empty()) << "the load failure is logged, not shown";
}

TEST_F(PageBaseTest, AttachedControlTakesThePlaceholdersPlace)
{
  VWX::CDialog tDialog(nullptr, wxID_ANY, VCM::CString(L"Host"));
  CKitPage* pPage = new CKitPage(&tDialog, L"KitTestPg");
  ASSERT_TRUE(pPage->m_bLoaded);
  wxSizer* pSizer = pPage->GetSizer();
  ASSERT_NE(pSizer, nullptr);
  // XRC names the panel that stands in for an unknown control after that control, with
  // "_container" added, so it is looked up by name and not by XRCID.
  wxWindow* pPlaceholder = pPage->FindWindow("wndPreview_container");
  ASSERT_NE(pPlaceholder, nullptr);
  wxSizerItem* pItem = pSizer->GetItem(pPlaceholder);
  ASSERT_NE(pItem, nullptr);

  wxTextCtrl* pPreview = new wxTextCtrl(pPage, wxID_ANY, "preview");
  VWX::CWindow::AttachCtrl(L"wndPreview", pPreview);
  // The control moves from the page into the placeholder and takes the ID of its name. The sizer
  // goes on holding the placeholder, so the page's layout order stays as it was.
  EXPECT_EQ(pPreview->GetParent(), pPlaceholder);
  EXPECT_EQ(pPage->FindWindow(XRCID("wndPreview")), pPreview);
  EXPECT_EQ(pSizer->GetItem(2)->GetWindow(), pPlaceholder) << "third row, as in the resource";
  EXPECT_TRUE(m_pLog->GetErrors().empty());
}

TEST_F(PageBaseTest, AttachingNoControlChangesNothingAndLogsNothing)
{
  VWX::CDialog tDialog(nullptr, wxID_ANY, VCM::CString(L"Host"));
  CKitPage* pPage = new CKitPage(&tDialog, L"KitTestPg");
  ASSERT_TRUE(pPage->m_bLoaded);
  wxWindow* pPlaceholder = pPage->FindWindow("wndPreview_container");
  ASSERT_NE(pPlaceholder, nullptr);
  // First a name that has a placeholder but no control, then neither name nor control.
  VWX::CWindow::AttachCtrl(L"wndPreview", nullptr);
  VWX::CWindow::AttachCtrl(nullptr, nullptr);
  EXPECT_TRUE(pPlaceholder->GetChildren().IsEmpty());
  // The log is read before the stray control is attached, so these checks cover only the two calls
  // without a control.
  EXPECT_TRUE(m_pLog->GetErrors().empty());
  EXPECT_TRUE(m_pLog->GetMessages().empty());

  // A control the placeholder name does not match stays where it was made.
  wxTextCtrl* pStray = new wxTextCtrl(pPage, wxID_ANY, "stray");
  VWX::CWindow::AttachCtrl(nullptr, pStray);
  EXPECT_EQ(pStray->GetParent(), pPage);
  EXPECT_TRUE(pPlaceholder->GetChildren().IsEmpty());
}

} // namespace
} // namespace KOLVEX
