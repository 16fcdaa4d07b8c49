#include "messaging/RQ1EdInterp.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/Numbers.h"
#include "core/ObslXML.h"
#include "core/RoboczePliki.h"

#include <QFile>
#include <QList>

#include <algorithm>
#include <bitset>
#include <limits>

namespace RQ1InterpPlik {

// A decimal number of up to 32 bits, written signed or unsigned; the default when unreadable.
std::uint32_t liczba32(QByteArrayView tekst, std::uint32_t domyslna)
{
    const std::optional<std::int64_t> v = velmo::parseInt64(tekst);
    if (!v || *v < std::numeric_limits<std::int32_t>::min()
        || *v > std::numeric_limits<std::uint32_t>::max())
        return domyslna;
    return static_cast<std::uint32_t>(*v);
}

// The text before the next ";" of `reszta`, which then keeps what follows it. Without a ";" the
// text is empty (it cannot be cut out) and the rest stays whole for the next field.
QByteArrayView utnijDoSrednika(QByteArrayView &reszta)
{
    const qsizetype i = reszta.indexOf(';');
    if (i < 0)
        return {};
    const QByteArrayView kawalek = reszta.first(i);
    reszta = reszta.sliced(i + 1);
    return kawalek;
}

QString tekstZPliku(QByteArrayView bajty, int pojemnosc)
{
    return velmo::fromCp1250(
            bajty.first(std::min<qsizetype>(bajty.size(), pojemnosc)).toByteArray());
}

void dodajLinie(QByteArray &out, const QByteArray &linia)
{
    out += linia;
    out += "\r\n";
}

} // namespace RQ1InterpPlik

namespace RQ1Interp {

QString NazwaTypu(std::uint8_t typ)
{
    return typ == kInt ? QStringLiteral("int") : QStringLiteral("tekst");
}

const std::vector<QString> &NazwyWykorzystania()
{
    static const std::vector<QString> nazwy{
            QStringLiteral("Raport eksploatacji"), QStringLiteral("Komunikator"),
            QStringLiteral("Podgląd bieżący"), QStringLiteral("Status zlecenia")};
    return nazwy;
}

TRekAkcjaRQ1 RozbierzAkcje(QByteArrayView wartosc)
{
    TRekAkcjaRQ1 a;
    QByteArrayView reszta = wartosc;
    a.ID = velmo::strToIntDef(RQ1InterpPlik::utnijDoSrednika(reszta), 0);
    const qsizetype drugi = reszta.indexOf(';');
    if (drugi < 0) {
        a.Typ = static_cast<std::uint8_t>(velmo::strToIntDef(reszta, 0));
        return a;
    }
    a.Typ = static_cast<std::uint8_t>(velmo::strToIntDef(reszta.first(drugi), 0));
    reszta = reszta.sliced(drugi + 1);
    const qsizetype trzeci = reszta.indexOf(';');
    if (trzeci >= 0) {
        a.Opis = RQ1InterpPlik::tekstZPliku(reszta.first(trzeci), kDlugoscOpisu);
        a.KodXML = RQ1InterpPlik::tekstZPliku(reszta.sliced(trzeci + 1), kDlugoscKoduXML);
    } else {
        a.KodXML = RQ1InterpPlik::tekstZPliku(reszta, kDlugoscKoduXML);
    }
    return a;
}

TRekWyroznienieRQ1 RozbierzWyroznienie(QByteArrayView wartosc)
{
    TRekWyroznienieRQ1 w;
    QByteArrayView reszta = wartosc;
    w.KolorTla = static_cast<velmo::TColor>(
            RQ1InterpPlik::liczba32(RQ1InterpPlik::utnijDoSrednika(reszta), 0));
    w.KolorNapisu = static_cast<velmo::TColor>(
            RQ1InterpPlik::liczba32(RQ1InterpPlik::utnijDoSrednika(reszta), 0));
    w.Flagi = RQ1InterpPlik::liczba32(RQ1InterpPlik::utnijDoSrednika(reszta), 0);
    w.Slowo = RQ1InterpPlik::tekstZPliku(reszta, kDlugoscSlowa);
    return w;
}

QByteArray WartoscAkcji(const TRekAkcjaRQ1 &a)
{
    return velmo::intText(a.ID) + ';' + velmo::intText(a.Typ) + ';' + velmo::toCp1250(a.Opis) + ';'
           + velmo::toCp1250(a.KodXML);
}

QByteArray WartoscWyroznienia(const TRekWyroznienieRQ1 &w)
{
    return velmo::intText(w.KolorTla) + ';' + velmo::intText(w.KolorNapisu) + ';'
           + velmo::intText(w.Flagi) + ';' + velmo::toCp1250(w.Slowo);
}

QString PoprawnyOpis(const QString &tekst)
{
    QString t = tekst;
    t.remove(QLatin1Char(';'));
    return t.left(kDlugoscOpisu);
}

TRekInformacjaRQ1 NowaInformacja(const QString &nazwa)
{
    TRekInformacjaRQ1 i;
    i.Nazwa = nazwa.left(kDlugoscNazwy);
    return i;
}

} // namespace RQ1Interp

