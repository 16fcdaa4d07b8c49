/*
 * Works out what a week view of daily orders displays. PrzygotujRok sorts the orders of the year
 * Rok into the day table Dni, and the column methods turn a column of week Tydzien into a day
 * number and read that table. It has to run again after a change of Rok, Filtr or the order table,
 * since Dni holds bare pointers to the table's records; a change of week needs no rebuild. Day
 * numbers start at 1 for 1 January, so the array index is one less. The static methods at the end
 * work without this state, on import timing, order states and sub-licences.
 */
#include "orders/Zlec24_KalTydz.h"

#include "core/Cp1250.h"
#include "core/ObslXML.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "orders/AnalizaZlecenia24.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

using velmo::kolorRGB;
using velmo::TColor;

namespace {

// "hh:mm" of a time of day (or of a date-time's time part).
QByteArray godzMin(TDateTime t)
{
    // Whole minutes, cut and not rounded: 07:59:59 gives "07:59". The padding to two digits lets
    // these texts sort in time order.
    const int minutes = velmo::msOfDay(t) / 60000;
    return QByteArray::number(minutes / 60 % 24).rightJustified(2, '0') + ':'
           + QByteArray::number(minutes % 60).rightJustified(2, '0');
}

TDateTime dzien(TDateTime t)
{
    return std::floor(t);
}

// Moves a date by calendar months, keeping the time of day.
TDateTime dodajMiesiace(TDateTime t, int months)
{
    velmo::DateTimeParts p = velmo::decodeDateTime(t);
    int m = p.month - 1 + months;
    // Division has to round down for months before January. January less one month gives m = -1,
    // so the year changes by -(12 / 12) = -1 and the month becomes 12.
    p.year += m >= 0 ? m / 12 : -((11 - m) / 12);
    p.month = (m % 12 + 12) % 12 + 1;
    // The target month may be shorter: 31 March less one month becomes the last day of February.
    p.day = std::min(p.day, velmo::daysInMonth(p.year, p.month));
    TDateTime out = t;
    velmo::tryEncodeDateTime(p, out);
    return out;
}

} // namespace

TZlec24KalTydz::TZlec24KalTydz(NazwaPojazdu nazwa)
    : m_nazwa(std::move(nazwa))
{}

void TZlec24KalTydz::UstawNaDzis(TDateTime dzis)
{
    // Dni still holds the former year until PrzygotujRok runs.
    Rok = Robocze::RokDaty(dzis);
    Tydzien = Robocze::TydzienRoku(dzis) + 1;
}

void TZlec24KalTydz::PrzygotujRok(
        const std::vector<std::unique_ptr<TRekBXML_Zlec24_Zlec>> &zlecenia)
{
    TDateTime jan1 = 0;
    velmo::tryEncodeDate(Rok, 1, 1, jan1);
    m_1Stycznia = jan1;
    DzienTygodnia1Stycznia = Robocze::DzienTygodnia(jan1);
    // In a common year the 366th entry is 1 January of the next year. It stays empty, because
    // orders of other years are skipped below, and DzienWRoku refuses it.
    for (int d = 0; d < kDni; ++d) {
        Dni[std::size_t(d)].Data = jan1 + d;
        Dni[std::size_t(d)].Zlecenia.clear();
    }
    // The day's orders in the order WpisWczesniej gives, equal ones as they come: the keys are
    // made once per order and vehicle (a year may hold tens of thousands of orders).
    struct Wpis
    {
        QByteArray start, pojazd;
        TRekBXML_Zlec24_Zlec *z;
    };
    // Collected apart from Dni so that the sort keys can be dropped once the lists are in order.
    std::array<std::vector<Wpis>, kDni> dni;
    std::unordered_map<std::int32_t, QByteArray> nazwy;
    for (const auto &z : zlecenia) {
        if (Robocze::RokDaty(z->DATA) != Rok)
            continue;
        if (!Filtr.empty() && !Filtr.count(z->SN))
            continue;
        const int d = IndeksDnia(z->DATA);
        // Keeps the index d - 1 inside the array.
        if (d < 1 || d > kDni)
            continue;
        // The vehicle name is looked up and converted once per serial number, however many orders
        // share it.
        auto n = nazwy.find(z->SN);
        if (n == nazwy.end())
            n = nazwy.emplace(z->SN, velmo::toCp1250(m_nazwa ? m_nazwa(z->SN) : QString())).first;
        dni[std::size_t(d - 1)].push_back({TekstStartu(*z), n->second, z.get()});
    }
    for (int d = 0; d < kDni; ++d) {
        std::vector<Wpis> &w = dni[std::size_t(d)];
        // Has to stay the same comparison as WpisWczesniej. An empty start text sorts before
        // "00:00", so orders without a start time lead the day.
        std::stable_sort(w.begin(), w.end(), [](const Wpis &a, const Wpis &b) {
            return a.start != b.start ? a.start < b.start : a.pojazd < b.pojazd;
        });
        std::vector<TRekBXML_Zlec24_Zlec *> &lista = Dni[std::size_t(d)].Zlecenia;
        lista.reserve(w.size());
        for (const Wpis &e : w)
            lista.push_back(e.z);
    }
}

