#include "Server.h"

#include "Exchange.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <ctime>
#include <exception>
#include <memory>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include <boost/asio/dispatch.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/system_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/write.hpp>

namespace holidaycal::serve {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;
using TExecutor = asio::io_context::executor_type;
using TSocket = asio::basic_stream_socket<tcp, TExecutor>;
using TStream = beast::basic_stream<tcp, TExecutor>;

// How long a request still arriving when the server stops may take to arrive whole.
constexpr std::chrono::milliseconds kStopGrace {5000};

int CurrentLocalYear()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

// The next local midnight, where the default window may slide.
std::chrono::system_clock::time_point NextLocalMidnight()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    local.tm_mday += 1;
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

// The Date field, made once a second per thread.
std::string_view CurrentDate()
{
    thread_local std::time_t second = -1;
    thread_local std::string text;
    const std::time_t now = std::time(nullptr);
    if (now != second) {
        second = now;
        text = HttpDate(now);
    }
    return text;
}

std::string EndpointText(const tcp::endpoint& endpoint)
{
    const asio::ip::address address = endpoint.address();
    const std::string host =
        address.is_v6() ? "[" + address.to_string() + "]" : address.to_string();
    return host + ":" + std::to_string(endpoint.port());
}

std::vector<std::unique_ptr<asio::io_context>> MakeContexts(unsigned threads)
{
    std::vector<std::unique_ptr<asio::io_context>> contexts;
    for (unsigned i = 0; i < std::max(threads, 1u); ++i)
        contexts.push_back(std::make_unique<asio::io_context>(1));
    return contexts;
}

class TConnection;

class TServer
{
public:
    TServer(const TServeOptions& options, std::ostream& log);
    ~TServer();
    TServer(const TServer&) = delete;
    TServer& operator=(const TServer&) = delete;

    int Run();

    std::shared_ptr<const TSite> Site()
    {
        const std::lock_guard lock(FSiteMutex);
        return FSite;
    }
    bool Stopping() const { return FStopping.load(std::memory_order_relaxed); }
    std::chrono::milliseconds ReadTimeout() const { return FOptions.ReadTimeout; }
    // The lines of the requests answered together go out in one write, once the handlers that
    // are ready have run: one write a batch, not one a request.
    void Log(std::string_view line)
    {
        const std::lock_guard lock(FLogMutex);
        const bool first = FLogLines.empty();
        FLogLines += line;
        if (FLogLines.size() >= kLogBatch)
            FlushLogLocked();
        else if (first)
            asio::post(*FContexts.front(), [this] {
                const std::lock_guard lock(FLogMutex);
                FlushLogLocked();
            });
    }
    void Forget(TConnection* connection);

private:
    void Accept();
    void Stop();
    void ScheduleMidnight();
    void Regenerate(TFeedYears years);

    void FlushLogLocked()
    {
        FLog.write(FLogLines.data(), static_cast<std::streamsize>(FLogLines.size()));
        FLog.flush();
        FLogLines.clear();
    }

    TServeOptions FOptions;
    static constexpr std::size_t kLogBatch = 32 * 1024;
    std::ostream& FLog;
    std::mutex FLogMutex;
    std::string FLogLines;
    // One io_context a thread, each running its own connections, so that their steps need no
    // strand; the first also runs the acceptor, the signals and the timers.
    std::vector<std::unique_ptr<asio::io_context>> FContexts;
    std::vector<asio::executor_work_guard<TExecutor>> FKeepRunning; // the others', until Stop
    std::size_t FNextContext = 0;
    tcp::acceptor FAcceptor;
    asio::signal_set FSignals;
    asio::system_timer FMidnight;
    asio::system_timer FRetry; // accepting again after the process ran out of descriptors
    std::mutex FSiteMutex;
    std::shared_ptr<const TSite> FSite;
    TFeedYears FYears;
    std::thread FGenerator;
    std::atomic<bool> FStopping {false};
    std::mutex FConnectionsMutex;
    std::unordered_map<TConnection*, std::weak_ptr<TConnection>> FConnections;
};

// One client's connection: requests read one after another (pipelined ones from the buffer),
// each answered before the next is read. Every step runs on the thread of its io_context.
class TConnection : public std::enable_shared_from_this<TConnection>
{
public:
    TConnection(TSocket socket, TServer& server, std::string peer)
        : FStream(std::move(socket))
        , FStopTimer(FStream.get_executor())
        , FServer(server)
        , FPeer(std::move(peer))
    { }
    ~TConnection() { FServer.Forget(this); }

