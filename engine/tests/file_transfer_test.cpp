#include "engine/file_transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/bytes.h"
#include "platform/tests/patience.h"
#include "platform/tests/temp_dir.h"

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using kelvo::testing::TempDir;

// Missing parent folders are made first, so one call can place a file deep inside a slot folder.
// The stream is a temporary, so the file is closed when the statement ends.
void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// Reads the file as raw bytes. If the file cannot be opened, nothing is copied and the result is
// an empty string.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every file below the folder, as relative names.
std::vector<std::string> Tree(const fs::path& root) {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(root))
    names.push_back(e.path().lexically_relative(root).generic_string());
  // The iterator lists folders as well as files, in no fixed order. Sorting lets tests compare
  // against a fixed vector such as {"shows", "shows/5.csv", ...}.
  std::sort(names.begin(), names.end());
  return names;
}

std::string Pattern(std::size_t n) {
  std::string s(n, '\0');
  // Each byte is the low byte of i * 31 + 7, for example 7, 38, 69 and so on. The content does not
  // repeat at short spans, so a misplaced or repeated block changes what is read back.
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 31 + 7);
  return s;
}

TEST(FileTransferPackets, BytesOnTheWire) {
  std::uint8_t begin[kTransferBeginSize];
  // The begin packet is 140 bytes: a 4-byte marker, type 1 as a little-endian u32, the sequence
  // 0x01020304 stored as 4,3,2,1, then the name from byte 12 with a NUL at byte 139.
  ASSERT_EQ(BuildBeginPacket(0x01020304, "shows\\5.csv\\System.csv", begin), 140u);
  EXPECT_EQ(Bytes(begin, begin + 12), (Bytes{0x5A, 0xA5, 0x5A, 0xA5, 1, 0, 0, 0, 4, 3, 2, 1}));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(begin + 12)), "shows\\5.csv\\System.csv");
  EXPECT_EQ(begin[139], 0);

  std::uint8_t end[kTransferEndSize];
  // The end packet uses the same 12-byte header with type 2, followed by the checksum as a
  // little-endian u32 (0xAABBCCDD becomes DD CC BB AA).
  BuildEndPacket(7, 0xAABBCCDD, end);
  EXPECT_EQ(Bytes(end, end + 16),
            (Bytes{0x5A, 0xA5, 0x5A, 0xA5, 2, 0, 0, 0, 7, 0, 0, 0, 0xDD, 0xCC, 0xBB, 0xAA}));

  const std::uint8_t data[3] = {9, 8, 7};
  std::uint8_t packet[kTransferDataHead + kTransferBlockSize];
  // The data packet has type 3 and sequence 8, then block 2 at byte 12 and a length field at byte
  // 16. The length field holds 23, which is the whole packet: a 20-byte head plus 3 bytes of data.
  ASSERT_EQ(BuildDataPacket(8, 2, data, 3, packet), 23u);
  EXPECT_EQ(Bytes(packet, packet + 23), (Bytes{0x5A, 0xA5, 0x5A, 0xA5, 3, 0, 0, 0, 8, 0, 0, 0,
                                               2, 0, 0, 0, 23, 0, 0, 0, 9, 8, 7}));
}

TEST(FileTransferNames, OnlyShowSlotAndDeviceFilesAreAccepted) {
  // The first case shows a full path cut down to the part from "shows" on. The second shows only
  // that '/' becomes '\'.
  EXPECT_EQ(TransferName("/root/kelvo/shows/5.csv/System.csv"), "shows\\5.csv\\System.csv");
  EXPECT_EQ(TransferName("a/b"), "a\\b");
  struct Case {
    const char* name;
    const char* accepted;  // "" refused
  } cases[] = {
      {"shows\\5.csv\\System.csv", "shows/5.csv/System.csv"},
      {"Shows\\12\\ShowData.zip", "shows/12/ShowData.zip"},
      {"devices\\Spot 575.dev\\parameter.csv", "devices/Spot 575.dev/parameter.csv"},
      {"shows/7.bin/warmdata.bin", "shows/7.bin/warmdata.bin"},
      {"shows\\..\\System.csv", ""},
      {"..\\..\\etc\\passwd", ""},
      {"shows\\5.csv\\..", ""},
      {"/etc/passwd", ""},
      {"C:\\shows\\5.csv", ""},
      {"shows\\5.csv\\sub\\System.csv", ""},
      {"shows\\abc\\System.csv", ""},
      {"shows\\5.csv\\.hidden.csv", ""},
      {"shows\\5.csv\\run.sh", ""},
      {"devices\\x.dev\\other.csv", ""},
      {"devices\\x\\device.csv", ""},
      {"Temp\\5.csv\\System.csv", ""},
      {"", ""},
  };
  // An accepted name becomes a relative path with '/' separators and a lower-case first folder
  // ("Shows" becomes "shows"). A refused name gives an empty path, which is how the table marks
  // refusal.
  for (const Case& c : cases)
    EXPECT_EQ(AcceptedTransferName(c.name).generic_string(), c.accepted) << c.name;
}

