// XRC text read back into the canvas: the golden form, a table of texts
// against the model each gives, the edit controls' values, unsafe labels,
// texts the canvas refuses without losing its form, objects where the form
// may not hold them and the history after a load. Every kind's round trip
// is in XrcKindsGuiTest.cpp, the program's in FormDesignerToolGuiTest.cpp.

#include "CanvasHarness.h"
#include "FormDump.h"
#include "VWEProperties.h"
#include "WarningCollector.h"
#include "WindowControls.h"
#include "SRVIssueDemoForm.h"
#include "SRVIssueFieldsForm.h"
#include "XrcForms.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

using KOLVEX::FORMTOOL::DumpCtrl;
using KOLVEX::FORMTOOL::DumpForm;
using KOLVEX::TEST::Apply;
using KOLVEX::TEST::BuildTaskForm;
using KOLVEX::TEST::CCanvasFixture;
using KOLVEX::TEST::CWarningCollector;
using KOLVEX::TEST::FormAround;
using KOLVEX::TEST::Golden;
using KOLVEX::TEST::Load;
using KOLVEX::TEST::Xrc;
using KOLVEX::VCM::CString;
using KOLVEX::VWE::CCtrlBase;
using KOLVEX::VWE::CPropertyNode;
using KOLVEX::TEST::FindFirst;

namespace {

// Asks the GTK widget itself: wxGTK builds a multi-line edit control on a GtkTextView and a
// single-line one on a GtkEntry. This shows what was really created, where the properties only
// show what the control reports.
bool IsMultiLineWidget(CCtrlBase* pCtrl)
{
  return GTK_IS_TEXT_VIEW(pCtrl->GetWindow()->GetConnectWidget());
}

// Wraps an object as a sizer item with a border of 5 on all sides and no option. The object's text
// is inserted unescaped, so it must be a complete element.
std::string Item(const std::string& strObject)
{
  return "<object class=\"sizeritem\"><flag>wxALL</flag><border>5</border>" + strObject + "</object>";
}

// Used wherever two forms that were made separately, one built and one loaded, are to be compared
// as text.
std::string StableDump(CCanvasFixture& form)
{
  return DumpForm(form.Root(), true);
}

} // namespace

TEST(XrcReader, TheGoldenTextReadsBackIntoTheTaskForm)
{
  CCanvasFixture built;
  BuildTaskForm(built);
  CCanvasFixture form;
  Load(form, Golden("task.xrc"));
  EXPECT_EQ(Xrc(form), Golden("task.xrc"));
  // Equal text alone would not show that the model is right, since a value lost in reading might
  // also be left out in writing. The loaded form is therefore also compared with one built control
  // by control.
  EXPECT_EQ(StableDump(form), StableDump(built));
  CCtrlBase* pEdit = FindFirst(form.Root(), CCtrlBase::ctrlTextCtrl);
  ASSERT_NE(pEdit, nullptr);
  EXPECT_EQ(pEdit->GetField(), L"Title");
  // Being bound to Title does not overwrite the control's own name, which is still one that starts
  // with Text and a blank.
  EXPECT_TRUE(pEdit->GetOwnName().StartsWith(L"Text ")) << pEdit->GetOwnName();
  CCtrlBase* pButton = FindFirst(form.Root(), CCtrlBase::ctrlButton);
  ASSERT_NE(pButton, nullptr);
  EXPECT_EQ(pButton->GetName(), L"OK");
  // The button's name must come back as a plain name and not be taken for a binding to a field
  // called OK.
  EXPECT_EQ(pButton->GetField(), L"");
  EXPECT_EQ(KOLVEX::TEST::CheckInStep(form.Canvas()), "");
}

