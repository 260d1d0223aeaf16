/*
 * Gives every event that has a connection one counted reference to it, taken on construction or
 * copying and dropped on destruction.
 */
#include "VRMConnectionEvent.h"

#include "VRMConnectBase.h"

namespace KOLVEX {
namespace VRM {

wxDEFINE_EVENT(wxEVT_VRMCONNECT, CConnectionEvent);

CConnectionEvent::CConnectionEvent(CConnectBase* pConnection, TConnectionEvent nEvent, uint32_t nValue)
  : wxEvent(0, wxEVT_VRMCONNECT), m_pConnection(pConnection), m_nEvent(nEvent), m_nValue(nValue)
{
  if (m_pConnection != nullptr)
    m_pConnection->AddRef();
}

CConnectionEvent::CConnectionEvent(const CConnectionEvent& other)
  : wxEvent(other), m_pConnection(other.m_pConnection), m_nEvent(other.m_nEvent), m_nValue(other.m_nValue)
{
  // Clone comes through here, as when wxWidgets queues a posted event; without its own reference,
  // the two destructors would release one twice.
  if (m_pConnection != nullptr)
    m_pConnection->AddRef();
}

CConnectionEvent::~CConnectionEvent()
{
  if (m_pConnection != nullptr)
    m_pConnection->ReleaseRef();
}

} // namespace VRM
} // namespace KOLVEX
