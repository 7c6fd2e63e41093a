#pragma once

// What the manager and the agent share that has nothing to do with mirroring.

#include <ucd9012/Ucd9012.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "PrintTree.h"

/// Prints a line in one piece, as the other process prints too.
void say(auto const&... words) {
  std::ostringstream line;
  (line << ... << words) << '\n';
  std::cout << line.str() << std::flush;
}

/// Returns the result of a system call, or throws.
template <class Result>
Result checked(Result result, char const* call) {
  if (result < 0) throw std::system_error(errno, std::generic_category(), call);
  return result;
}

/// Calls `bind` or `connect` on `socket` with the address of `path`.
int withAddress(auto call, int socket, std::string_view path) {
  sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
  if (path.size() >= sizeof address.sun_path) throw std::length_error("the path is too long");
  path.copy(address.sun_path, path.size());
  return call(socket, reinterpret_cast<sockaddr const*>(&address), sizeof address);
}

/// Every attribute of both trees, to compare the two processes by.
inline std::string printed(Zix::Entity& config, Zix::Entity& status) {
  std::ostringstream text;
  printTree(text, *Zix::ZixType::genericIf(&config, true));
  printTree(text, *Zix::ZixType::genericIf(&status, true));
  return text.str();
}

/// `run(path)` is the process; its result is the exit status.
inline int mainOf(int (*run)(char const*), int argc, char** argv) try {
  if (argc != 2) throw std::invalid_argument("give the path of a Unix socket");
  alarm(60);
  return run(argv[1]);
} catch (std::exception const& error) {
  std::cerr << argv[0] << ": " << error.what() << '\n';
  return 1;
}
