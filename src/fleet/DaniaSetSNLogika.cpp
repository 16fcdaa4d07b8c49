#include "fleet/DaniaSetSNLogika.h"

#include "core/ObslXML.h"
#include "events/CacheDanychB.h"
#include "server/NWPomocniczeSrv.h"

#include <algorithm>

TDaniaSetSNLogika::TUslugi TDaniaSetSNLogika::TUslugi::Programu()
{
    TUslugi u;
    u.wyslij = [](const QList<QByteArray> &linie, QList<QByteArray> &odp) {
        return NWPomocniczeSrv::WyslijRozkaz(linie, odp);
    };
    u.idPojazduZSN = [](std::int32_t sn) {
        return OCacheDanychB ? OCacheDanychB->IdPojazduZSN(sn) : 0;
    };
    u.snPojazdu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
    };
    u.nazwaPojazdu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString();
    };
    u.rejestracjaPojazdu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->RejestracjaPojazdu(id) : QString();
    };
    return u;
}

int TDaniaSetSNLogika::Wczytaj()
{
    Lista.clear();
    QList<QByteArray> odp;
    const int w = Uslugi.wyslij({QByteArrayLiteral("<ROZKAZ>DaniaGetSN</ROZKAZ>")}, odp);
    if (w != 0)
        return w;
    for (const QByteArray &l : odp) {
        QByteArray v;
        if (ObslXML::WartoscZnacznika(l, "SN", v))
            Lista.append(v);
    }
    return w;
}

QStringList TDaniaSetSNLogika::PozycjeListy() const
{
    QStringList l;
    for (const std::int32_t id : Pojazdy())
        l.append(Uslugi.nazwaPojazdu(id) + QStringLiteral(" / ") + Uslugi.rejestracjaPojazdu(id));
    // as a sorted list box orders its items: without regard to case
    std::stable_sort(l.begin(), l.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return l;
}

std::vector<std::int32_t> TDaniaSetSNLogika::Pojazdy() const
{
    std::vector<std::int32_t> ids;
    for (const QByteArray &sn : Lista)
        if (const std::int32_t id = Uslugi.idPojazduZSN(sn.toInt()); id > 0)
            ids.push_back(id);
    return ids;
}

void TDaniaSetSNLogika::UstawWybor(const std::optional<std::vector<std::int32_t>> &ids)
{
    Lista.clear();
    if (!ids)
        return;
    for (const std::int32_t id : *ids)
        if (const std::int32_t sn = Uslugi.snPojazdu(id); sn > 0)
            Lista.append(QByteArray::number(sn));
}

bool TDaniaSetSNLogika::Zapisz()
{
    QList<QByteArray> linie{QByteArrayLiteral("<ROZKAZ>DaniaSetSN</ROZKAZ>")};
    for (const QByteArray &sn : Lista)
        linie.append("<SN>" + sn + "</SN>");
    QList<QByteArray> odp;
    return Uslugi.wyslij(linie, odp) == 0;
}
