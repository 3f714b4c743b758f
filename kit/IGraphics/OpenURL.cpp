#include "OpenURL.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>

extern char** environ;

namespace iplug
{
namespace igraphics
{

bool IsWebAddress(const std::string& url)
{
  auto startsWith = [&](const char* scheme)
  {
    const std::string s(scheme);
    return url.size() > s.size() && std::equal(s.begin(), s.end(), url.begin(),
                                               [](char a, char b) { return a == std::tolower((unsigned char)b); });
  };
  const bool controlChars = std::any_of(url.begin(), url.end(), [](char c) { return std::iscntrl((unsigned char)c); });
  return !controlChars && (startsWith("http://") || startsWith("https://"));
}

bool SpawnURLOpener(const std::string& url)
{
  char program[] = "xdg-open";
  std::string arg = url;
  char* argv[] = {program, arg.data(), nullptr};
  // An intermediate child spawns the opener and exits at once, so the opener
  // is adopted by init and never stays behind as a zombie of the host.
  const pid_t child = fork();
  if (child < 0)
    return false;
  if (child == 0)
  {
    pid_t opener;
    const int err = posix_spawnp(&opener, program, nullptr, nullptr, argv, environ);
    _exit(err == 0 ? 0 : 1);
  }
  int status = 0;
  pid_t done;
  do
    done = waitpid(child, &status, 0);
  while (done < 0 && errno == EINTR);
  return done == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace igraphics
} // namespace iplug
