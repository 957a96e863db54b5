#include "xvfb.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>

XServer::XServer(const std::string &screen) {
  int fds[2];
  if (pipe(fds) != 0) return;
  // -noreset: by default the server resets when its last client leaves
  // and drops a client that connected meanwhile but had not finished
  // its setup (a program opening its window just as a window search ends).
  bool started = server_.Start(
      {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp", "-noreset"}, {},
      "/dev/null", fds[1]);
  close(fds[1]);
  // Xvfb writes the display number and a line end once it takes connections.
  std::string number;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (started && std::chrono::steady_clock::now() < end) {
    struct pollfd p = {fds[0], POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char c;
    if (read(fds[0], &c, 1) != 1) break;
    if (c == '\n') {
      if (!number.empty()) display_ = ":" + number;
      break;
    }
    number += c;
  }
  close(fds[0]);
  if (display_.empty()) server_.Kill();
}

std::string XServer::Run(const std::string &command) const {
  return Capture("export DISPLAY=" + display_ + "; " + command);
}

std::string XServer::WaitForWindow(const std::string &name, double seconds) const {
  std::string id;
  WaitFor([&] { return !(id = Run("xdotool search --name '" + name + "' | tail -1")).empty(); }, seconds);
  return id;
}
