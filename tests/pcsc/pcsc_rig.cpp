// The smart-card rig of the tests: "start <pid file>" makes sure that the system's smart-card
// service answers with the virtual reader listed, starting `pcscd --foreground` when none answers
// (and noting its PID); "stop <pid file>" ends only the daemon that start began. Without pcscd or
// the virtual reader's driver it says so and leaves the tests to skip themselves.
#include "pcsc/PcscRigPaths.h"

#include <winscard.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

bool exists(const char *path)
{
    struct stat st
    {
    };
    return ::stat(path, &st) == 0;
}

// True when the service answers and lists the reader.
bool readerListed()
{
    SCARDCONTEXT ctx = 0;
    if (SCardEstablishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &ctx) != SCARD_S_SUCCESS)
        return false;
    DWORD size = 0;
    bool found = false;
    if (SCardListReaders(ctx, nullptr, nullptr, &size) == SCARD_S_SUCCESS && size > 0) {
        std::string buf(size, '\0');
        if (SCardListReaders(ctx, nullptr, buf.data(), &size) == SCARD_S_SUCCESS)
            for (const char *p = buf.c_str(); *p; p += std::strlen(p) + 1)
                if (std::strcmp(p, velmo::pcscrig::kReader) == 0)
                    found = true;
    }
    SCardReleaseContext(ctx);
    return found;
}

bool serviceAnswers()
{
    SCARDCONTEXT ctx = 0;
    if (SCardEstablishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &ctx) != SCARD_S_SUCCESS)
        return false;
    SCardReleaseContext(ctx);
    return true;
}

// The process is there and is a pcscd (a PID of an ended daemon may have been given again).
bool isRunningPcscd(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    const auto open = line.find('(');
    const auto close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close + 2 >= line.size())
        return false;
    const std::string name = line.substr(open + 1, close - open - 1);
    const char state = line[close + 2];
    return name == "pcscd" && state != 'Z' && state != 'X';
}

int start(const std::string &pidFile)
{
    if (!exists(velmo::pcscrig::kPcscd)) {
        std::printf("pcsc rig: %s is not installed; the smart-card tests skip\n",
                    velmo::pcscrig::kPcscd);
        return 0;
    }
    if (!exists(velmo::pcscrig::kVpcdDriver)) {
        std::printf("pcsc rig: the vpcd driver (%s) is not installed; the smart-card tests skip\n",
                    velmo::pcscrig::kVpcdDriver);
        return 0;
    }
    if (serviceAnswers()) {
        for (int i = 0; i < 50 && !readerListed(); ++i)
            std::this_thread::sleep_for(100ms);
        std::printf("pcsc rig: a running pcscd answers%s\n",
                    readerListed() ? "" : ", without the virtual reader");
        return 0;
    }
    const std::string log = pidFile + ".log";
    const pid_t pid = ::fork();
    if (pid < 0) {
        std::perror("pcsc rig: fork");
        return 1;
    }
    if (pid == 0) {
        // a session of its own, and none of the test run's pipes: ctest would wait for them
        ::setsid();
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(out, 2);
        for (int fd = 3; fd < 1024; ++fd)
            ::close(fd);
        ::execl(velmo::pcscrig::kPcscd, "pcscd", "--foreground", static_cast<char *>(nullptr));
        ::_exit(127);
    }
    {
        std::ofstream f(pidFile, std::ios::trunc);
        f << pid << "\n";
    }
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            std::remove(pidFile.c_str());
            std::printf("pcsc rig: pcscd ended at once (status %d); see %s\n", status, log.c_str());
            return 1;
        }
        if (readerListed()) {
            std::printf("pcsc rig: started pcscd (PID %d), %s listed\n", static_cast<int>(pid),
                        velmo::pcscrig::kReader);
            return 0;
        }
        std::this_thread::sleep_for(100ms);
    }
    std::printf("pcsc rig: pcscd (PID %d) did not list %s; see %s\n", static_cast<int>(pid),
                velmo::pcscrig::kReader, log.c_str());
    return 1;
}

int stop(const std::string &pidFile)
{
    std::ifstream f(pidFile);
    long pid = 0;
    if (!(f >> pid) || pid <= 1) {
        std::printf("pcsc rig: no daemon of ours to stop\n");
        return 0;
    }
    f.close();
    std::remove(pidFile.c_str());
    if (!isRunningPcscd(static_cast<pid_t>(pid))) {
        std::printf("pcsc rig: pcscd (PID %ld) had ended\n", pid);
        return 0;
    }
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    for (int i = 0; i < 100 && isRunningPcscd(static_cast<pid_t>(pid)); ++i)
        std::this_thread::sleep_for(50ms);
    if (isRunningPcscd(static_cast<pid_t>(pid))) {
        ::kill(static_cast<pid_t>(pid), SIGKILL);
        std::printf("pcsc rig: pcscd (PID %ld) killed\n", pid);
    } else {
        std::printf("pcsc rig: pcscd (PID %ld) stopped\n", pid);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "start") == 0)
        return start(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "stop") == 0)
        return stop(argv[2]);
    std::fprintf(stderr, "usage: pcsc_rig start|stop <pid file>\n");
    return 2;
}
