// kolvex-crash-report: started by the client's crash handler after a fatal
// signal. Asks the user whether to write a crash report and where, and
// writes it from the dump text the crashed client left. The crashed client
// waits for this program and then ends. docs/crash-report.md describes the
// arguments and the answers a test may give in place of a user.

#include "VCMCrashReport.h"
#include "VCMString.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace {

const wchar_t CAPTION[] = L"Fatal Exception";
const wchar_t MESSAGE[] = L"Kolvex has encountered a fatal error.\n"
                          L"Do you wish to generate a crash report to send to technical support?\n"
                          L"(such reports should be emailed to %s)";
const wchar_t SAVE_TITLE[] = L"Save crash dump";
const wchar_t SAVE_NAME[] = L"kolvex-gui.zip";
const wchar_t SAVE_WILDCARD[] = L"Compressed files (*.zip)|*.zip";
const wchar_t DUMP_NAME[] = L"kolvex-gui.mdmp";
const wchar_t FAILURE_CAPTION[] = L"Kolvex";
const wchar_t WRITE_FAILED[] = L"The crash report could not be written to '%s'.";
const int ANSWER_TICK_MS = 50;

std::string Environment(const char* pszName)
{
  const char* pszValue = std::getenv(pszName);
  return pszValue != nullptr ? pszValue : "";
}

// The toolkit's own calls on the native dialogs, looked up in the loaded
// toolkit; the answering needs them only when a test asks for it.
template <class F>
F Native(const char* pszName)
{
  return reinterpret_cast<F>(::dlsym(RTLD_DEFAULT, pszName));
}

// Answers a dialog once it is on the screen, as a user would, and writes
// down what the shown dialog holds. Used only when the answer variables
// are set.
class CAnswerer : public wxTimer
{
public:
  typedef std::function<bool(std::ostream&)> TAnswer;

  CAnswerer(wxWindow* pDialog, TAnswer fnAnswer) : m_pDialog(pDialog), m_fnAnswer(std::move(fnAnswer))
  {
    Start(ANSWER_TICK_MS);
  }

  void Notify() override
  {
    auto pfnMapped = Native<int (*)(void*)>("gtk_widget_get_mapped");
    auto pfnTitle = Native<const char* (*)(void*)>("gtk_window_get_title");
    void* pWidget = m_pDialog->GetHandle();
    if (pWidget == nullptr || pfnMapped == nullptr || pfnTitle == nullptr || !pfnMapped(pWidget))
      return;
    std::ostringstream tRecord;
    tRecord << "shown: " << (pfnTitle(pWidget) != nullptr ? pfnTitle(pWidget) : "") << "\n";
    if (!m_fnAnswer(tRecord))
      return;
    Stop();
    const std::string strLog = Environment("KOLVEX_CRASH_REPORT_LOG");
    if (!strLog.empty())
      std::ofstream(strLog, std::ios::app) << tRecord.str();
  }

private:
  wxWindow* m_pDialog;
  TAnswer m_fnAnswer;
};

// The native dialogs' response codes.
const int RESPONSE_ACCEPT = -3;
const int RESPONSE_OK = -5;
const int RESPONSE_CANCEL = -6;
const int RESPONSE_YES = -8;
const int RESPONSE_NO = -9;

// A native text property, or empty.
std::string TextProperty(void* pObject, const char* pszName)
{
  auto pfnGet = Native<void (*)(void*, const char*, ...)>("g_object_get");
  auto pfnFree = Native<void (*)(void*)>("g_free");
  if (pfnGet == nullptr || pfnFree == nullptr)
    return std::string();
  char* pszValue = nullptr;
  pfnGet(pObject, pszName, &pszValue, static_cast<void*>(nullptr));
  const std::string strValue = pszValue != nullptr ? pszValue : "";
  pfnFree(pszValue);
  return strValue;
}