TEST(XrcReader, EachTextReadsIntoItsModel)
{
  struct TRow
  {
    const char* pszCase;
    std::string strText;
    // The first control of this kind, depth first from the root, is the one that is dumped and
    // checked. A row therefore has to be written so that the control it means comes first.
    CCtrlBase::TCtrlType eKind;
    // Looked for in the dump of that one control. Most entries end in a newline so that a value
    // matches whole: without it, Width=20 would also be found in Width=200.
    std::vector<std::string> astrPresent;
    // Looked for in the dump of the entire form, so a text that slipped into some other control is
    // noticed too.
    std::vector<std::string> astrAbsent;
    // May be null; it is for what the dump does not tell, such as the kind of widget or the number
    // of children.
    std::function<void(CCtrlBase*)> fnCheck;
  };
  // Written out in full because FormAround begins with a fixed header that has no room for a
  // DOCTYPE. The entity's text must not reach the form anywhere, and the label that refers to it
  // stays empty.
  const std::string strUserEntity =
    "<?xml version=\"1.0\"?>\n<!DOCTYPE resource [<!ENTITY e \"secret\">]>\n<resource>"
    "<object class=\"wxPanel\"><object class=\"wxBoxSizer\">" +
    Item("<object class=\"wxStaticText\" name=\"L\"><label>&e;</label></object>") + "</object></object></resource>";
  // Several rows pin down how numbers are repaired. A size needs both parts, so 200 alone gives -1
  // and -1, and a zero counts as default, so 0,50 gives -1 and 50. Grid counts stop at 1000, so
  // 2000000000 columns become 1000. A grid with neither count gets one column. Three buttons in a
  // grid of one by one keep the column and raise the rows to 3.
  const std::vector<TRow> rows = {
    {"a hyperlink's name without its prefix",
     FormAround(Item("<object class=\"wxHyperlinkCtrl\" name=\"hyperlink:Help\"><label>Help</label>"
                     "<value>http://x</value></object>")),
     CCtrlBase::ctrlHyperLink, {"17 name=\"Help\"", ". Label=Help\n"}, {"field="}, nullptr},
    {"a hyperlink bound to a field of its name",
     FormAround(Item("<object class=\"wxHyperlinkCtrl\" name=\"hyperlink:Notes\"/>")),
     CCtrlBase::ctrlHyperLink, {"17 name=\"Notes\" field=Notes", ". Field=Notes\n"}, {}, nullptr},
    {"the first style makes an edit control multi-line",
     FormAround(Item("<object class=\"wxTextCtrl\" name=\"E\"><style>wxTE_MULTILINE|wxTE_READONLY</style></object>")),
     CCtrlBase::ctrlTextCtrl, {". Multiline=yes\n", ". Readonly=yes\n"}, {},
     [](CCtrlBase* p) { EXPECT_TRUE(IsMultiLineWidget(p)); }},
    {"a second style does not change the kind",
     FormAround(Item("<object class=\"wxTextCtrl\" name=\"E\"><style>wxTE_READONLY</style>"
                     "<style>wxTE_MULTILINE</style></object>")),
     CCtrlBase::ctrlTextCtrl, {". Readonly=yes\n", ". Multiline=no\n"}, {},
     [](CCtrlBase* p) { EXPECT_FALSE(IsMultiLineWidget(p)); }},
    {"STYLE decides the kind only",
     FormAround(Item("<object class=\"wxTextCtrl\" name=\"E\"><STYLE>wxTE_MULTILINE|wxTE_READONLY</STYLE></object>")),
     CCtrlBase::ctrlTextCtrl, {". Readonly=no\n", ". Multiline=yes\n"}, {},
     [](CCtrlBase* p) { EXPECT_TRUE(IsMultiLineWidget(p)); }},
    {"size 200,-1", FormAround(Item("<object class=\"wxTextCtrl\" name=\"E\"><size>200,-1</size></object>")),
     CCtrlBase::ctrlTextCtrl, {". Width=200\n", ". Height=-1\n"}, {}, nullptr},
    {"size 200", FormAround(Item("<object class=\"wxTextCtrl\" name=\"E\"><size>200</size></object>")),
     CCtrlBase::ctrlTextCtrl, {". Width=-1\n", ". Height=-1\n"}, {}, nullptr},
    {"size 0,50", FormAround(Item("<object class=\"wxTextCtrl\" name=\"E\"><size>0,50</size></object>")),
     CCtrlBase::ctrlTextCtrl, {". Width=-1\n", ". Height=50\n"}, {}, nullptr},
    {"no bg", FormAround(Item("<object class=\"wxStaticText\" name=\"L\"/>")), CCtrlBase::ctrlStaticText,
     {". Background Transparent=yes\n"}, {}, nullptr},
    {"bg #ff0000", FormAround(Item("<object class=\"wxStaticText\" name=\"L\"><bg>#ff0000</bg></object>")),
     CCtrlBase::ctrlStaticText, {". Background Transparent=no\n", ". Background Colour=#FF0000\n"}, {}, nullptr},
    {"bg #FF0000", FormAround(Item("<object class=\"wxStaticText\" name=\"L\"><bg>#FF0000</bg></object>")),
     CCtrlBase::ctrlStaticText, {". Background Transparent=no\n", ". Background Colour=#FF0000\n"}, {}, nullptr},
    {"bg xFF0000", FormAround(Item("<object class=\"wxStaticText\" name=\"L\"><bg>xFF0000</bg></object>")),
     CCtrlBase::ctrlStaticText, {". Background Colour=#FF0000\n"}, {}, nullptr},
    {"bg #GG0000", FormAround(Item("<object class=\"wxStaticText\" name=\"L\"><bg>#GG0000</bg></object>")),
     CCtrlBase::ctrlStaticText, {". Background Transparent=no\n"},
     {". Background Colour=#000000\n", ". Background Colour=#FF0000\n"}, nullptr},
    {"bg #FF00", FormAround(Item("<object class=\"wxStaticText\" name=\"L\"><bg>#FF00</bg></object>")),
     CCtrlBase::ctrlStaticText, {". Background Transparent=no\n"},
     {". Background Colour=#000000\n", ". Background Colour=#FF0000\n", ". Background Colour=#FF00\n"}, nullptr},
    {"a check box comes back unchecked",
     FormAround(Item("<object class=\"wxCheckBox\" name=\"C\"><label>Done</label><checked>1</checked></object>")),
     CCtrlBase::ctrlCheckBox, {". Label=Done\n"}, {},
     [](CCtrlBase* p) { EXPECT_FALSE(wxDynamicCast(p->GetWindow(), wxCheckBox)->GetValue()); }},
    {"a grid's counts and growable columns",
     FormAround(Item("<object class=\"wxFlexGridSizer\"><cols>3</cols><vgap>5</vgap>"
                     "<growablecols>1,2</growablecols></object>")),
     CCtrlBase::ctrlFlexGridSizer, {". Columns=3\n", ". Column Spacing=5\n", ". Growable Cols=1,2\n"}, {}, nullptr},
    {"cols x", FormAround(Item("<object class=\"wxFlexGridSizer\"><cols>x</cols></object>")),
     CCtrlBase::ctrlFlexGridSizer, {". Columns=1\n", ". Rows=0\n"}, {}, nullptr},
    {"counts that would take all memory",
     FormAround(Item("<object class=\"wxFlexGridSizer\"><cols>2000000000</cols><rows>99999999999</rows>" +
                     Item("<object class=\"wxButton\" name=\"B\"/>") + "</object>")),
     CCtrlBase::ctrlFlexGridSizer, {". Columns=1000\n", ". Rows=1000\n"}, {}, nullptr},
    {"neither count given, around an item",
     FormAround(Item("<object class=\"wxFlexGridSizer\"><cols>0</cols><rows>0</rows>" +
                     Item("<object class=\"wxButton\" name=\"B\"/>") + "</object>")),
     CCtrlBase::ctrlFlexGridSizer, {". Columns=1\n", ". Rows=0\n"}, {}, nullptr},
    {"more items than both counts hold",
     FormAround(Item("<object class=\"wxFlexGridSizer\"><cols>1</cols><rows>1</rows>" +
                     Item("<object class=\"wxButton\" name=\"B1\"/>") + Item("<object class=\"wxButton\" name=\"B2\"/>") +
                     Item("<object class=\"wxButton\" name=\"B3\"/>") + "</object>")),
     CCtrlBase::ctrlFlexGridSizer, {". Columns=1\n", ". Rows=3\n"}, {},
     [](CCtrlBase* p) { EXPECT_EQ(p->GetChildCount(), 3); }},
    {"growable rows and columns the items do not reach",
     FormAround(Item("<object class=\"wxFlexGridSizer\"><cols>3</cols><rows>2</rows><growablecols>0,2,7</growablecols>"
                     "<growablerows>1</growablerows>" + Item("<object class=\"wxButton\" name=\"B\"/>") + "</object>")),
     CCtrlBase::ctrlFlexGridSizer, {". Growable Cols=0,2,7\n", ". Growable Rows=1\n"}, {}, nullptr},
    {"an item's flags, border and no option",
     FormAround("<object class=\"sizeritem\"><flag>wxALL|wxEXPAND</flag><border>5</border>"
                "<object class=\"wxStaticText\" name=\"L\"/></object>"),
     CCtrlBase::ctrlStaticText,
     {". Border Top=yes\n", ". Border Bottom=yes\n", ". Border Left=yes\n", ". Border Right=yes\n",
      ". Align H=Expand\n", ". Border Width=5\n", ". Stretch Factor=0\n"},
     {}, nullptr},
    {"an item around an unknown class",
     FormAround("<object class=\"sizeritem\"><flag>wxALL</flag><object class=\"wxGauge\" name=\"G\">"
                "<object class=\"wxStaticText\" name=\"Inside\"/></object></object>"),
     CCtrlBase::ctrlVerticalSizer, {}, {},
     [](CCtrlBase* p) { EXPECT_EQ(p->GetChildCount(), 0); }},
    {"a dialog around a panel",
     "<resource><object class=\"wxDialog\" name=\"D\"><title>T</title><centered>1</centered>"
     "<object class=\"wxPanel\" name=\"Inner\"><tooltip>tip</tooltip><object class=\"wxBoxSizer\">" +
       Item("<object class=\"wxStaticText\" name=\"L\"/>") + "</object></object></object></resource>",
     CCtrlBase::ctrlPanel, {"6 name=\"Inner\"", ". ToolTip=tip\n"}, {},
     [](CCtrlBase* p) {
       // The panel's only child is its sizer, and the label sits inside that. The count is
       // asserted first because GetChildAt(0) is dereferenced on the next line.
       ASSERT_EQ(p->GetChildCount(), 1);
       EXPECT_EQ(p->GetChildAt(0)->GetChildCount(), 1);
     }},
    {"a page labelled Details",
     FormAround(Item("<object class=\"wxNotebook\" name=\"B\"><object class=\"notebookpage\"><label>Details</label>"
                     "<object class=\"wxPanel\" name=\"P\"/></object></object>")),
     CCtrlBase::ctrlPanel, {}, {}, nullptr},
    {"a page under a sizer has no tab",
     FormAround("<object class=\"notebookpage\"><label>Lost</label><object class=\"wxPanel\" name=\"P\"/></object>"),
     CCtrlBase::ctrlVerticalSizer, {}, {"Lost"},
     [](CCtrlBase* p) {
       // The page wrapper disappears together with its label, and the panel it held becomes a
       // direct child of the sizer.
       ASSERT_EQ(p->GetChildCount(), 1);
       EXPECT_EQ(p->GetChildAt(0)->GetCtrlType(), CCtrlBase::ctrlPanel);
     }},
    {"predefined entities and character references",
     FormAround(Item("<object class=\"wxStaticText\" name=\"L\"><label>A &amp; B &#x41;</label>"
                     "<tooltip>&lt;&#65;&gt;</tooltip></object>")),
     CCtrlBase::ctrlStaticText, {". Label=A & B A\n", ". ToolTip=<A>\n"}, {}, nullptr},
    {"a user-defined entity leaves the label empty", strUserEntity, CCtrlBase::ctrlStaticText, {". Label=\n"},
     {"secret"}, nullptr},
    {"comments and instructions ahead of the form",
     "<resource><!-- c --><?pi x?>\n<object class=\"wxPanel\" name=\"After\"/></resource>", CCtrlBase::ctrlPanel,
     {"6 name=\"After\""}, {}, nullptr},
  };
  for (const TRow& row : rows)
  {
    SCOPED_TRACE(row.pszCase);
    // Set up before the form, so that toolkit assertions raised while the form is created and
    // loaded are counted as well.
    KOLVEX::TEST::CAssertCounter asserts;
    // The toolkit reports an unshown control's width as its own, not the
    // one it was given.
    CCanvasFixture form(true);
    Load(form, row.strText);
    CCtrlBase* pCtrl = FindFirst(form.Root(), row.eKind);
    // Without the control the remaining checks would dereference null. The assertion leaves the
    // whole test, so the rows after a failing one are not run.
    ASSERT_NE(pCtrl, nullptr) << DumpForm(form.Root(), true);
    const std::string strDump = DumpCtrl(pCtrl, true);
    for (const std::string& strPresent : row.astrPresent)
      EXPECT_NE(strDump.find(strPresent), std::string::npos) << strPresent << "\nin\n" << strDump;
    for (const std::string& strAbsent : row.astrAbsent)
      EXPECT_EQ(DumpForm(form.Root(), true).find(strAbsent), std::string::npos) << strAbsent;
    // Must run before the form is emptied below, since pCtrl belongs to the content that the next
    // load replaces.
    if (row.fnCheck)
      row.fnCheck(pCtrl);
    EXPECT_EQ(KOLVEX::TEST::CheckInStep(form.Canvas()), "");
    // The form is laid out once more with every item gone.
    form.Canvas().LoadFromXrc(CString(), false);
    form.Settle();
    // Counted last, so that it covers the load, the checks, and the layout after the form was
    // emptied. Rows with growable columns that no item reaches are the kind that could trip an
    // assertion in the toolkit's grid sizer.
    EXPECT_EQ(asserts.GetCount(), 0);
  }
}

