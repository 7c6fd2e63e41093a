#pragma once

// The library does no I/O. This is all that it takes to run an endpoint over a socket.

#include <ucd9012/Ucd9012.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <span>
#include <stdexcept>

class Connection {
 public:
  /// Takes over `socket`.
  Connection(int socket, Zix::NboAttrLog::Side side, char const* peerName)
      : socket_(socket), endpoint_(side, {.peerName = peerName}) {}
  Connection(Connection const&) = delete;
  Connection& operator=(Connection const&) = delete;
  ~Connection() { close(socket_); }

  Zix::NboAttrLog::Endpoint& endpoint() { return endpoint_; }

  /// Moves bytes in both directions until `isDone()`, or until no more can move.
  void runUntil(auto isDone) {
    for (endpoint_.flush(); !isDone(); endpoint_.flush()) {
      bool const sends = !endpoint_.output().empty() && !peerIsGone_;
      if (!sends && peerHasFinished_) return;
      pollfd ready{socket_,
                   static_cast<short>((peerHasFinished_ ? 0 : POLLIN) | (sends ? POLLOUT : 0)), 0};
      if (poll(&ready, 1, patienceInMs) != 1) throw std::runtime_error("the peer does not answer");
      if (sends) send();
      if (!peerHasFinished_) receive();
    }
  }

  /// Sends all that is owed, says that no more will come, and takes all that the peer still sends.
  void finish() {
    runUntil([&] { return !endpoint_.owes(); });
    shutdown(socket_, SHUT_WR);
    runUntil([&] { return peerHasFinished_; });
    endpoint_.endOfInput();
  }

 private:
  static constexpr int patienceInMs = 20'000;

  void send() {
    std::span const bytes = endpoint_.output();
    ssize_t const sent = ::send(socket_, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent >= 0) endpoint_.consume(static_cast<std::size_t>(sent));
    peerIsGone_ = sent < 0 && errno != EAGAIN;
  }

  void receive() {
    std::array<std::byte, 65536> buffer;
    ssize_t const size = recv(socket_, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (size > 0) endpoint_.receive(std::span(buffer).first(static_cast<std::size_t>(size)));
    peerHasFinished_ = size == 0 || (size < 0 && errno != EAGAIN);
  }

  int const socket_;
  Zix::NboAttrLog::Endpoint endpoint_;
  bool peerHasFinished_ = false;
  bool peerIsGone_ = false;
};
