#include "server/PolecenieTabel.h"

#include "core/Oglowny.h"
#include "platform/HttpConnection.h"
#include "server/DostepXML.h"
#include "tables/ExpImpXML.h"

#include <zlib.h>

namespace {

using Sposob = TODostepXML::TSposobWyslania;

Sposob bezPonownegoLogowania()
{
    Sposob s;
    s.ponownieLoguj = false;
    return s;
}

// A command whose further lines are record text of a table.
int wyslijLinie(QByteArrayView command, const QList<QByteArray> &lines, QByteArray *answer,
                const Sposob &how)
{
    if (!ODostepXML)
        return how.nieWyslane;
    TRozkazXML r = ODostepXML->NowyRozkaz(command);
    r.dodajBlok(lines);
    return ODostepXML->WyslijRozkaz(r, answer, how);
}

// Inflates a zlib stream whole; false when it is damaged, cut short or larger than the limit.
bool inflateCapped(QByteArrayView in, QByteArray &out, qsizetype limit)
{
    out.clear();
    if (in.isEmpty())
        return true;
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    constexpr qsizetype kChunk = 256 * 1024;
    qsizetype used = 0;
    int ret = Z_OK;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.data()));
    qsizetype inLeft = in.size();
    bool ok = true;
    while (ret != Z_STREAM_END) {
        if (z.avail_in == 0) {
            if (inLeft == 0) {
                ok = false; // cut short
                break;
            }
            const qsizetype n = std::min<qsizetype>(inLeft, 1 << 30);
            z.avail_in = uInt(n);
            inLeft -= n;
        }
        if (out.size() - used < kChunk) {
            if (used >= limit) {
                ok = false;
                break;
            }
            out.resize(std::min(limit + kChunk, std::max(out.size() * 2, used + kChunk)));
        }
        z.next_out = reinterpret_cast<Bytef *>(out.data() + used);
        z.avail_out = uInt(std::min(kChunk, out.size() - used));
        const uInt before = z.avail_out;
        ret = inflate(&z, Z_NO_FLUSH);
        used += before - z.avail_out;
        if (ret != Z_OK && ret != Z_STREAM_END) {
            ok = false;
            break;
        }
        if (used > limit) {
            ok = false;
            break;
        }
    }
    // trailing bytes after the stream mean it is not the answer that was sent
    if (ok && (z.avail_in != 0 || inLeft != 0))
        ok = false;
    inflateEnd(&z);
    out.resize(ok ? used : 0);
    return ok;
}

QString serverAddress()
{
    if (oglowny && !oglowny->AdresSerwera.isEmpty())
        return oglowny->AdresSerwera;
    return ODostepXML ? ODostepXML->AdresXML() : QString();
}

class ServerExchange final : public TWymianaTabel
{
public:
    int EksportujNaSerwer(std::int32_t typ, const QList<QByteArray> &lines,
                          QByteArray &answer) override
    {
        if (!ODostepXML)
            return StatusXML::NieWyslane;
        TRozkazXML r = ODostepXML->NowyRozkaz("EksportujNaSerwer");
        r.dodaj("TYP", typ).dodajBlok(lines);
        return ODostepXML->WyslijRozkaz(r, &answer);
    }

    int PobierzZSerwera(const TPobranie &p, QByteArray &answer) override
    {
        const int exception = p.spakowane ? 255 : StatusXML::Wyjatek;
        try {
            if (!ODostepXML)
                return StatusXML::Wyjatek;
            TRozkazXML r = ODostepXML->NowyRozkaz("PobierzZSerwera");
            r.dodaj("TYP", p.typ);
            if (p.spakowane)
                r.dodaj("FPACK", 1);
            r.dodaj("SZCZEG", p.szczeg);
            r.dodajJesli("SN", p.sn);
            r.dodajJesli("XID", p.xid);
            if (p.dod > 0)
                r.dodajDate("DOD", p.dod);
            if (p.ddo > 0)
                r.dodajDate("DDO", p.ddo);
            if (p.xdod > 0)
                r.dodajDate("XDOD", p.xdod);
            const QByteArray text = r.tekst();
            if (text.isEmpty())
                return StatusXML::Wyjatek;
            // a client of its own: the background import calls this on its thread, and no
            // watchdog, busy flag or new login applies
            velmo::HttpConnection connection;
            const velmo::HttpResult result = connection.post(serverAddress(), text);
            if (!p.spakowane) {
                if (result.sent && result.status == 200) {
                    answer = result.body;
                    return 200;
                }
                return result.status != 0 ? result.status : StatusXML::Wyjatek;
            }
            if (!result.sent && result.status == 0)
                return exception;
            if (result.status != 200)
                return 2;
            try {
                QByteArray inflated;
                if (!inflateCapped(result.body, inflated, PolecenieTabel::kNajwiekszaOdpowiedz))
                    return 1;
                answer = std::move(inflated);
                return 200;
            } catch (...) {
                return 253;
            }
        } catch (...) {
            return exception;
        }
    }

