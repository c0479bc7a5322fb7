/*
 * Serves HTTP/1.1 on a loopback socket: one thread accepts, and each connection gets its own
 * thread that reads one request, records it, asks the handler for a reply and sends it. The
 * recorded requests are shared between the connection threads and the test under a mutex, and an
 * atomic flag tells the threads to finish. Stopping waits for the serving thread, which in turn
 * waits for its connection threads, so no handler is running once Stop has returned to its first
 * caller.
 */
#include "support/StandInServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace {

// Collects bytes until the header block and the announced body are both in. Gives up with false
// when the client closes, fails or sends nothing for two seconds.
bool ReadRequest(int connection, StandInServer::Request& request) {
  std::string data;
  char buffer[8192];
  size_t headerEnd = std::string::npos;
  size_t length = 0;
  for (;;) {
    pollfd poller{connection, POLLIN, 0};
    if (poll(&poller, 1, 2000) <= 0) return false;
    const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0) return false;
    data.append(buffer, static_cast<size_t>(got));
    if (headerEnd == std::string::npos) {
      headerEnd = data.find("\r\n\r\n");
      if (headerEnd == std::string::npos) continue;
      size_t lineStart = data.find("\r\n") + 2;
      const std::string first = data.substr(0, data.find("\r\n"));
      request.method = first.substr(0, first.find(' '));
      const size_t targetStart = first.find(' ') + 1;
      request.target = first.substr(targetStart, first.rfind(' ') - targetStart);
      while (lineStart < headerEnd) {
        const size_t lineEnd = data.find("\r\n", lineStart);
        std::string line = data.substr(lineStart, lineEnd - lineStart);
        request.headers.push_back(line);
        for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Only the lowered copy is searched, as header names ignore case; the stored header keeps
        // its spelling. The 15 skips "content-length:", and strtoul skips the space after it.
        if (line.rfind("content-length:", 0) == 0) length = std::strtoul(line.c_str() + 15, nullptr, 10);
        lineStart = lineEnd + 2;
      }
    }
    // The 4 is the blank line: a header end at 100 with a length of 20 needs 124 bytes. Without a
    // content-length the body is empty.
    if (data.size() >= headerEnd + 4 + length) {
      request.body = data.substr(headerEnd + 4, length);
      return true;
    }
  }
}

// send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a client that hung up
// into an error here, where SIGPIPE would end the test process.
bool SendAll(int connection, std::string_view bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t wrote = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (wrote <= 0) return false;
    sent += static_cast<size_t>(wrote);
  }
  return true;
}

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 201:
      return "Created";
    case 400:
      return "Bad Request";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    default:
      return "Status";
  }
}

}  // namespace

std::string StandInServer::Decode(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // "%41" becomes "A"; a percent sign without two characters after it is copied as it stands.
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
    } else {
      out += text[i] == '+' ? ' ' : text[i];
    }
  }
  return out;
}

std::string StandInServer::Request::Path() const { return target.substr(0, target.find('?')); }

std::string StandInServer::Request::Query(const std::string& key) const {
  const size_t query = target.find('?');
  if (query == std::string::npos) return {};
  // The added "&" lets the first key match like the later ones and keeps a search for "id" from
  // matching inside "grid=".
  const std::string all = "&" + target.substr(query + 1);
  const size_t at = all.find("&" + key + "=");
  if (at == std::string::npos) return {};
  const size_t start = at + key.size() + 2;
  // For the last value find gives npos, and substr cuts the oversized count at the end of the
  // string.
  return Decode(all.substr(start, all.find('&', start) - start));
}

StandInServer::StandInServer(Handler handler) : handler_(std::move(handler)) {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname then reads back for Url.
  address.sin_port = 0;
  socklen_t size = sizeof address;
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      listen(listener_, 64) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
    throw std::runtime_error("the stand-in server cannot listen on loopback");
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

StandInServer::~StandInServer() {
  Stop();
  if (thread_.joinable()) thread_.join();
}

std::string StandInServer::Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

void StandInServer::Stop() {
  if (stopping_.exchange(true)) return;
  // The join comes before the close, so the serving thread never polls a closed descriptor.
  if (thread_.joinable()) thread_.join();
  close(listener_);
}

std::vector<StandInServer::Request> StandInServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int StandInServer::NbRequests() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(requests_.size());
}

void StandInServer::Serve() {
  while (!stopping_) {
    pollfd poller{listener_, POLLIN, 0};
    // The 20 ms timeout bounds how long the loop takes to notice Stop when no client connects.
    if (poll(&poller, 1, 20) <= 0) continue;
    const int connection = accept(listener_, nullptr, nullptr);
    if (connection < 0) continue;
    // Each on its own thread, so a slow answer holds up no other.
    connections_.emplace_back([this, connection] {
      Answer(connection);
      close(connection);
    });
  }
  for (std::thread& thread : connections_) thread.join();
  connections_.clear();
}

void StandInServer::Answer(int connection) {
  Request request;
  if (!ReadRequest(connection, request)) return;
  Reply reply;
  {
    std::lock_guard lock(mutex_);
    // Recorded before the handler runs, so a test can see the request while its answer is still
    // delayed. The lock is released first, so handlers run side by side and must guard any state
    // they share.
    requests_.push_back(request);
  }
  reply = handler_(request);
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(reply.delaySeconds);
  // Short sleeps let Stop cut a long delay; the reply is then sent at once.
  while (!stopping_ && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // An empty fill counts as no bytes, since the loop that builds the chunk would never grow it.
  const size_t fillBytes = reply.fill.empty() ? 0 : reply.fillBytes;
  const std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) +
                           "\r\nContent-Type: application/json\r\nContent-Length: " +
                           std::to_string(reply.body.size() + fillBytes + reply.tail.size()) +
                           "\r\nConnection: close\r\n\r\n";
  if (!SendAll(connection, head + reply.body)) return;
  if (fillBytes > 0) {
    std::string chunk;
    while (chunk.size() < (64u << 10)) chunk += reply.fill;
    chunk.resize(chunk.size() - chunk.size() % reply.fill.size());  // whole pieces
    // The chunk holds whole pieces, so the pattern runs on unbroken across sends. A 3-byte fill
    // makes a chunk of 65538 bytes; 100000 fill bytes then go out as 65538 and 34462.
    for (size_t left = fillBytes; left > 0;) {
      const size_t n = std::min(left, chunk.size());
      if (!SendAll(connection, std::string_view(chunk).substr(0, n))) return;
      left -= n;
    }
  }
  SendAll(connection, reply.tail);
}
