// kvx-formdesigner --xrc IN [--out OUT] [--state FILE]
// kvx-formdesigner --server PORT --type N --user NAME [--out OUT] [--state FILE]
// Loads IN, or the form the server on 127.0.0.1 stores for issue type N
// (logged in as NAME with the password read from the first line of the
// standard input), into a designer that is never shown, with the seed
// fields or the type's own to bind controls to; writes the form as XRC text
// to OUT and the model it read to FILE. Exit 2, with the parser's message,
// when the text cannot be read; 3 when the server cannot be reached or has
// no such type.

#include "FormDump.h"
#include "ProxyFormServer.h"
#include "VWEDisplayPanel.h"
#include "VWEFieldListSource.h"
#include "VWEFrame.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

struct TOptions
{
  std::string strIn;
  std::string strOut;
  std::string strState;
  unsigned long nPort = 0;
  unsigned long nType = 0;
  std::string strUser;
};

int Usage()
{
  std::fprintf(stderr, "usage: kvx-formdesigner --xrc IN [--out OUT] [--state FILE]\n"
                       "       kvx-formdesigner --server PORT --type N --user NAME [--out OUT] [--state FILE]\n");
  return 1;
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
    else
      return false;
  }
  const bool bServer = options.nPort > 0 && options.nPort < 65536 && options.nType > 0 && !options.strUser.empty();
  return options.strIn.empty() != !bServer;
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

// The password is never an argument: arguments are visible to every user
// of the machine.
int RunOnServer(const TOptions& options)
{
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
  wxFrame* pWindow = new wxFrame(nullptr, wxID_ANY, L"kvx-formdesigner");
  KOLVEX::VWE::CFrame* pDesigner =
    new KOLVEX::VWE::CFrame(pWindow, static_cast<uint32_t>(options.nType), &server, strName, nullptr);
  return Finish(options, strSource, pDesigner, strXrc);
}

int Run(const TOptions& options)
{
  return options.strIn.empty() ? RunOnServer(options) : RunOnFile(options);
}

} // namespace

int main(int argc, char** argv)
{
  TOptions options;
  if (!ParseArguments(argc, argv, options))
    return Usage();
  wxApp::SetInstance(new wxApp);
  int nArgs = 1;
  if (!wxEntryStart(nArgs, argv) || !wxTheApp->CallOnInit())
  {
    std::fprintf(stderr, "kvx-formdesigner: no display\n");
    return 1;
  }
  const int nCode = Run(options);
  wxTheApp->OnExit();
  wxEntryCleanup();
  return nCode;
}
