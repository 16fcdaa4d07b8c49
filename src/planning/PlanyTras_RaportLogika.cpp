/*
 * Turns rows of planned versus realised route points into text cells for a report grid, an area
 * summary grid, two CSV layouts and PDF titles. UstawPojazdy sets the rows, Wyznacz fills them and
 * keeps a copy, and ZastosujFiltr rebuilds the rows and the area list from that copy. OpisKomorki
 * is the single source of cell content for the main grid and both CSV exports, so a change to a
 * cell's text changes them all. Moments are day counts held as floating point, and a negative one
 * means that it is not known.
 */
#include "planning/PlanyTras_RaportLogika.h"

#include "core/Cp1250.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczePliki.h"
#include "events/CacheDanychB.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

using namespace PlanyTras_Realizacja;

namespace {

constexpr velmo::TColor kRapTloSzeregu = velmo::kolorRGB(254, 255, 173);
constexpr velmo::TColor kRapTloPozaSzeregiem = velmo::kolorRGB(207, 252, 255);
constexpr velmo::TColor kRapBialy = velmo::kolorRGB(255, 255, 255);

// a fresh cell: one empty line at (1, 1) on the report's background
void rapNowaKomorka(TRekDrukZaawWysw &k)
{
    // The CSV writers pass the same object for cell after cell and read all three texts whatever
    // LiczbaTekstow says, so anything not cleared here would leak into the next cell.
    k = TRekDrukZaawWysw{};
    k.Tlo = TPlanyTras_RaportLogika::kTlo;
    k.LiczbaTekstow = 1;
    for (auto &t : k.Teksty) {
        t = TRekDrukZaawWysw::Tekst{};
        t.Rozmiar = 8;
        t.Kolor = 0;
    }
    k.Teksty[0].X = 1;
    k.Teksty[0].Y = 1;
}

void rapPolozenia(TRekDrukZaawWysw &k)
{
    // The lines land at heights 5, 20 and 35. Callers fill them by fixed index, so a blank middle
    // line keeps its place.
    for (int i = 0; i < 3; ++i) {
        k.Teksty[size_t(i)].X = 5;
        k.Teksty[size_t(i)].Y = 5 + 15 * i;
    }
}

QString rapCzas(TDateTime span)
{
    return velmo::fromCp1250(Robocze::CzasTrwaniaTekst(span));
}

QString rapGodzMin(TDateTime t)
{
    return velmo::fromCp1250(Robocze::GodzMinTekst(t));
}

QString rapData(TDateTime t)
{
    return velmo::fromCp1250(Robocze::DataTekst2(t));
}

// the difference in whole seconds: moments read from events and moments of the plan's minutes
// never differ by a fraction that should count
std::int64_t rapSekundy(TDateTime d)
{
    // A moment is counted in days, so 86400 turns it into seconds; five minutes, about 0.0034722,
    // becomes exactly 300 instead of 299.99 or so.
    return std::llround(d * 86400.0);
}

// " -3m:00s" early, " +5m:00s" late, nothing on time; `zaDuzo` when late by more whole minutes
// than allowed
QString rapOdchylenie(TDateTime faktyczny, TDateTime planowany, std::int32_t dozwolone,
                      bool &zaDuzo)
{
    zaDuzo = false;
    const std::int64_t s = rapSekundy(faktyczny - planowany);
    if (s == 0)
        return {};
    // The span is rebuilt from the rounded seconds, so the text and the minute limit below work on
    // the same value.
    const TDateTime span = double(std::llabs(s)) / 86400.0;
    if (s < 0)
        return QStringLiteral(" -") + rapCzas(span);
    // Only lateness can exceed the limit. With 5 minutes allowed, being exactly 5 minutes late
    // passes because 5 > 5 is false, while 6 minutes sets the flag.
    zaDuzo = Robocze::RoznicaMinut(span) > dozwolone;
    return QStringLiteral(" +") + rapCzas(span);
}

// Marks a planned base that was not visited. The caller still has to set LiczbaTekstow, because
// one layout adds a third line with the planned window.
void rapBrak(TRekDrukZaawWysw &k)
{
    k.Tlo = TPlanyTras_RaportLogika::kCzerwony;
    k.Teksty[0].Kolor = kRapBialy;
    k.Teksty[1].Tekst = QStringLiteral("BRAK");
    k.Teksty[1].Kolor = TPlanyTras_RaportLogika::kZolty;
}

QByteArray rapLinia(const QString &text)
{
    return velmo::toCp1250(text) + "\r\n";
}

} // namespace

