// The form on the canvas as XRC text: one golden form byte for byte and
// loaded by the toolkit's own XRC loader, and a table of small forms
// against the fragments each must and must not hold.

#include "CanvasHarness.h"
#include "XrcForms.h"
#include "TempDir.h"
#include "VSRXRCFileWriter.h"
#include "VWEFlexGridSizer.h"
#include "VWEProperties.h"
#include "WarningCollector.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/panel.h>
#include <wx/xrc/xmlres.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using KOLVEX::TEST::CCanvasFixture;
using KOLVEX::VCM::CString;
using KOLVEX::VWE::CCtrlBase;
using KOLVEX::VWE::CProperties;
using KOLVEX::VWE::CPropertyNode;

using KOLVEX::TEST::Apply;
using KOLVEX::TEST::BuildTaskForm;
using KOLVEX::TEST::Golden;
using KOLVEX::TEST::Xrc;

// The byte comparison covers the whole text. The fragment checks after it still run when it fails,
// because EXPECT does not end the test, and so show whether the sizer item, the field's name or
// the button's prefix is among the differences.
TEST(XrcWriter, TheTaskFormIsWrittenAsTheGoldenText)
{
  CCanvasFixture form;
  BuildTaskForm(form);
  const std::string strText = Xrc(form);
  EXPECT_EQ(strText, Golden("task.xrc"));
  // No option element stands between the border and the object: a stretch of 0 is written by
  // leaving it out.
  EXPECT_NE(strText.find("<flag>wxALIGN_LEFT|wxALL</flag>\n        <border>5</border>\n        <object class=\"wxStaticText\""),
            std::string::npos);
  EXPECT_NE(strText.find("<object class=\"wxTextCtrl\" name=\"Title\">"), std::string::npos);
  EXPECT_NE(strText.find("<object class=\"wxButton\" name=\"btn:OK\">"), std::string::npos);
}

TEST(XrcWriter, TheToolkitLoadsTheWrittenForm)
{
  CCanvasFixture form;
  BuildTaskForm(form);
  const std::string strText = Xrc(form);
  // wxFileSystem takes ownership of the handler, so it is not deleted here. It must be registered
  // before Load, or the "memory:" address cannot be opened.
  wxFileSystem::AddHandler(new wxMemoryFSHandler);
  wxMemoryFSHandler::AddFile("XRC-task.xrc", strText.data(), strText.size());
  wxXmlResource tResource(wxXRC_USE_LOCALE);
  // Without the handlers the file would still parse, but LoadPanel could create no controls from
  // it.
  tResource.InitAllHandlers();
  ASSERT_TRUE(tResource.Load("memory:XRC-task.xrc"));
  wxPanel* pPanel = tResource.LoadPanel(form.m_pWindow, "ID_DIALOG_TASK");
  EXPECT_NE(pPanel, nullptr);
  // Giving the panel as parent limits the search to the loaded copy; the form on the canvas has
  // controls of its own.
  EXPECT_NE(wxWindow::FindWindowByName("Title", pPanel), nullptr);
  // The loaded panel became a child of the form's window and is taken out again before the fixture
  // goes. The check above is an EXPECT, so a null panel still reaches the two clean-up calls
  // below.
  if (pPanel != nullptr)
    pPanel->Destroy();
  tResource.Unload("memory:XRC-task.xrc");
  wxMemoryFSHandler::RemoveFile("XRC-task.xrc");
}

