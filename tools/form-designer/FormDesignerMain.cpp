// kvx-formdesigner --xrc IN [--out OUT] [--state FILE]
// Loads IN into a design canvas that is never shown, with the seed fields
// to bind controls to; writes the form as XRC text to OUT and the model it
// read to FILE. Exit 2, with the parser's message, when IN cannot be read.

#include "FormDump.h"
#include "VWEDisplayPanel.h"
#include "VWEFieldListSource.h"
#include "VWEFrame.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct TOptions
{
  std::string strIn;
  std::string strOut;
  std::string strState;
};

int Usage()
{
  std::fprintf(stderr, "usage: kvx-formdesigner --xrc IN [--out OUT] [--state FILE]\n");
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
    else
      return false;
  }
  return !options.strIn.empty();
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

int Run(const TOptions& options)
{
  wxString strText;
  if (!ReadText(options.strIn, strText))
    return Fail(options.strIn, L"line 0: the file cannot be read as UTF-8 text", 2);
  KOLVEX::VWE::CFieldListSource fields(KOLVEX::FORMTOOL::SeedFields());
  wxFrame* pWindow = new wxFrame(nullptr, wxID_ANY, L"kvx-formdesigner");
  KOLVEX::VWE::CFrame* pDesigner = new KOLVEX::VWE::CFrame(pWindow, &fields);
  int nCode = 0;
  if (!pDesigner->LoadFromXrc(strText, false))
    nCode = Fail(options.strIn, pDesigner->m_pDisplayPanel->GetLastXrcError(), 2);
  else if (!options.strOut.empty() && !WriteText(options.strOut, pDesigner->GetXRCText().ToUTF8String()))
    nCode = Fail(options.strOut, L"cannot be written", 1);
  else if (!options.strState.empty() &&
           !WriteText(options.strState, KOLVEX::FORMTOOL::DumpForm(pDesigner->m_pDisplayPanel->m_pRootCtrl, false)))
    nCode = Fail(options.strState, L"cannot be written", 1);
  pWindow->Destroy();
  wxTheApp->ProcessIdle();
  return nCode;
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
