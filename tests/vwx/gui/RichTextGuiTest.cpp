// The rich text field on a real window: its class, its XML handler, the
// context menu, formatting through the toolkit's dialog, and the XML text
// in and out under more than one locale.

#include "ControlsFixture.h"
#include "GuiHarness.h"
#include "StderrCapture.h"
#include "VWXRichTextCtrl.h"

#include <wx/bookctrl.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/richtext/richtextformatdlg.h>
#include <wx/richtext/richtextxml.h>
#include <wx/stockitem.h>

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using VWX::CRichTextCtrl;

const std::vector<std::string> FONT_PAGE_ONLY = {"wxRichTextFontPage"};
// In the toolkit's order of pages.
const std::vector<std::string> PARAGRAPH_PAGES = {"wxRichTextFontPage", "wxRichTextIndentsSpacingPage",
                                                  "wxRichTextBulletsPage", "wxRichTextTabsPage"};

// Records the menu the control pops up instead of showing it, after
// letting the control answer the menu's update-UI requests as a shown
// menu does.
class CMenuRichText : public CRichTextCtrl
{
public:
  struct TItem
  {
    int nId;
    std::string strLabel;
    std::string strHelp;
    bool bSeparator;
    bool bEnabled;
  };

  explicit CMenuRichText(wxWindow* pParent)
    : CRichTextCtrl(pParent, wxID_ANY, VCM::CString(L"some text"), wxPoint(0, 0), wxSize(460, 300), wxRE_MULTILINE)
  {
  }

  std::vector<TItem> m_aItems;
  wxPoint m_tWhere;

protected:
  bool DoPopupMenu(wxMenu* pMenu, int nX, int nY) override
  {
    m_tWhere = wxPoint(nX, nY);
    pMenu->UpdateUI(this);
    m_aItems.clear();
    for (wxMenuItem* pItem : pMenu->GetMenuItems())
      m_aItems.push_back({pItem->GetId(), pItem->GetItemLabel().ToStdString(), pItem->GetHelp().ToStdString(),
                          pItem->IsSeparator(), pItem->IsEnabled()});
    return true;
  }
};

class RichTextTest : public TEST::CControlsFixture
{
protected:
  CRichTextCtrl* MakeCtrl(const wchar_t* pszText = L"")
  {
    return new CRichTextCtrl(m_pHost, wxID_ANY, VCM::CString(pszText), wxPoint(0, 0), wxSize(460, 300),
                             wxRE_MULTILINE);
  }

  static bool IsBold(CRichTextCtrl* pCtrl, long nPosition)
  {
    wxRichTextAttr tAttr;
    return pCtrl->GetStyle(nPosition, tAttr) && tAttr.HasFontWeight() && tAttr.GetFontWeight() == wxFONTWEIGHT_BOLD;
  }

  // The bold positions of the text, as a string of '1' and '0'.
  static std::string BoldMap(CRichTextCtrl* pCtrl)
  {
    std::string strMap;
    for (long i = 0; i < pCtrl->GetLastPosition(); ++i)
      strMap += IsBold(pCtrl, i) ? '1' : '0';
    return strMap;
  }

  // Opens the formatting dialog with the command; the dialog's pages are
  // named by their kind, its title read and, when bBold, bold chosen before
  // the dialog ends with nResult.
  void Format(CRichTextCtrl* pCtrl, int nCommand, int nResult, bool bBold)
  {
    m_aPages.clear();
    m_strTitle.clear();
    m_pDriver->Script({[this, bBold](wxDialog& tDialog) {
                         wxRichTextFormattingDialog* pDialog = dynamic_cast<wxRichTextFormattingDialog*>(&tDialog);
                         ASSERT_NE(pDialog, nullptr);
                         wxBookCtrlBase* pBook = pDialog->GetBookCtrl();
                         for (size_t i = 0; i < pBook->GetPageCount(); ++i)
                           m_aPages.push_back(wxString(pBook->GetPage(i)->GetClassInfo()->GetClassName()).ToStdString());
                         m_strTitle = pDialog->GetTitle().ToStdString();
                         if (bBold)
                           pDialog->GetAttributes().SetFontWeight(wxFONTWEIGHT_BOLD);
                       },
                       TEST::CModalDriver::Screenshot("rich-text-format-" + std::to_string(nCommand)),
                       TEST::CModalDriver::EndWith(nResult)});
    wxCommandEvent tEvent(wxEVT_MENU, nCommand);
    tEvent.SetEventObject(pCtrl);
    pCtrl->GetEventHandler()->ProcessEvent(tEvent);
  }

  std::vector<std::string> m_aPages;
  std::string m_strTitle;
};

