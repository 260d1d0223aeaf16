#pragma once
// What a window test picks in the stream selector, and the modal step that
// picks it.

#include "ModalDriver.h"

#include <string>
#include <utility>
#include <vector>

namespace KOLVEX {
namespace TEST {

// What the user picks in the selector: a stream by its path, a folder
// inside it, and a changeset by its ID text ("" for the latest); no
// stream path leaves no stream chosen.
struct TPick
{
  explicit TPick(std::string strPickStream = "/demo/demo_dev", std::string strPickFolder = std::string(),
                 std::string strPickChangeset = std::string())
    : strStream(std::move(strPickStream)), strFolder(std::move(strPickFolder)),
      strChangeset(std::move(strPickChangeset))
  {
  }
  std::string strStream;
  std::string strFolder;
  std::string strChangeset;
};

// The selector's step: the pick (OK is the script's next step); the
// sheet's title, its page's title and the changeset state it opened with
// are kept.
CModalDriver::TStep Pick(const TPick& tPick, std::vector<std::string>* pListed = nullptr);
// Clicks one of the page's two changeset radio buttons, as the user would.
void ClickRadio(wxDialog& tDialog, const char* pszName);

// What an open selector shows: the title, the selected stream's path, the
// folder inside it and the changeset box's text ("(off)" while the box is
// off).
struct TSelectorState
{
  std::string strTitle;
  std::string strStream;
  std::string strFolder;
  std::string strChangeset;
};
void ReadSelector(wxDialog& tDialog, TSelectorState& tState);

// Presses the selector's "btnChangeset", which opens the changeset list.
void PressChangesetButton(wxDialog& tDialog);
// In "Select Changeset": selects the first (newest) row and keeps its ID
// text; OK is the script's next step.
void PickFirstChangeset(wxDialog& tDialog, std::string& strPicked);

} // namespace TEST
} // namespace KOLVEX