TEST(FileTransferStatus, AddressesAndAppends) {
  // Each octet is padded to three digits, for example 1 becomes 001.
  EXPECT_EQ(TransferAddressText("192.168.1.5"), "192.168.001.005");
  EXPECT_EQ(TransferAddressText("255.255.255.255"), "255.255.255.255");
  char status[16] = "abc";
  // "abc" plus "defg" is 7 characters plus a NUL, which fits in 16.
  AppendStatus("defg", status, sizeof status);
  EXPECT_STREQ(status, "abcdefg");
  // Appending would need 7 + 10 + 1 = 18 bytes, which is more than 16.
  AppendStatus("0123456789", status, sizeof status);  // does not fit: starts over
  EXPECT_STREQ(status, "0123456789");
  // The 28-character text fits neither appended nor alone, so it is cut to 16 - 1 = 15 characters
  // plus a NUL.
  AppendStatus("a much longer text than fits", status, sizeof status);
  EXPECT_EQ(std::strlen(status), 15u);
}

// A port free on 127.0.0.1 a moment ago.
std::uint16_t FreePort() {
  UdpSocket s;
  // Opening on port 0 lets the system choose the port. A return of 0 means the open failed, and
  // SetUp asserts on that.
  return s.Open(0, "127.0.0.1") ? s.LocalPort() : 0;
}

// A sender and a receiver on 127.0.0.1. Each answers to the other's transfer
// port; the sender takes its port only once it sends.
class FileTransferPair : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sender's port is picked before anything starts, because the receiver must be told where
    // to send its acknowledgements.
    const std::uint16_t sender_port = FreePort();
    ASSERT_NE(sender_port, 0);
    FileTransferConfig rc;
    rc.bind_address = "127.0.0.1";
    // With listen_port 0 the receiver's port is known only after Start. This is why the receiver
    // is built and started before the sender's config reads receiver->Port().
    rc.listen_port = 0;
    rc.peer_port = sender_port;
    rc.receive_enabled = true;
    rc.base = receiver_root.path();
    // The 64 KiB cap is far above the 2008-byte file the folder test sends.
    rc.max_file_bytes = 64 * 1024;
    rc.report = [this](const std::string& t) { reports.push_back(t); };
    receiver = std::make_unique<CFileTransfer>(rc);
    ASSERT_TRUE(receiver->Start());

    FileTransferConfig sc;
    sc.target = "127.0.0.1";
    sc.bind_address = "127.0.0.1";
    // The sender listens on the port the receiver answers to, so acknowledgements reach it.
    sc.listen_port = sender_port;
    sc.peer_port = receiver->Port();
    sc.base = sender_root.path();
    sc.ack_timeout_ms = 2000;
    sender = std::make_unique<CFileTransfer>(sc);
    ASSERT_TRUE(sender->Start());
  }
  // Stops the receive thread so the test can hand it packets itself.
  void Manual() { receiver->Stop(); }

  TempDir sender_root, receiver_root;
  std::vector<std::string> reports;
  std::unique_ptr<CFileTransfer> receiver, sender;
  // Starts empty, so the first send's status text is compared from its first character.
  char status[1024] = {};
};