// With two pages the test can see that each label goes to its own page and that the pages keep
// their order; the dump shows them as index and label, 0:Main and 1:Details.
TEST(XrcReader, ANotebookPageTakesItsLabel)
{
  CCanvasFixture form;
  Load(form, FormAround(Item("<object class=\"wxNotebook\" name=\"B\"><object class=\"notebookpage\"><label>Main</label>"
                             "<object class=\"wxPanel\" name=\"P\"/></object><object class=\"notebookpage\">"
                             "<label>Details</label><object class=\"wxPanel\" name=\"Q\"/></object></object>")));
  const std::string strDump = DumpForm(form.Root(), true);
  EXPECT_NE(strDump.find("6 name=\"P\" page=0:Main\n"), std::string::npos) << strDump;
  EXPECT_NE(strDump.find("6 name=\"Q\" page=1:Details\n"), std::string::npos) << strDump;
}

TEST(XrcReader, OnlyTheFirstFormIsReadWithOneWarning)
{
  CCanvasFixture form;
  // Must exist before the load to see its warnings. Two surplus forms are in the text, yet a
  // single warning is expected, not one for each.
  CWarningCollector log;
  Load(form, "<resource><object class=\"wxPanel\" name=\"First\"/><object class=\"wxPanel\" name=\"Second\"/>"
             "<object class=\"wxPanel\" name=\"Third\"/></resource>");
  EXPECT_EQ(form.Root()->GetName(), L"First");
  EXPECT_EQ(log.m_astrWarnings.size(), 1u);
}

