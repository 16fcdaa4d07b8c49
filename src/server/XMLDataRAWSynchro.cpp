#include "server/XMLDataRAW.h"

#include "platform/HttpConnection.h"
#include "server/DostepXML.h"
#include "server/RozkazXML.h"

#include <bit>
#include <cstring>

int TOXMLDataRAW::PobierzStanySynchronizacji(std::array<TDateTime, 32> &stany)
{
    stany.fill(0);
    try {
        if (!ODostepXML)
            return 3;
        const TRozkazXML q("GetExpImpXMLLastSynchro", ODostepXML->IdSesji());
        const QByteArray text = q.tekst();
        if (text.isEmpty())
            return 3;
        const velmo::HttpResult r = m_http->post(ODostepXML->AdresXML(), text);
        if (!r.sent && r.status == 0)
            return 3;
        if (r.status != 200)
            return 2;
        if (r.body.size() < 256)
            return 1;
        // 32 little-endian doubles; a longer answer's rest is ignored
        const auto *p = reinterpret_cast<const unsigned char *>(r.body.constData());
        for (std::size_t k = 0; k < stany.size(); ++k) {
            std::uint64_t u = 0;
            for (int i = 7; i >= 0; --i)
                u = (u << 8) | p[k * 8 + std::size_t(i)];
            stany[k] = std::bit_cast<double>(u);
        }
        return 0;
    } catch (...) {
        stany.fill(0);
        return 3;
    }
}
