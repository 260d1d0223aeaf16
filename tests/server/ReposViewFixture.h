#pragma once

#include <cstdint>
#include <vector>

#include "ServerFrames.h"
#include "SessionFixture.h"
#include "kolvex/wire/WIRERecordCodec.h"

namespace KOLVEX::SRV::TEST {

// A logged-in session that opens repository views and takes the objects
// they hand out.
class ReposViewFixture : public SessionFixture {
protected:
  // The view of the repository; 0 when refused.
  std::uint16_t OpenView(CSessionClient& client, std::uint32_t repository) {
    WIRE::CMessage reply =
        client.Call(0, 4, CServerFrames::Join({CServerFrames::U32(repository), CServerFrames::Text("")}));
    if (Status(reply) != 0) {
      return 0;
    }
    reply.Reader().GetU8();
    return reply.Reader().GetU16();
  }

  // The object the view's method hands out, checked against the 6 before
  // the reply; 0 when the method failed.
  std::uint16_t HandOut(CSessionClient& client, std::uint16_t view, std::uint16_t method, std::uint8_t type,
                        const TBytes& values = {}) {
    WIRE::CMessage reply = client.Call(view, method, values);
    const std::vector<WIRE::CMessage> before = client.BeforeReply();
    if (Status(reply) != 0) {
      return 0;
    }
    reply.Reader().GetU8();
    const std::uint16_t handle = reply.Reader().GetU16();
    EXPECT_EQ(Announced(before, type), handle) << "announced before the reply";
    return handle;
  }

  template <class TRecord>
  std::vector<TRecord> Fetch(CSessionClient& client, std::uint16_t handle) {
    client.Send(CSessionClient::Message(handle, 0, {0, 0}));
    std::vector<TRecord> records;
    for (WIRE::CMessage msg : client.TakeUntil(handle, 1)) {
      if (msg.GetHandle() == handle && msg.GetCode() == 0) {
        const TBytes values = CSessionClient::Values(msg);
        WIRE::CReader r(values.data(), values.size());
        TRecord record;
        WIRE::CRecordCodec::Get(r, record);
        records.push_back(record);
      }
    }
    return records;
  }
};

}  // namespace KOLVEX::SRV::TEST