    int UsunZSerwera(std::int32_t typ, QByteArrayView ids) override
    {
        return usun("UsunZSerwera", typ, "XID", ids);
    }

    int UsunZSerweraSN(std::int32_t typ, QByteArrayView key) override
    {
        return usun("UsunZSerweraSN", typ, "SSN", key);
    }

private:
    static int usun(QByteArrayView command, std::int32_t typ, QByteArrayView tag,
                    QByteArrayView value)
    {
        if (!ODostepXML)
            return StatusXML::NieWyslane;
        TRozkazXML r = ODostepXML->NowyRozkaz(command);
        r.dodaj("TYP", typ).dodaj(tag, value);
        return ODostepXML->WyslijRozkaz(r, nullptr);
    }
};

} // namespace

namespace PolecenieTabel {

TWymianaTabel &wymianaSerwera()
{
    static ServerExchange exchange;
    return exchange;
}

int SynchronizujObszar(const QList<QByteArray> &lines, QByteArray &text)
{
    text.clear();
    return wyslijLinie("SynchronizacjaObszaru2", lines, &text, Sposob{});
}

int UsunObszarZSerwera(std::int32_t idSerwera)
{
    if (!ODostepXML)
        return StatusXML::NieWyslane;
    TRozkazXML r = ODostepXML->NowyRozkaz("UsunObszar2");
    r.dodaj("ID", idSerwera);
    return ODostepXML->WyslijRozkaz(r, nullptr);
}

int UsunObszaryZSerwera(const QList<std::int32_t> &idsSerwera)
{
    if (!ODostepXML)
        return 0;
    TRozkazXML r = ODostepXML->NowyRozkaz("UsunObszary3");
    for (std::int32_t id : idsSerwera)
        r.dodaj("ID", id);
    Sposob s;
    s.nieWyslane = 0;
    s.wyjatek = 255;
    return ODostepXML->WyslijRozkaz(r, nullptr, s);
}

bool PobierzOkresyZ(QByteArray &text)
{
    text.clear();
    if (!ODostepXML)
        return false;
    const TRozkazXML r = ODostepXML->NowyRozkaz("PrzeslijOkresyZ");
    return ODostepXML->WyslijRozkaz(r, &text, bezPonownegoLogowania()) == 200;
}

int SynchronizujOkresyZ(const QList<QByteArray> &lines)
{
    return wyslijLinie("SynchronizacjaOkresyZ", lines, nullptr, bezPonownegoLogowania());
}

int SynchronizujPojazdyOkresowZ(const QList<QByteArray> &lines)
{
    return wyslijLinie("SynchronizacjaPojOkresyZ", lines, nullptr, bezPonownegoLogowania());
}

int UsunOkresZ(std::int32_t id)
{
    if (!ODostepXML)
        return StatusXML::NieWyslane;
    TRozkazXML r = ODostepXML->NowyRozkaz("UsunOkresZ");
    r.dodaj("ID", id);
    return ODostepXML->WyslijRozkaz(r, nullptr, bezPonownegoLogowania());
}

bool PobierzDefinicjeSygnalow(std::int32_t sn, QByteArray &text)
{
    text.clear();
    if (!ODostepXML)
        return false;
    TRozkazXML r = ODostepXML->NowyRozkaz("PodajDefinicjeSygnalow");
    r.dodaj("SNPOJAZD", sn);
    return ODostepXML->WyslijRozkaz(r, &text) == 200;
}

void DefinicjeSygnalowPojazdu(std::int32_t sn, QByteArray &text)
{
    if (!PobierzDefinicjeSygnalow(sn, text))
        text.clear();
}

} // namespace PolecenieTabel