TEST_F(RichTextTest, TheClassIsKnownByNameAndAddsAnXmlHandlerToTheToolkit)
{
  CRichTextCtrl* pCtrl = MakeCtrl();
  EXPECT_STREQ(pCtrl->GetClassInfo()->GetClassName(), L"CRichTextCtrl");
  EXPECT_TRUE(pCtrl->IsKindOf(wxCLASSINFO(wxRichTextCtrl)));
  // Known by name, but not made from it.
  EXPECT_EQ(wxCreateDynamicObject("CRichTextCtrl"), nullptr);
  wxRichTextFileHandler* pHandler = wxRichTextBuffer::FindHandler("XML");
  ASSERT_NE(pHandler, nullptr);
  EXPECT_EQ(pHandler->GetExtension(), "xml");
  EXPECT_EQ(pHandler->GetType(), wxRICHTEXT_TYPE_XML);
  EXPECT_NE(dynamic_cast<wxRichTextXMLHandler*>(pHandler), nullptr);
}

TEST_F(RichTextTest, TheContextMenuOffersFormattingAndEditingGreyedWhenDisabled)
{
  struct TEntry
  {
    int nId;
    const char* pszLabel;
  };
  const TEntry ENTRIES[] = {{20164, "&Formatting"},    {20169, "&Paragraph Formatting"},
                            {wxID_SEPARATOR, ""},       {5007, "Undo\tCtrl+Z"},
                            {5008, "Redo\tCtrl+Y"},     {wxID_SEPARATOR, ""},
                            {5031, "Cut\tCtrl+X"},      {5032, "&Copy\tCtrl+C"},
                            {5033, "Paste\tCtrl+V"},    {5034, "Delete"},
                            {wxID_SEPARATOR, ""},       {5037, "Select &All"}};
  CMenuRichText* pCtrl = new CMenuRichText(m_pHost);
  for (const bool bEnabled : {true, false})
  {
    SCOPED_TRACE(bEnabled ? "enabled" : "disabled");
    pCtrl->Enable(bEnabled);
    wxContextMenuEvent tEvent(wxEVT_CONTEXT_MENU, pCtrl->GetId(), wxDefaultPosition);
    tEvent.SetEventObject(pCtrl);
    pCtrl->GetEventHandler()->ProcessEvent(tEvent);
    ASSERT_EQ(pCtrl->m_aItems.size(), std::size(ENTRIES));
    for (size_t i = 0; i < std::size(ENTRIES); ++i)
    {
      SCOPED_TRACE(i + 1);
      const CMenuRichText::TItem& tItem = pCtrl->m_aItems[i];
      EXPECT_EQ(tItem.bSeparator, ENTRIES[i].nId == wxID_SEPARATOR);
      if (tItem.bSeparator)
        continue;
      EXPECT_EQ(tItem.nId, ENTRIES[i].nId);
      // The toolkit gives its standard items their mnemonic and help text
      // when they are made with none: the texts asked for are what is
      // left without them.
      const bool bStock = wxIsStockID(tItem.nId);
      const std::string strLabel = ENTRIES[i].pszLabel;
      if (bStock && strLabel.find('&') == std::string::npos)
        EXPECT_EQ(wxStripMenuCodes(tItem.strLabel, wxStrip_Mnemonics), strLabel);
      else
        EXPECT_EQ(tItem.strLabel, strLabel);
      EXPECT_EQ(tItem.strHelp, bStock ? wxGetStockHelpString(tItem.nId).ToStdString() : std::string());
    }
    EXPECT_EQ(pCtrl->m_aItems[0].bEnabled, bEnabled);
    EXPECT_EQ(pCtrl->m_aItems[1].bEnabled, bEnabled);
    // At the mouse: the toolkit's default position.
    EXPECT_EQ(pCtrl->m_tWhere, wxDefaultPosition);
  }
}

TEST_F(RichTextTest, TextThatIsNotXmlIsShownPlain)
{
  struct TCase
  {
    const wchar_t* pszText;
    bool bResult;
  };
  const TCase CASES[] = {{L"", true}, {L"plain words, not markup", true}, {L"<p>an <b>HTML</b> fragment</p>", false}};
  CRichTextCtrl* pCtrl = MakeCtrl(L"earlier content");
  for (const TCase& tCase : CASES)
  {
    SCOPED_TRACE(wxString(tCase.pszText).ToStdString());
    pCtrl->SetStyle(0, pCtrl->GetLastPosition(), wxRichTextAttr());
    EXPECT_EQ(pCtrl->SetFormattedText(VCM::CString(tCase.pszText)), tCase.bResult);
    EXPECT_EQ(pCtrl->GetValue(), wxString(tCase.pszText));
    EXPECT_EQ(BoldMap(pCtrl).find('1'), std::string::npos);
  }
}