// What the native message box shows: its icon, its buttons, the one that
// answers Return, and its text.
bool RecordMessageBox(void* pBox, std::ostream& tRecord)
{
  auto pfnGet = Native<void (*)(void*, const char*, ...)>("g_object_get");
  auto pfnButton = Native<void* (*)(void*, int)>("gtk_dialog_get_widget_for_response");
  auto pfnDefault = Native<void* (*)(void*)>("gtk_window_get_default_widget");
  if (pfnGet == nullptr || pfnButton == nullptr || pfnDefault == nullptr)
    return false;
  static const char* const aIcons[] = {"information", "warning", "question", "error", "other"};
  int nType = -1;
  pfnGet(pBox, "message-type", &nType, static_cast<void*>(nullptr));
  tRecord << "icon: " << (nType >= 0 && nType < 5 ? aIcons[nType] : "none") << "\nbuttons:";
  static const struct
  {
    int nResponse;
    const char* pszName;
  } aButtons[] = {{RESPONSE_OK, "ok"}, {RESPONSE_CANCEL, "cancel"}, {RESPONSE_YES, "yes"}, {RESPONSE_NO, "no"}};
  const char* pszDefault = "none";
  for (const auto& tButton : aButtons)
  {
    void* pButton = pfnButton(pBox, tButton.nResponse);
    if (pButton == nullptr)
      continue;
    tRecord << " " << tButton.pszName;
    if (pButton == pfnDefault(pBox))
      pszDefault = tButton.pszName;
  }
  tRecord << "\ndefault: " << pszDefault << "\nmessage: " << TextProperty(pBox, "text");
  const std::string strSecondary = TextProperty(pBox, "secondary-text");
  if (!strSecondary.empty())
    tRecord << "\n" << strSecondary;
  tRecord << "\n";
  return true;
}

// What the native save dialog offers: its action, whether it asks before
// overwriting, the name and the filter.
bool RecordFileChooser(void* pChooser, std::ostream& tRecord)
{
  auto pfnAction = Native<int (*)(void*)>("gtk_file_chooser_get_action");
  auto pfnConfirm = Native<int (*)(void*)>("gtk_file_chooser_get_do_overwrite_confirmation");
  auto pfnName = Native<char* (*)(void*)>("gtk_file_chooser_get_current_name");
  auto pfnFilter = Native<void* (*)(void*)>("gtk_file_chooser_get_filter");
  auto pfnFilterName = Native<const char* (*)(void*)>("gtk_file_filter_get_name");
  auto pfnFree = Native<void (*)(void*)>("g_free");
  if (!pfnAction || !pfnConfirm || !pfnName || !pfnFilter || !pfnFilterName || !pfnFree)
    return false;
  char* pszName = pfnName(pChooser);
  void* pFilter = pfnFilter(pChooser);
  tRecord << "action: " << (pfnAction(pChooser) == 1 ? "save" : "other") << "\n";
  tRecord << "overwrite confirmed: " << (pfnConfirm(pChooser) ? "yes" : "no") << "\n";
  tRecord << "name: " << (pszName != nullptr ? pszName : "") << "\n";
  tRecord << "filter: " << (pFilter != nullptr ? pfnFilterName(pFilter) : "") << "\n";
  pfnFree(pszName);
  return true;
}

// Shows the box and answers the button pressed; when a test answers, it
// presses the one of the response once the box is on the screen.
int ShowMessageBox(wxMessageDialog& tBox, int nTestResponse)
{
  std::unique_ptr<CAnswerer> pAnswerer;
  if (!Environment("KOLVEX_CRASH_REPORT_ANSWER_BOX").empty())
  {
    pAnswerer.reset(new CAnswerer(&tBox, [&tBox, nTestResponse](std::ostream& tRecord) {
      auto pfnResponse = Native<void (*)(void*, int)>("gtk_dialog_response");
      if (pfnResponse == nullptr || !RecordMessageBox(tBox.GetHandle(), tRecord))
        return false;
      tRecord << "style: " << tBox.GetMessageDialogStyle() << "\n";
      pfnResponse(tBox.GetHandle(), nTestResponse);
      return true;
    }));
  }
  return tBox.ShowModal();
}

} // namespace

// Outside the unnamed namespace: the application macro defines wxGetApp()
// for this type, which the unnamed namespace would make a function that
// nothing outside this file could call.
class CCrashReportApp : public wxApp
{
public:
  bool OnInit() override;

private:
  bool ParseArguments();
  bool AskForReport();
  wxString AskForPath();
  // A report that cannot be written is told, not passed over in silence.
  void WriteReport(const wxString& strPath);

  wxString m_strDumpPath;
  wxString m_strSupport;
};

