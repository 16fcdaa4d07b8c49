#include "server/PolecenieTabel.h"

#include "server/DostepXML.h"
#include "server/NWPomocniczeSrv.h"
#include "tables/ExpImpXML.h"

namespace {

class ServerExchange final : public TWymianaTabel
{
public:
    int EksportujNaSerwer(std::int32_t typ, const QList<QByteArray> &lines,
                          QByteArray &answer) override
    {
        return ODostepXML ? ODostepXML->EksportujNaSerwer(typ, lines, answer)
                          : StatusXML::NieWyslane;
    }

    int PobierzZSerwera(const TPobranie &p, QByteArray &answer) override
    {
        // a client of its own: the background import calls this on its thread, and no
        // watchdog, busy flag or new login applies
        NWPomocniczeSrv::TParametryPobrania q;
        q.typ = p.typ;
        q.szczeg = p.szczeg;
        q.sn = p.sn;
        q.xid = p.xid;
        q.dod = p.dod;
        q.ddo = p.ddo;
        q.xdod = p.xdod;
        return p.spakowane ? NWPomocniczeSrv::PobierzZSerweraSpakowane(q, answer)
                           : NWPomocniczeSrv::PobierzZSerwera(q, answer);
    }

    int UsunZSerwera(std::int32_t typ, QByteArrayView ids) override
    {
        return ODostepXML ? ODostepXML->UsunZSerwera(typ, ids) : StatusXML::NieWyslane;
    }

    int UsunZSerweraSN(std::int32_t typ, QByteArrayView key) override
    {
        return ODostepXML ? ODostepXML->UsunZSerweraSN(typ, key) : StatusXML::NieWyslane;
    }
};

} // namespace

namespace PolecenieTabel {

TWymianaTabel &wymianaSerwera()
{
    static ServerExchange exchange;
    return exchange;
}

// The commands below are rows of the server access's command catalogue; these forwarders keep the
// tables' callers independent of the module's instance.

int SynchronizujObszar(const QList<QByteArray> &lines, QByteArray &text)
{
    text.clear();
    return ODostepXML ? ODostepXML->SynchronizujObszar(lines, text) : StatusXML::NieWyslane;
}

int UsunObszarZSerwera(std::int32_t idSerwera)
{
    return ODostepXML ? ODostepXML->UsunObszarZSerwera(idSerwera) : StatusXML::NieWyslane;
}

int UsunObszaryZSerwera(const QList<std::int32_t> &idsSerwera)
{
    return ODostepXML ? ODostepXML->UsunObszaryZSerwera(idsSerwera) : 0;
}

bool PobierzOkresyZ(QByteArray &text)
{
    text.clear();
    return ODostepXML && ODostepXML->PobierzOkresyZ(text);
}

int SynchronizujOkresyZ(const QList<QByteArray> &lines)
{
    return ODostepXML ? ODostepXML->SynchronizujOkresyZ(lines) : StatusXML::NieWyslane;
}

int SynchronizujPojazdyOkresowZ(const QList<QByteArray> &lines)
{
    return ODostepXML ? ODostepXML->SynchronizujPojazdyOkresowZ(lines) : StatusXML::NieWyslane;
}

int UsunOkresZ(std::int32_t id)
{
    return ODostepXML ? ODostepXML->UsunOkresZ(id) : StatusXML::NieWyslane;
}

bool PobierzDefinicjeSygnalow(std::int32_t sn, QByteArray &text)
{
    text.clear();
    return ODostepXML && ODostepXML->PobierzDefinicjeSygnalow(sn, text);
}

void DefinicjeSygnalowPojazdu(std::int32_t sn, QByteArray &text)
{
    text.clear();
    if (ODostepXML)
        ODostepXML->DefinicjeSygnalowPojazdu(sn, text);
}

} // namespace PolecenieTabel
