#pragma once
// The provider's web server of the map pages, as far as the client loads pages from it: the files
// of one folder (the pages of web/ with Leaflet, copied there at build) answered to GET requests
// at their paths, with their content types. Only plain paths below the folder are answered: no
// "..", no hidden names, no links that lead out of it, only the file kinds a page is made of.

#include <optional>
#include <string>
#include <string_view>

namespace fleetsim {

struct WebFile
{
    std::string body;
    std::string contentType;
};

class WebPages
{
public:
    explicit WebPages(std::string folder);

    // The folder beside the running executable: "<its folder>/web".
    static std::string defaultFolder();

    bool available() const { return !m_root.empty(); }
    // The file at a request path ("/google/zd/mapaikonki.html"), when it may be given out.
    std::optional<WebFile> find(std::string_view path) const;
    // The content type of a file name by its extension; empty for a kind that is not served.
    static std::string contentType(std::string_view name);

private:
    std::string m_root; // the real path of the folder, empty when it does not exist
};

} // namespace fleetsim
