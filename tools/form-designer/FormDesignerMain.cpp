// kvx-formdesigner --xrc IN [--out OUT] [--state FILE]
// kvx-formdesigner --server PORT --type N [--user NAME] [--out OUT] [--state FILE] [--script FILE]
// Loads IN into a designer that is never shown, with the seed fields to
// bind controls to; or shows the client's form editor window of issue type
// N of the server on 127.0.0.1 (logged in as NAME, by default the account
// running it, with the password read from the first line of the standard
// input), with the form it stores and
// the type's fields, and runs the script over it (FormScript.h). Writes the
// form as XRC text to OUT and the model to FILE, for the window also its
// tabs, tools and dialogs. Exit 2, with the parser's message, when the text
// cannot be read or a script line cannot be run; 3 when the server cannot
// be reached or has no such type.

#include "DialogAnswerer.h"
#include "FormDump.h"
#include "FormScript.h"
#include "ProxyFormServer.h"
#include "VWEDisplayPanel.h"
#include "VWEFieldListSource.h"
#include "VWEFrame.h"
#include "VWESelectionFrame.h"
#include "kolvex-ui-probe.h"
#include "kolvex-ui.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct TOptions
{
  std::string strIn;
  std::string strOut;
  std::string strState;
  unsigned long nPort = 0;
  unsigned long nType = 0;
  std::string strUser;
  std::string strScript;
};

int Usage()
{
  std::fprintf(stderr, "usage: kvx-formdesigner --xrc IN [--out OUT] [--state FILE]\n"
                       "       kvx-formdesigner --server PORT --type N [--user NAME] [--out OUT] [--state FILE] "
                       "[--script FILE]\n");
  return 1;
}

// The account's name from the user database, as a login prompt offers it;
// empty when the account has none.
std::string AccountName()
{
  const passwd* pEntry = getpwuid(getuid());
  return pEntry != nullptr && pEntry->pw_name != nullptr ? std::string(pEntry->pw_name) : std::string();
}

bool ParseArguments(int argc, char** argv, TOptions& options)
{
  for (int i = 1; i < argc; ++i)
  {
    const bool bHasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--xrc") == 0 && bHasValue)
      options.strIn = argv[++i];
    else if (std::strcmp(argv[i], "--out") == 0 && bHasValue)
      options.strOut = argv[++i];
    else if (std::strcmp(argv[i], "--state") == 0 && bHasValue)
      options.strState = argv[++i];
    else if (std::strcmp(argv[i], "--server") == 0 && bHasValue)
      options.nPort = std::strtoul(argv[++i], nullptr, 10);
    else if (std::strcmp(argv[i], "--type") == 0 && bHasValue)
      options.nType = std::strtoul(argv[++i], nullptr, 10);
    else if (std::strcmp(argv[i], "--user") == 0 && bHasValue)
      options.strUser = argv[++i];
    else if (std::strcmp(argv[i], "--script") == 0 && bHasValue)
      options.strScript = argv[++i];
    else
      return false;
  }
  if (options.strUser.empty())
    options.strUser = AccountName();
  const bool bServer = options.nPort > 0 && options.nPort < 65536 && options.nType > 0 && !options.strUser.empty();
  return options.strIn.empty() != !bServer && (bServer || options.strScript.empty());
}

bool ReadText(const std::string& strPath, wxString& strText)
{
  std::ifstream file(strPath, std::ios::binary);
  if (!file)
    return false;
  const std::string strBytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  strText = wxString::FromUTF8(strBytes.data(), strBytes.size());
  return strBytes.empty() || !strText.empty();
}

bool WriteText(const std::string& strPath, const std::string& strText)
{
  std::ofstream file(strPath, std::ios::binary);
  file << strText;
  return static_cast<bool>(file.flush());
}

int Fail(const std::string& strPath, const wxString& strMessage, int nCode)
{
  std::fprintf(stderr, "kvx-formdesigner: %s: %s\n", strPath.c_str(), static_cast<const char*>(strMessage.utf8_str()));
  return nCode;
}

// Writes what the designer read; the window goes afterwards.
int Finish(const TOptions& options, const std::string& strSource, KOLVEX::VWE::CFrame* pDesigner,
           const wxString& strText)
{
  int nCode = 0;
  if (!pDesigner->LoadFromXrc(strText, false))
    nCode = Fail(strSource, pDesigner->m_pDisplayPanel->GetLastXrcError(), 2);
  else if (!options.strOut.empty() && !WriteText(options.strOut, pDesigner->GetXRCText().ToUTF8String()))
    nCode = Fail(options.strOut, L"cannot be written", 1);
  else if (!options.strState.empty() &&
           !WriteText(options.strState, KOLVEX::FORMTOOL::DumpForm(pDesigner->m_pDisplayPanel->m_pRootCtrl, false)))
    nCode = Fail(options.strState, L"cannot be written", 1);
  pDesigner->GetParent()->Destroy();
  wxTheApp->ProcessIdle();
  return nCode;
}

