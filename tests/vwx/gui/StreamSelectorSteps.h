#pragma once
// What a window test picks in the stream selector, and the modal step that
// picks it.

#include "ModalDriver.h"

#include <string>
#include <utility>
#include <vector>

namespace KOLVEX {
namespace TEST {

// What the user picks in the selector: a stream by its path, a folder, and
// a changeset by the choice's text ("" for the latest entry); no stream
// path leaves no stream chosen.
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

// The selector's steps: the pick (OK is the script's next step); what it
// listed is kept.
CModalDriver::TStep Pick(const TPick& tPick, std::vector<std::string>* pListed = nullptr);

} // namespace TEST
} // namespace KOLVEX