QByteArray TInterpretacjaRQ1::TrescPliku() const
{
    QByteArray out;
    for (const TRekInformacjaRQ1 &i : Informacje) {
        RQ1InterpPlik::dodajLinie(out, ObslXML::ZnacznikOtwarcia(1, "RQI"));
        RQ1InterpPlik::dodajLinie(out, ObslXML::LiniaZnacznika(2, "NZ", velmo::toCp1250(i.Nazwa)));
        RQ1InterpPlik::dodajLinie(out,
                                  ObslXML::LiniaZnacznika(2, "KPL", i.Komplet == 1 ? "1" : "0"));
        RQ1InterpPlik::dodajLinie(
                out, ObslXML::LiniaZnacznika(2, "TO", velmo::intText(i.CzasKompletacji)));
        RQ1InterpPlik::dodajLinie(
                out, ObslXML::LiniaZnacznika(2, "WK", velmo::intText(i.Wykorzystanie)));
        for (const TRekAkcjaRQ1 &a : i.Akcje)
            RQ1InterpPlik::dodajLinie(
                    out, ObslXML::LiniaZnacznika(2, "AKC", RQ1Interp::WartoscAkcji(a)));
        for (const TRekWyroznienieRQ1 &w : i.Wyroznienia)
            RQ1InterpPlik::dodajLinie(
                    out, ObslXML::LiniaZnacznika(2, "ALI", RQ1Interp::WartoscWyroznienia(w)));
        RQ1InterpPlik::dodajLinie(out, ObslXML::ZnacznikZamkniecia(1, "RQI"));
    }
    return out;
}

void TInterpretacjaRQ1::CzytajTresc(QByteArrayView tresc)
{
    Informacje.clear();
    QList<QByteArray> linie = tresc.toByteArray().split('\n');
    for (QByteArray &l : linie)
        if (l.endsWith('\r'))
            l.chop(1);
    QList<QByteArray> blok;
    int start = 0;
    int zamkniecie = 0;
    QByteArray tag, wartosc;
    while (start < linie.size() && ObslXML::NastepnyBlok(linie, "RQI", blok, start, zamkniecie)) {
        start = zamkniecie + 1;
        TRekInformacjaRQ1 &info = Informacje.emplace_back();
        for (const QByteArray &l : std::as_const(blok)) {
            if (!ObslXML::RozbierzLinie(l, tag, wartosc))
                continue;
            if (tag == "NZ")
                info.Nazwa = RQ1InterpPlik::tekstZPliku(wartosc, RQ1Interp::kDlugoscNazwy);
            else if (tag == "KPL")
                info.Komplet = wartosc == "1" ? 1 : 0;
            else if (tag == "TO")
                info.CzasKompletacji = velmo::strToIntDef(wartosc, RQ1Interp::kDomyslnyCzas);
            else if (tag == "WK")
                info.Wykorzystanie = RQ1InterpPlik::liczba32(wartosc, 0);
            else if (tag == "AKC")
                info.Akcje.push_back(RQ1Interp::RozbierzAkcje(wartosc));
            else if (tag == "ALI")
                info.Wyroznienia.push_back(RQ1Interp::RozbierzWyroznienie(wartosc));
        }
    }
}

TWynikPlikuInterpretacji TInterpretacjaRQ1::Zapisz(const QString &plik) const
{
    return RQ1Menu::ZapiszPlik(plik, TrescPliku());
}

TWynikPlikuInterpretacji TInterpretacjaRQ1::Czytaj(const QString &plik)
{
    QByteArray tresc;
    const TWynikPlikuInterpretacji w = RQ1Menu::CzytajPlik(plik, tresc);
    if (w.Ok)
        CzytajTresc(tresc);
    return w;
}

std::vector<std::uint16_t>
TInterpretacjaRQ1::WolnePola(const std::vector<std::uint16_t> &polaMenu) const
{
    std::bitset<65536> zajete;
    for (const TRekInformacjaRQ1 &i : Informacje)
        for (const TRekAkcjaRQ1 &a : i.Akcje)
            if (a.ID >= 0 && a.ID <= 65535)
                zajete.set(static_cast<std::size_t>(a.ID));
    std::vector<std::uint16_t> wolne;
    for (const std::uint16_t p : polaMenu)
        if (!zajete.test(p))
            wolne.push_back(p);
    std::sort(wolne.begin(), wolne.end());
    wolne.erase(std::unique(wolne.begin(), wolne.end()), wolne.end());
    return wolne;
}

bool TInterpretacjaRQ1::DodajAkcje(int informacja, std::int32_t pole)
{
    if (informacja < 0 || informacja >= static_cast<int>(Informacje.size()) || pole == 0)
        return false;
    std::vector<TRekAkcjaRQ1> &akcje = Informacje[static_cast<std::size_t>(informacja)].Akcje;
    if (std::any_of(akcje.begin(), akcje.end(),
                    [pole](const TRekAkcjaRQ1 &a) { return a.ID == pole; }))
        return false;
    // a read file keeps its own order, so the place is the first action with a larger number
    const auto miejsce = std::find_if(akcje.begin(), akcje.end(),
                                      [pole](const TRekAkcjaRQ1 &a) { return a.ID > pole; });
    TRekAkcjaRQ1 a;
    a.ID = pole;
    akcje.insert(miejsce, a);
    return true;
}
