#pragma once
// Answers the dialogs a scripted form editor opens, in the order the
// script queued the answers, and keeps what each said: a message box's
// text, caption and buttons, the test dialog's controls or its reason.

#include <wx/modalhook.h>

#include <deque>
#include <string>
#include <vector>

namespace KOLVEX {
namespace FORMTOOL {

class CDialogAnswerer : public wxModalDialogHook
{
public:
  CDialogAnswerer() { Register(); }
  ~CDialogAnswerer() override { Unregister(); }
  CDialogAnswerer(const CDialogAnswerer&) = delete;
  CDialogAnswerer& operator=(const CDialogAnswerer&) = delete;

  // "yes", "no", "ok" or "cancel", with " tick" after it for the box's
  // "do not ask again" ticked first. With none queued a box that offers
  // only OK is acknowledged and any other dialog cancelled.
  void Queue(const std::string& strAnswer) { m_aAnswers.push_back(strAnswer); }
  // One line per dialog, in the order they came.
  const std::vector<std::string>& Seen() const { return m_aSeen; }

protected:
  int Enter(wxDialog* pDialog) override;
  void Exit(wxDialog* /*pDialog*/) override {}

private:
  std::string NextAnswer();

  std::deque<std::string> m_aAnswers;
  std::vector<std::string> m_aSeen;
};

} // namespace FORMTOOL
} // namespace KOLVEX