TEST_F(FileTransferPair, AShowFolderArrivesWholeAndIsNotOverwritten) {
  const fs::path slot = sender_root.path() / "shows" / "5.csv";
  WriteFile(slot / "System.csv", "Name,Flags\r\nshow,81\r\n");
  WriteFile(slot / "ShowData.zip", Pattern(2008));
  // The status grows with each step, and ShowData.zip comes before System.csv in the expected
  // text. A false return would print that text through the stream.
  ASSERT_TRUE(sender->SendFolder(slot.string(), true, status, sizeof status)) << status;
  EXPECT_EQ(std::string(status),
            "Sending folder: " + slot.string() + "\nSending " + (slot / "ShowData.zip").string() +
                "\nSuccessful!\nSending " + (slot / "System.csv").string() +
                "\nSuccessful!\nFinished sending to 127.000.000.001");
  const fs::path got = receiver_root.path() / "shows" / "5.csv";
  EXPECT_EQ(ReadFile(got / "ShowData.zip"), Pattern(2008));
  EXPECT_EQ(ReadFile(got / "System.csv"), "Name,Flags\r\nshow,81\r\n");
  EXPECT_EQ(Tree(receiver_root.path()), (std::vector<std::string>{
                                            "shows", "shows/5.csv", "shows/5.csv/ShowData.zip",
                                            "shows/5.csv/System.csv"}));

  // The receiver keeps what it has.
  WriteFile(slot / "System.csv", "changed");
  // Cleared so the comparison below sees only this second send's text.
  status[0] = 0;
  EXPECT_FALSE(sender->SendFile("shows\\5.csv\\System.csv", false, status, sizeof status));
  // The receiver refuses a name that already exists, so the changed sender file does not replace
  // the copy received first.
  EXPECT_EQ(std::string(status), "\nSending shows\\5.csv\\System.csv\nFailed: file exists!");
  EXPECT_EQ(ReadFile(got / "System.csv"), "Name,Flags\r\nshow,81\r\n");
}

TEST_F(FileTransferPair, AFolderStopsAtASubfolder) {
  const fs::path slot = sender_root.path() / "shows" / "6.csv";
  WriteFile(slot / "A.csv", "a");
  fs::create_directories(slot / "B");
  WriteFile(slot / "C.csv", "c");
  // B is a folder between A.csv and C.csv. A.csv arrives, opening B as a file fails, and the send
  // stops before C.csv.
  EXPECT_FALSE(sender->SendFolder(slot.string(), true, status, sizeof status));
  const std::string s = status;
  EXPECT_NE(s.find("\nFailed to open file\nFailed sending to 127.000.000.001"), std::string::npos)
      << s;
  EXPECT_TRUE(fs::exists(receiver_root.path() / "shows" / "6.csv" / "A.csv"));
  EXPECT_FALSE(fs::exists(receiver_root.path() / "shows" / "6.csv" / "C.csv"));
}

TEST(FileTransferSend, NobodyAnsweringIsAFailureNeverASuccess) {
  TempDir root;
  WriteFile(root.path() / "shows" / "1.csv" / "System.csv", "x");
  UdpSocket silent;  // takes datagrams, answers nothing
  ASSERT_TRUE(silent.Open(0, "127.0.0.1"));
  FileTransferConfig c;
  c.target = "127.0.0.1";
  c.bind_address = "127.0.0.1";
  c.listen_port = 0;
  c.peer_port = silent.LocalPort();
  c.base = root.path();
  // A 30 ms wait with two tries keeps the test short while still giving the retry count to check.
  c.ack_timeout_ms = 30;
  c.tries = 2;
  CFileTransfer sender(c);
  ASSERT_TRUE(sender.Start());
  char status[256] = {};
  EXPECT_FALSE(sender.SendFile("shows\\1.csv\\System.csv", false, status, sizeof status));
  EXPECT_EQ(std::string(status), "\nSending shows\\1.csv\\System.csv\nSend failed, no response");
  // The begin packet went out once for each try.
  Bytes in;
  // A Receive with timeout 0 drains only what is already queued. A 140-byte datagram is a begin
  // packet, by the size checked in the first test.
  int begins = 0;
  while (silent.Receive(in, nullptr, 0) == UdpReceive::Ok) begins += in.size() == 140;
  EXPECT_EQ(begins, 2);
}