QByteArray TZlec24KalTydz::TekstStartu(const TRekBXML_Zlec24_Zlec &z)
{
    // Only the first point counts here; later points are not tried, unlike in TekstCzasow.
    if (z.Punkty.empty() || z.Punkty.front().D_PC <= 0)
        return {};
    return godzMin(z.Punkty.front().D_PC);
}

bool TZlec24KalTydz::WpisWczesniej(const TRekBXML_Zlec24_Zlec &a,
                                   const TRekBXML_Zlec24_Zlec &b) const
{
    const QByteArray sa = TekstStartu(a), sb = TekstStartu(b);
    if (sa != sb)
        return sa < sb;
    const QByteArray na = velmo::toCp1250(m_nazwa ? m_nazwa(a.SN) : QString());
    const QByteArray nb = velmo::toCp1250(m_nazwa ? m_nazwa(b.SN) : QString());
    return na < nb;
}

int TZlec24KalTydz::IndeksDnia(TDateTime data) const
{
    // The time of day is dropped first: 3 January 18:00 gives 3. Relies on m_1Stycznia, which
    // PrzygotujRok sets.
    return int(dzien(data) - m_1Stycznia) + 1;
}

TDateTime TZlec24KalTydz::DataDnia(int d) const
{
    return m_1Stycznia + d - 1;
}

int TZlec24KalTydz::IndeksDniaTygodnia(int tydzien, int kolumna) const
{
    // Week 1 is the one that holds 1 January. If that is a Thursday (4), column 4 gives 4 + 7 - 4
    // - 6 = 1, and column 1 gives -2, which DataDnia turns into 29 December.
    return kolumna + 7 * tydzien - DzienTygodnia1Stycznia - 6;
}

bool TZlec24KalTydz::DzienWRoku(int d) const
{
    // The year test matters for day 366, which is within range but belongs to the next year unless
    // this one is a leap year.
    return d >= 1 && d <= kDni && Robocze::RokDaty(DataDnia(d)) == Rok;
}

void TZlec24KalTydz::ObetnijTydzien()
{
    // The upper limit lies beyond the end of the year; columns out there have no header and only
    // empty slots.
    Tydzien = std::clamp(Tydzien, 1, kMaksTydzien);
}

void TZlec24KalTydz::TydzienWstecz()
{
    --Tydzien;
    ObetnijTydzien();
}

void TZlec24KalTydz::TydzienNaprzod()
{
    ++Tydzien;
    ObetnijTydzien();
}

QString TZlec24KalTydz::TekstCzasow(const TRekBXML_Zlec24_Zlec &z)
{
    // -1 marks a time not found.
    TDateTime start = -1, koniec = -1, realizacja = -1;
    for (const TRekPunktTrasyZlec24 &p : z.Punkty)
        if (p.D_PC >= 0) {
            start = p.D_PC;
            break;
        }
    // The last match wins in both cases: koniec is the last D_PB that is not negative, realizacja
    // the D_PB of the last point with I_PD set, even a negative one, which then leaves the
    // bracketed part out.
    for (const TRekPunktTrasyZlec24 &p : z.Punkty) {
        if (p.D_PB >= 0)
            koniec = p.D_PB;
        if (p.I_PD)
            realizacja = p.D_PB;
    }
    QByteArray t = start >= 0 ? godzMin(start) : QByteArray("-:-");
    if (realizacja > 0)
        t += " -   (" + godzMin(realizacja) + ")  ";
    t += koniec > 0 ? " - " + godzMin(koniec) : QByteArray(" - -:-");
    return QString::fromLatin1(t);
}

QString TZlec24KalTydz::Naglowek(int kolumna) const
{
    const int d = DzienKolumny(kolumna);
    if (!DzienWRoku(d))
        return {};
    const TDateTime data = DataDnia(d);
    // The parts are joined as code page bytes and decoded once at the end.
    return velmo::fromCp1250(Robocze::NazwaDnia(Robocze::DzienTygodnia(data)) + " "
                             + Robocze::DataTekst(data));
}

