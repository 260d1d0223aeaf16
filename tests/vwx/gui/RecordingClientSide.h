#pragma once
// A client side over the running application's that also notes the
// progress it is asked to show and the warnings, for as long as it lives.

#include "VRMClientSide.h"
#include "VWXApplication.h"
#include "VWXClientSide.h"

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

// The client side of the running application, which also notes the
// progress it is asked to show and the warnings, for as long as it lives.
class CRecordingClientSide : public VWX::CClientSide
{
public:
  CRecordingClientSide() : VWX::CClientSide(wxGetApp()), m_pBefore(&VRM::ClientSide())
  {
    VRM::InstallClientSide(this);
  }
  ~CRecordingClientSide() override
  {
    VRM::RemoveClientSide(this);
    VRM::InstallClientSide(m_pBefore);
  }
  void SetProgressMax(int nSteps) override
  {
    nMax = nSteps;
    VWX::CClientSide::SetProgressMax(nSteps);
  }
  void SetProgressMessage(const wchar_t* pszMessage) override
  {
    aMessages.push_back(VCM::CString(pszMessage).ToUTF8String() + " (" + std::to_string(nMax) + ")");
    VWX::CClientSide::SetProgressMessage(pszMessage);
  }
  void NextProgress(const wchar_t* pszText, int nRange, bool bAllowCancel) override
  {
    aSteps.push_back(VCM::CString(pszText).ToUTF8String() + " " + std::to_string(nRange));
    VWX::CClientSide::NextProgress(pszText, nRange, bAllowCancel);
  }
  void UpdateProgress(int nPosition, const wchar_t* pszText) override
  {
    nLastPosition = nPosition;
    aPositions.push_back(nPosition);
    ++nUpdates;
    VWX::CClientSide::UpdateProgress(nPosition, pszText);
  }
  void DisplayWarningMsg(wxEvtHandler* pFrame, const VCM::CString& strText) override
  {
    aWarnings.push_back(strText.ToUTF8String());
    VWX::CClientSide::DisplayWarningMsg(pFrame, strText);
  }
  void Clear()
  {
    aMessages.clear();
    aSteps.clear();
    aWarnings.clear();
    aPositions.clear();
    nLastPosition = nUpdates = 0;
  }

  int nMax = 0;
  std::vector<std::string> aMessages;
  std::vector<std::string> aSteps;
  std::vector<std::string> aWarnings;
  int nLastPosition = 0;
  std::vector<int> aPositions;
  int nUpdates = 0;

private:
  VRM::IClientSide* m_pBefore;
};

} // namespace TEST
} // namespace KOLVEX
