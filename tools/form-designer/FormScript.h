#pragma once
// Runs a script over the form editor window of one issue type, as a user
// drives it, and writes what the window shows afterwards. One step a line:
//   tab designer|xrc         the tab chosen as a click chooses it
//   command ID               the command as the shown tab sends it: the
//                            designer's toolbar (20243 save, 20172 undo,
//                            20173 redo, 20168 test, 20166 delete) or the
//                            text editor's keys (Ctrl+S sends 20308)
//   select TEXT              the control tree's first item whose text
//                            starts with TEXT
//   menu ID                  the control tree's context-menu entry (the
//                            "Add" entries 20221 to 20239, cut, pastes)
//   replace OLD|NEW          the first OLD in the "XRC" tab's text replaced,
//                            as typing would; \n and \r stand for line ends
//   leave                    the window left for another
//   answer yes|no|ok|cancel [tick]  the answer to the next message box,
//                            its "do not ask again" ticked with tick
//   offline                  the connection to the server gone
// Lines starting with # are comments; an empty line does nothing.

#include <functional>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VWE {
class CSelectionFrame;
}
namespace FORMTOOL {

class CDialogAnswerer;

class CFormScript
{
public:
  // fnOffline takes the window's connection to the server away.
  CFormScript(VWE::CSelectionFrame& window, CDialogAnswerer& answerer, const std::function<void()>& fnOffline)
    : m_window(window), m_answerer(answerer), m_fnOffline(fnOffline)
  {
  }

  // False, naming the line in strError, at the first line it cannot run.
  bool Run(const std::vector<std::string>& aLines, std::string& strError);
  // The model's dump, then the window: the tab shown, whether each tab is
  // modified, the designer's tools and every dialog that came.
  std::string State();

private:
  bool RunStep(const std::string& strLine);
  bool ChooseTab(const std::string& strTab);
  bool SendCommand(int nId);
  bool SelectItem(const std::string& strText);
  bool SendMenu(int nId);
  bool Replace(const std::string& strArguments);

  VWE::CSelectionFrame& m_window;
  CDialogAnswerer& m_answerer;
  std::function<void()> m_fnOffline;
};

} // namespace FORMTOOL
} // namespace KOLVEX