    void Start()
    {
        asio::dispatch(FStream.get_executor(), [self = shared_from_this()] { self->Wait(); });
    }

    // The server stops: a connection waiting for its next request ends now; one with a request
    // under way answers it, with Connection: close, and ends then.
    void Stop()
    {
        asio::dispatch(FStream.get_executor(), [self = shared_from_this()] {
            if (self->FIdle) {
                self->FStream.cancel();
                return;
            }
            // A request still arriving, or an answer still going out, has a little longer, not
            // the whole read timeout. A timer of its own: setting the stream's would drop the
            // deadline of the read under way.
            self->FStopTimer.expires_after(std::min(self->FServer.ReadTimeout(), kStopGrace));
            self->FStopTimer.async_wait([self](beast::error_code error) {
                if (!error)
                    self->FStream.cancel();
            });
        });
    }

private:
    void Wait()
    {
        if (FServer.Stopping()) {
            Close();
            return;
        }
        if (FBuffer.size() > 0) { // a pipelined request has started to arrive
            Read();
            return;
        }
        FIdle = true;
        FStream.expires_after(FServer.ReadTimeout());
        FStream.async_read_some(FBuffer.prepare(kHeaderLimit),
            [self = shared_from_this()](beast::error_code error, std::size_t bytes) {
                self->FIdle = false;
                if (error) {
                    self->Close();
                    return;
                }
                self->FBuffer.commit(bytes);
                self->Read();
            });
    }

    void Read()
    {
        FReader.emplace();
        FDeadlineSet = false;
        Parse();
    }

    void Parse()
    {
        while (FBuffer.size() > 0 && !FReader->Done()) {
            const auto data = FBuffer.cdata();
            beast::error_code error;
            const std::size_t used =
                FReader->Put({static_cast<const char*>(data.data()), data.size()}, error);
            FBuffer.consume(used);
            if (error == http::error::need_more)
                break;
            if (error) {
                const auto unused = FBuffer.cdata();
                FAnswer = AnswerRejected(*FReader, error,
                    {static_cast<const char*>(unused.data()), unused.size()}, CurrentDate());
                Write(false);
                return;
            }
            if (used == 0)
                break;
        }
        if (FReader->Done()) {
            try {
                FAnswer =
                    Answer(FServer.Site(), FReader->Request(), CurrentDate(), FServer.Stopping());
            } catch (const std::exception&) { // one request's failure ends no other
                FAnswer = AnswerFailed(CurrentDate());
            }
            Write(true);
            return;
        }
        if (FBuffer.size() == kReadBufferLimit) { // cannot be: the parser's limit is lower
            Close();
            return;
        }
        // One deadline for the rest of the request, so a client that trickles bytes is still
        // dropped; set only when the first read did not bring it whole.
        if (!FDeadlineSet) {
            FStream.expires_after(FServer.ReadTimeout());
            FDeadlineSet = true;
        }
        // A timeout, a reset or a close before the request is whole gets no answer.
        FStream.async_read_some(FBuffer.prepare(kReadBufferLimit - FBuffer.size()),
            [self = shared_from_this()](beast::error_code error, std::size_t bytes) {
                if (error) {
                    self->Close();
                    return;
                }
                self->FBuffer.commit(bytes);
                self->Parse();
            });
    }

