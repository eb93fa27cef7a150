// The keyed listening socket's bound on handshakes under way: the newest
// silent peer makes the oldest give way, which is reported once when its
// socket is gone; peers still in their handshake when the listening socket
// goes leave with it unreported, also the one that just gave way.
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "platform/link_tls.h"

namespace quorim {
namespace {

constexpr const char* kClubKey = "Zq3-vL9_club-key-of-the-test-0042";

struct Report {
  std::string peer;
  LinkRefusal why;
};

class HandshakeBound : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LinkTlsAvailable());
    // The callback holds more than std::function keeps in place, as the
    // socket set's does: a call after the server is gone reads freed memory.
    server_ = std::make_unique<LinkTlsServer>(
        LinkPreSharedKey(kClubKey), kLinkHandshakeMs, PeerFilter(),
        [reports = &reports_, label = std::string("the listening socket of the test")](
            const std::string& peer, LinkRefusal why) {
          if (!label.empty()) reports->push_back({peer, why});
        });
    ASSERT_TRUE(server_->listen(QHostAddress::LocalHost, 0));
  }

  // Peers that connect and never say a word, each taken in by the server
  // without the event loop, so nothing queued has run when this returns.
  void DialSilently(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      auto peer = std::make_unique<QTcpSocket>();
      peer->connectToHost(QHostAddress::LocalHost, server_->serverPort());
      ASSERT_TRUE(peer->waitForConnected(3000));
      peers_.push_back(std::move(peer));
      const std::size_t taken = Taken();
      for (int tries = 0; tries < 100 && Taken() == taken; ++tries) server_->waitForNewConnection(30);
      ASSERT_EQ(Taken(), taken + 1);
    }
  }
  std::size_t Taken() const {
    return static_cast<std::size_t>(server_->findChildren<QSslSocket*>(Qt::FindDirectChildrenOnly).size());
  }

  std::vector<Report> reports_;
  std::unique_ptr<LinkTlsServer> server_;
  std::vector<std::unique_ptr<QTcpSocket>> peers_;
};

TEST_F(HandshakeBound, TheOldestSilentPeerGivesWayToTheNewestAndIsReportedOnce) {
  DialSilently(kMaxLinkHandshakes + 1);
  EXPECT_TRUE(reports_.empty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !reports_.empty(); }, 3000));
  QTest::qWait(50);
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_EQ(reports_[0].peer, "127.0.0.1");
  EXPECT_EQ(reports_[0].why, LinkRefusal::NotSecured);
  // The others are still under way.
  EXPECT_EQ(Taken(), kMaxLinkHandshakes);
  server_.reset();
  EXPECT_EQ(reports_.size(), 1u);
}

TEST_F(HandshakeBound, APeerThatGaveWayGoesWithTheServerBeforeItsDropIsTold) {
  DialSilently(kMaxLinkHandshakes + 1);
  server_.reset();
  QTest::qWait(50);
  EXPECT_TRUE(reports_.empty());
}

}  // namespace
}  // namespace quorim