TEST(XrcReader, AnEditControlsValueComesBack)
{
  // Both kinds keep their text in the Label property, while the XRC holds it in a value element.
  // The check on the text and the one on the reloaded control cover both directions of that
  // mapping.
  for (CCtrlBase::TCtrlType eKind : {CCtrlBase::ctrlTextCtrl, CCtrlBase::ctrlRichTextCtrl})
  {
    SCOPED_TRACE(static_cast<int>(eKind));
    CCanvasFixture form;
    form.Root()->SetName(L"F");
    CCtrlBase* pEdit = form.Add(form.AddTopSizer(), eKind);
    pEdit->SetName(L"E");
    Apply(pEdit, L"Label", [](CPropertyNode& n) { n.m_strValue = L"n/a"; });
    const std::string strText = Xrc(form);
    EXPECT_NE(strText.find("<value>n/a</value>"), std::string::npos) << strText;
    CCanvasFixture back;
    Load(back, strText);
    CCtrlBase* pBack = FindFirst(back.Root(), eKind);
    ASSERT_NE(pBack, nullptr);
    EXPECT_NE(DumpCtrl(pBack, true).find(". Label=n/a\n"), std::string::npos) << DumpCtrl(pBack, true);
    // Writing the reloaded form once more must give the same text, so nothing was added or dropped
    // on the way.
    EXPECT_EQ(Xrc(back), strText);
  }
}

