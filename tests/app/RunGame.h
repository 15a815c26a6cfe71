#pragma once
// Runs the game executable as the program it is, in a scratch folder.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

struct Outcome {
  int code = -1;
  std::string out, err;
};

inline std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts `program` with these arguments (no shell in between), working in `scratch`: its stdout
// and stderr land there, and so do files a script names relatively. Its options folder is the
// scratch folder's own (XDG_CONFIG_HOME=scratch/config), so what one run saves there (the
// first-start quality choice) never reaches a run of another test. `asUser` (from root only)
// runs it as that user and group.
inline Outcome RunProgram(const std::string& program, const std::filesystem::path& scratch,
                          std::vector<std::string> args, int asUser = -1) {
  args.insert(args.begin(), program);
  const std::filesystem::path out = scratch / "stdout", err = scratch / "stderr";
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).rfind("XDG_CONFIG_HOME=", 0) != 0) env.emplace_back(*e);
  env.push_back("XDG_CONFIG_HOME=" + (scratch / "config").string());
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0 || chdir(scratch.c_str()) != 0) _exit(127);
    if (asUser >= 0 && (setgid(static_cast<gid_t>(asUser)) != 0 || setuid(static_cast<uid_t>(asUser)) != 0)) _exit(126);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  Outcome r;
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.code = WEXITSTATUS(status);
  r.out = Slurp(out);
  r.err = Slurp(err);
  return r;
}

// The game executable, as RunProgram runs it.
inline Outcome Rotorhawk(const std::filesystem::path& scratch, std::vector<std::string> args) {
  return RunProgram(ROTORHAWK_EXE, scratch, std::move(args));
}