TPlanyTras_RaportLogika::TPlanyTras_RaportLogika(THaki haki)
    : Haki(std::move(haki))
{}

TDateTime TPlanyTras_RaportLogika::Teraz() const
{
    return Haki.teraz ? Haki.teraz() : velmo::fromQDateTime(QDateTime::currentDateTime());
}

QString TPlanyTras_RaportLogika::nazwaPojazdu(std::int32_t id) const
{
    // The hook takes precedence over the global cache; with neither present the name is empty and
    // the cell is still built.
    if (Haki.nazwaPojazdu)
        return Haki.nazwaPojazdu(id);
    return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString();
}

QString TPlanyTras_RaportLogika::nazwaObszaru(std::int32_t id) const
{
    if (Haki.nazwaObszaru)
        return Haki.nazwaObszaru(id);
    return OCacheDanychB ? OCacheDanychB->NazwaObszaruWgIdSrv(id) : QString();
}

// Replaces the whole selection with one bare row per pair. The copy and the area list are derived
// from the previous rows, so they go too, while Filtr stays in force for the next Wyznacz.
void TPlanyTras_RaportLogika::UstawPojazdy(
        const std::vector<std::pair<std::int32_t, std::int32_t>> &pojazdy)
{
    Wiersze.clear();
    Kopia.clear();
    Obszary.clear();
    for (const auto &[id, sn] : pojazdy) {
        auto w = std::make_unique<TRekEkran>();
        w->IdPojazdu = id;
        w->SN = sn;
        Wiersze.push_back(std::move(w));
    }
}

// Several rows may carry the same vehicle, so each id is returned once, in the order of its first
// row.
std::vector<std::int32_t> TPlanyTras_RaportLogika::Pojazdy() const
{
    std::vector<std::int32_t> ids;
    for (const auto &w : Wiersze)
        if (std::find(ids.begin(), ids.end(), w->IdPojazdu) == ids.end())
            ids.push_back(w->IdPojazdu);
    return ids;
}

QString TPlanyTras_RaportLogika::ListaSN() const
{
    QStringList sns;
    for (const auto &w : Wiersze)
        sns << QString::number(w->SN);
    return sns.join(QLatin1Char(','));
}

QString TPlanyTras_RaportLogika::OpisWyboru() const
{
    return QStringLiteral("Ilość wybranych: %1").arg(Wiersze.size());
}

QString TPlanyTras_RaportLogika::OpisFiltru() const
{
    return QStringLiteral("Pokaż tylko obszary (%1)").arg(Filtr.size());
}

void TPlanyTras_RaportLogika::Wyznacz(const TBudowa &budowa, const TObliczenia &obliczenia)
{
    Od = budowa.Od;
    Do = budowa.Do;
    Opcje = budowa.Opcje;
    ZbudujWiersze(Wiersze, budowa);
    // The caller's settings are copied and their period, options and filter overwritten, so the
    // calculation cannot run on values that differ from those the cells and titles are later drawn
    // with.
    TObliczenia o = obliczenia;
    o.Opcje = Opcje;
    o.Od = Od;
    o.Do = Do;
    o.Filtr = Filtr;
    TNazwy nazwy;
    nazwy.Pojazd = [this](std::int32_t id) {
        return nazwaPojazdu(id);
    };
    nazwy.Obszar = [this](std::int32_t id) {
        return nazwaObszaru(id);
    };
    TWynik r = PlanyTras_Realizacja::Wyznacz(Wiersze, o, nazwy);
    // ZastosujFiltr starts from this copy, so it must be replaced together with the rows; an old
    // one would bring back the previous report.
    Kopia = std::move(r.Kopia);
    Obszary = std::move(r.Obszary);
}