// The C locale cannot convert "é" to narrow text at all: the XML has to
// travel as UTF-8 whatever the locale says.
TEST_F(RichTextTest, FormattedTextRoundTripsWithItsBoldRunUnderEveryLocale)
{
  const wchar_t* const TEXT = L"Hello bold caf\u00e9 \u2013 \u65e5\u672c";
  const std::string strOldLocale = std::setlocale(LC_ALL, nullptr);
  for (const char* pszLocale : {"C", "C.UTF-8"})
  {
    SCOPED_TRACE(pszLocale);
    ASSERT_NE(std::setlocale(LC_ALL, pszLocale), nullptr);
    CRichTextCtrl* pSource = MakeCtrl(TEXT);
    wxRichTextAttr tBold;
    tBold.SetFontWeight(wxFONTWEIGHT_BOLD);
    pSource->SetStyle(wxRichTextRange(6, 10), tBold);
    const std::string strBold = BoldMap(pSource);
    ASSERT_EQ(strBold.substr(0, 12), "000000111100");

    VCM::CString strXml(L"unchanged");
    ASSERT_TRUE(pSource->GetFormattedText(strXml));
    EXPECT_EQ(strXml.Find(L"<?xml"), 0);
    EXPECT_NE(strXml.ToUTF8String().find("encoding=\"UTF-8\""), std::string::npos);

    // The handler writes character references; a document holding the
    // characters themselves must load as well.
    VCM::CString strLiteral(strXml);
    strLiteral.Replace(L"&#233;", L"\u00e9");
    strLiteral.Replace(L"&#8211;", L"\u2013");
    strLiteral.Replace(L"&#26085;&#26412;", L"\u65e5\u672c");
    ASSERT_NE(strLiteral, strXml);
    for (const VCM::CString& strDocument : {strXml, strLiteral})
    {
      CRichTextCtrl* pTarget = MakeCtrl(L"to be replaced");
      EXPECT_TRUE(pTarget->SetFormattedText(strDocument));
      EXPECT_EQ(pTarget->GetValue(), wxString(TEXT));
      EXPECT_EQ(BoldMap(pTarget), strBold);
      pTarget->Destroy();
    }
    pSource->Destroy();
  }
  std::setlocale(LC_ALL, strOldLocale.c_str());
}

TEST_F(RichTextTest, BoldFromTheDialogCoversTheSelectionOrElseTheWholeContent)
{
  CRichTextCtrl* pCtrl = MakeCtrl(L"one two three");
  Format(pCtrl, CRichTextCtrl::ID_FORMAT_CHARACTER, wxID_OK, true);
  EXPECT_EQ(m_aPages, FONT_PAGE_ONLY);
  EXPECT_EQ(m_strTitle, "Formatting");
  EXPECT_EQ(BoldMap(pCtrl), std::string(13, '1'));

  CRichTextCtrl* pSelected = MakeCtrl(L"one two three");
  pSelected->SetSelection(4, 7);
  Format(pSelected, CRichTextCtrl::ID_FORMAT_CHARACTER, wxID_OK, true);
  EXPECT_EQ(BoldMap(pSelected), "0000111000000");
  Settle();
  TEST::SaveScreenshot(m_pHost, TEST::ScreenshotDir() + "/rich-text-bold.png");
}

TEST_F(RichTextTest, TheParagraphCommandOffersFourPagesAndCancelChangesNothing)
{
  CRichTextCtrl* pCtrl = MakeCtrl(L"a paragraph");
  pCtrl->WriteText(L" more");
  const wxString strValue = pCtrl->GetValue();
  const size_t nCommands = pCtrl->GetCommandProcessor()->GetCommands().GetCount();
  const bool bCanUndo = pCtrl->CanUndo();
  ASSERT_GT(nCommands, 0u);

  // The pages' lists and spin buttons come up without a message of GTK.
  TEST::CStderrCapture tCapture;
  for (const int nCommand : {CRichTextCtrl::ID_FORMAT_PARAGRAPH, CRichTextCtrl::ID_FORMAT_CHARACTER})
  {
    SCOPED_TRACE(nCommand);
    Format(pCtrl, nCommand, wxID_CANCEL, true);
    EXPECT_EQ(m_aPages, nCommand == CRichTextCtrl::ID_FORMAT_PARAGRAPH ? PARAGRAPH_PAGES : FONT_PAGE_ONLY);
    EXPECT_EQ(pCtrl->GetValue(), strValue);
    EXPECT_EQ(BoldMap(pCtrl).find('1'), std::string::npos);
    EXPECT_EQ(pCtrl->GetCommandProcessor()->GetCommands().GetCount(), nCommands);
    EXPECT_EQ(pCtrl->CanUndo(), bCanUndo);
  }
  EXPECT_EQ(tCapture.GtkMessages(), std::vector<std::string>());
}

} // namespace
} // namespace KOLVEX