// A console that follows the protocol sends from one socket and listens on
// another: answers go to the sender's address at the transfer port.
TEST(FileTransferAnswers, AnAcknowledgementReachesThePeerPort) {
  TempDir root;
  UdpSocket listening, sending;
  ASSERT_TRUE(listening.Open(0, "127.0.0.1"));
  ASSERT_TRUE(sending.Open(0, "127.0.0.1"));
  FileTransferConfig c;
  c.bind_address = "127.0.0.1";
  c.listen_port = 0;
  // Acknowledgements must go to this listening socket, not back to the port the begin came from.
  c.peer_port = listening.LocalPort();
  c.receive_enabled = true;
  c.base = root.path();
  CFileTransfer receiver(c);
  ASSERT_TRUE(receiver.Start());
  Bytes begin(kTransferBeginSize);
  BuildBeginPacket(7, "shows\\4.csv\\System.csv", begin.data());
  ASSERT_TRUE(sending.SendTo("127.0.0.1", receiver.Port(), begin.data(), begin.size()));
  // The expected acknowledgement is a bare header with type kAck and the begin's sequence 7.
  Bytes ack(kTransferHeaderSize), in;
  BuildTransferHeader(transfer::kAck, 7, ack.data());
  ASSERT_EQ(listening.Receive(in, nullptr, 5000), UdpReceive::Ok);
  EXPECT_EQ(in, ack);
  // Nothing goes back to the source port of the begin.
  EXPECT_NE(sending.Receive(in, nullptr, 0), UdpReceive::Ok);
}

// Packets handed to a receiver directly, as from a sender at `from`.
class FileTransferReceiver : public ::testing::Test {
 protected:
  // The config is kept rather than used at once, so a test can change it before making its
  // receiver. The 1500-byte cap is what the size-cap step runs into.
  FileTransferReceiver() {
    FileTransferConfig c;
    c.bind_address = "127.0.0.1";
    c.listen_port = 0;
    c.receive_enabled = true;
    c.base = root.path();
    c.max_file_bytes = 1500;
    c.report = [this](const std::string& t) { reports.push_back(t); };
    config = c;
    // This existing file must never change; several tests check that it still reads "kept".
    WriteFile(root.path() / "shows" / "3.csv" / "System.csv", "kept");
  }
  TransferVerdict Hand(CFileTransfer& r, const Bytes& b, const UdpPeer& p) {
    return r.OnDatagram(b.data(), b.size(), p);
  }
  // Each Begin restarts the running sum at the byte sum of the whole begin packet.
  Bytes Begin(std::uint32_t seq, const std::string& name) {
    Bytes b(kTransferBeginSize);
    BuildBeginPacket(seq, name, b.data());
    checksum = ByteSum(b.data(), static_cast<std::uint32_t>(b.size()));
    return b;
  }
  Bytes Data(std::uint32_t seq, std::uint32_t block, const std::string& text) {
    Bytes b(kTransferDataHead + text.size());
    BuildDataPacket(seq, block, reinterpret_cast<const std::uint8_t*>(text.data()), text.size(),
                    b.data());
    // Each Data adds its whole packet, header included. End(seq, checksum) therefore carries the
    // sum of the begin and every data packet built since.
    checksum += ByteSum(b.data(), static_cast<std::uint32_t>(b.size()));
    return b;
  }
  Bytes End(std::uint32_t seq, std::uint32_t sum) {
    Bytes b(kTransferEndSize);
    BuildEndPacket(seq, sum, b.data());
    return b;
  }
  static UdpPeer From(std::uint16_t port) {
    UdpPeer p;
    p.ipv4 = 0x7F000001;
    p.port = port;
    return p;
  }

  TempDir root;
  FileTransferConfig config;
  std::vector<std::string> reports;
  std::uint32_t checksum = 0;
};