// Changes the filter without repeating the calculation. An empty list means no filter and shows
// everything again.
void TPlanyTras_RaportLogika::ZastosujFiltr(const std::vector<std::int32_t> &filtr)
{
    Filtr = filtr;
    std::sort(Filtr.begin(), Filtr.end());
    // Filtering restarts from the full copy each time, since points removed by an earlier filter
    // could not be recovered from Wiersze. Kopia itself must stay unfiltered.
    Wiersze = KopiujWiersze(Kopia);
    if (!Filtr.empty())
        FiltrujObszary(Wiersze, Filtr);
    TNazwy nazwy;
    nazwy.Pojazd = [this](std::int32_t id) {
        return nazwaPojazdu(id);
    };
    nazwy.Obszar = [this](std::int32_t id) {
        return nazwaObszaru(id);
    };
    Obszary = ZbudujObszary(Wiersze, Opcje, nazwy);
}

// One column for the vehicle plus the longest row's points: rows with 3 and 5 points give 6. The
// starting value of 1 keeps at least two columns when there are no rows.
int TPlanyTras_RaportLogika::LiczbaKolumn() const
{
    std::size_t most = 1;
    for (const auto &w : Wiersze)
        most = std::max(most, w->Punkty.size());
    return 1 + int(most);
}

int TPlanyTras_RaportLogika::LiczbaWierszy() const
{
    // The header row is added, and an empty report still has one body row, which Wiersz answers
    // with nullptr and OpisKomorki leaves blank.
    return std::max<int>(int(Wiersze.size()) + 1, 2);
}

bool TPlanyTras_RaportLogika::TylkoBazy() const
{
    // Decides whether the headers number every column as a base or alternate bases with travel. An
    // active filter forces the first form whatever the options say.
    return (Opcje.BrakKolej && !Opcje.Przejazdy) || !Filtr.empty();
}

// Row 0 is the header, so the first vehicle row is 1. The pointer belongs to Wiersze and dies when
// UstawPojazdy or ZastosujFiltr replaces the rows.
const TRekEkran *TPlanyTras_RaportLogika::Wiersz(int wiersz) const
{
    if (wiersz < 1 || wiersz > int(Wiersze.size()))
        return nullptr;
    return Wiersze[size_t(wiersz - 1)].get();
}

QString TPlanyTras_RaportLogika::pierwszaLiniaPunktu(const TRekPunktRealizacji &p) const
{
    QString s = nazwaObszaru(p.Checkpoint.I_O);
    // The length of stay is added only when both moments are known and in order, and the plan sets
    // both an arrival and a departure minute (-1 is unset).
    if (p.Przyjazd >= 0 && p.Wyjazd >= p.Przyjazd && p.Checkpoint.I_P != -1
        && p.Checkpoint.I_K != -1)
        s += QStringLiteral("  ") + rapCzas(p.Wyjazd - p.Przyjazd);
    return s;
}

// Describes a base in a plan without times. A visit in sequence shows its arrival and departure;
// one out of sequence gets the other background and a blank second line. Both end with the visit
// count and total time.
void TPlanyTras_RaportLogika::opisPunktuWTK(const TRekPunktRealizacji &p, TRekDrukZaawWysw &k) const
{
    k.Teksty[0].Tekst = pierwszaLiniaPunktu(p);
    k.Teksty[0].Pogrubiony = true;
    if (p.IloscPobytow > 0) {
        if (p.WSzeregu) {
            k.Tlo = kRapTloSzeregu;
            k.Teksty[1].Tekst
                    = rapGodzMin(p.Przyjazd) + QStringLiteral("  -  ") + rapGodzMin(p.Wyjazd);
        } else {
            k.Tlo = kRapTloPozaSzeregiem;
        }
        k.Teksty[2].Tekst
                = QString::number(p.IloscPobytow) + QStringLiteral(" / ") + rapCzas(p.CzasPobytow);
        k.LiczbaTekstow = 3;
    } else {
        rapBrak(k);
        k.LiczbaTekstow = 2;
    }
}

