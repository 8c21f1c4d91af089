// A web server on this machine that answers one request as it is told to.
#pragma once

#include <condition_variable>
#include <string>
#include <thread>

class LoopbackServer {
 public:
  // `answer` is sent as it stands, after `delay`; the connection then stays open until the server goes.
  explicit LoopbackServer(std::string answer, std::chrono::milliseconds delay = {});
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;
  ~LoopbackServer();

  const std::string& url() const { return url_; }

 private:
  int listener_;
  std::string url_;
  std::jthread thread_;
};
