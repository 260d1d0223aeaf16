// The pieces of a submit: kept in a private file of the data directory, not
// in the server's memory, refused to a user who may not submit, gone with
// the object or the session; and a session holds only so many submit
// objects at once.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ReposViewFixture.h"
#include "ServerFrames.h"
#include "kolvex/wire/WIRESHA1.h"
#include "kolvex/wire/WIREWriter.h"

namespace KOLVEX::SRV::TEST {
namespace {

using namespace std::chrono_literals;

// The same number twice, but not the same thing: kBeginSubmit is the code called on a view,
// kSubmitType the type of the object handed out for it.
constexpr std::uint8_t kBeginSubmit = 11;
constexpr std::uint8_t kSubmitType = 11;
constexpr std::uint16_t kPutPiece = 2;
constexpr std::uint16_t kWithdraw = 200;
constexpr std::uint32_t kAdminId = 1;
constexpr std::size_t kPieceSize = 60000;

class ServerUploads : public ReposViewFixture {
protected:
  // Returns the handle of the new submit object, which the later calls are addressed to; the tests
  // take 0 as a failure.
  std::uint16_t BeginSubmit(CSessionClient& client, std::uint16_t view) {
    return HandOut(client, view, kBeginSubmit, kSubmitType,
                   CServerFrames::Join({CServerFrames::U32(0), CServerFrames::Text("")}));
  }

  // A piece is the SHA-1 of its bytes followed by the bytes themselves, in that order. The result
  // is the reply's status, 0 when the piece was taken.
  static int PutPiece(CSessionClient& client, std::uint16_t submit, const std::string& bytes) {
    TBytes piece;
    WIRE::CWriter out(piece);
    out.PutSHA1(WIRE::CSHA1::Of(bytes.data(), bytes.size()));
    out.PutBinary(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return Status(client.Call(submit, kPutPiece, piece));
  }

  // The upload files in the data directory, with their sizes and modes.
  struct TUpload {
    std::uintmax_t size;
    unsigned mode;
  };
  std::vector<TUpload> Uploads() const {
    std::vector<TUpload> found;
    std::error_code error;
    // With the error argument, a directory that does not exist gives an empty loop instead of an
    // exception, so it counts as holding no uploads.
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.File("data/uploads"), error)) {
      struct stat st {};
      // The server may remove a file between the listing and this call; such a file is left out.
      if (::stat(entry.path().c_str(), &st) == 0) {
        // The mask keeps the permission bits and drops the file type, so a regular file's 0100600
        // compares equal to 0600.
        found.push_back({static_cast<std::uintmax_t>(st.st_size), static_cast<unsigned>(st.st_mode & 0777)});
      }
    }
    return found;
  }

  // The server notices a closed connection in its own time, so the directory is polled. It is
  // looked at before the deadline is, which gives at least one look even with a bound of zero.
  bool NoUploadsWithin(std::chrono::milliseconds bound) const {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!Uploads().empty()) {
      if (std::chrono::steady_clock::now() >= deadline) {
        return false;
      }
      std::this_thread::sleep_for(20ms);
    }
    return true;
  }
};

TEST_F(ServerUploads, PiecesWaitInAPrivateFileThatGoesWithTheObjectOrTheSession) {
  StartWithUsers();
  auto client = LogIn("admin");
  const std::uint16_t view = OpenView(*client, 1);
  ASSERT_NE(view, 0);
  std::vector<std::uint16_t> submits;
  for (int i = 0; i < 3; ++i) {
    submits.push_back(BeginSubmit(*client, view));
    ASSERT_NE(submits.back(), 0);
  }
  const std::string bytes(kPieceSize, 'p');
  // The pieces go round the three objects in turn, so each file grows while the others are open.
  // Each must end at 10 times 60,000, that is 600,000 bytes; a piece written to the wrong file
  // would change two sizes.
  for (int n = 0; n < 10; ++n) {
    for (const std::uint16_t submit : submits) {
      ASSERT_EQ(PutPiece(*client, submit, bytes), 0);
    }
  }
  const std::vector<TUpload> uploads = Uploads();
  ASSERT_EQ(uploads.size(), 3u) << "one file per submit object";
  for (const TUpload& upload : uploads) {
    EXPECT_EQ(upload.size, 10 * kPieceSize) << "every piece is in the file";
    EXPECT_EQ(upload.mode, 0600u);
  }

  client->Send(CSessionClient::Message(submits[0], kWithdraw, {}));
  // Send does not wait, so the server's messages are taken first; counting at once could still
  // find the withdrawn object's file.
  client->TakeUntil(0, 7);
  EXPECT_EQ(Uploads().size(), 2u) << "the withdrawn object's file is gone";
  client.reset();
  EXPECT_TRUE(NoUploadsWithin(5s)) << "the session's files go when it closes";
}

TEST_F(ServerUploads, AUserWhoMayNotSubmitHasTheFirstPieceDenied) {
  StartWithUsers();
  auto admin = LogIn("admin");
  // The global file table's only entry: the administrator may do
  // everything (every bit but 0x1, which would name a group); no stream
  // keeps a list of its own, so the plain user may submit to none.
  ASSERT_EQ(Status(admin->Call(0, 33,
                               CServerFrames::Join({CServerFrames::U32(1), CServerFrames::U32(kAdminId),
                                                    CServerFrames::U32(0xFFFFFFFE)}))),
            0);
  auto plain = LogIn("plain");
  const std::uint16_t view = OpenView(*plain, 1);
  ASSERT_NE(view, 0);
  const std::uint16_t submit = BeginSubmit(*plain, view);
  ASSERT_NE(submit, 0) << "the object is made as before";
  // The refusal (4) comes with the first piece, not when the object is made, so a user without the
  // right leaves no file behind.
  EXPECT_EQ(PutPiece(*plain, submit, std::string(kPieceSize, 'x')), 4);
  EXPECT_TRUE(Uploads().empty()) << "nothing kept";
  const std::uint16_t adminView = OpenView(*admin, 1);
  const std::uint16_t adminSubmit = BeginSubmit(*admin, adminView);
  // The same kind of piece from the administrator is taken, which shows that the refusal above
  // came from the user's rights and not from the piece.
  EXPECT_EQ(PutPiece(*admin, adminSubmit, std::string(kPieceSize, 'x')), 0);
}

TEST_F(ServerUploads, ASessionHoldsSixteenSubmitObjectsAtOnce) {
  StartWithUsers();
  auto client = LogIn("admin");
  const std::uint16_t view = OpenView(*client, 1);
  ASSERT_NE(view, 0);
  std::vector<std::uint16_t> submits;
  for (int i = 0; i < 16; ++i) {
    submits.push_back(BeginSubmit(*client, view));
    ASSERT_NE(submits.back(), 0) << "object " << i;
  }
  // Called directly and not through BeginSubmit, which gives back only a handle, because the
  // status of the refusal is checked here.
  const WIRE::CMessage refused =
      client->Call(view, kBeginSubmit, CServerFrames::Join({CServerFrames::U32(0), CServerFrames::Text("")}));
  EXPECT_EQ(Status(refused), 1) << "the seventeenth, as for a full table";
  EXPECT_TRUE(WaitForText("frames.log", "no room for another submit object (16 open)"));
  // Withdrawing one of the sixteen leaves fifteen, so the next object fits again.
  client->Send(CSessionClient::Message(submits[0], kWithdraw, {}));
  client->TakeUntil(0, 7);
  EXPECT_NE(BeginSubmit(*client, view), 0) << "one withdrawn makes room for one";
}

}  // namespace
}  // namespace KOLVEX::SRV::TEST