TEST(XrcReader, AnUnsafeLabelComesBackWithoutWhatXmlForbids)
{
  CCanvasFixture form;
  CCtrlBase* pLabel = form.Add(form.AddTopSizer(), CCtrlBase::ctrlStaticText);
  pLabel->SetName(L"L");
  // Three sorts of character in one label: markup that has to be escaped, U+0001, which XML 1.0
  // does not allow even as a character reference, and one beyond U+FFFF, which is allowed and must
  // survive.
  pLabel->GetWindow()->SetLabel(wxString(L"<a & \"b\">\x0001\U0001F600"));
  std::string strText;
  {
    // Lives only as long as this block, so the single warning counted is the writer's and nothing
    // the later load might report is mixed in.
    CWarningCollector log;
    strText = Xrc(form);
    ASSERT_EQ(log.m_astrWarnings.size(), 1u);
    EXPECT_NE(log.m_astrWarnings[0].find("U+0001"), std::string::npos);
  }
  CCanvasFixture back;
  Load(back, strText);
  CCtrlBase* pBack = FindFirst(back.Root(), CCtrlBase::ctrlStaticText);
  ASSERT_NE(pBack, nullptr);
  // Only the forbidden character is gone. The quotes, the ampersand, the angle brackets and the
  // emoji are back as they were.
  EXPECT_EQ(pBack->GetWindow()->GetLabel(), wxString(L"<a & \"b\">\U0001F600"));
}

// What a refused text must leave as it was: the form, the flag, the text.
TEST(XrcReader, ATextThatIsRefusedLeavesTheFormAlone)
{
  std::string strDeep;
  for (int i = 0; i < 300; ++i)
    strDeep += "<object class=\"wxBoxSizer\">";
  const struct
  {
    const char* pszCase;
    std::string strText;
  } rows[] = {
    {"not well-formed", "<resource>\n<object class=\"wxPanel\">\n</resource>"},
    {"nested past the parser's depth", "<resource>" + strDeep},
    {"a root that is not resource", "<form><object class=\"wxPanel\" name=\"X\"/></form>"},
    {"no object", "<resource><!-- <object class=\"wxPanel\"/> --><other/></resource>"},
    {"an empty resource", "<resource/>"},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.pszCase);
    CCanvasFixture form;
    Load(form, Golden("task.xrc"));
    // Moves the form away from its saved text, marks it as modified and leaves something for a
    // refused load to damage. On a freshly loaded form, a load that wrongly reset the flag would
    // go unnoticed.
    form.Add(FindFirst(form.Root(), CCtrlBase::ctrlVerticalSizer), CCtrlBase::ctrlButton);
    ASSERT_TRUE(form.History().m_bModified);
    const std::string strBefore = DumpForm(form.Root(), false);
    // The number of history entries is noted so that a refusal which cleared or extended the
    // history shows up.
    const size_t nEntries = static_cast<size_t>(form.History().m_atNodes.GetCount());
    EXPECT_FALSE(form.Canvas().LoadFromXrc(wxString::FromUTF8(row.strText), false));
    // Even texts that are well-formed but hold no form, such as an empty resource, must be
    // reported with a line position.
    EXPECT_TRUE(form.Canvas().GetLastXrcError().StartsWith(L"line ")) << form.Canvas().GetLastXrcError();
    EXPECT_EQ(DumpForm(form.Root(), false), strBefore);
    EXPECT_TRUE(form.History().m_bModified);
    EXPECT_EQ(static_cast<size_t>(form.History().m_atNodes.GetCount()), nEntries);
    // The saved text is still that of the last load that succeeded. It contains neither the button
    // added since nor any of the refused text.
    EXPECT_EQ(form.Canvas().m_strSavedXRC.ToUTF8String(), Golden("task.xrc"));
  }
}