TZlec24KalTydz::TKolory TZlec24KalTydz::KoloryNaglowka(int kolumna, TDateTime dzis,
                                                       TColor &tekst) const
{
    const TDateTime data = DataDnia(DzienKolumny(kolumna));
    // Today is tested first, so its colours win over the weekend's. The year is not checked here.
    if (dzien(data) == dzien(dzis)) {
        tekst = kolorRGB(255, 255, 0);
        return {kolorRGB(105, 148, 183), kolorRGB(25, 112, 119)};
    }
    tekst = kolorRGB(255, 255, 255);
    if (Robocze::DzienTygodnia(data) >= 6)
        return {kolorRGB(225, 191, 35), kolorRGB(225, 107, 35)};
    return {kolorRGB(155, 198, 233), kolorRGB(75, 162, 179)};
}

QStringList TZlec24KalTydz::LinieListy(int kolumna) const
{
    QStringList out;
    const int d = DzienKolumny(kolumna);
    // An empty header means a day outside the year, so past this point d - 1 is a valid index.
    if (Naglowek(kolumna).isEmpty())
        return out;
    // Same order as Dni, so a line's number in this list is also the index that Sloty takes as
    // wybrana.
    for (const TRekBXML_Zlec24_Zlec *z : Dni[std::size_t(d - 1)].Zlecenia)
        out << (m_nazwa ? m_nazwa(z->SN) : QString()) + QLatin1Char('|') + z->NAZWA;
    return out;
}

std::array<TZlec24KalTydz::TSlot, TZlec24KalTydz::kSloty> TZlec24KalTydz::Sloty(int kolumna,
                                                                                int wybrana) const
{
    std::array<TSlot, kSloty> s{};
    const int d = DzienKolumny(kolumna);
    if (!DzienWRoku(d))
        return s;
    const std::vector<TRekBXML_Zlec24_Zlec *> &lista = Dni[std::size_t(d - 1)].Zlecenia;
    auto zacheta = [](TSlot &slot) {
        slot.Styl = StylZacheta;
        slot.Linia2 = kZacheta;
    };
    if (lista.empty()) {
        zacheta(s[0]);
        return s;
    }
    std::size_t i = std::size_t(std::max(0, wybrana));
    bool pokazana = false;
    // Fills at most six slots, leaving the last for the prompt. With two orders, slots 0 and 1
    // show them, slot 2 gets the prompt and the rest stay empty. With eight, slots 0 to 5 show
    // orders and the prompt goes to slot 6; the remaining orders appear when a later line is
    // selected.
    for (std::size_t k = 0; k + 1 < kSloty; ++k, ++i) {
        if (i < lista.size()) {
            TRekBXML_Zlec24_Zlec *z = lista[i];
            TSlot &slot = s[k];
            slot.Styl = StylZlecenie;
            slot.Zlecenie = z;
            slot.Linia1 = (m_nazwa ? m_nazwa(z->SN) : QString()) + QStringLiteral(" (") + z->S_NKR
                          + QLatin1Char(')');
            slot.Linia2 = TekstCzasow(*z);
            slot.Linia3 = QString(z->NAZWA + QLatin1Char(' ') + z->S_OPS).left(105);
        } else if (!pokazana) {
            zacheta(s[k]);
            pokazana = true;
        }
    }
    if (!pokazana)
        zacheta(s[kSloty - 1]);
    return s;
}

TZlec24KalTydz::TKolory TZlec24KalTydz::KoloryStylu(const TSlot &slot, bool zaznaczony)
{
    TKolory k;
    switch (slot.Styl) {
    case StylZlecenie: {
        // The order's own colour ends the gradient and a lighter shade of it starts it; the fixed
        // green serves a slot without an order.
        const TColor c = slot.Zlecenie ? slot.Zlecenie->I_CLR : kolorRGB(46, 227, 114);
        k = {Robocze::RozjasnijKolor(c, 125), c};
        break;
    }
    case StylZacheta:
        k = {kolorRGB(255, 255, 255), kolorRGB(166, 202, 240)};
        break;
    default:
        k = {kolorRGB(212, 236, 224), kolorRGB(145, 221, 186)};
        break;
    }
    // Applied after the switch, so a selected slot darkens whatever its style.
    if (zaznaczony)
        k = {Robocze::SkalujKolor(k.Od, 90), Robocze::SkalujKolor(k.Do, 90)};
    return k;
}

