#include "reporting/animation/AutoLadowanieAnimacji.h"

#include "core/Logi.h"
#include "core/RoboczeDaty.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace {

// A moment in the protocol form, strictly twelve digits: the protocol reader itself takes a
// damaged text for some date. 0 when unreadable.
TDateTime chwila(const QByteArray &t)
{
    if (t.size() != 12 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    const TDateTime v = Robocze::TekstXMLNaDataCzas(t);
    return v > 0 ? v : 0;
}

} // namespace

TOAutoLadowanieAnimacji::TOAutoLadowanieAnimacji(QString plik) : m_plik(std::move(plik))
{
    Teraz = [] { return velmo::now(); };
    Sledz = [](const QString &t) { TraceBledow(t); };
}

void TOAutoLadowanieAnimacji::sledz(const QString &tekst) const
{
    if (Sledz)
        Sledz(QStringLiteral("autoLadujAnimacje: ") + tekst);
}

void TOAutoLadowanieAnimacji::CzytajPlikAuto()
{
    QByteArray tekst;
    {
        QFile f(m_plik);
        if (f.open(QIODevice::ReadOnly))
            tekst = f.read(kNajwiekszyPlik); // the first lines only, whatever the file's size
    }
    QList<QByteArray> linie = tekst.split('\n');
    for (QByteArray &l : linie)
        l = l.trimmed();
    bool wazny = linie.size() >= 2 && !linie[1].isEmpty();
    if (wazny) {
        const TDateTime stamp = chwila(linie[0]);
        wazny = stamp > 0 && std::fabs(Teraz() - stamp) <= 1.0;
    }
    if (!wazny) {
        ZadanieAuto.clear();
        OstatnieZadanieAuto.clear();
        return;
    }
    ZadanieAuto = linie[1].left(64);
    if (OstatnieZadanieAuto.isEmpty())
        OstatnieZadanieAuto = ZadanieAuto;
}

bool TOAutoLadowanieAnimacji::PokazanieOkna()
{
    CzytajPlikAuto();
    StanAuto = 0;
    return !OstatnieZadanieAuto.isEmpty();
}

std::optional<TOAutoLadowanieAnimacji::Zadanie>
TOAutoLadowanieAnimacji::czytajZadanie(const QByteArray &linia)
{
    const qsizetype sep = linia.indexOf(';');
    if (sep <= 0)
        return std::nullopt;
    bool ok = false;
    const int sn = linia.left(sep).trimmed().toInt(&ok);
    if (!ok || sn <= 0)
        return std::nullopt;
    const QByteArray moment = linia.mid(sep + 1).trimmed();
    const TDateTime t = chwila(moment);
    if (!(t > 0))
        return std::nullopt;
    return Zadanie{sn, t};
}

TOAutoLadowanieAnimacji::Krok TOAutoLadowanieAnimacji::Tik(TDateTime okresOd, TDateTime okresDo)
{
    Krok k;
    if (StanAuto == 0) {
        CzytajPlikAuto();
        if (ZadanieAuto.isEmpty() || ZadanieAuto == OstatnieZadanieAuto)
            return k;
        OstatnieZadanieAuto = ZadanieAuto;
        const std::optional<Zadanie> z = czytajZadanie(ZadanieAuto);
        const std::int32_t id = z && IdPojazduZSN ? IdPojazduZSN(z->sn) : 0;
        if (!z || id <= 0) {
            sledz(z ? QStringLiteral("nieznany pojazd %1, zadanie pominiete").arg(z->sn)
                    : QStringLiteral("nieczytelne zadanie [%1] pominiete")
                              .arg(QString::fromLatin1(ZadanieAuto.toHex())));
            return k;
        }
        m_chwila = z->chwila;
        k.idPojazdu = id;
        const TDateTime od = m_chwila - 30 * kMinuta, do_ = m_chwila + 30 * kMinuta;
        if (std::fabs(okresOd - od) <= 20 * kMinuta && std::fabs(okresDo - do_) <= 20 * kMinuta) {
            k.rodzaj = Krok::ZostawOkres;
            StanAuto = 5; // the next tick positions at once
        } else {
            k.rodzaj = Krok::Wylicz;
            k.od = od;
            k.do_ = do_;
            StanAuto = 2;
        }
        return k;
    }
    if (StanAuto <= 4) {
        ++StanAuto;
        if (StanAuto == 4)
            k.rodzaj = Krok::DoPoczatku;
        return k;
    }
    k.rodzaj = Krok::Pozycjonuj;
    k.chwila = m_chwila;
    StanAuto = 0;
    return k;
}