TEST(XrcReader, ALoadLeavesAFreshHistoryThatRecords)
{
  CCanvasFixture form;
  // An empty string counts as an empty form and is accepted, unlike a resource element without
  // content, which the test above expects to be refused.
  EXPECT_TRUE(form.Canvas().LoadFromXrc(CString(), false));
  EXPECT_EQ(form.Root()->GetChildCount(), 0);
  EXPECT_TRUE(form.History().IsRecording());
  EXPECT_EQ(form.History().m_atNodes.GetCount(), 0);
  EXPECT_FALSE(form.History().m_bModified);
  // The tree is filled as the last step of a load, so it shows the new content and not the old.
  EXPECT_EQ(form.m_tTree.m_astrCalls.back(), "populate");

  const CString strGolden = wxString::FromUTF8(Golden("task.xrc"));
  const CString strOther = wxString::FromUTF8(FormAround(Item("<object class=\"wxStaticText\" name=\"L\"/>")));
  // The table covers what the keep argument does to the modified flag. Without it the flag is
  // cleared in any case. With it, loading the text already saved leaves the flag alone, and
  // loading a different text sets it.
  const struct
  {
    const char* pszCase;
    bool bModifiedBefore;
    CString strText;
    bool bKeep;
    bool bModifiedAfter;
  } rows[] = {
    {"keep, same text, not modified", false, strGolden, true, false},
    {"keep, same text, modified", true, strGolden, true, true},
    {"keep, another text", false, strOther, true, true},
    {"no keep, modified", true, strOther, false, false},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.pszCase);
    // Makes the golden text the saved one at the start of each row, whatever the row before it
    // left behind; the rows called same text depend on that.
    ASSERT_TRUE(form.Canvas().LoadFromXrc(strGolden, false));
    // Set directly, and only after the load above, because a load without keep clears the flag.
    form.History().m_bModified = row.bModifiedBefore;
    ASSERT_TRUE(form.Canvas().LoadFromXrc(row.strText, row.bKeep));
    EXPECT_EQ(form.History().m_bModified, row.bModifiedAfter);
    EXPECT_TRUE(form.History().IsRecording());
    // The history starts empty whether or not the flag was kept, so a form can be marked as
    // modified with nothing to undo.
    EXPECT_EQ(form.History().m_atNodes.GetCount(), 0);
    EXPECT_EQ(form.Canvas().m_strSavedXRC, row.strText);
  }
}

