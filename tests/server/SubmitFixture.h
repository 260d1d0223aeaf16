#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ReposViewFixture.h"
#include "ServerFrames.h"
#include "kolvex/wire/WIREChangeRecords.h"
#include "kolvex/wire/WIRESHA1.h"
#include "kolvex/wire/WIREWriter.h"

namespace KOLVEX::SRV::TEST {

// A session of the admin with a view of the demo and a submit object that
// holds one uploaded piece, as a client that sends its own submit calls.
class SubmitFixture : public ReposViewFixture {
protected:
  static constexpr std::uint32_t kStream = 3;  // demo_test, holding t.txt at revision 1
  static constexpr std::uint16_t kSubmitItems = 3;

  void SetUp() override {
    StartWithUsers();
    m_client = LogIn("admin");
    m_view = OpenView(*m_client, 1);
    ASSERT_NE(m_view, 0);
    m_submit = HandOut(*m_client, m_view, 11, 11, CServerFrames::Join({CServerFrames::U32(0), CServerFrames::Text("")}));
    ASSERT_NE(m_submit, 0);
    TBytes piece;
    WIRE::CWriter out(piece);
    out.PutSHA1(Digest());
    out.PutBinary(reinterpret_cast<const std::uint8_t*>(Bytes().data()), Bytes().size());
    ASSERT_EQ(Status(m_client->Call(m_submit, 2, piece)), 0);
  }

  // The bytes of the uploaded piece.
  static const std::string& Bytes() {
    static const std::string bytes = "new bytes\n";
    return bytes;
  }
  static WIRE::TRaw20 Digest() { return WIRE::CSHA1::Of(Bytes().data(), Bytes().size()); }

  // An add of the uploaded bytes.
  static WIRE::TSubmitItemRecord Add(const std::string& path) {
    WIRE::TSubmitItemRecord item;
    item.action = WIRE::TSubmitItemRecord::kAdd;
    item.path = path;
    item.sha1 = Digest();
    item.size = static_cast<std::uint32_t>(Bytes().size());
    return item;
  }

  // The head of a call of items to the stream, before its records.
  static void PutHead(WIRE::CWriter& out, const std::string& description, bool last, std::size_t count) {
    out.PutU32(kStream);
    out.PutU32(0);
    out.PutString(description);
    out.PutBool(last);
    out.PutU16(static_cast<std::uint16_t>(count));
  }

  // What the stream holds, as the reply of "changes since 0" gives it:
  // the head, then every folder and file with its revision and digest.
  TBytes Stream() {
    return CSessionClient::Values(
        m_client->Call(m_view, 66, CServerFrames::Join({CServerFrames::U32(kStream), CServerFrames::U32(0),
                                                        CServerFrames::U32(0)})));
  }

  std::unique_ptr<CSessionClient> m_client;
  std::uint16_t m_view = 0;
  std::uint16_t m_submit = 0;
};

}  // namespace KOLVEX::SRV::TEST