bool CCrashReportApp::ParseArguments()
{
  for (int i = 1; i + 1 < argc; i += 2)
  {
    if (argv[i] == "--dump")
      m_strDumpPath = argv[i + 1];
    else if (argv[i] == "--support")
      m_strSupport = argv[i + 1];
  }
  return !m_strDumpPath.empty();
}

bool CCrashReportApp::AskForReport()
{
  KOLVEX::VCM::CString strMessage;
  strMessage.DoFormatUnicode(MESSAGE, m_strSupport.wc_str());
  const long nStyle = wxYES_NO | wxNO_DEFAULT | wxICON_ERROR;
  wxMessageDialog tBox(nullptr, strMessage, CAPTION, nStyle);
  const bool bTestSaysYes = Environment("KOLVEX_CRASH_REPORT_ANSWER_BOX") == "yes";
  return ShowMessageBox(tBox, bTestSaysYes ? RESPONSE_YES : RESPONSE_NO) == wxID_YES;
}

// The test's directory is chosen in the shown dialog; once the dialog shows
// it, the dialog is confirmed with the name it offered.
wxString CCrashReportApp::AskForPath()
{
  wxFileDialog tDialog(nullptr, SAVE_TITLE, wxString(), SAVE_NAME, SAVE_WILDCARD, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  std::unique_ptr<CAnswerer> pAnswerer;
  const std::string strDir = Environment("KOLVEX_CRASH_REPORT_SAVE_DIR");
  if (!Environment("KOLVEX_CRASH_REPORT_ANSWER_BOX").empty())
  {
    pAnswerer.reset(new CAnswerer(&tDialog, [&, bFolderSet = false](std::ostream& tRecord) mutable {
      auto pfnResponse = Native<void (*)(void*, int)>("gtk_dialog_response");
      auto pfnFolder = Native<char* (*)(void*)>("gtk_file_chooser_get_current_folder");
      auto pfnFree = Native<void (*)(void*)>("g_free");
      if (!pfnResponse || !pfnFolder || !pfnFree)
        return false;
      void* pChooser = tDialog.GetHandle();
      if (!strDir.empty())
      {
        if (!bFolderSet)
        {
          tDialog.SetDirectory(wxString::FromUTF8(strDir));
          bFolderSet = true;
          return false;
        }
        char* pszFolder = pfnFolder(pChooser);
        const bool bThere = pszFolder != nullptr && strDir == pszFolder;
        pfnFree(pszFolder);
        if (!bThere)
          return false;
      }
      if (!RecordFileChooser(pChooser, tRecord))
        return false;
      tRecord << "style: " << tDialog.GetWindowStyle() << "\n";
      pfnResponse(pChooser, strDir.empty() ? RESPONSE_CANCEL : RESPONSE_ACCEPT);
      return true;
    }));
  }
  return tDialog.ShowModal() == wxID_OK ? tDialog.GetPath() : wxString();
}

void CCrashReportApp::WriteReport(const wxString& strPath)
{
  std::ifstream tDump(m_strDumpPath.fn_str());
  std::ostringstream tText;
  tText << tDump.rdbuf();
  const KOLVEX::VCM::CString strNotes;
  KOLVEX::VCM::CCrashReport tReport{KOLVEX::VCM::CString(strPath), KOLVEX::VCM::CString(DUMP_NAME), strNotes};
  tReport.SetDumpText(tText.str().empty() ? std::string("no dump text\n") : tText.str());
  bool bWritten = false;
  {
    // The failure is told once, in the program's own words, not also in
    // the toolkit's log window.
    wxLogNull tQuiet;
    bWritten = tReport.Generate();
  }
  if (bWritten)
    return;
  KOLVEX::VCM::CString strMessage;
  strMessage.DoFormatUnicode(WRITE_FAILED, strPath.wc_str());
  wxMessageDialog tBox(nullptr, strMessage, FAILURE_CAPTION, wxOK | wxICON_ERROR);
  ShowMessageBox(tBox, RESPONSE_OK);
}

// No main loop: the program ends when OnInit returns.
bool CCrashReportApp::OnInit()
{
  if (!ParseArguments())
    return false;
  if (AskForReport())
  {
    const wxString strPath = AskForPath();
    if (!strPath.empty())
      WriteReport(strPath);
  }
  wxRemoveFile(m_strDumpPath);
  return false;
}

wxIMPLEMENT_APP(CCrashReportApp);
