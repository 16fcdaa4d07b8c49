/*
 * Maps a request path to a file below one root folder and loads it whole with its content type.
 * The constructor resolves the folder once; find then checks the path's segments, the file kind
 * and the resolved location, in that order, before it opens the file. An unusable folder leaves
 * the root empty, and then every request gets nullopt.
 */
#include "fleetsim/WebPages.h"

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <sys/stat.h>

namespace fleetsim {

namespace {

// Resolves links and relative parts to an absolute path; empty when that fails, as for a file that
// does not exist.
std::string realPath(const std::string &path)
{
    char buf[PATH_MAX];
    return ::realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

// Refusing a leading dot covers both ".." and hidden names.
bool plainSegment(std::string_view s)
{
    if (s.empty() || s.front() == '.')
        return false;
    for (char c : s) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                        || c == '.' || c == '_' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

bool endsWith(std::string_view s, std::string_view tail)
{
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

} // namespace

WebPages::WebPages(std::string folder)
{
    struct stat st
    {
    };
    const std::string real = folder.empty() ? std::string() : realPath(folder);
    if (!real.empty() && stat(real.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        m_root = real;
}

std::string WebPages::defaultFolder()
{
    // On Linux this link leads to the running program, so /opt/sim/server gives /opt/sim/web.
    const std::string exe = realPath("/proc/self/exe");
    const auto slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash) + "/web";
}

std::string WebPages::contentType(std::string_view name)
{
    static const std::pair<const char *, const char *> kTypes[] = {
            {".html", "text/html; charset=utf-8"}, {".js", "application/javascript; charset=utf-8"},
            {".css", "text/css; charset=utf-8"},   {".png", "image/png"},
            {".gif", "image/gif"},                 {".jpg", "image/jpeg"},
            {".svg", "image/svg+xml"},             {".json", "application/json"},
            {".map", "application/json"},
    };
    // The comparison respects letter case: "a.PNG" has no type and is not served.
    for (const auto &[ext, type] : kTypes)
        if (endsWith(name, ext))
            return type;
    return {};
}

std::optional<WebFile> WebPages::find(std::string_view path) const
{
    if (m_root.empty() || path.size() < 2 || path.front() != '/')
        return std::nullopt;
    std::string relative;
    std::size_t pos = 1;
    // The bound includes path.size(), so a trailing slash yields an empty last segment, which is
    // refused.
    while (pos <= path.size()) {
        const std::size_t slash = path.find('/', pos);
        const std::string_view seg = path.substr(pos, slash == std::string_view::npos ? path.npos
                                                                                       : slash - pos);
        if (!plainSegment(seg))
            return std::nullopt;
        relative += '/';
        relative += seg;
        if (slash == std::string_view::npos)
            break;
        pos = slash + 1;
    }
    const std::string type = contentType(relative);
    if (type.empty())
        return std::nullopt;
    const std::string real = realPath(m_root + relative);
    struct stat st
    {
    };
    // The resolved path is compared, so a link is judged by its target. The slash after the root
    // matters: without it /srv/web2 would count as lying below /srv/web.
    if (real.empty() || real.compare(0, m_root.size() + 1, m_root + "/") != 0
        || stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    std::ifstream in(real, std::ios::binary);
    if (!in)
        return std::nullopt;
    WebFile f;
    f.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    f.contentType = type;
    return f;
}

} // namespace fleetsim
