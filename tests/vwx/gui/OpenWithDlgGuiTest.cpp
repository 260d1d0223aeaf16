// The Open With dialog and the application properties sheet it opens for
// Browse: what the dialog lists and remembers, where the chosen editor is
// stored, what a refused store and a missing resource do, and the sheet's
// fields, messages and file dialog.

#include "FileOpenFixture.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "ResourceArchive.h"
#include "VROMIMEAppConfig.h"
#include "VROOptionsConfig.h"
#include "VWXDlgConfig.h"
#include "VWXMIMEAppPropSheet.h"
#include "VWXMIMEAppPropSheetGenPg.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXOpenWithDlg.h"
#include "VWXSavePathAsker.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/fileconf.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>
#include <wx/xrc/xmlres.h>

#include <fstream>
#include <sstream>

namespace KOLVEX {
namespace {

using TEST::CModalDriver;
using TEST::TFileWs;
using VWX::CMIMEAppPropSheet;
using VWX::CMIMEAppPropSheetGenPg;
using VWX::COpenWithDlg;
using VWX::CPerspectivePtr;
typedef std::vector<std::string> TTexts;

const char NOT_STORED[] = "Unable to set editors for file type.";

// An empty extension gives the generic key of the type, as in text/plain for every extension. With
// an extension it is the key of that extension alone.
VRO::TMIMEAppFilter Key(const wchar_t* pszType, const wchar_t* pszSubType, const wchar_t* pszExtension)
{
  VRO::TMIMEAppFilter filter;
  filter.strType = pszType;
  filter.strSubType = pszSubType;
  filter.strExtension = pszExtension;
  return filter;
}

// The name is what the tests tell editors apart by. The default path is a program that ends at
// once with success, so launching it by accident does no harm.
VRO::TMIMEApp App(const wchar_t* pszName, const wxString& strPath = L"/usr/bin/true")
{
  VRO::TMIMEApp app;
  app.strName = pszName;
  app.strPath = strPath;
  app.strParams = L"%1";
  return app;
}

// An editor whose run leaves a trace: RecorderArgs gives back the program path and the arguments
// it was started with.
VRO::TMIMEApp Recorder() { return App(L"Recorder", wxString::FromUTF8(KVX_RECORDER_PATH)); }

// The names come in stored order, so the first one is the preferred editor. The config object is
// new on each call and not shared with the dialog. A key without editors gives an empty list.
TTexts Editors(const VRO::TMIMEAppFilter& filter)
{
  VRO::CMIMEAppConfig config;
  TTexts aNames;
  VRO::TMIMEApp app;
  for (bool b = config.GetFirstMIMEEditorApp(filter, app); b; b = config.GetNextMIMEApp(app))
    aNames.push_back(app.strName.ToUTF8String());
  return aNames;
}

// Puts a key into one line for comparison: "text/plain [txt]" for an extension's own key,
// "text/plain []" for the generic one.
std::string Text(const VRO::TMIMEAppFilter& filter)
{
  return filter.strType.ToUTF8String() + "/" + filter.strSubType.ToUTF8String() + " [" +
         filter.strExtension.ToUTF8String() + "]";
}

// Reads in binary so that two reads compare byte for byte. A file that cannot be opened reads as
// an empty string.
std::string FileText(const std::string& strPath)
{
  std::ifstream file(strPath, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The whole options file, taken before and after a dialog run. Equal bytes show that the run
// stored nothing there, whichever key it might have touched.
std::string OptionsBytes() { return FileText(VRO::COptionsConfig::GetOptionsPath().ToUTF8String()); }

// A switch of the dialog's group: "1", "0", or "-" when it is not stored.
std::string Switch(const wxString& strKey)
{
  bool bValue = false;
  if (!VWX::CDlgConfig(L"OpenWithDlg", 0, 0).Read(VCM::CString(strKey), &bValue))
    return "-";
  return bValue ? "1" : "0";
}

// Writes to the same group that Switch reads, so a test can start from an answer remembered
// earlier.
void SetSwitch(const wxString& strKey, bool bValue)
{
  VWX::CDlgConfig(L"OpenWithDlg", 0, 0).Write(VCM::CString(strKey), bValue);
}

// Null when the dialog has no such control or it is of another class; callers check before they
// use it.
wxListBox* ListOf(wxDialog& dialog)
{
  return dynamic_cast<wxListBox*>(dialog.FindWindow(XRCID("lstEditors")));
}
wxCheckBox* BoxOf(wxDialog& dialog, const char* pszName)
{
  return dynamic_cast<wxCheckBox*>(dialog.FindWindow(XRCID(pszName)));
}

// A missing list gives no rows, so a comparison fails with a readable difference where a null
// pointer would crash.
TTexts Rows(wxDialog& dialog)
{
  TTexts aRows;
  wxListBox* pList = ListOf(dialog);
  for (unsigned int i = 0; pList != nullptr && i < pList->GetCount(); ++i)
    aRows.push_back(pList->GetString(i).utf8_string());
  return aRows;
}

// SetSelection sends no selection event, so the dialog has to read the chosen row itself when OK
// is pressed.
CModalDriver::TStep SelectRow(int nRow)
{
  return [nRow](wxDialog& dialog) {
    ASSERT_NE(ListOf(dialog), nullptr);
    ListOf(dialog)->SetSelection(nRow);
  };
}

// What the dialog showed when it came up.
struct TShown
{
  bool bShown = false;
  TTexts aRows;
  std::string strExtensionLabel;
  // The two flags start as the opposite of what a dialog without stored switches shows, extension
  // ticked and all files not, so values that were never noted cannot pass for it.
  bool bExtension = false;
  bool bAll = true;
  std::string strTitle;
};

// Has to be the first step of a script, before others change the controls. It keeps a reference,
// so the TShown must outlive the dialog run.
CModalDriver::TStep Note(TShown& tShown)
{
  return [&tShown](wxDialog& dialog) {
    // Set ahead of the assertions: a dialog with a missing control still counts as shown.
    tShown.bShown = true;
    tShown.strTitle = dialog.GetTitle().utf8_string();
    tShown.aRows = Rows(dialog);
    ASSERT_NE(BoxOf(dialog, "chkExtension"), nullptr);
    ASSERT_NE(BoxOf(dialog, "chkAll"), nullptr);
    tShown.strExtensionLabel = BoxOf(dialog, "chkExtension")->GetLabel().utf8_string();
    tShown.bExtension = BoxOf(dialog, "chkExtension")->GetValue();
    tShown.bAll = BoxOf(dialog, "chkAll")->GetValue();
  };
}

// The result is wxID_OK also when a remembered switch lets the dialog answer without appearing, so
// the tests tell the two apart by the driver's count of entered dialogs.
int RunDialog(const wchar_t* pszType, const wchar_t* pszName)
{
  COpenWithDlg dialog(&TEST::MainWindow(), pszType, pszName);
  return dialog.ShowModal();
}

// Each test on a fresh HOME in the full client, the messages it shows
// recorded from the start of the body.
void InClient(const std::function<void()>& fnBody)
{
  // Made before the client starts and destroyed after it has ended, so the client finds the fresh
  // HOME for its whole run.
  TEST::CGuiHome tHome;
  TEST::RunInFullClient([&] {
    // Cleared inside the client, after its start, so that messages from the start are not counted
    // as the test's.
    TEST::CProbe::Record().aMessageBoxes.clear();
    TEST::CProbe::Record().aMessageStyles.clear();
    fnBody();
  });
}

// A reference to the live record, not a snapshot: it shows messages added after the call too.
const TTexts& Messages() { return TEST::CProbe::Record().aMessageBoxes; }

// ---- The road: a double-click on a workspace file ------------------------------------------------

TEST(OpenWithDlgGuiTest, TheChosenEditorBecomesFirstForTheExtensionAndOpensTheFile)
{
  TEST::RunOnFileWs(
    [](TFileWs& ws) {
      // Only the generic key is stored. The dialog for a.txt therefore lists the generic editors,
      // and the key for txt has yet to be made.
      const VRO::TMIMEAppFilter plain = Key(L"text", L"plain", L"");
      ASSERT_TRUE(TEST::StoreEditors(plain, {VRO::CMIMEAppConfig::GetKolvexEditorApp(), Recorder(), App(L"Third")}));
      CModalDriver tDriver;
      TShown tShown;
      tDriver.Script({Note(tShown), SelectRow(1), CModalDriver::Press("btnOK")});
      EXPECT_TRUE(ws.File(L"a.txt")->OnTreeActivateItem(CPerspectivePtr(&ws.tPerspective)));
      ASSERT_TRUE(tShown.bShown);
      EXPECT_EQ(tShown.strTitle, "Open With");
      EXPECT_EQ(tShown.aRows, (TTexts{"Kolvex Editor", "Recorder", "Third"}));
      // The label's placeholder has to be replaced by the quoted extension, so the text is checked
      // both for 'txt' and for the absence of {0}.
      EXPECT_NE(tShown.strExtensionLabel.find("'txt'"), std::string::npos) << tShown.strExtensionLabel;
      EXPECT_EQ(tShown.strExtensionLabel.find("{0}"), std::string::npos) << tShown.strExtensionLabel;
      EXPECT_TRUE(tShown.bExtension);
      EXPECT_FALSE(tShown.bAll);

      VRO::TMIMEAppFilter found;
      // Asking for b.txt, a name the dialog never saw, shows that the new key belongs to the
      // extension and not to the one file.
      ASSERT_TRUE(VRO::CMIMEAppConfig().GetMIMEFilterFromType(L"text/plain", L"b.txt", found));
      EXPECT_EQ(Text(found), "text/plain [txt]");
      // The chosen row moves to the front and the others keep their order: row 1 of Kolvex Editor,
      // Recorder, Third gives Recorder, Kolvex Editor, Third.
      EXPECT_EQ(Editors(found), (TTexts{"Recorder", "Kolvex Editor", "Third"}));
      EXPECT_EQ(Editors(plain), (TTexts{"Kolvex Editor", "Recorder", "Third"})) << "the generic key keeps its order";
      // Nothing was ticked by the script. The extension's switch is stored as 1 because its box
      // comes up ticked, and the one for all files as 0 because its box does not.
      EXPECT_EQ(Switch(L"txt|AlwaysOpen"), "1");
      EXPECT_EQ(Switch(L"AlwaysOpenForAllFiles"), "0");
      // The %1 of the parameters has become the local path of the file, passed as the only
      // argument after the program.
      EXPECT_EQ(TEST::RecorderArgs(), (TTexts{KVX_RECORDER_PATH, ws.Local("a.txt")}));
      EXPECT_TRUE(ws.tPerspective.aCalls.empty()) << "not the built-in editor";

      // Another file of the extension opens with the recorder at once.
      TEST::ForgetRecorderRun();
      std::ofstream(ws.Local("b.txt")) << "b\n";
      // The second file takes over the record of the first with only the name changed, so type and
      // place are the same and the extension alone decides.
      VRO::TFile other = ws.File(L"a.txt")->GetFile();
      other.strName = L"b.txt";
      VWX::CMappingFileNode* pOther = static_cast<VWX::CMappingFileNode*>(
        ws.pMapping->GetMappingFileNode(other, 0, VCM::CFilePath(L"b.txt"), true));
      // The driver has already entered the first dialog, so the count is compared with its value
      // before the call and not with zero.
      const size_t nEntered = tDriver.GetEntered().size();
      EXPECT_TRUE(pOther->OnTreeActivateItem(CPerspectivePtr(&ws.tPerspective)));
      EXPECT_EQ(tDriver.GetEntered().size(), nEntered);
      EXPECT_EQ(TEST::RecorderArgs(), (TTexts{KVX_RECORDER_PATH, ws.Local("b.txt")}));
    },
    false);
}

TEST(OpenWithDlgGuiTest, WithoutItsResourceTheDialogSaysSoAndTheFileStaysClosed)
{
  TEST::RunOnFileWs([](TFileWs& ws) {
    // An archive lacking just the dialog's resource, so the client around it works as usual and
    // only this dialog fails to load.
    TEST::CArchiveWithout tArchive(ws.t.strHome, {"OpenWithDlg.xrc"});
    ASSERT_TRUE(tArchive.IsReady());
    // This test does not go through InClient and has to clear the recorded messages itself.
    TEST::CProbe::Record().aMessageBoxes.clear();
    TEST::CProbe::Record().aMessageStyles.clear();
    const std::string strBefore = OptionsBytes();
    CModalDriver tDriver;
    ws.File(L"a.txt")->OnTreeCmd(20126, CPerspectivePtr(&ws.tPerspective));
    EXPECT_TRUE(tDriver.GetEntered().empty());
    EXPECT_EQ(Messages(), TTexts{"The dialog 'OpenWithDlg' could not be loaded."});
    // The assertion guards the index 0 below.
    ASSERT_EQ(TEST::CProbe::Record().aMessageStyles.size(), 1u);
    // Only these two bits are compared; the box may carry further style flags.
    EXPECT_EQ(TEST::CProbe::Record().aMessageStyles[0] & (wxOK | wxICON_EXCLAMATION), wxOK | wxICON_EXCLAMATION);
    EXPECT_TRUE(ws.tPerspective.aCalls.empty());
    EXPECT_FALSE(TEST::RecorderRan());
    EXPECT_EQ(OptionsBytes(), strBefore);
    // No switch may be left behind, or later files of the extension would skip a dialog the user
    // never answered.
    EXPECT_EQ(Switch(L"txt|AlwaysOpen"), "-");
  });
}

// ---- The remembered switches -----------------------------------------------------------------------

TEST(OpenWithDlgGuiTest, TheSwitchesDecideWhetherTheDialogShows)
{
  struct TCase
  {
    const char* pszWhat;
    const wchar_t* pszName;
    VRO::TMIMEAppFilter filter;
    std::vector<std::pair<const wchar_t*, bool>> aSwitches;
    bool bShown;
    bool bExtensionTicked;
  };
  // A switch's key is the extension, a bar and AlwaysOpen, so README, which has no extension, uses
  // a key that starts with the bar. In the fourth row only the generic key exists: the dialog asks
  // although txt is switched on. The last column is checked only in the rows where the dialog
  // shows.
  const TCase aCases[] = {
    {"all files", L"a.txt", Key(L"text", L"plain", L"txt"), {{L"AlwaysOpenForAllFiles", true}}, false, true},
    {"the extension's key", L"a.txt", Key(L"text", L"plain", L"txt"), {{L"txt|AlwaysOpen", true}}, false, true},
    {"no extension", L"README", Key(L"text", L"plain", L""), {{L"|AlwaysOpen", true}}, false, true},
    {"a generic key asks whatever the extension's switch", L"a.txt", Key(L"text", L"plain", L""),
     {{L"txt|AlwaysOpen", true}}, true, true},
    {"a stored false", L"a.txt", Key(L"text", L"plain", L"txt"),
     {{L"txt|AlwaysOpen", false}, {L"AlwaysOpenForAllFiles", false}}, true, false},
  };
  for (const TCase& c : aCases)
  {
    SCOPED_TRACE(c.pszWhat);
    // A fresh HOME per case keeps the editors and switches of one row from deciding the next.
    InClient([&] {
      ASSERT_TRUE(TEST::StoreEditors(c.filter, {App(L"One"), App(L"Two")}));
      for (const auto& tSwitch : c.aSwitches)
        SetSwitch(tSwitch.first, tSwitch.second);
      // Taken after the setup has written its editors and switches, so a difference can only come
      // from the dialog.
      const std::string strBefore = OptionsBytes();
      CModalDriver tDriver;
      TShown tShown;
      // Without a script for the rows that should skip the dialog, the count of entered dialogs
      // below stays at zero only if none came up.
      if (c.bShown)
        tDriver.Script({Note(tShown), CModalDriver::Press("btnCancel")});
      // A skipped dialog answers OK, which lets the caller go on and open the file.
      EXPECT_EQ(RunDialog(L"text/plain", c.pszName), c.bShown ? wxID_CANCEL : wxID_OK);
      EXPECT_EQ(tShown.bShown, c.bShown);
      EXPECT_EQ(tDriver.GetEntered().size(), c.bShown ? 1u : 0u);
      if (c.bShown)
      {
        EXPECT_EQ(tShown.bExtension, c.bExtensionTicked);
      }
      EXPECT_EQ(OptionsBytes(), strBefore);
    });
  }
}

TEST(OpenWithDlgGuiTest, CancelAndTheCloseBoxStoreNothing)
{
  for (const bool bCloseBox : {false, true})
  {
    SCOPED_TRACE(bCloseBox ? "the close box" : "Cancel");
    InClient([&] {
      const CModalDriver::TStep tEnd = bCloseBox ? CModalDriver::Close() : CModalDriver::Press("btnCancel");
      const VRO::TMIMEAppFilter txt = Key(L"text", L"plain", L"txt");
      ASSERT_TRUE(TEST::StoreEditors(txt, {App(L"One"), App(L"Two")}));
      // Stored as false on purpose: the script ticks this box, so a dialog that wrote on the way
      // out would turn the 0 into a 1.
      SetSwitch(L"txt|AlwaysOpen", false);
      const std::string strBefore = OptionsBytes();
      CModalDriver tDriver;
      // Every control is changed before the dialog ends: the row, the extension's box and the box
      // for all files. A store of any of them would show in the checks below.
      tDriver.Script({SelectRow(1),
                      [](wxDialog& dialog) {
                        CModalDriver::Click(BoxOf(dialog, "chkExtension"), true);
                        CModalDriver::Click(BoxOf(dialog, "chkAll"), true);
                      },
                      tEnd});
      EXPECT_EQ(RunDialog(L"text/plain", L"a.txt"), wxID_CANCEL);
      EXPECT_EQ(tDriver.GetEntered().size(), 1u);
      EXPECT_EQ(OptionsBytes(), strBefore);
      EXPECT_EQ(Switch(L"txt|AlwaysOpen"), "0");
      // This switch was never stored, so it must stay absent and not become 0.
      EXPECT_EQ(Switch(L"AlwaysOpenForAllFiles"), "-");
      EXPECT_EQ(Editors(txt), (TTexts{"One", "Two"}));
    });
  }
}

// ---- Where the list goes ---------------------------------------------------------------------------

TEST(OpenWithDlgGuiTest, OkWithTheFirstRowOrNoneKeepsTheOrderAndWritesTheSwitches)
{
  struct TCase
  {
    const char* pszWhat;
    const wchar_t* pszName;
    VRO::TMIMEAppFilter filter;
    // A negative row stands for pressing OK with nothing selected.
    int nRow;
    const wchar_t* pszKey;
  };
  const TCase aCases[] = {
    {"row 0", L"a.txt", Key(L"text", L"plain", L"txt"), 0, L"txt|AlwaysOpen"},
    {"no row", L"a.txt", Key(L"text", L"plain", L"txt"), -1, L"txt|AlwaysOpen"},
    {"no extension", L"README", Key(L"text", L"plain", L""), -1, L"|AlwaysOpen"},
  };
  for (const TCase& c : aCases)
  {
    SCOPED_TRACE(c.pszWhat);
    InClient([&] {
      ASSERT_TRUE(TEST::StoreEditors(c.filter, {App(L"One"), App(L"Two"), App(L"Three")}));
      CModalDriver tDriver;
      if (c.nRow >= 0)
        tDriver.Script({SelectRow(c.nRow), CModalDriver::Press("btnOK")});
      else
        tDriver.Script({CModalDriver::Press("btnOK")});
      EXPECT_EQ(RunDialog(L"text/plain", c.pszName), wxID_OK);
      // Row 0 is already the first editor and no row moves nothing, so both leave One, Two, Three
      // as it was.
      EXPECT_EQ(Editors(c.filter), (TTexts{"One", "Two", "Three"}));
      // The switches are written even though the list did not change. The box for all files was
      // left unticked and is stored as 0, not left out.
      EXPECT_EQ(Switch(c.pszKey), "1");
      EXPECT_EQ(Switch(L"AlwaysOpenForAllFiles"), "0");
      VRO::TMIMEAppFilter found;
      ASSERT_TRUE(VRO::CMIMEAppConfig().GetMIMEFilterFromType(L"text/plain", c.pszName, found));
      // The lookup still ends at the key the test stored. For README that is the generic one,
      // shown as text/plain [].
      EXPECT_EQ(Text(found), Text(c.filter)) << "no other key is made";
      EXPECT_TRUE(Messages().empty());
    });
  }
}

TEST(OpenWithDlgGuiTest, ADoubleClickedRowIsTakenAsOk)
{
  InClient([] {
    const VRO::TMIMEAppFilter txt = Key(L"text", L"plain", L"txt");
    ASSERT_TRUE(TEST::StoreEditors(txt, {App(L"One"), App(L"Two"), App(L"Three")}));
    CModalDriver tDriver;
    tDriver.Script({[](wxDialog& dialog) {
      wxListBox* pList = ListOf(dialog);
      ASSERT_NE(pList, nullptr);
      // The event below only reports a double-click and selects nothing, so the row has to be
      // selected first, as a real click would have done.
      pList->SetSelection(2);
      wxCommandEvent event(wxEVT_LISTBOX_DCLICK, pList->GetId());
      event.SetEventObject(pList);
      event.SetInt(2);
      // A command event travels from the list up to its parents, which lets a handler in the list
      // or in the dialog take it. The script presses no button, so the double-click alone has to
      // end the dialog.
      pList->ProcessWindowEvent(event);
    }});
    EXPECT_EQ(RunDialog(L"text/plain", L"a.txt"), wxID_OK);
    // Row 2 moves to the front and the other two keep their order: Three, One, Two.
    EXPECT_EQ(Editors(txt), (TTexts{"Three", "One", "Two"}));
  });
}

// Storing only on the generic key would leave the extension's own key
// opening its files with the old editor, while the dialog asks no more.
TEST(OpenWithDlgGuiTest, ForAllFilesReachesTheGenericKeyAndTheExtensionsOwn)
{
  InClient([] {
    const VRO::TMIMEAppFilter plain = Key(L"text", L"plain", L"");
    const VRO::TMIMEAppFilter txt = Key(L"text", L"plain", L"txt");
    // Both keys hold the same order at the start, so a store that reached only one of them would
    // leave the other at One, Two.
    ASSERT_TRUE(TEST::StoreEditors(plain, {App(L"One"), App(L"Two")}));
    ASSERT_TRUE(TEST::StoreEditors(txt, {App(L"One"), App(L"Two")}));
    CModalDriver tDriver;
    tDriver.Script({SelectRow(1), CModalDriver::Tick(XRCID("chkAll")), CModalDriver::Press("btnOK")});
    EXPECT_EQ(RunDialog(L"text/plain", L"a.txt"), wxID_OK);
    EXPECT_EQ(Editors(plain), (TTexts{"Two", "One"}));
    EXPECT_EQ(Editors(txt), (TTexts{"Two", "One"}));
    EXPECT_EQ(Switch(L"AlwaysOpenForAllFiles"), "1");
    // From now on no file asks.
    EXPECT_EQ(RunDialog(L"image/png", L"p.png"), wxID_OK);
    // The count stays at one after the second run, although that file has another type and no
    // editors were stored for it.
    EXPECT_EQ(tDriver.GetEntered().size(), 1u);
  });
}

TEST(OpenWithDlgGuiTest, ATypeWithoutAKeyGetsOneForTheExtensionWithTheBuiltInEditors)
{
  InClient([] {
    CModalDriver tDriver;
    TShown tShown;
    tDriver.Script({Note(tShown), SelectRow(1), CModalDriver::Press("btnOK")});
    EXPECT_EQ(RunDialog(L"text/x-notes", L"n.notes"), wxID_OK);
    // With no key stored for the type, the rows are the two built-in editors. Choosing row 1 puts
    // Default Editor first in the new key.
    EXPECT_EQ(tShown.aRows, (TTexts{"Kolvex Editor", "Default Editor"}));
    VRO::TMIMEAppFilter found;
    // The key was made from n.notes and is looked up with m.NOTES: the case of the extension must
    // not matter.
    ASSERT_TRUE(VRO::CMIMEAppConfig().GetMIMEFilterFromType(L"text/x-notes", L"m.NOTES", found));
    EXPECT_EQ(Text(found), "text/x-notes [notes]");
    EXPECT_EQ(Editors(found), (TTexts{"Default Editor", "Kolvex Editor"}));
  });
}

// A switch written over a refused list would skip the dialog from now on
// while the old editor keeps opening the file.
TEST(OpenWithDlgGuiTest, ARefusedListWritesNoSwitchAndTheFileStillOpens)
{
  InClient([] {
    const VRO::TMIMEAppFilter txt = Key(L"text", L"plain", L"txt");
    ASSERT_TRUE(TEST::StoreEditors(txt, {App(L"One"), App(L"Two")}));
    const std::string strBefore = OptionsBytes();
    // Armed after the setup has stored its list, so that the failure meets the dialog's own store.
    VRO::CMIMEAppConfig::FailNextCall(L"SetEditorApps");
    CModalDriver tDriver;
    tDriver.Script({SelectRow(1), CModalDriver::Press("btnOK")});
    // OK in spite of the refusal, since the user did choose to open the file. Only the message
    // tells that the choice was not kept.
    EXPECT_EQ(RunDialog(L"text/plain", L"a.txt"), wxID_OK);
    EXPECT_EQ(Messages(), TTexts{NOT_STORED});
    EXPECT_EQ(OptionsBytes(), strBefore);
    EXPECT_EQ(Switch(L"txt|AlwaysOpen"), "-");
    EXPECT_EQ(Switch(L"AlwaysOpenForAllFiles"), "-");
    // The next Open asks again.
    tDriver.Script({CModalDriver::Press("btnCancel")});
    EXPECT_EQ(RunDialog(L"text/plain", L"a.txt"), wxID_CANCEL);
    // The driver counts over both runs: two entries mean the second run showed the dialog again.
    EXPECT_EQ(tDriver.GetEntered().size(), 2u);
  });
}

// Extensions holding the settings file's own syntax keep keys of their own.
TEST(OpenWithDlgGuiTest, HostileExtensionsWriteAndReadTheirOwnSwitches)
{
  InClient([] {
    // An entry in another group, read again at the end to show that the odd keys did not damage
    // the rest of the file.
    VWX::CDlgConfig(L"Other", 0, 0).Write(VCM::CString(L"Keep"), VCM::CString(L"me"));
    struct TCase
    {
      const wchar_t* pszName;
      const wchar_t* pszKey;
      bool bTicked;
    };
    // An equals sign, square brackets and a space. The ticks alternate, so a key that read back
    // its neighbour's value would be noticed.
    const TCase aCases[] = {
      {L"x.a=b", L"a=b|AlwaysOpen", true},
      {L"y.[g]", L"[g]|AlwaysOpen", false},
      {L"z.a b", L"a b|AlwaysOpen", true},
    };
    for (const TCase& c : aCases)
    {
      CModalDriver tDriver;
      const bool bTicked = c.bTicked;
      tDriver.Script({[bTicked](wxDialog& dialog) { CModalDriver::Click(BoxOf(dialog, "chkExtension"), bTicked); },
                      CModalDriver::Press("btnOK")});
      EXPECT_EQ(RunDialog(L"text/plain", c.pszName), wxID_OK) << wxString(c.pszName);
    }
    // Read only after all three have been written, so a key that overwrote an earlier one shows up
    // here.
    for (const TCase& c : aCases)
      EXPECT_EQ(Switch(c.pszKey), c.bTicked ? "1" : "0") << wxString(c.pszKey);
    // Where a key cut at its first equals sign, or one that lost its extension, would end up.
    EXPECT_EQ(Switch(L"a|AlwaysOpen"), "-");
    EXPECT_EQ(Switch(L"AlwaysOpen"), "-");
    VCM::CString strKept;
    EXPECT_TRUE(VWX::CDlgConfig(L"Other", 0, 0).Read(VCM::CString(L"Keep"), &strKept));
    EXPECT_EQ(strKept, L"me");
    // No key opened a group of its own.
    wxFileConfig file(wxEmptyString, wxEmptyString, VWX::CDlgConfig::GetLocalFilePath(), wxEmptyString,
                      wxCONFIG_USE_LOCAL_FILE);
    // The file is opened with the toolkit's own reader, past CDlgConfig, to see how it is really
    // laid out. An unescaped [g] could have started a new group.
    file.SetPath(L"/Dlgs/OpenWithDlg");
    EXPECT_EQ(file.GetNumberOfGroups(false), 0u);
    const std::string strFile = FileText(VWX::CDlgConfig::GetLocalFilePath().ToUTF8String());
    // In the raw file both the equals sign and the bar of the key carry a backslash:
    // a\=b\|AlwaysOpen=1.
    EXPECT_NE(strFile.find("a\\=b\\|AlwaysOpen=1\n"), std::string::npos) << strFile;
    // A file whose extension the key reads back as given asks no more.
    CModalDriver tDriver;
    // Its switch was stored as 1 above, so the answer comes back without a dialog.
    EXPECT_EQ(RunDialog(L"text/plain", L"x.a=b"), wxID_OK);
    EXPECT_TRUE(tDriver.GetEntered().empty());
  });
}

// ---- Browse and the application properties ----------------------------------------------------------

CMIMEAppPropSheetGenPg* PageOf(wxDialog& dialog)
{
  // Null for a dialog that is not the properties sheet, for example when a step runs in the wrong
  // dialog.
  CMIMEAppPropSheet* pSheet = dynamic_cast<CMIMEAppPropSheet*>(&dialog);
  return pSheet != nullptr ? pSheet->m_pGenPg : nullptr;
}

// The page's text fields in row order: name, path, parameters.
std::vector<wxTextCtrl*> FieldsOf(wxWindow* pPage)
{
  // Children come in the order they were created, so the indices hold only while the page creates
  // its fields row by row.
  std::vector<wxTextCtrl*> aFields;
  for (wxWindow* pChild : pPage->GetChildren())
    if (wxTextCtrl* pText = dynamic_cast<wxTextCtrl*>(pChild))
      aFields.push_back(pText);
  return aFields;
}

// Also in creation order: the Default box comes first when the page has it, and the Quotes box is
// last either way.
std::vector<wxCheckBox*> BoxesOf(wxWindow* pPage)
{
  std::vector<wxCheckBox*> aBoxes;
  for (wxWindow* pChild : pPage->GetChildren())
    if (wxCheckBox* pBox = dynamic_cast<wxCheckBox*>(pChild))
      aBoxes.push_back(pBox);
  return aBoxes;
}

// A row that the page leaves out gives no label, which is how the tests see a hidden Default row.
TTexts LabelsOf(wxWindow* pPage)
{
  TTexts aLabels;
  for (wxWindow* pChild : pPage->GetChildren())
    if (wxStaticText* pText = dynamic_cast<wxStaticText*>(pChild))
      aLabels.push_back(pText->GetLabel().utf8_string());
  return aLabels;
}

// Null parameters leave that field as the page filled it, while an empty string would clear it.
// The step copies the pointers and not the texts, so the texts must live until it runs; literals
// do.
CModalDriver::TStep Fill(const wchar_t* pszName, const wchar_t* pszPath, const wchar_t* pszParams = nullptr)
{
  return [=](wxDialog& dialog) {
    CMIMEAppPropSheetGenPg* pPage = PageOf(dialog);
    ASSERT_NE(pPage, nullptr);
    const std::vector<wxTextCtrl*> aFields = FieldsOf(pPage);
    // Checked before the fields are used by index.
    ASSERT_EQ(aFields.size(), 3u);
    aFields[0]->ChangeValue(pszName);
    aFields[1]->ChangeValue(pszPath);
    if (pszParams != nullptr)
      aFields[2]->ChangeValue(pszParams);
  };
}

// What the file dialog of "..." was opened with.
struct TFileAsked
{
  std::string strMessage;
  std::string strWildcard;
  // No real index, so a file dialog that never came up cannot match an expected filter.
  int nFilterIndex = -1;
  std::string strDirectory;
  std::string strFile;
};

// The page's "..." button carries the id wxID_FIND.
CModalDriver::TStep PressFind() { return CModalDriver::PressId(wxID_FIND); }

// The toolkit's file dialog gives no path it was not shown for: the path
// comes from the asker, the answer from the driver.
class CChosenPath
{
public:
  explicit CChosenPath(const std::string& strChosen)
  {
    // The asker is set for the whole program, so an object of this class has to live as long as
    // the dialogs that need it. The path is copied into the function.
    VWX::CSavePathAsker::Set([strChosen](VWX::CFileAsk& dialog, wxString& strPath) {
      // The dialog is really shown, so the driver can inspect and answer it. Any answer but OK
      // returns false and leaves the path untouched.
      if (dialog.ShowModal() != wxID_OK)
        return false;
      strPath = wxString::FromUTF8(strChosen);
      return true;
    });
  }
  // Puts an empty asker back, so the chosen path does not reach into the next test.
  ~CChosenPath() { VWX::CSavePathAsker::Set(VWX::CSavePathAsker::TAsk()); }
};

void AnswerFileDialog(CModalDriver& tDriver, int nAnswer, TFileAsked& tAsked)
{
  // The look at the dialog is queued together with its answer. This has to happen before the
  // button is pressed, since the press opens the dialog; both the driver and tAsked must outlive
  // it.
  tDriver.Answer(nAnswer, [&tAsked](wxDialog& dialog) {
    wxFileDialog* pDialog = dynamic_cast<wxFileDialog*>(&dialog);
    ASSERT_NE(pDialog, nullptr);
    tAsked.strMessage = pDialog->GetMessage().utf8_string();
    tAsked.strWildcard = pDialog->GetWildcard().utf8_string();
    tAsked.nFilterIndex = pDialog->GetFilterIndex();
    tAsked.strDirectory = pDialog->GetDirectory().utf8_string();
    tAsked.strFile = pDialog->GetFilename().utf8_string();
  });
}

TEST(OpenWithDlgGuiTest, BrowseAddsTheNewApplicationAsTheFirstEditor)
{
  InClient([] {
    const VRO::TMIMEAppFilter txt = Key(L"text", L"plain", L"txt");
    ASSERT_TRUE(TEST::StoreEditors(txt, {App(L"One"), App(L"Two")}));
    CModalDriver tDriver;
    TTexts aSheetLabels;
    std::string strSheetTitle;
    TTexts aRowsAfter;
    TFileAsked tAsked;
    const CChosenPath tChosen("/usr/bin/viewer");
    // Two scripts for two nested dialogs: this one drives Open With, and the next one the sheet
    // that btnBrowse opens on top of it. The third step runs only after the sheet has closed and
    // sees the updated rows.
    tDriver.Script({SelectRow(1), CModalDriver::Press("btnBrowse"),
                    [&](wxDialog& dialog) { aRowsAfter = Rows(dialog); }, CModalDriver::Press("btnOK")});
    // The path is left empty by Fill and gets its value from the file dialog, so the sheet's OK
    // succeeds only if that value arrived.
    tDriver.Script({[&](wxDialog& dialog) {
                      strSheetTitle = dialog.GetTitle().utf8_string();
                      aSheetLabels = LabelsOf(PageOf(dialog));
                    },
                    Fill(L"Viewer", L""),
                    [&](wxDialog&) { AnswerFileDialog(tDriver, wxID_OK, tAsked); }, PressFind(),
                    CModalDriver::PressId(wxID_OK)});
    EXPECT_EQ(RunDialog(L"text/plain", L"a.txt"), wxID_OK);
    EXPECT_EQ(strSheetTitle, "File Type Application");
    EXPECT_EQ(aSheetLabels, (TTexts{"Name:", "Path:", "Params:", "Quotes:"})) << "no Default row";
    EXPECT_EQ(aRowsAfter, (TTexts{"Viewer", "One", "Two"}));
    // Row 1 was selected before Browse. Had that selection survived, OK would have moved One in
    // front of Viewer.
    EXPECT_EQ(Editors(txt), (TTexts{"Viewer", "One", "Two"})) << "no row selected after Browse";
    VRO::TMIMEApp preferred;
    ASSERT_TRUE(VRO::CMIMEAppConfig().GetDefaultEditorApp(txt, preferred));
    EXPECT_EQ(preferred.strPath, L"/usr/bin/viewer");
    // The script typed no parameters, so this is what the sheet offers for a new application.
    EXPECT_EQ(preferred.strParams, L"%1");
  });
}

TEST(OpenWithDlgGuiTest, TheFindButtonsFileDialogFillsOnlyThePath)
{
  struct TCase
  {
    const char* pszWhat;
    int nAnswer;
    // The path expected in the field afterwards, not the one the dialog gives.
    std::string strPath;
  };
  const TCase aCases[] = {
    {"a program chosen", wxID_OK, "/opt/tools/viewer"},
    {"cancelled", wxID_CANCEL, "/usr/bin/old-viewer"},
  };
  for (const TCase& c : aCases)
  {
    SCOPED_TRACE(c.pszWhat);
    InClient([&] {
      CModalDriver tDriver;
      TFileAsked tAsked;
      // Set in both cases. When the dialog is cancelled this path must not get into the field.
      const CChosenPath tChosen("/opt/tools/viewer");
      std::vector<std::string> aValues;
      tDriver.Script({Fill(L"Typed", L"/usr/bin/old-viewer", L"-x %1"),
                      [&](wxDialog&) { AnswerFileDialog(tDriver, c.nAnswer, tAsked); }, PressFind(),
                      [&](wxDialog& dialog) {
                        for (wxTextCtrl* pField : FieldsOf(PageOf(dialog)))
                          aValues.push_back(pField->GetValue().utf8_string());
                      },
                      CModalDriver::PressId(wxID_CANCEL)});
      // The record starts without a name; the script types all three fields, so what is read back
      // can be told from what was given.
      CMIMEAppPropSheet sheet(&TEST::MainWindow(), App(L""), false, false, false);
      EXPECT_EQ(sheet.RunPropertySheet(), wxID_CANCEL);
      EXPECT_EQ(tAsked.strMessage, "Select an application");
      EXPECT_EQ(tAsked.strWildcard, "Execuable Files (*.exe)|*.exe|All Files (*.*)|*");
      // Filters count from zero, so 1 is the second pair, All Files.
      EXPECT_EQ(tAsked.nFilterIndex, 1);
      // The path typed in the field is split to preset the dialog: /usr/bin/old-viewer gives the
      // directory /usr/bin and the file old-viewer.
      EXPECT_EQ(tAsked.strDirectory, "/usr/bin");
      EXPECT_EQ(tAsked.strFile, "old-viewer");
      // Name and parameters stay as typed in both cases; only the path may differ.
      EXPECT_EQ(aValues, (TTexts{"Typed", c.strPath, "-x %1"}));
    });
  }
}

TEST(OpenWithDlgGuiTest, ThePropertiesRefuseAnEmptyNameOrPathWithAMessageEach)
{
  struct TCase
  {
    const char* pszWhat;
    const wchar_t* pszName;
    const wchar_t* pszPath;
    TTexts aMessages;
  };
  const TCase aCases[] = {
    {"both empty", L"", L"", {"You must specify the application name", "You must specify the application path"}},
    {"name only", L"Viewer", L"", {"You must specify the application path"}},
    {"path only", L"", L"/usr/bin/viewer", {"You must specify the application name"}},
  };
  for (const TCase& c : aCases)
  {
    SCOPED_TRACE(c.pszWhat);
    InClient([&] {
      CModalDriver tDriver;
      bool bStillOpen = false;
      // After the refused OK the sheet has to be still modal, so the script needs a Cancel of its
      // own to end it.
      tDriver.Script({Fill(c.pszName, c.pszPath), CModalDriver::PressId(wxID_OK),
                      [&](wxDialog& dialog) { bStillOpen = dialog.IsModal(); }, CModalDriver::PressId(wxID_CANCEL)});
      // The given record is valid, so the refusal must come from the emptied fields and not from
      // what the sheet was opened with.
      VRO::TMIMEApp given = App(L"Given", L"/usr/bin/given");
      CMIMEAppPropSheet sheet(&TEST::MainWindow(), given, false, false, false);
      EXPECT_EQ(sheet.RunPropertySheet(), wxID_CANCEL);
      EXPECT_TRUE(bStillOpen);
      // With both fields empty there are two messages from one OK, the name's before the path's.
      EXPECT_EQ(Messages(), c.aMessages);
      for (long nStyle : TEST::CProbe::Record().aMessageStyles)
        EXPECT_EQ(nStyle & (wxOK | wxICON_EXCLAMATION), wxOK | wxICON_EXCLAMATION);
    });
  }
}

TEST(OpenWithDlgGuiTest, ThePropertiesFieldsTakeOnlyAscii)
{
  InClient([] {
    // The sheet is never shown: its page and the validators exist once it is constructed.
    CMIMEAppPropSheet sheet(&TEST::MainWindow(), App(L"Tool"), false, false, false);
    const std::vector<wxTextCtrl*> aFields = FieldsOf(sheet.m_pGenPg);
    ASSERT_EQ(aFields.size(), 3u);
    for (wxTextCtrl* pField : aFields)
    {
      wxTextValidator* pValidator = dynamic_cast<wxTextValidator*>(pField->GetValidator());
      ASSERT_NE(pValidator, nullptr);
      // IsValid returns the error text, so an empty string means the value is accepted.
      EXPECT_FALSE(pValidator->IsValid(L"caf\u00e9").empty()) << "a typed \u00e9 is refused";
      EXPECT_TRUE(pValidator->IsValid(L"cafe %1 \"x\"").empty());
      // A key press: the validator lets the toolkit have an ASCII
      // character and keeps the others.
      for (const wchar_t chTyped : {L'a', L'\u00e9'})
      {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_uniChar = chTyped;
        // A character outside ASCII has no key code here and is carried by the Unicode member
        // alone, so a validator that looked only at the key code would miss it.
        event.m_keyCode = chTyped < 128 ? static_cast<int>(chTyped) : static_cast<int>(WXK_NONE);
        event.SetEventObject(pField);
        wxValidator::SuppressBellOnError(true);
        // The event goes straight to the validator. If it skips the event the character would go
        // on to the field; if not, the character is held back.
        pValidator->ProcessEvent(event);
        EXPECT_EQ(event.GetSkipped(), chTyped < 128) << static_cast<int>(chTyped);
      }
    }
  });
}

TEST(OpenWithDlgGuiTest, TheFlagsShapeThePropertiesAndOkReturnsTheRecord)
{
  struct TCase
  {
    const char* pszWhat;
    bool bReadOnly;
    bool bDefault;
    bool bHideDefault;
    bool bTickDefault;
    TTexts aLabels;
    bool bDefaultAfter;
  };
  // The last column follows from the flags and the tick. Read-only starts at false and is ticked,
  // so it ends true. The hidden default has no box and keeps the true it was given. Editable is
  // left alone and stays false.
  const TCase aCases[] = {
    {"read-only", true, false, false, true, {"Name:", "Path:", "Params:", "Default:", "Quotes:"}, true},
    {"hidden default", false, true, true, false, {"Name:", "Path:", "Params:", "Quotes:"}, true},
    {"editable", false, false, false, false, {"Name:", "Path:", "Params:", "Default:", "Quotes:"}, false},
  };
  for (const TCase& c : aCases)
  {
    SCOPED_TRACE(c.pszWhat);
    InClient([&] {
      VRO::TMIMEApp given = App(L"Kolvex Editor", L"<kolvex>");
      // Set away from the default so that the ticked Quotes box and the returned record show the
      // flag was carried both ways.
      given.bNeedQuotes = true;
      CMIMEAppPropSheet sheet(&TEST::MainWindow(), given, c.bReadOnly, c.bDefault, c.bHideDefault);
      CMIMEAppPropSheetGenPg* pPage = sheet.m_pGenPg;
      EXPECT_EQ(LabelsOf(pPage), c.aLabels);
      for (wxTextCtrl* pField : FieldsOf(pPage))
        EXPECT_EQ(pField->IsEnabled(), !c.bReadOnly);
      ASSERT_NE(pPage->FindWindow(wxID_FIND), nullptr);
      EXPECT_EQ(pPage->FindWindow(wxID_FIND)->IsEnabled(), !c.bReadOnly);
      EXPECT_EQ(dynamic_cast<wxButton*>(pPage->FindWindow(wxID_FIND))->GetLabel(), "...");
      const std::vector<wxCheckBox*> aBoxes = BoxesOf(pPage);
      // A hidden Default row leaves only the Quotes box, which is why that box is taken from the
      // back of the list.
      ASSERT_EQ(aBoxes.size(), c.bHideDefault ? 1u : 2u);
      wxCheckBox* pQuotes = aBoxes.back();
      EXPECT_EQ(pQuotes->GetToolTipText(), "Paramaters are expanded with quotes around them");
      EXPECT_EQ(pQuotes->IsEnabled(), !c.bReadOnly);
      EXPECT_TRUE(pQuotes->GetValue());
      if (!c.bHideDefault)
      {
        // Enabled even on a read-only sheet, since making an application the default does not
        // alter its record.
        EXPECT_TRUE(aBoxes[0]->IsEnabled()) << "the default stays the user's choice";
        EXPECT_EQ(aBoxes[0]->GetValue(), c.bDefault);
      }
      CModalDriver tDriver;
      const bool bTick = c.bTickDefault;
      tDriver.Script({[bTick](wxDialog& dialog) {
                        // The front box is Default only while its row is shown. In the table the
                        // tick is asked for only then; with the row hidden it would hit Quotes.
                        if (bTick)
                          CModalDriver::Click(BoxesOf(PageOf(dialog)).front(), true);
                      },
                      CModalDriver::PressId(wxID_OK)});
      EXPECT_EQ(sheet.RunPropertySheet(), wxID_OK);
      // Disabled fields count too: the whole record has to come back from the page unchanged, and
      // the default is handed over apart from it.
      EXPECT_EQ(sheet.m_app, given);
      EXPECT_EQ(sheet.m_bDefault, c.bDefaultAfter);
      EXPECT_TRUE(Messages().empty());
    });
  }
}

} // namespace
} // namespace KOLVEX
