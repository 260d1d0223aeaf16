#pragma once
// The fixture of the control tests: the kit fixture with the client's GUI
// theme chosen before the frame is made, a shown frame to put controls on,
// and the warnings and errors the client sends to the main frame's log.

#include "KitFixture.h"

#include <wx/event.h>

#include <memory>
#include <string>
#include <vector>

class wxFrame;

namespace KOLVEX {
namespace TEST {

// Takes the log messages posted to the main frame while it is pushed.
class CFrameMessages : public wxEvtHandler
{
public:
  CFrameMessages();
  ~CFrameMessages() override;
  CFrameMessages(const CFrameMessages&) = delete;
  CFrameMessages& operator=(const CFrameMessages&) = delete;

  // Deliver what is posted, then give the warnings, information lines or
  // errors so far.
  const std::vector<std::string>& Warnings();
  const std::vector<std::string>& Infos();
  const std::vector<std::string>& Errors();

  bool ProcessEvent(wxEvent& event) override;

private:
  std::vector<std::string> m_aWarnings;
  std::vector<std::string> m_aInfos;
  std::vector<std::string> m_aErrors;
  bool m_bPushed;
};

class CControlsFixture : public CKitFixture
{
protected:
  explicit CControlsFixture(int nTheme = 0) : m_nTheme(nTheme) {}

  void SetUp() override;
  void TearDown() override;

  // Lets the display catch up, for screenshots.
  static void Settle();

  int m_nTheme;
  wxFrame* m_pHost = nullptr;
  std::unique_ptr<CFrameMessages> m_pMessages;
};

} // namespace TEST
} // namespace KOLVEX