    void Write(bool parsed)
    {
        FStream.expires_after(FServer.ReadTimeout());
        auto written = [self = shared_from_this(), parsed](
                           beast::error_code error, std::size_t) { self->Written(error, parsed); };
        if (FAnswer.Head.empty())
            http::async_write(FStream, FAnswer.Response, std::move(written));
        else
            asio::async_write(FStream, MadeAnswerBuffers(FAnswer), std::move(written));
    }

    void Written(beast::error_code error, bool parsed)
    {
        FServer.Log(AccessLogLine(FPeer, parsed ? &FReader->Request() : nullptr,
            FAnswer.StatusCode(), FAnswer.BodyBytes()));
        const bool close = error || !FAnswer.KeepsAlive();
        FAnswer = {};
        if (error)
            Close();
        else if (close)
            Linger();
        else
            Wait();
    }

    // After the last answer: what the client still sends is read and dropped for a moment, so
    // that closing with unread bytes does not reset the connection before it has read the answer.
    void Linger()
    {
        beast::error_code ignored;
        FStream.socket().shutdown(TSocket::shutdown_send, ignored);
        FStream.expires_after(std::min(FServer.ReadTimeout(), std::chrono::milliseconds(2000)));
        Drain();
    }

    void Drain()
    {
        FBuffer.clear();
        FStream.async_read_some(FBuffer.prepare(kReadBufferLimit),
            [self = shared_from_this()](beast::error_code error, std::size_t) {
                if (error)
                    self->Close();
                else
                    self->Drain();
            });
    }

    void Close()
    {
        beast::error_code ignored;
        FStream.socket().shutdown(TSocket::shutdown_send, ignored);
        FStream.close();
        FStopTimer.cancel(); // which holds the connection
    }

    TStream FStream;
    asio::basic_waitable_timer<std::chrono::steady_clock,
        asio::wait_traits<std::chrono::steady_clock>, TExecutor>
        FStopTimer;
    TServer& FServer;
    std::string FPeer;
    beast::flat_buffer FBuffer {kReadBufferLimit};
    std::optional<TRequestReader> FReader;
    TAnswer FAnswer;
    bool FIdle = false;
    bool FDeadlineSet = false;
};

TServer::TServer(const TServeOptions& options, std::ostream& log)
    : FOptions(options)
    , FLog(log)
    , FContexts(MakeContexts(options.Threads))
    , FAcceptor(*FContexts.front())
    , FSignals(*FContexts.front(), SIGINT, SIGTERM)
    , FMidnight(*FContexts.front())
    , FRetry(*FContexts.front())
    , FYears(options.Years.value_or(DefaultFeedYears(CurrentLocalYear())))
{
    for (std::size_t i = 1; i < FContexts.size(); ++i)
        FKeepRunning.push_back(asio::make_work_guard(*FContexts[i]));
    FSite = std::make_shared<const TSite>(
        MakeFeedTree({FYears, FOptions.BaseUrl}), FeedTreeModified(FYears, !FOptions.Years));
    const std::string where = FOptions.Address + ":" + std::to_string(FOptions.Port);
    try {
        const tcp::endpoint endpoint(asio::ip::make_address(FOptions.Address), FOptions.Port);
        FAcceptor.open(endpoint.protocol());
        FAcceptor.set_option(asio::socket_base::reuse_address(true));
        FAcceptor.bind(endpoint);
        FAcceptor.listen(asio::socket_base::max_listen_connections);
    } catch (const boost::system::system_error& e) {
        throw std::runtime_error("cannot listen on " + where + ": " + e.code().message());
    }
}

TServer::~TServer()
{
    if (FGenerator.joinable())
        FGenerator.join();
}

int TServer::Run()
{
    FLog << "holidaycal: listening on http://" << EndpointText(FAcceptor.local_endpoint()) << "/\n"
         << std::flush;
    FSignals.async_wait([this](beast::error_code error, int) {
        if (!error)
            Stop();
    });
    if (!FOptions.Years)
        ScheduleMidnight();
    Accept();
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < FOptions.Threads; ++i)
        threads.emplace_back([this, i] { FContexts[i]->run(); });
    FContexts.front()->run();
    for (std::thread& thread : threads)
        thread.join();
    const std::lock_guard lock(FLogMutex);
    FlushLogLocked();
    return 0;
}

