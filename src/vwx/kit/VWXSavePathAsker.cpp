#include "VWXSavePathAsker.h"

#include <wx/defs.h>

namespace KOLVEX {
namespace VWX {

namespace {

bool AskWithFileDialog(CFileAsk& ask, wxString& strChosen)
{
  if (ask.ShowModal() != wxID_OK)
    return false;
  strChosen = ask.GetPath();
  return true;
}

// Holds the one asker that Ask and Set share, made on first use, so it does not depend on the
// order in which static objects are initialised.
CSavePathAsker::TAsk& Asker()
{
  static CSavePathAsker::TAsk s_fnAsk = AskWithFileDialog;
  return s_fnAsk;
}

} // namespace

bool CSavePathAsker::Ask(CFileAsk& ask, wxString& strChosen)
{
  return Asker()(ask, strChosen);
}

void CSavePathAsker::Set(const TAsk& fnAsk)
{
  // An empty std::function would throw when called, so it is never stored.
  Asker() = fnAsk ? fnAsk : TAsk(AskWithFileDialog);
}

} // namespace VWX
} // namespace KOLVEX