TEST(XrcWriter, EachSmallFormHoldsItsFragments)
{
  struct TRow
  {
    const char* pszCase;
    // Some builders capture the helper below and some capture nothing, so their closure types
    // differ; std::function lets them share one table.
    std::function<void(CCanvasFixture&)> fnBuild;
    // Each fragment is searched for on its own, so their order in the list says nothing about
    // their order in the text. Line breaks and indentation inside a fragment do count.
    std::vector<std::string> astrPresent;
    std::vector<std::string> astrAbsent;
  };
  // Returns the root's first child and adds a sizer only if there is none. A row may therefore
  // call it repeatedly: the stretch row's two labels land in the same sizer. It is declared before
  // the table because the builders hold it by reference.
  auto top = [](CCanvasFixture& f) { return f.Root()->GetChildAt(0) != nullptr ? f.Root()->GetChildAt(0) : f.AddTopSizer(); };
  // In the first row the background's digits fall between the two fragments, so the row does not
  // depend on which colour the panel has.
  const std::vector<TRow> rows = {
    {"an empty root",
     [](CCanvasFixture&) {},
     {"<resource version=\"2.3.0.1\" xmlns=\"http://www.wxwidgets.org/wxxrc\">\n  <object class=\"wxPanel\" name=\"\">\n"
      "    <style>wxRAISED_BORDER</style>\n    <bg>#", "</bg>\n  </object>\n</resource>\n"},
     {"sizeritem", "<size>", "<label>", "wxBoxSizer"}},
    {"stretch 0 and 2, border 0",
     [&](CCanvasFixture& f) {
       CCtrlBase* pLabel = f.Add(top(f), CCtrlBase::ctrlStaticText);
       // Zero is treated differently for the two values: a border of 0 is written, a stretch of 0
       // is not. The second label keeps the border of 5 and gets an option of 2, so both cases
       // show in one text.
       pLabel->SetBorder(0);
       f.Add(top(f), CCtrlBase::ctrlStaticText)->SetStretchFactor(2);
     },
     {"<border>0</border>\n        <object class=\"wxStaticText\"", "<border>5</border>\n        <option>2</option>"},
     {"<option>0</option>"}},
    {"a panel in a vertical sizer",
     [&](CCanvasFixture& f) { f.Add(top(f), CCtrlBase::ctrlPanel); },
     {"<flag>wxGROW|wxALL</flag>\n        <border>5</border>\n        <option>1</option>\n        <object class=\"wxPanel\""},
     {}},
    {"growable columns 0 and 2",
     [](CCanvasFixture& f) {
       CCtrlBase* pGrid = f.Add(nullptr, CCtrlBase::ctrlFlexGridSizer);
       // The property's text is expected unchanged in the element. Growable rows, the row count
       // and the gaps are not set here and must leave no element behind.
       Apply(pGrid, L"Growable Cols", [](CPropertyNode& n) { n.m_strValue = L"0,2"; });
     },
     {"<object class=\"wxFlexGridSizer\">\n      <cols>2</cols>\n      <growablecols>0,2</growablecols>\n"},
     {"growablerows", "<rows>", "vgap", "hgap"}},
    {"a check box",
     [&](CCanvasFixture& f) {
       CCtrlBase* pCheck = f.Add(top(f), CCtrlBase::ctrlCheckBox);
       pCheck->GetWindow()->SetLabel(L"");
       // The window is ticked, yet the expected text says 0: the live state of the control does
       // not reach the file. The emptied label still gives an element, with nothing in it.
       wxDynamicCast(pCheck->GetWindow(), wxCheckBox)->SetValue(true);
     },
     {"<object class=\"wxCheckBox\" name=\"\">\n          <style>wxCHK_2STATE</style>\n          <label></label>\n          <checked>0</checked>"},
     {}},
    {"a button bound to a field",
     [&](CCanvasFixture& f) {
       CCtrlBase* pButton = f.Add(top(f), CCtrlBase::ctrlButton);
       pButton->SetName(L"Own");
       // With both a name and a field set, the field supplies the part after "btn:", and the
       // control's own name must not appear there.
       pButton->SetField(L"Priority");
     },
     {"<object class=\"wxButton\" name=\"btn:Priority\">"},
     {"btn:Own"}},
    {"an unbound empty hyperlink",
     [&](CCanvasFixture& f) { f.Add(top(f), CCtrlBase::ctrlHyperLink); },
     {"<object class=\"wxHyperlinkCtrl\" name=\"hyperlink:\">"},
     {"<url>"}},
    {"transparent and coloured backgrounds",
     [&](CCanvasFixture& f) {
       CCtrlBase* pClear = f.Add(top(f), CCtrlBase::ctrlComboBox);
       pClear->SetName(L"Clear");
       // The transparent setting is left as it is on this control, so its blue must not be
       // written. The list control below turns the setting off first, and its red is written.
       Apply(pClear, L"Background Colour", [](CPropertyNode& n) { n.SetColour(new wxColour(0, 0, 255)); });
       CCtrlBase* pRed = f.Add(top(f), CCtrlBase::ctrlListCtrl);
       Apply(pRed, L"Background Transparent", [](CPropertyNode& n) { n.m_bValue = false; });
       Apply(pRed, L"Background Colour", [](CPropertyNode& n) { n.SetColour(new wxColour(255, 0, 0)); });
     },
     {"<bg>#FF0000</bg>"},
     {"<bg>#0000FF</bg>"}},
    {"a notebook of two pages",
     [&](CCanvasFixture& f) {
       CCtrlBase* pBook = f.Add(top(f), CCtrlBase::ctrlNotebook);
       f.Add(pBook, CCtrlBase::ctrlPanel);
       CCtrlBase* pSecond = f.Add(pBook, CCtrlBase::ctrlPanel);
       // Only the second page gets a label of its own; the first shows the default "Tab". Each
       // panel is wrapped in a notebookpage object that carries the label.
       Apply(pSecond, L"Tab Label", [](CPropertyNode& n) { n.m_strValue = L"Details"; });
     },
     {"<object class=\"wxNotebook\" name=\"\">\n          <object class=\"notebookpage\">\n            <label>Tab</label>\n            <object class=\"wxPanel\"",
      "<object class=\"notebookpage\">\n            <label>Details</label>\n            <object class=\"wxPanel\""},
     {}},
    {"tool tips and styles in their orders",
     [&](CCanvasFixture& f) {
       // The two kinds write the same elements in opposite order: the date picker its style before
       // the tool tip, the combo box after it. The doubled and the leading bar in the styles are
       // part of the expected text.
       for (CCtrlBase::TCtrlType eKind : {CCtrlBase::ctrlDatePicker, CCtrlBase::ctrlComboBox})
       {
         CCtrlBase* pCtrl = f.Add(top(f), eKind);
         pCtrl->GetWindow()->SetToolTip(L"tip");
       }
     },
     {"<object class=\"wxDatePickerCtrl\" name=\"\">\n          <style>wxNO_BORDER||wxWANTS_CHARS|wxDP_SPIN</style>\n          <tooltip>tip</tooltip>",
      "<object class=\"wxComboBox\" name=\"\">\n          <tooltip>tip</tooltip>\n          <style>|wxCB_READONLY</style>"},
     {}},
    {"the files placeholder",
     [&](CCanvasFixture& f) { f.Add(top(f), CCtrlBase::ctrlForeignFiles); },
     {"<flag>wxALIGN_LEFT|wxALL</flag>\n        <border>5</border>\n        <object class=\"unknown\" name=\"ID_FOREIGN_FILES\">\n"
      "          <bg>#0000FF</bg>\n          <size>-1,-1</size>\n        </object>"},
     {}},
  };
  for (const TRow& row : rows)
  {
    SCOPED_TRACE(row.pszCase);
    // A new form for each row, so no control or property carries over to the next.
    CCanvasFixture form;
    row.fnBuild(form);
    const std::string strText = Xrc(form);
    for (const std::string& strPresent : row.astrPresent)
      EXPECT_NE(strText.find(strPresent), std::string::npos) << strPresent << "\nin\n" << strText;
    for (const std::string& strAbsent : row.astrAbsent)
      EXPECT_EQ(strText.find(strAbsent), std::string::npos) << strAbsent << "\nin\n" << strText;
  }
}

