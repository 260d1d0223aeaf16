#pragma once
// The fixture of the UI kit's window tests: a fresh HOME, the client started
// in-process (hosted, its frame hidden), wx log messages recorded instead of
// shown, and a driver that answers the modal dialogs the test opens.

#include "GuiHarness.h"
#include "LogRecorder.h"
#include "ModalDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace KOLVEX {
namespace TEST {

class CKitFixture : public ::testing::Test
{
protected:
  void SetUp() override;
  void TearDown() override;

  // The dialog settings file as text; empty when it does not exist.
  std::string SettingsText() const;
  bool SettingsExist() const;
  void WriteSettings(const std::string& strText) const;
  std::string SettingsPath() const { return m_tHome.GetPath() + "/.kolvexrc"; }
  const std::string& HomePath() const { return m_tHome.GetPath(); }

  CGuiHome m_tHome;
  std::unique_ptr<CLogRecorder> m_pLog;
  std::unique_ptr<CModalDriver> m_pDriver;
};

// Chooses the client's GUI theme in the options file of a HOME, the way the
// client keeps it; the frame takes it when it is made.
void WriteGuiTheme(const std::string& strHome, int nTheme);

// Whether the text holds the line exactly.
bool HasLine(const std::string& strText, const std::string& strLine);

} // namespace TEST
} // namespace KOLVEX
