#pragma once
// What a connection's transport tells the application: connected, data
// received, data sent. The event keeps its connection alive while it exists.

#include <wx/event.h>

#include <cstdint>

namespace KOLVEX {
namespace VRM {

class CConnectBase;

enum TConnectionEvent : int32_t
{
  CONNECTION_EVENT_DISCONNECTED = 0,
  CONNECTION_EVENT_CONNECTED = 1,
  CONNECTION_EVENT_LOST = 2,
  CONNECTION_EVENT_DATA_RECEIVED = 3,
  CONNECTION_EVENT_DATA_SENT = 4
};

class CConnectionEvent : public wxEvent
{
public:
  CConnectionEvent(CConnectBase* pConnection, TConnectionEvent nEvent, uint32_t nValue);
  CConnectionEvent(const CConnectionEvent& other);
  CConnectionEvent& operator=(const CConnectionEvent&) = delete;
  ~CConnectionEvent() override;

  wxEvent* Clone() const override { return new CConnectionEvent(*this); }

  CConnectBase* GetConnection() const { return m_pConnection; }
  TConnectionEvent GetConnectionEvent() const { return m_nEvent; }
  uint32_t GetValue() const { return m_nValue; }

private:
  CConnectBase* m_pConnection;
  TConnectionEvent m_nEvent;
  uint32_t m_nValue;
};

wxDECLARE_EVENT(wxEVT_VRMCONNECT, CConnectionEvent);

} // namespace VRM
} // namespace KOLVEX