// Without a required order no single visit can be matched to the plan, so only the totals are
// shown and the first line omits the length of stay.
void TPlanyTras_RaportLogika::opisPunktuBezKolejnosci(const TRekPunktRealizacji &p,
                                                      TRekDrukZaawWysw &k) const
{
    k.Teksty[0].Tekst = nazwaObszaru(p.Checkpoint.I_O);
    k.Teksty[0].Pogrubiony = true;
    if (p.IloscPobytow > 0) {
        k.Teksty[1].Tekst
                = Robocze::TekstUI(QStringLiteral("Ilość: ")) + QString::number(p.IloscPobytow);
        k.Teksty[2].Tekst = Robocze::TekstUI(QStringLiteral("Czas: ")) + rapCzas(p.CzasPobytow);
        k.LiczbaTekstow = 3;
    } else {
        rapBrak(k);
        k.LiczbaTekstow = 2;
    }
}

void TPlanyTras_RaportLogika::opisPunktuZKolejnoscia(const TRekEkran &w,
                                                     const TRekPunktRealizacji &p,
                                                     TRekDrukZaawWysw &k) const
{
    const TRekBXML_Checkpoint &c = p.Checkpoint;
    k.Teksty[0].Tekst = pierwszaLiniaPunktu(p);
    k.Teksty[0].Pogrubiony = true;
    // Three lines are kept even if the plan sets no arrival, so the departure stays on the third
    // line.
    k.LiczbaTekstow = 3;
    if (p.Przyjazd >= 0) {
        bool late = false;
        if (c.I_P != -1) {
            // I_S is the allowed lateness of the arrival in minutes: arriving 7 minutes after the
            // planned moment with I_S of 5 turns the line red.
            k.Teksty[1].Tekst = QStringLiteral("[->") + rapGodzMin(p.Przyjazd) + QLatin1Char(']')
                                + rapOdchylenie(p.Przyjazd, MomentPlanu(w, c.I_P), c.I_S, late);
            if (late)
                k.Teksty[1].Kolor = kCzerwony;
        }
        if (c.I_K != -1) {
            k.Teksty[2].Tekst = QLatin1Char('[') + rapGodzMin(p.Wyjazd) + QStringLiteral("->]");
            // Equal minutes describe one planned moment, already judged at the arrival, so the
            // departure is printed without a deviation.
            if (c.I_K != c.I_P) {
                k.Teksty[2].Tekst += rapOdchylenie(p.Wyjazd, MomentPlanu(w, c.I_K), c.I_Z, late);
                if (late)
                    k.Teksty[2].Kolor = kCzerwony;
            }
        }
        return;
    }
    rapBrak(k);
    // The planned window replaces the real times of a missed base. An unset bound prints as an
    // arrow, and equal bounds print the start only.
    QString window = QStringLiteral("[")
                     + (c.I_P < 0 ? QStringLiteral("->") : rapGodzMin(MomentPlanu(w, c.I_P)))
                     + QStringLiteral(" - ");
    if (c.I_K != c.I_P)
        window += c.I_K < 0 ? QStringLiteral("->") : rapGodzMin(MomentPlanu(w, c.I_K));
    k.Teksty[2].Tekst = window + QLatin1Char(']');
    k.Teksty[2].Kolor = kRapBialy;
}