TEST_F(FileTransferReceiver, RepeatedPacketsAreWrittenOnce) {
  CFileTransfer r(config);
  const UdpPeer peer = From(9);
  EXPECT_EQ(Hand(r, Begin(10, "shows\\4.csv\\System.csv"), peer), TransferVerdict::Taken);
  EXPECT_EQ(Hand(r, Begin(10, "shows\\4.csv\\System.csv"), peer), TransferVerdict::Taken);
  // The block is built once, so its bytes enter the checksum once even though it is handed over
  // twice.
  const Bytes first = Data(11, 0, "abc");
  EXPECT_EQ(Hand(r, first, peer), TransferVerdict::Taken);
  EXPECT_EQ(Hand(r, first, peer), TransferVerdict::Taken);
  EXPECT_EQ(Hand(r, Data(12, 1, "def"), peer), TransferVerdict::Taken);
  // Not yet there under its own name until the end checks out.
  EXPECT_FALSE(fs::exists(root.path() / "shows" / "4.csv" / "System.csv"));
  // The checksum covers the begin and blocks 0 and 1. The content is "abcdef", not "abcabcdef",
  // because the repeated block was not written again.
  EXPECT_EQ(Hand(r, End(13, checksum), peer), TransferVerdict::Taken);
  EXPECT_EQ(Hand(r, End(13, checksum), peer), TransferVerdict::Taken);
  EXPECT_EQ(ReadFile(root.path() / "shows" / "4.csv" / "System.csv"), "abcdef");
}

TEST_F(FileTransferReceiver, HostileDatagramsLeaveTheFolderAsItWas) {
  const UdpPeer peer = From(9);
  const UdpPeer stranger = From(10);
  struct Step {
    const char* what;
    std::function<TransferVerdict(CFileTransfer&)> run;
    TransferVerdict verdict;
  };
  const auto over = [](Bytes b, std::size_t n) {
    b.resize(n);
    return b;
  };
  Bytes no_magic = Begin(1, "shows\\4.csv\\System.csv");
  // A zeroed first marker byte makes the packet unrecognisable.
  no_magic[0] = 0;
  Bytes bad_length = Data(2, 0, "abc");
  // Offset 16 is the length field. 200 points far past this 23-byte datagram.
  PutU32(bad_length.data() + 16, 200);
  // All steps run in order on one receiver, so later verdicts depend on earlier ones. "begin"
  // opens a transfer from peer on sequence 4, which is why stranger's begin and data get
  // WrongSource and block 3 is out of order where block 0 is due. A wrong checksum is still Taken
  // but leaves nothing written. In the last step, two 1004-byte blocks total 2008 bytes, over the
  // 1500 cap. If the first block is not Taken, the lambda returns Taken so the step fails.
  const std::vector<Step> steps = {
      {"no magic", [&](CFileTransfer& r) { return Hand(r, no_magic, peer); }, TransferVerdict::Malformed},
      {"short", [&](CFileTransfer& r) { return Hand(r, Bytes{0x5A, 0xA5}, peer); }, TransferVerdict::Malformed},
      {"short begin", [&](CFileTransfer& r) { return Hand(r, over(Begin(1, "shows\\4.csv\\A.csv"), 60), peer); }, TransferVerdict::Malformed},
      {"oversized", [&](CFileTransfer& r) { return Hand(r, over(Begin(1, "shows\\4.csv\\A.csv"), 5000), peer); }, TransferVerdict::Malformed},
      {"traversal", [&](CFileTransfer& r) { return Hand(r, Begin(1, "shows\\..\\..\\evil.csv"), peer); }, TransferVerdict::Refused},
      {"absolute", [&](CFileTransfer& r) { return Hand(r, Begin(1, "/tmp/x/evil.csv"), peer); }, TransferVerdict::Refused},
      {"data without begin", [&](CFileTransfer& r) { return Hand(r, Data(2, 0, "abc"), peer); }, TransferVerdict::WrongSource},
      {"existing file", [&](CFileTransfer& r) { return Hand(r, Begin(3, "shows\\3.CSV\\system.csv"), peer); }, TransferVerdict::Taken},
      {"begin", [&](CFileTransfer& r) { return Hand(r, Begin(4, "shows\\4.csv\\System.csv"), peer); }, TransferVerdict::Taken},
      {"second sender", [&](CFileTransfer& r) { return Hand(r, Begin(9, "shows\\8.csv\\System.csv"), stranger); }, TransferVerdict::WrongSource},
      {"data from a stranger", [&](CFileTransfer& r) { return Hand(r, Data(5, 0, "abc"), stranger); }, TransferVerdict::WrongSource},
      {"block out of order", [&](CFileTransfer& r) { return Hand(r, Data(5, 3, "abc"), peer); }, TransferVerdict::Malformed},
      {"length past the datagram", [&](CFileTransfer& r) { return Hand(r, bad_length, peer); }, TransferVerdict::Malformed},
      {"data", [&](CFileTransfer& r) { return Hand(r, Data(6, 0, "abc"), peer); }, TransferVerdict::Taken},
      {"bad checksum", [&](CFileTransfer& r) { return Hand(r, End(7, checksum + 1), peer); }, TransferVerdict::Taken},
      {"begin again", [&](CFileTransfer& r) { return Hand(r, Begin(20, "shows\\4.csv\\System.csv"), peer); }, TransferVerdict::Taken},
      {"over the size cap", [&](CFileTransfer& r) { return Hand(r, Data(21, 0, std::string(1004, 'x')), peer) == TransferVerdict::Taken ? Hand(r, Data(22, 1, std::string(1004, 'x')), peer) : TransferVerdict::Taken; }, TransferVerdict::Refused},
  };
  CFileTransfer r(config);
  for (const Step& s : steps) EXPECT_EQ(s.run(r), s.verdict) << s.what;
  // Nothing half-written is left, the existing file is untouched, and the
  // refusals were told.
  EXPECT_EQ(Tree(root.path()),
            (std::vector<std::string>{"shows", "shows/3.csv", "shows/3.csv/System.csv"}));
  EXPECT_EQ(ReadFile(root.path() / "shows" / "3.csv" / "System.csv"), "kept");
  // The refused and malformed steps must have gone through the report callback.
  EXPECT_FALSE(reports.empty());
}