void TServer::Accept()
{
    asio::io_context& context = *FContexts[FNextContext];
    FNextContext = (FNextContext + 1) % FContexts.size();
    FAcceptor.async_accept(context.get_executor(), [this](beast::error_code error, TSocket socket) {
        if (Stopping() || error == asio::error::operation_aborted)
            return;
        if (error) {
            // Out of descriptors, most likely: try again shortly rather than spin.
            FRetry.expires_after(std::chrono::milliseconds(100));
            FRetry.async_wait([this](beast::error_code retryError) {
                if (!retryError)
                    Accept();
            });
            return;
        }
        beast::error_code ignored;
        const tcp::endpoint peer = socket.remote_endpoint(ignored);
        // Each answer goes out in one write: nothing is to wait for more to join it.
        socket.set_option(tcp::no_delay(true), ignored);
        const std::lock_guard lock(FConnectionsMutex);
        if (FConnections.size() < FOptions.MaxConnections) {
            auto connection =
                std::make_shared<TConnection>(std::move(socket), *this, EndpointText(peer));
            FConnections.emplace(connection.get(), connection);
            connection->Start();
        } // else the socket closes here: too many open already
        Accept();
    });
}

void TServer::Forget(TConnection* connection)
{
    const std::lock_guard lock(FConnectionsMutex);
    FConnections.erase(connection);
}

void TServer::Stop()
{
    if (FStopping.exchange(true))
        return;
    FKeepRunning.clear();
    beast::error_code ignored;
    FAcceptor.close(ignored);
    FSignals.cancel(ignored);
    FMidnight.cancel();
    FRetry.cancel();
    std::vector<std::shared_ptr<TConnection>> open;
    {
        const std::lock_guard lock(FConnectionsMutex);
        for (const auto& [pointer, weak] : FConnections) {
            if (auto connection = weak.lock())
                open.push_back(std::move(connection));
        }
    }
    for (const auto& connection : open)
        connection->Stop();
}

void TServer::ScheduleMidnight()
{
    FMidnight.expires_at(NextLocalMidnight());
    FMidnight.async_wait([this](beast::error_code error) {
        if (error || Stopping())
            return;
        const TFeedYears years = DefaultFeedYears(CurrentLocalYear());
        if (years.First != FYears.First || years.Last != FYears.Last)
            Regenerate(years);
        ScheduleMidnight();
    });
}

// A new tree on a thread of its own, so that serving goes on meanwhile; it replaces the old one
// whole, and requests under way keep the one they started with.
void TServer::Regenerate(TFeedYears years)
{
    if (FGenerator.joinable())
        FGenerator.join();
    FGenerator = std::thread([this, years] {
        try {
            auto site = std::make_shared<const TSite>(
                MakeFeedTree({years, FOptions.BaseUrl}), FeedTreeModified(years, true));
            {
                const std::lock_guard lock(FSiteMutex);
                FSite = std::move(site);
            }
            // Only a tree that was made counts as these years': a failed one is tried again at
            // the next midnight.
            asio::post(*FContexts.front(), [this, years] { FYears = years; });
        } catch (const std::exception& e) {
            Log(std::string("holidaycal: the feeds of the new years were not made: ") + e.what()
                + "\n");
        }
    });
}

} // namespace

int Serve(const TServeOptions& options, std::ostream& log)
{
    TServer server(options, log);
    return server.Run();
}

} // namespace holidaycal::serve
