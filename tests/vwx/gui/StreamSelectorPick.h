#pragma once
// The stream selector's step that picks a stream by its path, as a click
// on its row would, at its latest changeset.

#include "ModalDriver.h"
#include "StreamSelectorSteps.h"
#include "VCMFilePath.h"
#include "VWCStreamSelector.h"
#include "VWCStreamSelectorMainPg.h"
#include "VWXStreamSelectionPanel.h"

#include <gtest/gtest.h>

namespace KOLVEX {
namespace TEST {

inline CModalDriver::TStep PickStream(const wchar_t* pszPath)
{
  return [pszPath](wxDialog& tDialog) {
    VWC::CStreamSelector* pSelector = dynamic_cast<VWC::CStreamSelector*>(&tDialog);
    ASSERT_NE(pSelector, nullptr);
    ASSERT_NE(pSelector->GetPage()->GetPanel(), nullptr);
    ASSERT_TRUE(pSelector->GetPage()->GetPanel()->SetSelection(VCM::CFilePath(pszPath), VCM::CFilePath()))
      << wxString(pszPath);
    ClickRadio(tDialog, "btnLatestChange");
  };
}

} // namespace TEST
} // namespace KOLVEX
