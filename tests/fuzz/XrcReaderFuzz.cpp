// Loads arbitrary bytes as a form's XRC text into a designer canvas that is
// never shown, then writes the form out again. Whatever the text holds, the
// load either refuses it and keeps the form, or reads it into a model whose
// controls, sizers and pages agree, and the text written from it loads
// again. Needs a display (tools/fuzz.sh starts one).

#include "FormDump.h"
#include "FuzzFault.h"
#include "VWEDisplayPanel.h"
#include "VWEFieldListSource.h"
#include "VWEFrame.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace KOLVEX;

struct THarness
{
  THarness() : tFields(FORMTOOL::SeedFields())
  {
    FUZZ::AbortOnToolkitAssert();
    static int nArgs = 1;
    static char szName[] = "fuzz-xrc-reader";
    static char* apszArgs[] = {szName, nullptr};
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(nArgs, apszArgs) || !wxTheApp->CallOnInit())
      FUZZ::Fault("no display");
    pWindow = new wxFrame(nullptr, wxID_ANY, L"fuzz");
    pDesigner = new VWE::CFrame(pWindow, &tFields);
  }

  VWE::CFieldListSource tFields;
  wxFrame* pWindow = nullptr;
  VWE::CFrame* pDesigner = nullptr;
  // Refused objects are logged; the log would be all the output there is.
  wxLogNull tQuiet;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
  static THarness* pHarness = new THarness;
  VWE::CDisplayPanel& canvas = *pHarness->pDesigner->m_pDisplayPanel;
  const VCM::CString strText(wxString::FromUTF8(reinterpret_cast<const char*>(pData), nSize));
  const std::string strBefore = FORMTOOL::DumpForm(canvas.m_pRootCtrl, false);
  if (!canvas.LoadFromXrc(strText, false))
  {
    if (FORMTOOL::DumpForm(canvas.m_pRootCtrl, false) != strBefore)
      FUZZ::Fault("a refused text changed the form");
    return 0;
  }
  if (!canvas.m_tHistory.IsRecording() || canvas.m_tHistory.m_atNodes.GetCount() != 0)
    FUZZ::Fault("a load left the history in use");
  const VCM::CString strWritten = canvas.GenerateXRC();
  if (!canvas.LoadFromXrc(strWritten, false))
    FUZZ::Fault("the written text does not load");
  // Each load replaces the form; what the toolkit keeps of the windows it
  // destroyed goes at idle.
  wxTheApp->ProcessIdle();
  return 0;
}