// Begins alone make no folders: a show or device folder appears only with the
// first file that arrives whole, and what a transfer left behind (one that
// was begun again, or one of a program that stopped) is gone.
TEST_F(FileTransferReceiver, AFolderIsMadeOnlyWhenAFileArrivesWhole) {
  // A temporary file of this form in the devices folder is gone by the first tree check below.
  WriteFile(root.path() / "devices" / ".old.dev.Device.csv.receiving", "left by a crash");
  CFileTransfer r(config);
  const UdpPeer peer = From(9);
  // Each begin replaces the transfer before it. Only the temporary file of the last one, junk199,
  // is left, and no .dev or slot folder is made.
  for (std::uint32_t i = 0; i < 200; ++i) {
    EXPECT_EQ(Hand(r, Begin(1000 + i, "shows\\5" + std::to_string(i) + ".csv\\System.csv"), peer),
              TransferVerdict::Taken);
    EXPECT_EQ(Hand(r, Begin(5000 + i, "devices\\junk" + std::to_string(i) + ".dev\\Device.csv"),
                   peer),
              TransferVerdict::Taken);
  }
  EXPECT_EQ(Tree(root.path()),
            (std::vector<std::string>{"devices", "devices/.junk199.dev.Device.csv.receiving",
                                      "shows", "shows/3.csv", "shows/3.csv/System.csv"}));

  // This begin restarts the checksum, so the End below carries the sum of this begin and the
  // "spot" block.
  EXPECT_EQ(Hand(r, Begin(10, "devices\\Spot.dev\\Device.csv"), peer), TransferVerdict::Taken);
  EXPECT_EQ(Hand(r, Data(11, 0, "spot"), peer), TransferVerdict::Taken);
  EXPECT_EQ(Hand(r, End(12, checksum), peer), TransferVerdict::Taken);
  // After the End checks out, the temporary file is gone and Spot.dev appears with its file.
  EXPECT_EQ(Tree(root.path()),
            (std::vector<std::string>{"devices", "devices/Spot.dev", "devices/Spot.dev/Device.csv",
                                      "shows", "shows/3.csv", "shows/3.csv/System.csv"}));
  EXPECT_EQ(ReadFile(root.path() / "devices" / "Spot.dev" / "Device.csv"), "spot");

  // A file that does not arrive whole makes no folder either.
  EXPECT_EQ(Hand(r, Begin(20, "shows\\6.csv\\System.csv"), peer), TransferVerdict::Taken);
  EXPECT_EQ(Hand(r, Data(21, 0, "abc"), peer), TransferVerdict::Taken);
  // A wrong sum by one means the file is not kept and shows/6.csv is never made.
  EXPECT_EQ(Hand(r, End(22, checksum + 1), peer), TransferVerdict::Taken);
  EXPECT_FALSE(fs::exists(root.path() / "shows" / "6.csv"));
}

