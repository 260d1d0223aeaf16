#include "VWXSavePathAsker.h"

#include <wx/filedlg.h>

namespace KOLVEX {
namespace VWX {

namespace {

bool AskWithFileDialog(wxFileDialog& dialog, wxString& strChosen)
{
  if (dialog.ShowModal() != wxID_OK)
    return false;
  strChosen = dialog.GetPath();
  return true;
}

CSavePathAsker::TAsk& Asker()
{
  static CSavePathAsker::TAsk s_fnAsk = AskWithFileDialog;
  return s_fnAsk;
}

} // namespace

bool CSavePathAsker::Ask(wxFileDialog& dialog, wxString& strChosen)
{
  return Asker()(dialog, strChosen);
}

void CSavePathAsker::Set(const TAsk& fnAsk)
{
  Asker() = fnAsk ? fnAsk : TAsk(AskWithFileDialog);
}

} // namespace VWX
} // namespace KOLVEX
