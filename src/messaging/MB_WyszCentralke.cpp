#include "messaging/MB_WyszCentralke.h"

#include "core/ObslMultiBase.h"
#include "server/XMLDataBin.h"

namespace {

const QByteArray kKolumny = "SELECT PO_NumerSeryjny, PO_Nazwa, PO_KodSterownika, PO_Telefon FROM "
                            "Pojazdy WHERE ";

} // namespace

QString TRekCentralka::Linia() const
{
    return QStringLiteral("S") + QString::number(Baza) + QStringLiteral("; ") + SN
           + QStringLiteral("; ") + Nazwa + QStringLiteral("; ") + Kod + QStringLiteral("; ")
           + Telefon;
}

namespace WyszCentralke {

std::optional<QByteArray> ZapytanieSN(const QString &tekst)
{
    const std::optional<QByteArray> liczba = TOXMLDataBin::LiczbaSQL(tekst);
    if (!liczba)
        return std::nullopt;
    return kKolumny + "PO_NumerSeryjny = " + *liczba;
}

QByteArray ZapytanieNazwa(const QString &tekst)
{
    return kKolumny + "PO_Nazwa LIKE "
           + TOXMLDataBin::LiteralSQL(QLatin1Char('%') + tekst + QLatin1Char('%'));
}

std::vector<TRekCentralka> Szukaj(const QByteArray &zapytanie)
{
    TOObslMultiBase mb;
    mb.Zapytanie = {zapytanie};
    mb.Wykonaj();
    std::vector<TRekCentralka> out;
    out.reserve(mb.Wiersze.size());
    for (const TRekWierszMultiBase &w : mb.Wiersze) {
        TRekCentralka c;
        c.Baza = ObslMultiBase::BazaWiersza(w);
        c.SN = ObslMultiBase::KolumnaWiersza(w, 0);
        c.Nazwa = ObslMultiBase::KolumnaWiersza(w, 1);
        c.Kod = ObslMultiBase::KolumnaWiersza(w, 2);
        c.Telefon = ObslMultiBase::KolumnaWiersza(w, 3);
        out.push_back(std::move(c));
    }
    return out;
}

} // namespace WyszCentralke
