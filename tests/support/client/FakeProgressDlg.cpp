#include "FakeProgressDlg.h"

#include "VRMProgressCancel.h"

#include <wx/string.h>

#include <algorithm>

namespace KOLVEX {
namespace TEST {

namespace {

const int UNITS_PER_STEP = 100;

std::string Text(const wchar_t* pszText)
{
  return pszText == nullptr ? std::string("null") : wxString(pszText).utf8_string();
}

} // namespace

void CFakeProgressDlg::Log(const std::string& strCall)
{
  std::lock_guard<std::mutex> lock(m_logLock);
  m_aCalls.push_back(TCall{strCall, std::this_thread::get_id()});
}

std::vector<std::string> CFakeProgressDlg::GetCalls() const
{
  std::lock_guard<std::mutex> lock(m_logLock);
  std::vector<std::string> aCalls;
  for (const TCall& call : m_aCalls)
    aCalls.push_back(call.strCall);
  return aCalls;
}

std::vector<CFakeProgressDlg::TCall> CFakeProgressDlg::GetCallsWithThreads() const
{
  std::lock_guard<std::mutex> lock(m_logLock);
  return m_aCalls;
}

void CFakeProgressDlg::ClearCalls()
{
  std::lock_guard<std::mutex> lock(m_logLock);
  m_aCalls.clear();
}

bool CFakeProgressDlg::PressCancel()
{
  std::lock_guard<std::mutex> lock(m_lock);
  if (!m_bCancelEnabled)
    return false;
  m_bPendingCancel = true;
  return true;
}

void CFakeProgressDlg::ThrowIfPendingCancel() const
{
  if (m_bPendingCancel)
    throw VRM::EProgressCancel();
}

void CFakeProgressDlg::SetMaxProgress(int nSteps)
{
  std::lock_guard<std::mutex> lock(m_lock);
  Log("SetMaxProgress(" + std::to_string(nSteps) + ")");
  m_nSteps = nSteps;
  m_nStep = 0;
  m_nRange = 0;
  m_nPosition = 0;
  m_bCancelEnabled = false;
  m_bPendingCancel = false;
  m_bCancelledAtOnce = false;
}

void CFakeProgressDlg::SetMessage(const wchar_t* pszMessage)
{
  std::lock_guard<std::mutex> lock(m_lock);
  Log("SetMessage(" + Text(pszMessage) + ")");
}

void CFakeProgressDlg::NextProgress(const wchar_t* pszText, int nRange, bool bAllowCancel)
{
  std::lock_guard<std::mutex> lock(m_lock);
  Log("NextProgress(" + Text(pszText) + "," + std::to_string(nRange) + "," + std::to_string(bAllowCancel) + ")");
  ThrowIfPendingCancel();
  ++m_nStep;
  m_nRange = nRange;
  m_nPosition = 0;
  m_bCancelEnabled = bAllowCancel;
  m_bDoCancel = bAllowCancel;
}

void CFakeProgressDlg::Update(int nPosition, const wchar_t* pszText)
{
  std::lock_guard<std::mutex> lock(m_lock);
  Log("Update(" + std::to_string(nPosition) + "," + Text(pszText) + ")");
  ThrowIfPendingCancel();
  m_nPosition = nPosition;
}

void CFakeProgressDlg::EndProgress()
{
  std::lock_guard<std::mutex> lock(m_lock);
  Log("EndProgress");
  m_nStep = m_nSteps;
  m_nPosition = m_nRange;
}

int CFakeProgressDlg::GetOverallPosition() const
{
  // Finished steps count whole, the current one by its share of its range.
  const int nDone = std::max(m_nStep - 1, 0) * UNITS_PER_STEP;
  if (m_nStep == 0 || m_nRange <= 0)
    return nDone;
  const int nPosition = std::min(std::max(m_nPosition, 0), m_nRange);
  return nDone + static_cast<int>(static_cast<long long>(nPosition) * UNITS_PER_STEP / m_nRange);
}

bool CFakeProgressDlg::IsNearlyComplete()
{
  std::lock_guard<std::mutex> lock(m_lock);
  const int nUnits = m_nSteps * UNITS_PER_STEP;
  return nUnits > 0 && GetOverallPosition() * 4 > nUnits * 3;
}

bool CFakeProgressDlg::IsPendingCancel()
{
  std::unique_lock<std::mutex> lock(m_lock, std::try_to_lock);
  if (!lock.owns_lock())
    return false;
  return m_bPendingCancel;
}

void CFakeProgressDlg::SetAllowCancel(bool bAllow)
{
  std::lock_guard<std::mutex> lock(m_lock);
  Log("SetAllowCancel(" + std::to_string(bAllow) + ")");
  m_bCancelEnabled = bAllow;
}

void CFakeProgressDlg::SetDoCancel(bool bDoCancel)
{
  std::lock_guard<std::mutex> lock(m_lock);
  Log("SetDoCancel(" + std::to_string(bDoCancel) + ")");
  m_bDoCancel = bDoCancel;
  if (bDoCancel && m_bPendingCancel)
    m_bCancelledAtOnce = true;
}

bool CFakeProgressDlg::GetDoCancel()
{
  std::unique_lock<std::mutex> lock(m_lock, std::try_to_lock);
  if (!lock.owns_lock())
    return false;
  return m_bDoCancel;
}

void CFakeProgressDlg::ShowIfApplicable()
{
  std::lock_guard<std::mutex> lock(m_lock);
  Log("ShowIfApplicable");
  if (!m_bHostCallback)
    m_bShown = true;
}

void CFakeProgressDlg::HideIfApplicable()
{
  std::lock_guard<std::mutex> lock(m_lock);
  Log("HideIfApplicable");
  if (!m_bHostCallback)
    m_bShown = false;
}

bool CFakeProgressDlg::IsShown() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_bShown;
}

void CFakeProgressDlg::Centre(int nDirection)
{
  std::lock_guard<std::mutex> lock(m_lock);
  Log(nDirection == wxBOTH ? "Centre(wxBOTH)" : "Centre(" + std::to_string(nDirection) + ")");
}

bool CFakeProgressDlg::IsCancelEnabled() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_bCancelEnabled;
}

bool CFakeProgressDlg::WasCancelledAtOnce() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_bCancelledAtOnce;
}

} // namespace TEST
} // namespace KOLVEX
