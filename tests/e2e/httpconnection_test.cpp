// The protocol's HTTP connection against a loopback peer whose behaviour each test sets.
#include "platform/HttpConnection.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

using velmo::HttpConnection;

namespace {

// Runs an HTTP server on a thread of its own for the length of one test. Handlers are added by the
// test after construction and before its first post, and they run on the server's threads, not on
// the test's.
class Peer
{
public:
    Peer()
    {
        // Bound here and not in the thread, so the port is known to url() as soon as the
        // constructor returns.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    ~Peer()
    {
        // Set before the server is stopped: a stalling handler watches this flag, and the join
        // would otherwise have to wait for its full five seconds.
        release = true;
        server.stop();
        thread.join();
    }
    QString url(const char *path = "/") const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(QString::fromLatin1(path));
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::atomic<bool> release{false};
};

} // namespace

TEST(HttpConnection, PostsTheBodyWithTheProtocolHeaders)
{
    Peer peer;
    // Filled on a server thread and read only after post() has returned.
    std::string gotBody, gotType, gotAccept, gotAgent;
    peer.server.Post("/", [&](const httplib::Request &req, httplib::Response &res) {
        gotBody = req.body;
        gotType = req.get_header_value("Content-Type");
        gotAccept = req.get_header_value("Accept");
        gotAgent = req.get_header_value("User-Agent");
        res.status = 200;
        // The length is given explicitly: 2 bytes of line break, 3 of the opening tag, 1 of data
        // and 4 of the closing tag make 10. The byte B3 is not valid UTF-8 here, so the body must
        // pass through as raw bytes.
        res.set_content(std::string("\r\n<A>\xB3</A>", 10), "text/html");
    });
    HttpConnection c;
    const QByteArray body("\r\n<IDSESJI></IDSESJI>\r\n<ROZKAZ>X</ROZKAZ>\xB9");
    const auto r = c.post(peer.url(), body);
    ASSERT_TRUE(r.sent) << r.error.toStdString();
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, QByteArray("\r\n<A>\xB3</A>"));
    EXPECT_EQ(QByteArray::fromStdString(gotBody), body);
    EXPECT_EQ(gotType, "text/html");
    EXPECT_EQ(gotAccept, "text/html, */*");
    EXPECT_EQ(gotAgent, "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_FALSE(c.busy());
}

TEST(HttpConnection, TwoHundredFamilyComesBackAsItCameOtherStatusesAreNotSent)
{
    Peer peer;
    peer.server.Post(R"(/(\d+))", [&](const httplib::Request &req, httplib::Response &res) {
        res.status = std::stoi(req.matches[1]);
        // The target is another address, so a client that followed the redirect could not report
        // 302 as the check below expects.
        if (res.status == 302)
            res.set_header("Location", "http://127.0.0.1:1/");
        res.set_content("x", "text/html");
    });
    HttpConnection c;
    const struct
    {
        int status;
        bool sent;
    } cases[] = {{200, true}, {201, true}, {205, true}, {212, true}, {302, false}, {404, false}, {500, false}};
    for (auto k : cases) {
        const auto r = c.post(peer.url(("/" + std::to_string(k.status)).c_str()), "b");
        EXPECT_EQ(r.sent, k.sent) << k.status;
        // The status is reported even when the result counts as not sent.
        EXPECT_EQ(r.status, k.status);
    }
}

TEST(HttpConnection, UnreachablePeerIsNotSent)
{
    // a port that is bound but never listens: a connection is refused at once
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The socket stays open until the end of the test, so no other program can take the port and
    // start answering on it.
    ASSERT_GE(fd, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len);
    // The port was left at zero for bind, so the system picked one and it has to be read back.
    const int port = ntohs(a.sin_port);
    HttpConnection c;
    const auto r = c.post(QStringLiteral("http://127.0.0.1:%1/").arg(port), "x");
    EXPECT_FALSE(r.sent);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_FALSE(c.post(QStringLiteral("ftp://127.0.0.1/"), "x").sent);
    ::close(fd);
}

TEST(HttpConnection, AbortEndsAStalledRequestAndTheConnectionWorksAfterwards)
{
    Peer peer;
    // Holds the answer for up to 500 times 10 ms, five seconds, unless the test releases it.
    peer.server.Post("/stall", [&](const httplib::Request &, httplib::Response &res) {
        for (int i = 0; i < 500 && !peer.release; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        res.set_content("late", "text/html");
    });
    peer.server.Post("/ok", [](const httplib::Request &, httplib::Response &res) {
        res.set_content("fine", "text/html");
    });
    HttpConnection c;
    // the watchdog's part: abort the running request from a timer while post() waits
    QTimer::singleShot(150, [&] { c.abort(c.runningRequest()); });
    QElapsedTimer t;
    t.start();
    // The timer belongs to this thread, so the abort can only happen if post() keeps the event
    // loop running while it waits. The limit of 3000 ms below is well under the five-second stall,
    // which rules out that the handler simply finished.
    const auto r = c.post(peer.url("/stall"), "x");
    EXPECT_FALSE(r.sent);
    EXPECT_TRUE(r.aborted);
    EXPECT_LT(t.elapsed(), 3000);
    peer.release = true;
    const auto again = c.post(peer.url("/ok"), "x");
    EXPECT_TRUE(again.sent);
    EXPECT_EQ(again.body, QByteArray("fine"));
}

TEST(HttpConnection, AStaleAbortNeverEndsTheNextRequest)
{
    Peer peer;
    peer.server.Post("/slow", [](const httplib::Request &, httplib::Response &res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content("slow", "text/html");
    });
    HttpConnection c;
    ASSERT_TRUE(c.post(peer.url("/slow"), "1").sent);
    const std::uint64_t finished = 1; // the first request's number
    // Fires while the second request is held for 300 ms. It names request 1, so the running one
    // must carry on untouched.
    QTimer::singleShot(50, [&] { c.abort(finished); });
    const auto r = c.post(peer.url("/slow"), "2");
    EXPECT_TRUE(r.sent);
    EXPECT_FALSE(r.aborted);
}

TEST(HttpConnection, WorksOnAWorkerThreadAndCanBeAbortedFromTheGuiThread)
{
    Peer peer;
    peer.server.Post("/stall", [&](const httplib::Request &, httplib::Response &res) {
        for (int i = 0; i < 500 && !peer.release; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        res.set_content("late", "text/html");
    });
    // Shared between the two threads: the pointer shows that the connection exists, and it is
    // cleared before the object goes out of scope.
    std::atomic<HttpConnection *> conn{nullptr};
    std::atomic<bool> done{false};
    velmo::HttpResult result;
    QThread *worker = QThread::create([&] {
        HttpConnection c; // created in the thread that uses it
        conn = &c;
        result = c.post(peer.url("/stall"), "x");
        conn = nullptr;
        done = true;
    });
    worker->start();
    QElapsedTimer t;
    t.start();
    // Waits first for the connection and then for a request number other than 0, which means none
    // is running. The abort has to name a real request. All the loops share one five-second limit,
    // since the timer is not restarted.
    while (!conn.load() && t.elapsed() < 5000)
        QThread::msleep(5);
    while (conn.load() && conn.load()->runningRequest() == 0 && t.elapsed() < 5000)
        QThread::msleep(5);
    ASSERT_NE(conn.load(), nullptr);
    conn.load()->abort(conn.load()->runningRequest());
    while (!done && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Only after this is it certain that the worker no longer writes to result.
    worker->wait();
    delete worker;
    EXPECT_TRUE(done);
    EXPECT_FALSE(result.sent);
    EXPECT_TRUE(result.aborted);
}