// Each object class in each container that may not hold it: the object and
// everything inside it is passed over with one warning, the rest is read,
// and the golden form loads cleanly afterwards.
TEST(XrcReader, AnObjectWhereTheFormMayNotHoldItIsPassedOver)
{
  // Every name and page label within these objects begins with Inside, so one search of the dump
  // shows whether anything of a refused object got through, nested parts included. Both box sizers
  // share a class name and differ in kind, which is why the trace prints the kind too.
  const struct
  {
    const char* pszClass;
    // The kind that the class is read as, needed to ask the container whether it would take the
    // object. An unknown class is read as a foreign control.
    CCtrlBase::TCtrlType eKind;
    std::string strObject;
  } objects[] = {
    {"wxBoxSizer", CCtrlBase::ctrlVerticalSizer,
     "<object class=\"wxBoxSizer\"><orient>wxVERTICAL</orient>" + Item("<object class=\"wxStaticText\" name=\"Inside\"/>") + "</object>"},
    {"wxBoxSizer", CCtrlBase::ctrlHorizontalSizer,
     "<object class=\"wxBoxSizer\"><orient>wxHORIZONTAL</orient>" + Item("<object class=\"wxStaticText\" name=\"Inside\"/>") + "</object>"},
    {"wxFlexGridSizer", CCtrlBase::ctrlFlexGridSizer,
     "<object class=\"wxFlexGridSizer\"><cols>2</cols>" + Item("<object class=\"wxStaticText\" name=\"Inside\"/>") + "</object>"},
    {"wxStaticText", CCtrlBase::ctrlStaticText, "<object class=\"wxStaticText\" name=\"Inside\"/>"},
    {"wxTextCtrl", CCtrlBase::ctrlTextCtrl, "<object class=\"wxTextCtrl\" name=\"Inside\"/>"},
    {"wxPanel", CCtrlBase::ctrlPanel,
     "<object class=\"wxPanel\" name=\"Inside\"><object class=\"wxBoxSizer\">" + Item("<object class=\"wxButton\" name=\"Inside2\"/>") + "</object></object>"},
    {"wxNotebook", CCtrlBase::ctrlNotebook,
     "<object class=\"wxNotebook\" name=\"Inside\"><object class=\"notebookpage\"><label>Inside2</label>"
     "<object class=\"wxPanel\" name=\"Inside3\"/></object></object>"},
    {"wxCheckBox", CCtrlBase::ctrlCheckBox, "<object class=\"wxCheckBox\" name=\"Inside\"/>"},
    {"unknown", CCtrlBase::ctrlForeign, "<object class=\"unknown\" name=\"Inside\"/>"},
    {"wxComboBox", CCtrlBase::ctrlComboBox, "<object class=\"wxComboBox\" name=\"Inside\"/>"},
    {"wxListCtrl", CCtrlBase::ctrlListCtrl, "<object class=\"wxListCtrl\" name=\"Inside\"/>"},
    {"wxDatePickerCtrl", CCtrlBase::ctrlDatePicker, "<object class=\"wxDatePickerCtrl\" name=\"Inside\"/>"},
    {"wxButton", CCtrlBase::ctrlButton, "<object class=\"wxButton\" name=\"Inside\"/>"},
    {"wxRichTextCtrl", CCtrlBase::ctrlRichTextCtrl, "<object class=\"wxRichTextCtrl\" name=\"Inside\"/>"},
    {"wxHyperlinkCtrl", CCtrlBase::ctrlHyperLink, "<object class=\"wxHyperlinkCtrl\" name=\"Inside\"/>"},
  };
  // Each container with the object in its place; the panel holds its sizer
  // first, so any further object is one too many.
  const struct
  {
    const char* pszParent;
    CCtrlBase::TCtrlType eKind;
    // Puts the object where this container would hold it. Called with an empty string, it gives
    // the container alone, in the state the reader finds it in when it reaches the object.
    std::function<std::string(const std::string&)> fnAround;
  } parents[] = {
    {"panel", CCtrlBase::ctrlPanel,
     [](const std::string& s) {
       return Item("<object class=\"wxPanel\" name=\"Parent\"><object class=\"wxBoxSizer\"/>" + s + "</object>");
     }},
    {"notebook", CCtrlBase::ctrlNotebook,
     [](const std::string& s) {
       // The label belongs to the page around the object and must vanish with it: when the panel
       // is missing there is no tab for Lost to stand on.
       return Item("<object class=\"wxNotebook\" name=\"Parent\"><object class=\"notebookpage\"><label>Lost</label>" + s +
                   "</object></object>");
     }},
    {"vertical sizer", CCtrlBase::ctrlVerticalSizer,
     [](const std::string& s) { return Item("<object class=\"wxBoxSizer\"><orient>wxVERTICAL</orient>" + Item(s) + "</object>"); }},
    {"horizontal sizer", CCtrlBase::ctrlHorizontalSizer,
     [](const std::string& s) { return Item("<object class=\"wxBoxSizer\"><orient>wxHORIZONTAL</orient>" + Item(s) + "</object>"); }},
    {"grid", CCtrlBase::ctrlFlexGridSizer,
     [](const std::string& s) { return Item("<object class=\"wxFlexGridSizer\"><cols>2</cols>" + Item(s) + "</object>"); }},
  };
  // Follows the container in the outer sizer. Its presence in the result shows that reading went
  // on behind the object that was passed over.
  const std::string strAfter = Item("<object class=\"wxStaticText\" name=\"After\"/>");
  CCanvasFixture golden;
  Load(golden, Golden("task.xrc"));
  const std::string strGoldenDump = StableDump(golden);
  int nRefused = 0;
  for (const auto& parent : parents)
    for (const auto& object : objects)
    {
      SCOPED_TRACE(std::string(parent.pszParent) + " / " + object.pszClass + " " + std::to_string(object.eKind));
      CCanvasFixture form;
      // The container as the text leaves it just before the object.
      Load(form, FormAround(parent.fnAround("")));
      // The root's first child is the sizer that FormAround supplies, and that sizer's first child
      // is the container under test.
      CCtrlBase* pParent = form.Root()->GetChildAt(0)->GetChildAt(0);
      ASSERT_NE(pParent, nullptr);
      ASSERT_EQ(pParent->GetCtrlType(), parent.eKind);
      // The canvas's own rule decides which pairs are refused, so the table does not repeat it.
      // The total after the loops guards against this rule changing unnoticed and all pairs being
      // skipped.
      if (pParent->CanBeChild(object.eKind))
        continue;
      ++nRefused;
      {
        // Created after the first load, so that only the load containing the misplaced object is
        // counted. One warning is expected even where that object holds others, because its
        // content is passed over without being reported.
        CWarningCollector log;
        Load(form, FormAround(parent.fnAround(object.strObject) + strAfter));
        ASSERT_EQ(log.m_astrWarnings.size(), 1u);
        EXPECT_NE(log.m_astrWarnings[0].find(std::string("XRC object '") + object.pszClass + "' ignored: not allowed here"),
                  std::string::npos)
          << log.m_astrWarnings[0];
      }
      const std::string strDump = StableDump(form);
      EXPECT_EQ(strDump.find("Inside"), std::string::npos) << strDump;
      EXPECT_EQ(strDump.find("Lost"), std::string::npos) << strDump;
      EXPECT_NE(strDump.find("name=\"After\""), std::string::npos) << strDump;
      EXPECT_EQ(KOLVEX::TEST::CheckInStep(form.Canvas()), "");
      // The same canvas is used again on purpose: a refused object must leave nothing behind that
      // would alter the next form.
      Load(form, Golden("task.xrc"));
      EXPECT_EQ(StableDump(form), strGoldenDump);
      EXPECT_EQ(KOLVEX::TEST::CheckInStep(form.Canvas()), "");
    }
  // The panel with its sizer takes nothing more, the notebook only panels,
  // and the sizers take every kind.
  EXPECT_EQ(nRefused, 15 + 14);
}