void TPlanyTras_RaportLogika::opisPrzejazdu(const TRekPunktRealizacji &p, TRekDrukZaawWysw &k) const
{
    const TDateTime total = p.CzasJazdy + p.CzasPozaJazda;
    // Travel has no meaning without an order of points, and a zero total has nothing to show; the
    // cell stays blank with its column background.
    if (Opcje.BrakKolej || total == 0)
        return;
    k.Teksty[0].Tekst
            = rapCzas(total) + QStringLiteral("  [") + rapCzas(p.CzasJazdy) + QLatin1Char(']');
    // Whole kilometres are compared, the remainder dropped: with I_D of 12, 12999 metres gives 12
    // and passes, 13000 gives 13 and is red. An I_D of 0 sets no limit.
    const std::int32_t km = p.Dystans / 1000;
    if (p.Checkpoint.I_D > 0 && p.Checkpoint.I_D < km) {
        k.Teksty[1].Tekst = QStringLiteral("%1km (>%2km)").arg(km).arg(p.Checkpoint.I_D);
        k.Teksty[1].Kolor = kCzerwony;
    } else {
        k.Teksty[1].Tekst = QStringLiteral("%1km").arg(km);
    }
    k.LiczbaTekstow = 2;
}

void TPlanyTras_RaportLogika::OpisKomorki(int kolumna, int wiersz, TRekDrukZaawWysw &k) const
{
    rapNowaKomorka(k);
    if (wiersz == 0) {
        // In the alternating layout odd columns are bases: column 1 gives 1 / 2 + 1 = 1 and column
        // 3 gives 3 / 2 + 1 = 2, with travel in column 2 between them.
        if (kolumna == 0)
            k.Teksty[0].Tekst = QStringLiteral("Pojazd");
        else if (TylkoBazy())
            k.Teksty[0].Tekst = QStringLiteral("Baza: %1").arg(kolumna);
        else if (kolumna % 2 == 0)
            k.Teksty[0].Tekst = QStringLiteral("Przejazd");
        else
            k.Teksty[0].Tekst = QStringLiteral("Baza: %1").arg(kolumna / 2 + 1);
        return;
    }
    const TRekEkran *w = Wiersz(wiersz);
    if (!w)
        return;
    rapPolozenia(k);
    if (kolumna == 0) {
        k.Tlo = w->KolorTla;
        for (auto &t : k.Teksty)
            t.Kolor = w->KolorNapisu;
        k.Teksty[0].Tekst = nazwaPojazdu(w->IdPojazdu) + QStringLiteral("    ")
                            + QString::number(w->IloscOdwiedzonych) + QLatin1Char('/')
                            + QString::number(w->IloscPunktow);
        k.Teksty[1].Tekst = w->NazwaPlanu;
        if (std::floor(w->DataPlanu) > 0)
            k.Teksty[1].Tekst += QStringLiteral(" (") + rapData(w->DataPlanu) + QLatin1Char(')');
        k.Teksty[1].Pogrubiony = true;
        k.LiczbaTekstow = 2;
        if (!w->Punkty.empty()) {
            k.Teksty[2].Tekst = rapData(w->DzienPlanu);
            // The last day is inclusive, hence the minus one: 3 days starting on the 10th read as
            // the 10th to the 12th.
            if (w->IloscDni > 1)
                k.Teksty[2].Tekst
                        += QStringLiteral(" - ") + rapData(w->DzienPlanu + w->IloscDni - 1);
            k.LiczbaTekstow = 3;
        }
        return;
    }
    // This is only the default background; the describing methods below may replace it. Under a
    // filter the columns no longer alternate, so all get the same shade.
    k.Tlo = (!Filtr.empty() || kolumna % 2 == 1) ? kTloNieparzyste : kTlo;
    // Rows differ in length, and a shorter one leaves its remaining columns empty.
    if (kolumna - 1 >= int(w->Punkty.size()))
        return;
    const TRekPunktRealizacji &p = w->Punkty[size_t(kolumna - 1)];
    if (p.Rodzaj == 1) {
        // A plan without times is tested first, so it keeps its own layout even when the order is
        // switched off.
        if (w->BezCzasow)
            opisPunktuWTK(p, k);
        else if (Opcje.BrakKolej)
            opisPunktuBezKolejnosci(p, k);
        else
            opisPunktuZKolejnoscia(*w, p, k);
    } else {
        opisPrzejazdu(p, k);
    }
    // Shading by day must come last, because it scales whatever background the point ended up
    // with, including the red of a missed base.
    if (!Opcje.BrakKolej && p.NumerDnia % 2 == 1)
        k.Tlo = Robocze::SkalujKolor(k.Tlo, 90);
}

