/*
 * Builds the input lines of the summary and the cells they show. The line list comes either from
 * the fixed input descriptions or from a table of virtual lines filled beforehand; the implement
 * rows are then sized to that list, and the row maker combines line codes, table entries and the
 * period summary into texts. The shared line record carries all of this, so the steps must run in
 * that order: a line without its implement entry gets no row. Codes up to 100 mean the "on" side
 * of an input, codes above 100 its "off" side.
 */
#include "agriculture/Qarn_EV_RaportOgRolnictwoWejscia.h"

#include "agriculture/RolnictwoObliczenia.h"
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"
#include "reporting/operation/EV_ROgol_Podsumowanie.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"

#include <QStringList>

namespace Qarn_ROgRol_Wejscia {

namespace {

using S = TGRekEV_PodsumowanieOgolne;

QString wejT(const QByteArray &b)
{
    return velmo::fromCp1250(b);
}

// Codes beyond kMaksLinii are dropped silently, so the order of the calls decides which lines
// survive.
void wejDodaj(TLinieWejsc &l, std::int32_t kod)
{
    if (int(l.Linie.size()) < kMaksLinii)
        l.Linie.push_back(kod);
}

// Positions count from 1, unlike the vector. The result points into the summary and is null
// outside its counters, so callers must test it.
const TGRekLinieWirtZlicz *wejLicznik(const S &s, int pozycja)
{
    if (pozycja < 1 || std::size_t(pozycja) > s.LinieWirt.size())
        return nullptr;
    return &s.LinieWirt[std::size_t(pozycja - 1)];
}

// Names of momentary events, for which the time cell stays empty. The whole name must match
// exactly, including case.
bool wejBezCzasu(const QString &nazwa)
{
    static const QStringList kNazwy{
            QStringLiteral("Agres hamowanie"), QStringLiteral("Norm hamowanie"),
            QStringLiteral("Agres przyspieszanie"), QStringLiteral("Norm przyspieszanie")};
    return kNazwy.contains(nazwa);
}

} // namespace

void UstalLinieWejsc(TLinieWejsc &l, const TOCacheDanychB::OpisyWejsc &opisy,
                     const TRekOpcjeRolnictwo &o, TWierszeSzczegolow *wiersze,
                     const std::function<QImage(std::int32_t)> &ikona)
{
    // Starts from blank entries so nothing of an earlier run remains. Entry 0 is left unused:
    // inputs are numbered from 1, while the descriptions count from 0.
    l.Tablica.assign(kElementyTablicy, TGTabLinieInRec());
    for (int i = 1; i <= 32; ++i) {
        const TOCacheDanychB::TOpisWejscia &d = opisy[std::size_t(i - 1)];
        TGTabLinieInRec &e = l.Tablica[std::size_t(i)];
        e.IkonaWl = d.A;
        e.IkonaWyl = d.B;
        e.Flagi = d.C;
        e.Zapas = d.D;
        e.NazwaWl = d.Nazwa;
        e.NazwaWyl = d.Nazwa2;
        e.Rodzaj = 0;
    }
    l.NumerWebasto = EV_ROgol_Podsumowanie::NumerWejsciaWebasto(opisy);
    l.NumerAgregat = EV_ROgol_Podsumowanie::NumerWejsciaAgregat(opisy);
    // The rows are optional; with a null pointer the lines are still determined and just the
    // preparation of rows is skipped.
    if (wiersze)
        EV_ROgol_Podsumowanie::PrzygotujWejscia(*wiersze, opisy, ikona);

    l.Linie.clear();
    // Input 1 depends on its option alone: it needs no name and gets no "off" line.
    if (o.liniaWejscia(1))
        wejDodaj(l, 1);
    for (int n = 2; n <= 12; ++n) {
        if (!o.liniaWejscia(n))
            continue;
        const TGTabLinieInRec &e = l.Tablica[std::size_t(n)];
        if (!e.NazwaWl.isEmpty())
            wejDodaj(l, n);
        // One input can give two lines: input 3 with both names yields codes 3 and 103. An "off"
        // name containing the generic word is not listed.
        if (!e.NazwaWyl.isEmpty() && !e.NazwaWyl.contains(QStringLiteral("Wejście")))
            wejDodaj(l, 100 + n);
    }
}

void TablicaLiniiWirtualnych(std::int32_t sn, const Qarn_EVObliczenia::ListaWejsc &wejscia,
                             const Qarn_EVObliczenia::ListaPrzyrzadow &przyrzady,
                             TGTabLinieIn1 &tablica)
{
    // The dummy entry 0 keeps virtual lines numbered from 1, as in the fixed table. For a vehicle
    // number of zero or less it is all that is left.
    tablica.assign(1, TGTabLinieInRec());
    if (sn <= 0)
        return;
    // the table has room for 32 inputs, as the summary has 32 input entries
    const auto pelna = [&tablica] {
        return int(tablica.size()) >= kElementyTablicy;
    };
    for (const TRekBXML_WejscieWirtualne &w : wejscia) {
        if (w.SN != sn || pelna())
            continue;
        TGTabLinieInRec e;
        e.NazwaWl = e.NazwaWyl = w.NAZWA;
        e.Bity = w.I_LI;
        e.Maska = w.I_MA;
        tablica.push_back(e);
    }
    // Implements follow the input patterns and share their limit, so they get just the places the
    // patterns leave free. Those without a component identifier are skipped, since the identifier
    // is what defines such a line.
    for (const TRekKompRolniczy &p : przyrzady) {
        if (p.SN != sn || p.idKomponentu == 0 || pelna())
            continue;
        TGTabLinieInRec e;
        e.NazwaWl = e.NazwaWyl = p.NAZWA;
        e.Rodzaj = 1;
        // For this kind the spare field carries the component identifier, and the bits and mask
        // are not set.
        e.Zapas = p.idKomponentu;
        tablica.push_back(e);
    }
}

// Expects the table to be filled already. Virtual lines have no "off" side, so the codes are plain
// table indexes.
void UstalLinieWirtualne(TLinieWejsc &l)
{
    l.NumerWebasto = l.NumerAgregat = 0;
    l.Linie.clear();
    // The size is converted to int before the subtraction, so an empty table gives -1 and the loop
    // does not run.
    const int n = std::min<int>(int(l.Tablica.size()) - 1, 32);
    for (int i = 1; i <= n; ++i)
        if (!l.Tablica[std::size_t(i)].NazwaWl.isEmpty())
            wejDodaj(l, i);
}

// The order is a contract with TekstPrzyrzadu, which picks the unit by position; a caption added
// or moved here needs the same change there.
const QStringList &PodpisyPrzyrzadow()
{
    static const QStringList kPodpisy{
            QStringLiteral("Motogodziny"), QStringLiteral("Zużycie paliwa (CAN)"),
            QStringLiteral("Zużycie paliwa (CAN) na 1 mth"), QStringLiteral("Dystans"),
            QStringLiteral("Powierzchnia (szer. przyrządu)")};
    return kPodpisy;
}

// Must run after the line list is final, because the entries are matched to the lines by position.
// Type 14 gets five captioned rows, other types a single one without a caption.
void UstawPrzyrzady(TLinieWejsc &l, int tp1)
{
    l.Przyrzady.assign(l.Linie.size(), {});
    for (std::size_t i = 0; i < l.Przyrzady.size(); ++i) {
        std::vector<TPodsOgWeItemChild> &d = l.Przyrzady[i];
        if (tp1 == 14)
            for (const QString &p : PodpisyPrzyrzadow())
                d.push_back({QString(), p, QString(), 0});
        else
            d.push_back({});
        // Both branches above add at least one row, so front() exists here.
        if (i + 1 < l.Tablica.size())
            d.front().Nazwa = l.Tablica[i + 1].NazwaWl;
    }
}

// Positions count from 1. The item is cleared first, so after a false result it is empty, and
// cells that do not apply stay blank.
bool WierszWejscia(const TLinieWejsc &l, int p, const TKontekstWejsc &k, TPodsOgWeItem &item)
{
    item = {};
    if (!k.Podsumowanie || p < 1 || std::size_t(p) > l.Linie.size()
        || std::size_t(p) > l.Przyrzady.size())
        return false;
    const S &s = *k.Podsumowanie;
    const std::int32_t a = l.Linie[std::size_t(p - 1)];
    const bool wyl = a > 100;
    // Both sides of an input lead to the same table entry: codes 3 and 103 give r = 3.
    const int r = wyl ? a - 100 : a;
    if (r < 1 || std::size_t(r) >= l.Tablica.size())
        return false;
    const TGTabLinieInRec &e = l.Tablica[std::size_t(r)];
    const QString km = k.BezJednostek ? QString() : QStringLiteral(" km");
    const auto d = [](double span) {
        return wejT(Robocze::CzasTrwaniaTekst(span));
    };
    // a line's implement rows are those of its position
    item.Dzieci = l.Przyrzady[std::size_t(p - 1)];

    // Implement lines take all their figures from the counter. Without one the row still appears,
    // with its number and name. Fuel and distance are cut by integer division: a fuel count of 127
    // shows 12, and 12999 m show 12 km.
    if (!wyl && e.Rodzaj == 1) {
        item.Numer = p;
        item.Nazwa = e.NazwaWl;
        if (const TGRekLinieWirtZlicz *c = wejLicznik(s, p)) {
            item.Czas = d(c->CzasPracy);
            item.Ilosc = QString::number(c->Aktywacje);
            if (k.PaliwoCAN)
                item.Litry = QString::number(c->Paliwo / 10);
            item.Dystans = QString::number(c->Dystans / 1000) + km;
        }
        return true;
    }

    item.Numer = r;
    item.Nazwa = wyl ? e.NazwaWyl : e.NazwaWl;
    const TStatystykaWejscia st = s.StatystykaWejscia(r);
    // The counter replaces the statistics for "on" lines when the standard inputs are switched
    // off. If it is missing, time, count, litres and distance stay blank instead of showing zero.
    const TGRekLinieWirtZlicz *c = k.Standardowe || wyl ? nullptr : wejLicznik(s, a);
    const bool zLicznika = !k.Standardowe && !wyl;
    // the on-time the line shows
    const bool maCzas = !zLicznika || c;
    const double czasWl = zLicznika ? (c ? c->CzasPracy : 0) : st.CzasWlaczenia;

    // "Off" time is the rest of the period: 24 hours with 5 hours on leave 19.
    if (!wejBezCzasu(item.Nazwa) && (wyl || maCzas))
        item.Czas = d(wyl ? s.CzasOkresu() - st.CzasWlaczenia : czasWl);

    if (wyl) {
        item.Ilosc = QString::number(st.Wylaczenia);
    } else if (maCzas) {
        item.Ilosc = QString::number(zLicznika ? c->Aktywacje : st.Wlaczenia);
        if (k.PaliwoCAN) {
            // Dividing by 600 (60 minutes times 10) treats the rate as tenths of a litre per hour:
            // 120 minutes at a rate of 25 give 120 * 25 / 600 = 5.0 litres. The two named
            // consumers are estimated this way; other lines show counted fuel.
            const auto odbiornik = [&](std::int32_t stawka) {
                return wejT(Robocze::LiczbaTekst1(double(Robocze::RoznicaMinut(czasWl)) * stawka
                                                  / 600.0));
            };
            if (e.NazwaWl == QStringLiteral("WEBASTO on"))
                item.Litry = odbiornik(k.StawkaWebasto);
            else if (e.NazwaWl == QStringLiteral("AGREGAT on"))
                item.Litry = odbiornik(k.StawkaAgregatu);
            else
                item.Litry = QString::number((zLicznika ? c->Paliwo : st.PaliwoWlaczenia) / 10);
        }
    }

    if (zLicznika) {
        if (c)
            item.Dystans = QString::number(c->Dystans / 1000) + km;
    } else {
        std::int64_t m = st.DystansWlaczenia;
        if (wyl)
            m = std::int64_t(s.Dystans()) - st.DystansWlaczenia;
        else if (a == 1)
            m = s.Dystans();
        item.Dystans = QString::number(m / 1000) + km;
    }
    return true;
}

std::vector<TPodsOgWeItem> WierszeWejsc(const TLinieWejsc &l, const TKontekstWejsc &k)
{
    std::vector<TPodsOgWeItem> wiersze;
    // One item serves the whole loop because it is cleared on each call. Refused lines are left
    // out, so the result can be shorter than the line list.
    TPodsOgWeItem item;
    for (int p = 1; std::size_t(p) <= l.Linie.size(); ++p)
        if (WierszWejscia(l, p, k, item))
            wiersze.push_back(item);
    return wiersze;
}

// Takes the position from 0 within the caption list. A row without a caption, as made for types
// other than 14, gives an empty text.
QString TekstPrzyrzadu(const TPodsOgWeItemChild &c, int pos)
{
    if (c.Podpis.isEmpty())
        return {};
    switch (pos) {
    case 0:
        // The value is rounded to a whole number first, with halves going to the even neighbour
        // (2.5 becomes 2), and then converted to minutes.
        return QString::asprintf("%.2f", Qarn_RolnictwoObliczenia::SekundyNaMinuty(
                                                 velmo::roundHalfEvenToInt(c.Wartosc)));
    case 1:
    case 2:
        return QString::asprintf("%.2f L", c.Wartosc);
    case 3:
        return QString::asprintf("%.2f km", c.Wartosc);
    case 4:
        return QString::asprintf("%.2f ha", c.Wartosc);
    default:
        return {};
    }
}

} // namespace Qarn_ROgRol_Wejscia