// The demo type's form the local server seeds is the text the designer
// writes for it, and reads back to write the same text, byte for byte.
TEST(XrcReader, TheDemoBugFormIsTheDesignersOwnText)
{
  // The steps below follow the order of the seeded text, since the comparison is byte for byte:
  // moving a control or changing a name, label or property breaks it.
  CCanvasFixture built;
  built.Root()->SetName(L"ID_DIALOG_BUG");
  // A fixed colour keeps the text the same under any theme.
  Apply(built.Root(), L"Background Colour", [](CPropertyNode& n) { n.SetColour(new wxColour(0xEC, 0xE9, 0xD8)); });
  CCtrlBase* pTop = built.AddTopSizer();
  const std::pair<const wchar_t*, CCtrlBase::TCtrlType> fields[] = {
    {L"Summary", CCtrlBase::ctrlTextCtrl},
    {L"Severity", CCtrlBase::ctrlComboBox},
    {L"Details", CCtrlBase::ctrlMultiLineTextCtrl},
  };
  for (const auto& field : fields)
  {
    CCtrlBase* pLabel = built.Add(pTop, CCtrlBase::ctrlStaticText);
    // Label names are derived from the field: Summary gives a control named SummaryLabel with the
    // caption Summary and a colon.
    pLabel->SetName(CString(field.first) + L"Label");
    pLabel->GetWindow()->SetLabel(CString(field.first) + L":");
    CCtrlBase* pField = built.Add(pTop, field.second);
    // The texts take the form's width, the details several lines.
    if (field.second != CCtrlBase::ctrlComboBox)
      Apply(pField, L"Align H", [](CPropertyNode& n) { EXPECT_TRUE(n.SetChoice(L"Expand")); });
    if (field.second == CCtrlBase::ctrlMultiLineTextCtrl)
      Apply(pField, L"Height", [](CPropertyNode& n) { n.m_nValue = 120; });
    pField->SetField(field.first);
  }
  // The history comes before the files, as in the seeded form.
  built.Add(pTop, CCtrlBase::ctrlForeignHistory);
  built.Add(pTop, CCtrlBase::ctrlForeignFiles);
  EXPECT_EQ(Xrc(built), std::string(KOLVEX::SRV::kIssueDemoForm));

  // Second half of the check: here the seeded text goes in through the reader, so a form the
  // designer could write but not read back unchanged would fail.
  CCanvasFixture form;
  Load(form, KOLVEX::SRV::kIssueDemoForm);
  EXPECT_EQ(Xrc(form), std::string(KOLVEX::SRV::kIssueDemoForm));
}

// The form the local server seeds for a type of many fields is the text the
// designer writes for those fields, each text under its label.
TEST(XrcReader, TheSeededFieldsFormIsTheDesignersOwnText)
{
  CCanvasFixture built;
  // The type's name in capitals after the prefix, with its blank kept: Feature request gives
  // ID_DIALOG_FEATURE REQUEST. The seeding function has to arrive at the same name.
  built.Root()->SetName(L"ID_DIALOG_FEATURE REQUEST");
  Apply(built.Root(), L"Background Colour", [](CPropertyNode& n) { n.SetColour(new wxColour(0xEC, 0xE9, 0xD8)); });
  CCtrlBase* pTop = built.AddTopSizer();
  // Fields are numbered from 1, and each adds two controls: for n = 1 a label named Field1Label
  // with the caption Field1 and a colon, then an edit control bound to Field1.
  for (int n = 1; n <= 3; ++n)
  {
    const CString strField = CString(wxString::Format(L"Field%d", n));
    CCtrlBase* pLabel = built.Add(pTop, CCtrlBase::ctrlStaticText);
    pLabel->SetName(strField + L"Label");
    pLabel->GetWindow()->SetLabel(strField + L":");
    built.Add(pTop, CCtrlBase::ctrlTextCtrl)->SetField(strField);
  }
  // The count must match the loop above, and the type name must match the root's name.
  const std::string strSeeded = KOLVEX::SRV::IssueFieldsForm("Feature request", 3);
  EXPECT_EQ(Xrc(built), strSeeded);

  CCanvasFixture form;
  // Reading the seeded text and writing it again must also give the same bytes, as for the demo
  // form.
  Load(form, strSeeded);
  EXPECT_EQ(Xrc(form), strSeeded);
}