TEST(XrcWriter, TheFixedPlaceholderItem)
{
  KOLVEX::VSR::CXRCFileWriter writer;
  writer.CreateXRCBuffer();
  writer.WriteFilesCtrl();
  writer.WriteHistoryCtrl();
  // Closes the resource element that CreateXRCBuffer opened. Each placeholder call closes its own
  // sizer item, so one call is enough, and it must come before the text is fetched or the last
  // line would be missing.
  writer.EndElement();
  CString strText;
  writer.GetBufferContent(strText);
  writer.EndFile();
  EXPECT_EQ(strText.ToUTF8String(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<resource version=\"2.3.0.1\" xmlns=\"http://www.wxwidgets.org/wxxrc\">\n"
            "  <object class=\"sizeritem\">\n    <flag>wxGROW|wxALL</flag>\n    <border>5</border>\n"
            "    <option>1</option>\n    <object class=\"unknown\" name=\"ID_FOREIGN_FILES\"/>\n  </object>\n"
            "  <object class=\"sizeritem\">\n    <flag>wxGROW|wxALL</flag>\n    <border>5</border>\n"
            "    <option>1</option>\n    <object class=\"unknown\" name=\"ID_FOREIGN_HISTORY\"/>\n  </object>\n"
            "</resource>\n");
}

TEST(XrcWriter, AnEditControlsLabelIsItsValue)
{
  for (CCtrlBase::TCtrlType eKind : {CCtrlBase::ctrlTextCtrl, CCtrlBase::ctrlRichTextCtrl})
  {
    SCOPED_TRACE(static_cast<int>(eKind));
    CCanvasFixture form;
    CCtrlBase* pEdit = form.Add(form.AddTopSizer(), eKind);
    // Both edit kinds write their label property as a value element.
    Apply(pEdit, L"Label", [](CPropertyNode& n) { n.m_strValue = L"n/a"; });
    const std::string strText = Xrc(form);
    EXPECT_NE(strText.find("<value>n/a</value>"), std::string::npos) << strText;
  }
}

TEST(XrcWriter, AnUnsafeLabelIsWrittenAsTextXmlAccepts)
{
  CCanvasFixture form;
  CCtrlBase* pLabel = form.Add(form.AddTopSizer(), CCtrlBase::ctrlStaticText);
  // Three cases in one label: markup characters to be escaped, U+0001, which XML 1.0 does not
  // allow and which must be dropped, and U+1F600, which must survive as the four bytes F0 9F 98
  // 80. The backslash of the second escape ends the hexadecimal one before it.
  pLabel->GetWindow()->SetLabel(wxString(L"<a & \"b\">\x0001\U0001F600"));
  // Made after the label is set, so only warnings given while writing are counted.
  KOLVEX::TEST::CWarningCollector log;
  const std::string strText = Xrc(form);
  EXPECT_NE(strText.find("<label>&lt;a &amp; &quot;b&quot;&gt;\xF0\x9F\x98\x80</label>"), std::string::npos)
    << strText;
  ASSERT_EQ(log.m_astrWarnings.size(), 1u);
  EXPECT_NE(log.m_astrWarnings[0].find("U+0001"), std::string::npos) << log.m_astrWarnings[0];
  KOLVEX::TEST::CTempDir dir;
  const std::string strPath = dir.GetPath() + "/unsafe.xrc";
  // The stream is a temporary, closed at the end of this statement, so the file is complete when
  // xmllint reads it.
  std::ofstream(strPath, std::ios::binary) << strText;
  // The exit status is 0 only for well-formed XML; a machine without xmllint fails here too.
  EXPECT_EQ(std::system(("xmllint --noout '" + strPath + "'").c_str()), 0);
}