TPlanyTras_RaportLogika::TKomorkaObszaru
TPlanyTras_RaportLogika::OpisKomorkiObszarow(int kolumna, int wiersz) const
{
    TKomorkaObszaru c;
    if (wiersz == 0) {
        static const char16_t *const kNaglowki[]
                = {u"Pojazd", u"Obszar", u"Spóźnienie", u"Opoźnienie"};
        if (kolumna >= 0 && kolumna < 4)
            c.tekst = Robocze::TekstUI(QString::fromUtf16(kNaglowki[kolumna]));
        c.rozmiar = 8;
        c.kolor = kRapBialy;
        return c;
    }
    // Body row 1 is the first entry of Obszary; rows past the end give a default cell.
    if (wiersz - 1 >= int(Obszary.size()))
        return c;
    const TRekWierszObszaru &o = Obszary[size_t(wiersz - 1)];
    if (o.Rodzaj == TRekWierszObszaru::SeparatorObszarow
        || o.Rodzaj == TRekWierszObszaru::SeparatorSumy) {
        c.tlo = kSeparator;
        return c;
    }
    const bool sum = o.Rodzaj == TRekWierszObszaru::SumaObszaru
                     || o.Rodzaj == TRekWierszObszaru::SumaCalkowita;
    switch (kolumna) {
    case 0:
        c.tekst = sum ? QStringLiteral("Sumarycznie") : o.NazwaPojazdu;
        break;
    case 1:
        c.tekst = o.Rodzaj == TRekWierszObszaru::SumaCalkowita ? QStringLiteral("(Dla wszystkich)")
                                                               : o.NazwaObszaru;
        break;
    case 2:
    case 3: {
        // A missing stay is written in both time columns and leaves before the limit colours are
        // applied. Summary rows skip this test and show their totals.
        if (o.Rodzaj == TRekWierszObszaru::Szczegoly && o.BrakPobytu) {
            c.tekst = QStringLiteral("Brak pobytu");
            break;
        }
        const TDateTime v = kolumna == 2 ? o.Spoznienie : o.Opoznienie;
        if (v > 0)
            c.tekst = rapCzas(v);
        if (kolumna == 2 ? o.SpoznienieZaDuze : o.OpoznienieZaDuze) {
            c.tlo = kCzerwony;
            c.kolor = kZolty;
        }
        break;
    }
    default:
        break;
    }
    return c;
}

// Each vehicle row becomes three text lines, one per line of the cell, then an empty line. Every
// cell adds one field to each of the three, blank or not, so the columns stay under their headers.
QByteArray TPlanyTras_RaportLogika::TekstCSVSzczegolowy() const
{
    QByteArray out = rapLinia(QStringLiteral("Raport realizacji planów pracy za okres: od ")
                              + rapData(Od) + QStringLiteral(" do ") + rapData(Do));
    const int cols = LiczbaKolumn();
    TRekDrukZaawWysw k;
    QString line;
    for (int c = 0; c < cols; ++c) {
        OpisKomorki(c, 0, k);
        line += k.Teksty[0].Tekst + QLatin1Char(';');
    }
    out += rapLinia(line);
    for (int r = 1; r <= int(Wiersze.size()); ++r) {
        std::array<QString, 3> lines;
        for (int c = 0; c < cols; ++c) {
            OpisKomorki(c, r, k);
            for (size_t i = 0; i < 3; ++i)
                lines[i] += k.Teksty[i].Tekst + QLatin1Char(';');
        }
        for (const QString &l : lines)
            out += rapLinia(l);
        out += "\r\n";
    }
    return out;
}