// A sender that stops in the middle of a file loses what it sent: the
// receiver removes it once the transfer has been quiet for its limit.
TEST_F(FileTransferReceiver, ATransferThatGoesQuietIsRemoved) {
  UdpSocket sender;
  ASSERT_TRUE(sender.Open(0, "127.0.0.1"));
  // 50 ms of silence is enough for the receiver to give up during this test.
  config.quiet_limit_ms = 50;
  config.peer_port = sender.LocalPort();  // the acknowledgements come back to the sender
  // Start runs a receive thread, so the report callback's list is guarded and the test waits on
  // the condition variable.
  std::mutex m;
  std::condition_variable told;
  std::vector<std::string> said;
  config.report = [&](const std::string& t) {
    std::lock_guard lock(m);
    said.push_back(t);
    told.notify_all();
  };
  CFileTransfer r(config);
  ASSERT_TRUE(r.Start());
  const Bytes begin = Begin(1, "shows\\7.csv\\System.csv");
  const Bytes data = Data(2, 0, "half a show");
  ASSERT_TRUE(sender.SendTo("127.0.0.1", r.Port(), begin.data(), begin.size()));
  ASSERT_TRUE(sender.SendTo("127.0.0.1", r.Port(), data.data(), data.size()));
  // The block's acknowledgement says it was written.
  bool written = false;
  Bytes in;
  // Reads until the acknowledgement of sequence 2 arrives or a wait times out. The begin's
  // acknowledgement, sequence 1, is skipped.
  while (!written && sender.Receive(in, nullptr, kelvo::testing::kPatienceMs) == UdpReceive::Ok)
    written = in.size() >= kTransferHeaderSize && in[4] == transfer::kAck && GetU32(in.data() + 8) == 2;
  ASSERT_TRUE(written) << "the block was not taken";
  // Then the sender falls silent, and the receiver gives the file up.
  const auto removed = [&] {
    return std::any_of(said.begin(), said.end(), [](const std::string& t) {
      return t.find("System.csv from 127.0.0.1") != std::string::npos &&
             t.find("stopped before its end and was removed") != std::string::npos;
    });
  };
  bool gone = false;
  {
    std::unique_lock lock(m);
    // wait_for with a predicate tests it under the lock, and returns its value when the patience
    // runs out.
    gone = told.wait_for(lock, kelvo::testing::kPatience, removed);
  }
  // The thread is stopped before the tree is read, so nothing changes during the check.
  r.Stop();
  EXPECT_TRUE(gone) << "the quiet transfer was not given up";
  // Nothing of it is left, not even its temporary file.
  EXPECT_EQ(Tree(root.path()),
            (std::vector<std::string>{"shows", "shows/3.csv", "shows/3.csv/System.csv"}));
}

TEST_F(FileTransferReceiver, NothingIsWrittenThroughALinkOrWhileReceivingIsOff) {
  TempDir outside;
  fs::create_directories(root.path() / "shows");
  // shows/9.csv is a link to a folder outside the receiver's root.
  fs::create_directory_symlink(outside.path(), root.path() / "shows" / "9.csv");
  CFileTransfer r(config);
  // The begin through the link gives WriteFailed, and the outside folder stays empty.
  EXPECT_EQ(Hand(r, Begin(1, "shows\\9.csv\\System.csv"), From(9)), TransferVerdict::WriteFailed);
  EXPECT_TRUE(fs::is_empty(outside.path()));

  FileTransferConfig off = config;
  off.receive_enabled = false;
  CFileTransfer closed(off);
  // With receiving off, a valid begin gets ReceiverOff and no slot folder is made.
  EXPECT_EQ(Hand(closed, Begin(1, "shows\\4.csv\\System.csv"), From(9)),
            TransferVerdict::ReceiverOff);
  EXPECT_FALSE(fs::exists(root.path() / "shows" / "4.csv"));
}

}  // namespace
}  // namespace kelvo
