/*
 * Listens on a free port from the constructor on, while a thread takes one client, reads once,
 * waits, and sends the answer. The destructor wakes that thread wherever it waits and joins it
 * before the listener closes.
 */
#include "support/loopback_server.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <stdexcept>

namespace {

// Nobody notifies the condition, so this ends when the time is up or as soon as a stop is
// requested.
void Sleep(const std::stop_token& stop, std::chrono::milliseconds duration) {
  std::mutex mutex;
  std::unique_lock lock(mutex);
  std::condition_variable_any().wait_for(lock, stop, duration, [] { return false; });
}

}  // namespace

LoopbackServer::LoopbackServer(std::string answer, std::chrono::milliseconds delay)
    : listener_(socket(AF_INET, SOCK_STREAM, 0)) {
  // A proxy named in the environment could not reach this server.
  setenv("no_proxy", "127.0.0.1", 1);
  // The port is left at 0, so the system picks a free one, which getsockname reads back for the
  // URL.
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t length = sizeof address;
  auto* generic = reinterpret_cast<sockaddr*>(&address);
  if (bind(listener_, generic, length) != 0 || listen(listener_, 1) != 0 ||
      getsockname(listener_, generic, &length) != 0) {
    throw std::runtime_error("cannot listen on the loopback address");
  }
  url_ = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";

  thread_ = std::jthread([this, answer = std::move(answer), delay](const std::stop_token& stop) {
    const int client = accept(listener_, nullptr, nullptr);
    if (client < 0) return;
    std::array<char, 4096> request;
    recv(client, request.data(), request.size(), 0);
    Sleep(stop, delay);
    // Without the flag, a client that has hung up would end the test process by SIGPIPE.
    send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
    Sleep(stop, std::chrono::minutes(1));
    close(client);
  });
}

LoopbackServer::~LoopbackServer() {
  // This wakes a thread that is still waiting for its client.
  shutdown(listener_, SHUT_RDWR);
  // Assigning an empty thread requests the stop and joins.
  thread_ = {};
  close(listener_);
}