// Puts each vehicle on one line, without column headers. Empty second and third texts are dropped
// and an extra semicolon closes the cell: texts A and B give "A;B;;", a blank cell gives ";;". The
// number of fields therefore varies between rows.
QByteArray TPlanyTras_RaportLogika::TekstCSVProsty() const
{
    QByteArray out = rapLinia(QStringLiteral("Raport realizacji planów pracy za okres: od ")
                              + rapData(Od) + QStringLiteral(" do ") + rapData(Do));
    const int cols = LiczbaKolumn();
    TRekDrukZaawWysw k;
    for (int r = 1; r <= int(Wiersze.size()); ++r) {
        QString line;
        for (int c = 0; c < cols; ++c) {
            OpisKomorki(c, r, k);
            line += k.Teksty[0].Tekst + QLatin1Char(';');
            if (c == 0) {
                line += k.Teksty[1].Tekst + QLatin1Char(';') + k.Teksty[2].Tekst
                        + QStringLiteral(";;");
                continue;
            }
            for (size_t i = 1; i < 3; ++i)
                if (!k.Teksty[i].Tekst.isEmpty())
                    line += k.Teksty[i].Tekst + QLatin1Char(';');
            line += QLatin1Char(';');
        }
        out += rapLinia(line);
    }
    return out;
}

bool TPlanyTras_RaportLogika::ZapiszCSV(const QString &plik, QString *blad) const
{
    return Robocze::ZapiszPlikCaly(plik, CSVProsty() ? TekstCSVProsty() : TekstCSVSzczegolowy(),
                                   blad);
}

QStringList TPlanyTras_RaportLogika::TytulyPDF() const
{
    return {QStringLiteral("Raport planów tras"),
            QStringLiteral("W dniach: ") + rapData(Od) + QStringLiteral(" - ") + rapData(Do)};
}

TDateTime TPlanyTras_RaportLogika::NajpozniejszyMomentPlanu(const TRekEkran &w)
{
    // Starting from the plan day's midnight gives a usable result for a row with no bases or no
    // set minutes. Both bounds are checked below because either may be unset.
    TDateTime latest = std::floor(w.DzienPlanu);
    for (const TRekPunktRealizacji &p : w.Punkty) {
        if (p.Rodzaj != 1)
            continue;
        for (std::int32_t m : {p.Checkpoint.I_P, p.Checkpoint.I_K})
            if (m >= 0)
                latest = std::max(latest, MomentPlanu(w, m));
    }
    return latest;
}

void TPlanyTras_RaportLogika::OkresWiersza(const TRekEkran &w, TDateTime &od, TDateTime &do_)
{
    od = std::floor(w.DzienPlanu);
    // Without times the period is counted in days: 3 days from the 10th end at the midnight that
    // opens the 13th. Otherwise it ends at 23:59:59 on the day of the latest planned moment, which
    // may lie after the plan day.
    if (w.BezCzasow)
        do_ = od + w.IloscDni;
    else
        do_ = std::floor(NajpozniejszyMomentPlanu(w)) + (86399.0 / 86400.0);
}

// Gives the period of a travel cell, using the same column and row numbers as OpisKomorki. For a
// header, a base or a cell outside the row it returns false and leaves both outputs untouched.
bool TPlanyTras_RaportLogika::OkresPrzejazdu(int kolumna, int wiersz, TDateTime &od,
                                             TDateTime &do_) const
{
    const TRekEkran *w = Wiersz(wiersz);
    if (!w || kolumna < 1 || kolumna - 1 >= int(w->Punkty.size()))
        return false;
    const TRekPunktRealizacji &p = w->Punkty[size_t(kolumna - 1)];
    if (p.Rodzaj != 0)
        return false;
    if (p.Przyjazd >= 0 && p.Wyjazd >= 0) {
        od = p.Przyjazd;
        do_ = p.Wyjazd;
        return true;
    }
    // With either real moment unknown, the period widens to whole days, from the plan day to the
    // day of the latest planned moment.
    od = std::floor(w->DzienPlanu);
    do_ = std::floor(NajpozniejszyMomentPlanu(*w)) + (86399.0 / 86400.0);
    return true;
}