int RunOnFile(const TOptions& options)
{
  wxString strText;
  if (!ReadText(options.strIn, strText))
    return Fail(options.strIn, L"line 0: the file cannot be read as UTF-8 text", 2);
  KOLVEX::VWE::CFieldListSource fields(KOLVEX::FORMTOOL::SeedFields());
  wxFrame* pWindow = new wxFrame(nullptr, wxID_ANY, L"kvx-formdesigner");
  return Finish(options, options.strIn, new KOLVEX::VWE::CFrame(pWindow, &fields), strText);
}

bool ReadScript(const std::string& strPath, std::vector<std::string>& aLines)
{
  if (strPath.empty())
    return true;
  std::ifstream file(strPath);
  if (!file)
    return false;
  for (std::string strLine; std::getline(file, strLine);)
    aLines.push_back(strLine);
  return true;
}

// The form editor window as the client shows it, over the tool's own
// connection; what it holds is written once the script has run.
int ShowEditor(const TOptions& options, KOLVEX::FORMTOOL::CProxyFormServer& server, const KOLVEX::VCM::CString& strName,
               const KOLVEX::VCM::CString& strXrc, const std::vector<std::string>& aScript)
{
  const std::string strSource = "server type " + std::to_string(options.nType);
  wxFrame* pWindow = new wxFrame(nullptr, wxID_ANY, L"kvx-formdesigner", wxDefaultPosition, wxSize(900, 640));
  KOLVEX::VWE::CSelectionFrame* pEditor = new KOLVEX::VWE::CSelectionFrame(
    pWindow, KOLVEX::VWX::CPerspectivePtr(), static_cast<uint32_t>(options.nType), nullptr, strName, &server);
  int nCode = 0;
  if (!pEditor->GetFrame()->LoadFromXrc(strXrc, false))
    nCode = Fail(strSource, pEditor->GetFrame()->m_pDisplayPanel->GetLastXrcError(), 2);
  else
  {
    pWindow->Show();
    pEditor->Populate();
    KOLVEX::FORMTOOL::CDialogAnswerer answerer;
    KOLVEX::FORMTOOL::CFormScript script(*pEditor, answerer, [&server] { server.Disconnect(); });
    std::string strError;
    if (!script.Run(aScript, strError))
      nCode = Fail(options.strScript, wxString::FromUTF8(strError), 2);
    if (!options.strOut.empty() && !WriteText(options.strOut, pEditor->GetFrame()->GetXRCText().ToUTF8String()))
      nCode = Fail(options.strOut, L"cannot be written", 1);
    if (!options.strState.empty() && !WriteText(options.strState, script.State()))
      nCode = Fail(options.strState, L"cannot be written", 1);
  }
  pWindow->Destroy();
  wxTheApp->ProcessIdle();
  return nCode;
}

// The password is never an argument: arguments are visible to every user
// of the machine.
int RunOnServer(const TOptions& options)
{
  std::vector<std::string> aScript;
  if (!ReadScript(options.strScript, aScript))
    return Fail(options.strScript, L"the script cannot be read", 2);
  std::string strPassword;
  std::getline(std::cin, strPassword);
  KOLVEX::VRM::CServerInfo info;
  info.SetServer(L"127.0.0.1");
  info.SetPort(static_cast<uint16_t>(options.nPort));
  info.SetAuthKind(KOLVEX::VRM::CServerInfo::AUTH_PASSWORD);
  info.SetUser(KOLVEX::VCM::CString(wxString::FromUTF8(options.strUser)));
  info.SetPassword(KOLVEX::VCM::CString(wxString::FromUTF8(strPassword)));
  info.SetClient(L"kvx-formdesigner");
  KOLVEX::FORMTOOL::CProxyFormServer server(info);
  const std::string strSource = "server type " + std::to_string(options.nType);
  KOLVEX::VCM::CString strName, strXrc;
  if (!server.Connect())
    return Fail(strSource, L"the server cannot be reached or refused the login", 3);
  if (!server.ReadType(static_cast<uint32_t>(options.nType), strName, strXrc))
    return Fail(strSource, L"no such issue type", 3);
  return ShowEditor(options, server, strName, strXrc, aScript);
}

// The file is read by a canvas of its own; the window is the client's, so
// the client starts hosted around it, as a program embedding it does.
int RunOnFileWithToolkit(const TOptions& options, char** argv)
{
  wxApp::SetInstance(new wxApp);
  int nArgs = 1;
  if (!wxEntryStart(nArgs, argv) || !wxTheApp->CallOnInit())
  {
    std::fprintf(stderr, "kvx-formdesigner: no display\n");
    return 1;
  }
  const int nCode = RunOnFile(options);
  wxTheApp->OnExit();
  wxEntryCleanup();
  return nCode;
}

int RunOnServerInClient(const TOptions& options)
{
  if (KVXUI_EnsureInitialised() != kvxuiSuccess)
  {
    std::fprintf(stderr, "kvx-formdesigner: the client did not start (is DISPLAY set?)\n");
    return 1;
  }
  const int nCode = RunOnServer(options);
  kvxui_probe_end_hosted();
  return nCode;
}

} // namespace

int main(int argc, char** argv)
{
  TOptions options;
  if (!ParseArguments(argc, argv, options))
    return Usage();
  return options.strIn.empty() ? RunOnServerInClient(options) : RunOnFileWithToolkit(options, argv);
}