TZlec24KalTydz::TKolory TZlec24KalTydz::KoloryTla(bool cosZaznaczono, bool tenZaznaczony)
{
    if (!cosZaznaczono)
        return {kolorRGB(255, 251, 245), kolorRGB(209, 228, 248)};
    if (tenZaznaczony)
        return {kolorRGB(252, 202, 4), kolorRGB(141, 26, 3)};
    return {kolorRGB(2, 142, 91), kolorRGB(42, 78, 65)};
}

TZlec24KalTydz::Dodanie TZlec24KalTydz::MoznaDodac(int kolumna, TDateTime dzis,
                                                   TDateTime &data) const
{
    const int d = DzienKolumny(kolumna);
    if (d < 1 || d > kDni)
        return Dodanie::PozaRokiem;
    // The date is set even when the answer is DzienWczesniejszy, but left untouched for
    // PozaRokiem.
    data = DataDnia(d);
    // Compares whole days, so adding for today is allowed at any hour.
    if (dzien(data) < dzien(dzis))
        return Dodanie::DzienWczesniejszy;
    return Dodanie::Mozna;
}

bool TZlec24KalTydz::CzasNaImport(bool autoSyn, int interwal, TDateTime ostatni, TDateTime teraz)
{
    if (!autoSyn)
        return false;
    if (ostatni <= 0)
        return true;
    const TDateTime span = teraz - ostatni;
    // The small addition keeps a span of exactly 5 minutes, held as a fraction of a day, from
    // being floored to 4. A last import later than now counts as 0 minutes.
    const std::int64_t minutes = span > 0 ? std::int64_t(std::floor(span * 1440 + 1e-7)) : 0;
    // Strictly more: with an interval of 5 the import is due from the sixth full minute.
    return minutes > interwal;
}

void TZlec24KalTydz::OknoImportu(TDateTime teraz, TDateTime &od, TDateTime &do_)
{
    od = dodajMiesiace(teraz, -1);
    do_ = dodajMiesiace(teraz, 2);
}

int TZlec24KalTydz::OznaczZrealizowane(TOBXML_Zlec24_Zlec &tabela, const QByteArray &odpowiedz,
                                       TDateTime teraz)
{
    QList<QByteArray> lines;
    // Trimming also removes the CR of CRLF line ends.
    for (const QByteArray &l : odpowiedz.split('\n'))
        lines << l.trimmed();
    int changed = 0;
    QList<QByteArray> block;
    int closing = -1;
    TRekXMLZlec24StanAkt stan;
    TRekAnalizaZlecenia24 analiza;
    while (ObslXML::NastepnyBlok(lines, "Z24", block, closing + 1, closing)) {
        if (!KodDekodXML::DekodujStanZlecenia24(block, stan))
            continue;
        PomoceEV::AnalizujStanZlecenia24(stan, analiza, teraz);
        if (!analiza.Zrealizowane)
            continue;
        const int i = tabela.IndeksWgXID(stan.XID);
        if (i < 0)
            continue;
        TRekBXML_Zlec24_Zlec *z = tabela.Rekord(i);
        // An order that already has the colour is not counted, so a repeated block or a second run
        // adds nothing to the result.
        if (z->I_CLR != TOBXML_Zlec24_Zlec::kKolorZrealizowanego) {
            z->I_CLR = TOBXML_Zlec24_Zlec::kKolorZrealizowanego;
            ++changed;
        }
    }
    return changed;
}

std::vector<TRekSublicencja> TZlec24KalTydz::ListaSublicencji(std::int32_t idk,
                                                              const QByteArray *odpowiedz)
{
    std::vector<TRekSublicencja> out;
    if (idk > 0) {
        TRekSublicencja own;
        own.ID = idk;
        own.NAZWA = QStringLiteral("Własna licencja");
        own.OP = own.NAZWA;
        out.push_back(std::move(own));
    }
    // A null answer still yields the own account, or an empty list when idk is not above 0.
    if (!odpowiedz)
        return out;
    QList<QByteArray> lines;
    for (const QByteArray &l : odpowiedz->split('\n'))
        lines << l.trimmed();
    QList<QByteArray> block;
    int closing = -1;
    while (ObslXML::NastepnyBlok(lines, "SUBLICENCJA", block, closing + 1, closing)) {
        TRekSublicencja s;
        KodDekodXML::DekodujSublicencje(block, s);
        out.push_back(std::move(s));
    }
    return out;
}
