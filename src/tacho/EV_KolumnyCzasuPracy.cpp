/*
 * Decides which columns the two report grids show, in which order and width, and produces the
 * text, colours and gradient of each cell. A column is known by its kind, a fixed number that
 * indexes the catalogue; a position on screen is turned into a kind through the order list before
 * anything else is looked up. Columns are prepared by filling the choice, loading the order and
 * filtering it, and a new result needs its data set first and the order completed and filtered
 * again. Screen, print and export can all draw on the same cell functions, where row 0 is the
 * header and row n shows record n - 1.
 */
#include "tacho/EV_KolumnyCzasuPracy.h"

#include "core/Cp1250.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczeLiczby.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/output/PomoceEVSiatki.h"

#include <QFontMetrics>

#include <algorithm>

namespace czas_pracy {

namespace {

using velmo::kolorRGB;
using velmo::TColor;

constexpr TColor kTloNaglowka = kolorRGB(242, 0, 71);
constexpr int kRozmiar = 10;

// details backgrounds
constexpr TColor kTloTypu = kolorRGB(255, 251, 240);
constexpr TColor kTloOpisu = kolorRGB(251, 255, 240);
constexpr TColor kTloRuchu = kolorRGB(240, 251, 255);
constexpr TColor kTloPaliwa = kolorRGB(255, 251, 240);

// summary backgrounds by row kind
constexpr TColor kTloDnia = kolorRGB(255, 251, 240);
constexpr TColor kTloTygodnia = kolorRGB(245, 251, 240);
constexpr TColor kTloOkresu = kolorRGB(255, 221, 210);
constexpr TColor kTloPojazdu = kolorRGB(245, 211, 200);

QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

// The formatting helpers of Robocze return CP1250 bytes; without this decoding the Polish letters
// in weekday names would be garbled.
QString cp(const QByteArray &b)
{
    return velmo::fromCp1250(b);
}

QString liczba(std::int64_t v)
{
    return QString::number(v);
}

QString litry(double v)
{
    return cp(Robocze::LiczbaTekst1(v)) + QStringLiteral("L");
}

// The same average reads "L/h" for device type 14 and "L/100km" for every other type; the number
// itself is not converted here.
QString jednostkaSredniej(std::int32_t tp1)
{
    return tp1 == 14 ? QStringLiteral("L/h") : QStringLiteral("L/100km");
}

// Picks one of the three counters by the chosen source: source 3 reads element 2, the analogue
// tachograph.
QString dystans(const Dystanse &d, int zrodlo)
{
    return cp(Robocze::DystansTekst(d[static_cast<size_t>(IndeksDystansu(zrodlo))]));
}

QString dzienIData(TDateTime t, const QByteArray &data)
{
    return cp(Robocze::NazwaDniaKrotka(Robocze::DzienTygodnia(t))) + QLatin1String(kSeparatorDnia)
           + cp(data);
}

// The darkening of a details cell by its interval's kind (driving stays as it is).
TColor przyciemnij(TColor tlo, int rodzaj)
{
    // A lower number gives a darker cell, so a gap (90) stands out more than work (97). Both
    // driving kinds and unknown kinds take the default branch and keep their colour.
    switch (rodzaj) {
    case OdcinekPraca:
        return Robocze::SkalujKolor(tlo, 97);
    case OdcinekDyspozycyjnosc:
        return Robocze::SkalujKolor(tlo, 95);
    case OdcinekOdpoczynek:
        return Robocze::SkalujKolor(tlo, 93);
    case OdcinekPrzerwa:
        return Robocze::SkalujKolor(tlo, 90);
    default:
        return tlo;
    }
}

// Background of a whole summary row; the "Typ" cell replaces it with a colour of its own for the
// known kinds.
TColor tloWiersza(std::int32_t rodzaj)
{
    switch (rodzaj) {
    case TRekEkranPods::Dzien:
        return kTloDnia;
    case TRekEkranPods::Tydzien:
        return kTloTygodnia;
    case TRekEkranPods::Okres:
        return kTloOkresu;
    case TRekEkranPods::Pojazd:
        return kTloPojazdu;
    default:
        return velmo::kKolorBialy;
    }
}

// "Typ" of a day by its weekday: Monday, Wednesday, Friday; Tuesday, Thursday, Saturday; Sunday.
TColor tloDniaTygodnia(int dzien)
{
    // Sunday is tested first because 7 is odd too and would otherwise take the colour of Monday,
    // Wednesday and Friday.
    if (dzien == 7)
        return kolorRGB(255, 239, 238);
    return dzien % 2 == 1 ? kolorRGB(255, 254, 253) : kolorRGB(255, 251, 240);
}

void naglowek(TKomorkaDruku &k, const QString &tytul)
{
    k.Tekst = tytul;
    k.Rozmiar = kRozmiar;
    k.Tlo = kTloNaglowka;
    k.Kolor = velmo::kKolorBialy;
}

// Both ends are included: 0 to 11 gives twelve numbers. The result is empty when the start lies
// above the end.
std::vector<int> zakres(int od, int do_)
{
    std::vector<int> v;
    for (int i = od; i <= do_; ++i)
        v.push_back(i);
    return v;
}

} // namespace

QString TytulTrybow()
{
    return u8("Tryby pracy");
}

const std::vector<TRodzajKolumny> &KatalogSzczegolow()
{
    // The place in this table is the column's kind, used by the title lookup, the widths, the
    // visibility check and the cell switch alike. Moving or inserting an entry therefore renumbers
    // those after it, and saved orders would then name other columns.
    static const std::vector<TRodzajKolumny> k = {
            {"Typ", 150},           {"Pojazd", 150},        {"Tryb pracy", 150},
            {"Kraj / zagr.", 90},   {"Początek", 110},      {"Koniec", 110},
            {"Czas", 110},          {"Dystans", 70},        {"Paliwo pocz.", 70},
            {"Paliwo kon.", 70},    {"Zużycie", 70},        {"Średnie zużycie", 90},
            {"V max", 70},          {"V śred.", 70},        {"Il.przekr.V", 70},
            {"Obr. max", 70},       {"Il.przekr.obr.", 70}, {"Zużycie (Can)", 70},
            {"Śr. zuż. (Can)", 90},
    };
    return k;
}

const std::vector<TRodzajKolumny> &KatalogPodsumowania()
{
    // Kinds 0 to 21, again by place in the table. The operating modes are not listed, since their
    // number changes with the data; they get kinds from kPierwszaKolumnaTrybu upwards.
    static const std::vector<TRodzajKolumny> k = {
            {"Typ", 130},           {"Jazda", 140},          {"Przerwa", 80},
            {"Praca", 140},         {"Dyspozycyjność", 140}, {"Odpoczynek", 140},
            {"Razem", 140},         {"Stosunek J/P", 70},    {"Kraj", 110},
            {"Zagranica", 110},     {"Jazda dobowa", 80},    {"Ilość pojazdów", 70},
            {"Dystans", 70},        {"Zużycie", 70},         {"Średnie zużycie", 90},
            {"V max", 70},          {"V śred.", 70},         {"Il.przekr.V", 70},
            {"Obr. max", 70},       {"Il.przekr.obr.", 70},  {"Zużycie (Can)", 70},
            {"Śr. zuż. (Can)", 90},
    };
    return k;
}

namespace {

// The widths come out in catalogue order, so they are looked up by kind and not by position on
// screen.
std::vector<int> szerokosci(const std::vector<TRodzajKolumny> &katalog)
{
    std::vector<int> w;
    for (const TRodzajKolumny &k : katalog)
        w.push_back(k.Szerokosc);
    return w;
}

std::vector<int> polacz(std::initializer_list<std::vector<int>> czesci)
{
    std::vector<int> v;
    for (const auto &c : czesci)
        v.insert(v.end(), c.begin(), c.end());
    return v;
}

} // namespace

velmo::ColumnOrderSpec KolejnoscSzczegolowSpec()
{
    velmo::ColumnOrderSpec s;
    s.file = QString::fromLatin1(kPlikKolejnosci);
    s.idCount = kLiczbaKolumnSzczegolow;
    s.places = 20;
    // The two CAN columns, 17 and 18, are placed right after the average consumption, 11, so that
    // all fuel columns stand together. Each of the 19 kinds must occur once: 12 from the range and
    // 7 from the list.
    s.defaultOrder = polacz({zakres(0, 11), {17, 18, 12, 13, 14, 15, 16}});
    s.lastFilePlace = 18;
    s.linesWritten = 19;
    s.widths = szerokosci(KatalogSzczegolow());
    return s;
}

// The summary differs from the details by its mode columns, which have no catalogue entry and so
// take the common extra width.
velmo::ColumnOrderSpec KolejnoscPodsumowaniaSpec()
{
    velmo::ColumnOrderSpec s;
    s.file = QString::fromLatin1(kPlikKolejnosciP);
    s.idCount = kLiczbaKolumnPodsumowania;
    s.places = 43;
    // the modes (1000 + i) follow by the completion, as many as the run has
    s.defaultOrder = polacz({{0, 1, 2, 3, 4, 6, 5}, zakres(7, 14), {20, 21}, zakres(15, 19)});
    s.lastFilePlace = 41;
    s.linesWritten = 42;
    s.widths = szerokosci(KatalogPodsumowania());
    s.extraWidth = kSzerokoscKolumnyTrybu;
    return s;
}

QString NazwaRodzajuOdcinka(int rodzaj, bool rozrozniaj)
{
    switch (rodzaj) {
    case OdcinekPrzerwa:
        return u8("Przerwa");
    case OdcinekJazda:
        return rozrozniaj ? u8("Jazda służbowa") : u8("Jazda");
    case OdcinekJazdaPrywatna:
        return rozrozniaj ? u8("Jazda prywatna") : u8("Jazda");
    case OdcinekOdpoczynek:
        return u8("Odpoczynek");
    case OdcinekDyspozycyjnosc:
        return u8("Dyspozycja");
    case OdcinekPraca:
        return u8("Praca");
    default:
        return {};
    }
}

// Source 2 and any unknown source give index 1, the odometer, so the result is always a valid
// index into the three distances.
int IndeksDystansu(int zrodlo)
{
    switch (zrodlo) {
    case 1:
        return 0;
    case 3:
        return 2;
    default:
        return 1;
    }
}

// With hours chosen, the hours are not wrapped at a day: 2165 minutes give 2165 / 60 = 36 and a
// remainder of 5, shown as "36:05". Only the minutes are padded to two digits.
QString TekstCzasu(TDateTime span, bool godziny)
{
    if (!godziny)
        return cp(Robocze::CzasTrwaniaTekst(span));
    const std::int64_t m = Robocze::RoznicaMinut(span);
    return QStringLiteral("%1:%2").arg(m / 60).arg(m % 60, 2, 10, QLatin1Char('0'));
}

// --- one grid's columns --------------------------------------------------------------------------

TKolumnySiatkiCzP::TKolumnySiatkiCzP(Siatka siatka)
    : m_siatka(siatka)
    , m_kolejnosc(siatka == Siatka::Szczegoly ? KolejnoscSzczegolowSpec()
                                              : KolejnoscPodsumowaniaSpec())
{
    m_wybor.NazwaPliku
            = QString::fromLatin1(siatka == Siatka::Szczegoly ? kPlikWyboru : kPlikWyboruP);
}

// Three modes give three consecutive kinds starting at kPierwszaKolumnaTrybu. The details grid has
// no mode columns and gets an empty list.
std::vector<int> TKolumnySiatkiCzP::rodzajeTrybow() const
{
    std::vector<int> v;
    if (m_siatka == Siatka::Podsumowanie) {
        for (int i = 0; i < m_tryby.size(); ++i)
            v.push_back(kPierwszaKolumnaTrybu + i);
    }
    return v;
}

// This only announces the mode kinds to the order; PoWyborze has to follow to complete and filter
// the list of columns.
void TKolumnySiatkiCzP::UstawTryby(const QStringList &tryby)
{
    m_tryby = tryby;
    m_kolejnosc.setExtraIds(rodzajeTrybow());
}

// Since "Typ" is left out, the entry for kind k has index k - 1; CzyWidoczna relies on this shift.
// In the summary, kinds 1 to 21 fill entries 0 to 20, and entry 21 switches all mode columns
// together. The saved choice is loaded last, when the list of entries is complete.
void TKolumnySiatkiCzP::WypelnijWybor()
{
    m_wybor.Wyczysc();
    const auto &katalog
            = m_siatka == Siatka::Szczegoly ? KatalogSzczegolow() : KatalogPodsumowania();
    // "Typ" is always shown and has no entry
    for (size_t k = 1; k < katalog.size(); ++k)
        m_wybor.DodajKolumne(Robocze::TekstUI(u8(katalog[k].Tytul)));
    if (m_siatka == Siatka::Podsumowanie)
        m_wybor.DodajKolumne(Robocze::TekstUI(TytulTrybow()));
    m_wybor.Wczytaj();
}

void TKolumnySiatkiCzP::WczytajKolejnosc()
{
    m_kolejnosc.PrzygotujKolejnosc();
}

void TKolumnySiatkiCzP::UzupelnijKolejnosc()
{
    m_kolejnosc.UzupelnijKolejnosc();
}

bool TKolumnySiatkiCzP::CzyWidoczna(int rodzaj) const
{
    if (rodzaj == 0)
        return true;
    // A saved order may still hold modes of an earlier run: with two modes now, the third mode's
    // kind is hidden even if the modes are switched on.
    if (m_siatka == Siatka::Podsumowanie && rodzaj >= kPierwszaKolumnaTrybu)
        return rodzaj - kPierwszaKolumnaTrybu < m_tryby.size()
               && m_wybor.CzyWidoczna(kLiczbaKolumnPodsumowania - 1);
    const int liczba
            = m_siatka == Siatka::Szczegoly ? kLiczbaKolumnSzczegolow : kLiczbaKolumnPodsumowania;
    // Kind 1 asks entry 0. The range check keeps foreign numbers from a saved order away from the
    // choice.
    return rodzaj > 0 && rodzaj < liczba && m_wybor.CzyWidoczna(rodzaj - 1);
}

int TKolumnySiatkiCzP::FiltrujKolumny()
{
    return m_kolejnosc.OdfiltrujKolumny([this](int rodzaj) { return CzyWidoczna(rodzaj); });
}

// Completing comes before filtering: a column switched on again was filtered out earlier and must
// be back in the list before the hidden ones are removed.
int TKolumnySiatkiCzP::PoWyborze()
{
    UzupelnijKolejnosc();
    return FiltrujKolumny();
}

// The order is written only after a successful move. False therefore means either a refused move
// or a failed save.
bool TKolumnySiatkiCzP::PrzesunKolumne(int z, int na)
{
    if (!m_kolejnosc.PrzesunKolumne(z, na))
        return false;
    return m_kolejnosc.ZapiszKolejnosc();
}

// The -1 for a position outside the grid is what the cell functions test for before they read a
// record.
int TKolumnySiatkiCzP::RodzajNaPozycji(int pozycja) const
{
    if (pozycja < 0 || pozycja >= LiczbaKolumn())
        return -1;
    return m_kolejnosc.Lista()[static_cast<size_t>(pozycja)];
}

// Catalogue titles go through the interface texts, while a mode's title is its name from the data
// and is returned as it is. A kind that is neither gives an empty title.
QString TKolumnySiatkiCzP::Tytul(int rodzaj) const
{
    const auto &katalog
            = m_siatka == Siatka::Szczegoly ? KatalogSzczegolow() : KatalogPodsumowania();
    if (rodzaj >= 0 && rodzaj < static_cast<int>(katalog.size()))
        return Robocze::TekstUI(u8(katalog[static_cast<size_t>(rodzaj)].Tytul));
    if (m_siatka == Siatka::Podsumowanie && rodzaj >= kPierwszaKolumnaTrybu
        && rodzaj - kPierwszaKolumnaTrybu < m_tryby.size())
        return m_tryby[rodzaj - kPierwszaKolumnaTrybu];
    return {};
}

std::vector<int> TKolumnySiatkiCzP::SzerokosciKolumn() const
{
    std::vector<int> w;
    for (int p = 0; p < LiczbaKolumn(); ++p)
        w.push_back(Szerokosc(RodzajNaPozycji(p)));
    return w;
}

// Measures the texts that the cell function really delivers, then overrides the columns whose
// drawing needs more than their text. At least one row is measured, so an empty table is still
// sized by its header.
std::vector<int> TKolumnySiatkiCzP::DopasujSzerokosci(const TFunkcjaKomorki &funkcja, int wiersze,
                                                      const QFont &czcionka, bool tytulyPogrubione)
{
    PomoceEV::Siatka s;
    s.kolumny = LiczbaKolumn();
    s.wiersze = std::max(wiersze, 1);
    s.czcionka = czcionka;
    s.tytulyPogrubione = tytulyPogrubione;
    std::vector<int> w = PomoceEV::DopasujSzerokosciKolumn(
            s, -1, [&funkcja](int c, int r, QString &tekst, int &rozmiar) {
                // A fresh cell is used for each measurement, because the cell functions leave it
                // untouched for a position or row out of range.
                TKomorkaDruku k;
                if (funkcja)
                    funkcja(c, r, k);
                tekst = k.Tekst;
                rozmiar = k.Rozmiar;
            });
    // "Początek" and "Koniec" draw their date-time 20 pixels in: 125 pixels, or what the
    // date-time needs there at the grid's font (a wider font than the one the 125 were chosen
    // for would cut the minutes off)
    const int dataCzas
            = 20 + QFontMetrics(czcionka).horizontalAdvance(QStringLiteral("0000-00-00 00:00")) + 6;
    for (size_t p = 0; p < w.size(); ++p) {
        // The measured widths run by position on screen, so the kind has to be looked up before a
        // column can be recognised.
        const int rodzaj = RodzajNaPozycji(static_cast<int>(p));
        if (m_siatka == Siatka::Podsumowanie && rodzaj == KPTyp)
            w[p] = 140;
        else if (m_siatka == Siatka::Szczegoly && (rodzaj == KSPoczatek || rodzaj == KSKoniec))
            w[p] = std::max(125, dataCzas);
    }
    m_kolejnosc.ZapiszSzerokosciKolumn(w);
    return w;
}

// --- both grids ----------------------------------------------------------------------------------

TKolumnyCzasuPracy::TKolumnyCzasuPracy()
{
    // The options hold their defaults from the start, so cell texts can be asked for before the
    // user's options are set.
    EV_RTar_Opcje::OpcjeDomyslne(m_opcje);
}

// The choice is filled before the filter runs, because the filter asks it about each column.
void TKolumnyCzasuPracy::Inicjuj()
{
    for (TKolumnySiatkiCzP *g : {&Szczegoly, &Podsumowanie}) {
        g->WypelnijWybor();
        g->WczytajKolejnosc();
        g->FiltrujKolumny();
    }
}

// Only the addresses of the two lists are kept, so the lists must outlive their use here or be
// replaced by another call. The modes go to the summary at once, but its columns follow only with
// PoWyznaczeniu.
void TKolumnyCzasuPracy::UstawDane(const TListaOdcinkow *odcinki,
                                   const TListaPodsumowan *podsumowania, const QStringList &tryby)
{
    m_odcinki = odcinki;
    m_podsumowania = podsumowania;
    Podsumowanie.UstawTryby(tryby);
}

void TKolumnyCzasuPracy::PoWyznaczeniu()
{
    Szczegoly.PoWyborze();
    Podsumowanie.PoWyborze();
}

QString TKolumnyCzasuPracy::TekstCzasu(TDateTime span) const
{
    // The namespace must be named: inside the class the plain name finds this method and hides the
    // free function.
    return czas_pracy::TekstCzasu(span, m_opcje.przelacznik(TRekOpcjeRTar::CzasGodz));
}

// Counts records without the header row, and a list that was never set counts as empty.
int TKolumnyCzasuPracy::LiczbaWierszy(Siatka s) const
{
    if (s == Siatka::Szczegoly)
        return m_odcinki ? static_cast<int>(m_odcinki->size()) : 0;
    return m_podsumowania ? static_cast<int>(m_podsumowania->size()) : 0;
}

void TKolumnyCzasuPracy::TekstKomorki(int kolumna, int wiersz, TKomorkaDruku &k) const
{
    const int rodzaj = Szczegoly.RodzajNaPozycji(kolumna);
    // The row may equal the count because row 0 is the header: three intervals use rows 1 to 3.
    // With no list the count is 0, so only the header passes and the null pointer is never read. A
    // refused call leaves the cell as it was.
    if (rodzaj < 0 || wiersz < 0 || wiersz > LiczbaWierszy(Siatka::Szczegoly))
        return;
    if (wiersz == 0) {
        naglowek(k, Szczegoly.Tytul(rodzaj));
        return;
    }
    const TRekEkranSzczeg &o = (*m_odcinki)[static_cast<size_t>(wiersz - 1)];
    k.Rozmiar = kRozmiar;
    k.Kolor = velmo::kKolorCzarny;
    k.Tekst.clear();
    const bool przerwa = o.Rodzaj == OdcinekPrzerwa;
    // a gap has no vehicle, mode, country or measures: only its kind, times and duration
    const bool pusta = przerwa
                       && ((rodzaj >= KSPojazd && rodzaj <= KSKraj)
                           || (rodzaj >= KSDystans && rodzaj <= KSSrednieZuzycieCan));
    switch (rodzaj) {
    case KSTyp:
        k.Tlo = kTloTypu;
        k.Tekst = NazwaRodzajuOdcinka(o.Rodzaj, m_opcje.przelacznik(TRekOpcjeRTar::We4SluzbPryw));
        if (k.Tekst.isEmpty())
            k.Tekst = QStringLiteral("??");
        return; // never darkened
    case KSPojazd:
        k.Tlo = kTloOpisu;
        k.Tekst = o.NazwaPojazdu;
        break;
    case KSTrybPracy:
        k.Tlo = kTloOpisu;
        k.Tekst = o.TrybPracy;
        break;
    case KSKraj:
        k.Tlo = kTloOpisu;
        k.Tekst = o.Kraj == 1 ? u8("Kraj") : u8("Zagranica");
        break;
    case KSPoczatek:
        k.Tlo = kTloOpisu;
        k.Tekst = dzienIData(o.Poczatek, Robocze::DataCzasTekstMin(o.Poczatek));
        break;
    case KSKoniec:
        k.Tlo = kTloOpisu;
        k.Tekst = dzienIData(o.Koniec, Robocze::DataCzasTekstMin(o.Koniec));
        break;
    case KSCzas:
        k.Tlo = kTloOpisu;
        // The duration is worked out from the two times, as the record holds no field for it.
        k.Tekst = TekstCzasu(o.Koniec - o.Poczatek);
        break;
    case KSDystans:
        k.Tlo = kTloRuchu;
        k.Tekst = dystans(o.Dystans, m_zrodlo) + QStringLiteral("km   ");
        break;
    case KSPaliwoPocz:
        k.Tlo = kTloPaliwa;
        k.Tekst = litry(o.PaliwoPocz);
        break;
    case KSPaliwoKon:
        k.Tlo = kTloPaliwa;
        k.Tekst = litry(o.PaliwoKon);
        break;
    case KSZuzycie:
        k.Tlo = kTloPaliwa;
        // Fuel is shown only above zero, so both the creation value -1 and a true zero leave the
        // cell blank.
        if (o.Zuzycie > 0)
            k.Tekst = litry(o.Zuzycie);
        break;
    case KSSrednieZuzycie:
        k.Tlo = kTloPaliwa;
        if (o.SrednieZuzycie > 0)
            k.Tekst = cp(Robocze::LiczbaTekst1(o.SrednieZuzycie)) + jednostkaSredniej(o.TP1);
        break;
    case KSVMax:
        k.Tlo = kTloRuchu;
        k.Tekst = liczba(o.VMax) + QStringLiteral("km/h");
        break;
    case KSVSrednia:
        k.Tlo = kTloRuchu;
        if (o.VSrednia > 0)
            k.Tekst = liczba(o.VSrednia) + QStringLiteral("km/h");
        break;
    case KSIlPrzekrV:
        k.Tlo = kTloRuchu;
        if (o.IlPrzekrV > 0)
            k.Tekst = liczba(o.IlPrzekrV);
        break;
    case KSObrotyMax:
        k.Tlo = kTloRuchu;
        k.Tekst = liczba(o.ObrotyMax);
        break;
    case KSIlPrzekrObr:
        k.Tlo = kTloRuchu;
        k.Tekst = liczba(o.IlPrzekrObr);
        break;
    case KSZuzycieCan:
        k.Tlo = kTloPaliwa;
        if (o.ZuzycieCan > 0)
            k.Tekst = litry(o.ZuzycieCan);
        break;
    case KSSrednieZuzycieCan:
        k.Tlo = kTloPaliwa;
        if (o.SrednieZuzycieCan > 0)
            k.Tekst = cp(Robocze::LiczbaTekst1(o.SrednieZuzycieCan)) + jednostkaSredniej(o.TP1);
        break;
    default:
        k.Tekst = QStringLiteral("??");
        return;
    }
    // The switch fills gap cells too, and their zeros would read as measured values such as
    // "0km/h". The text is therefore cleared afterwards, while the background chosen above stays.
    if (pusta)
        k.Tekst.clear();
    // Darkening comes last because each case has only now set its base colour.
    k.Tlo = przyciemnij(k.Tlo, o.Rodzaj);
}

void TKolumnyCzasuPracy::TekstKomorkiP(int kolumna, int wiersz, TKomorkaDruku &k) const
{
    const int rodzaj = Podsumowanie.RodzajNaPozycji(kolumna);
    if (rodzaj < 0 || wiersz < 0 || wiersz > LiczbaWierszy(Siatka::Podsumowanie))
        return;
    if (wiersz == 0) {
        naglowek(k, Podsumowanie.Tytul(rodzaj));
        return;
    }
    const TRekEkranPods &p = (*m_podsumowania)[static_cast<size_t>(wiersz - 1)];
    k.Rozmiar = kRozmiar;
    k.Kolor = velmo::kKolorCzarny;
    k.Tlo = tloWiersza(p.Rodzaj);
    k.Tekst.clear();
    // Distance and time share one cell, joined as "km/" with the time behind it; the home, abroad
    // and mode columns all use this form.
    const auto blok = [this](const TRekSumaTrybu &s) -> QString {
        return dystans(s.Dystans, m_zrodlo) + QStringLiteral("km/") + TekstCzasu(s.Czas);
    };
    if (rodzaj >= kPierwszaKolumnaTrybu) {
        const size_t i = static_cast<size_t>(rodzaj - kPierwszaKolumnaTrybu);
        k.Tekst = i < p.Tryby.size() ? blok(p.Tryby[i]) : QStringLiteral("??");
        return;
    }
    switch (rodzaj) {
    case KPTyp:
        switch (p.Rodzaj) {
        case TRekEkranPods::Dzien:
            k.Tekst = dzienIData(p.Data, Robocze::DataTekst(p.Data));
            k.Tlo = tloDniaTygodnia(Robocze::DzienTygodnia(p.Data));
            break;
        case TRekEkranPods::Tydzien:
            k.Tekst = u8("Tydzień: ") + liczba(p.NumerTygodnia);
            k.Tlo = kolorRGB(245, 254, 253);
            break;
        case TRekEkranPods::Okres:
            k.Tekst = u8("Podsumowanie");
            k.Tlo = kolorRGB(255, 254, 233);
            break;
        case TRekEkranPods::Pojazd:
            k.Tekst = p.NazwaPojazdu;
            k.Tlo = kolorRGB(235, 234, 223);
            break;
        default:
            k.Tekst = QStringLiteral("??");
            break;
        }
        break;
    case KPJazda:
        k.Tekst = TekstCzasu(p.Jazda);
        // With hours chosen, 510 minutes of driving and 60 in JazdaPoDobie read "8:30+1:00";
        // without the second part the plus sign is left out.
        if (p.JazdaPoDobie > 0)
            k.Tekst += QStringLiteral("+") + TekstCzasu(p.JazdaPoDobie);
        break;
    case KPPrzerwa:
        k.Tekst = TekstCzasu(p.Przerwa);
        break;
    case KPPraca:
        k.Tekst = TekstCzasu(p.Praca);
        break;
    case KPDyspozycyjnosc:
        k.Tekst = TekstCzasu(p.Dyspozycyjnosc);
        break;
    case KPOdpoczynek:
        k.Tekst = TekstCzasu(p.Odpoczynek);
        break;
    case KPRazem:
        // The total takes in availability, driving and work; rest and breaks stay out of it, as
        // does JazdaPoDobie.
        k.Tekst = TekstCzasu(p.Dyspozycyjnosc + p.Jazda + p.Praca);
        break;
    case KPStosunekJP:
        k.Tekst = liczba(p.StosunekJP) + QStringLiteral("%");
        break;
    case KPKraj:
        k.Tekst = blok(p.Kraj);
        break;
    case KPZagranica:
        k.Tekst = blok(p.Zagranica);
        break;
    case KPJazdaDobowa:
        k.Tekst = TekstCzasu(p.JazdaDobowa);
        break;
    case KPIloscPojazdow:
        k.Tekst = liczba(p.IloscPojazdow);
        break;
    case KPDystans:
        k.Tekst = dystans(p.Dystans, m_zrodlo) + QStringLiteral("km   ");
        break;
    case KPZuzycie:
        if (p.Zuzycie > 0)
            k.Tekst = litry(p.Zuzycie);
        break;
    case KPZuzycieCan:
        if (p.ZuzycieCan > 0)
            k.Tekst = litry(p.ZuzycieCan);
        break;
    case KPSrednieZuzycie:
        if (p.SrednieZuzycie > 0)
            k.Tekst = cp(Robocze::LiczbaTekst1(p.SrednieZuzycie)) + jednostkaSredniej(p.TP1);
        break;
    case KPSrednieZuzycieCan:
        if (p.SrednieZuzycieCan > 0)
            k.Tekst = cp(Robocze::LiczbaTekst1(p.SrednieZuzycieCan)) + jednostkaSredniej(p.TP1);
        break;
    case KPVMax:
        k.Tekst = liczba(p.VMax) + QStringLiteral("km/h");
        break;
    case KPVSrednia:
        if (p.VSrednia > 0)
            k.Tekst = liczba(p.VSrednia) + QStringLiteral("km/h");
        break;
    case KPIlPrzekrV:
        // A zero count is printed here, whereas the details grid leaves it blank.
        k.Tekst = liczba(p.IlPrzekrV);
        break;
    case KPObrotyMax:
        k.Tekst = liczba(p.ObrotyMax);
        break;
    case KPIlPrzekrObr:
        k.Tekst = liczba(p.IlPrzekrObr);
        break;
    default:
        k.Tekst = QStringLiteral("??");
        break;
    }
}

// The returned function holds a pointer to this object and reads its current lists, order and
// options at each call, so it must not be used after the object is gone.
TFunkcjaKomorki TKolumnyCzasuPracy::FunkcjaKomorki(Siatka s) const
{
    if (s == Siatka::Szczegoly)
        return [this](int c, int r, TKomorkaDruku &k) {
            TekstKomorki(c, r, k);
        };
    return [this](int c, int r, TKomorkaDruku &k) {
        TekstKomorkiP(c, r, k);
    };
}

// The counts are taken at this moment, while the cells are read later through the function. The
// model has to be set again when rows or columns change.
void TKolumnyCzasuPracy::UstawModel(Siatka s, velmo::grid::TModelFunkcjiKomorek &model) const
{
    model.Ustaw(Kolumny(s).LiczbaKolumn(), LiczbaWierszy(s), FunkcjaKomorki(s));
}

TRysowanieKomorki TKolumnyCzasuPracy::Rysowanie(Siatka s, int kolumna, int wiersz) const
{
    TRysowanieKomorki r;
    // The header row gets no special drawing. The check also ensures that the list exists before a
    // record is read below.
    if (wiersz < 1 || wiersz > LiczbaWierszy(s))
        return r;
    const int rodzaj = Kolumny(s).RodzajNaPozycji(kolumna);
    if (s == Siatka::Szczegoly) {
        if (rodzaj != KSPoczatek && rodzaj != KSKoniec)
            return r;
        TKomorkaDruku k;
        // The cell function supplies the background already darkened for the interval's kind, so
        // the gradient always ends in the colour of the cell itself.
        TekstKomorki(kolumna, wiersz, k);
        r.Gradient = true;
        r.Od = Robocze::SkalujKolor(k.Tlo, 90);
        r.Do = k.Tlo;
        r.XPierwszej = 1;
        // The date-time starts 20 pixels in, and DopasujSzerokosci counts on the same 20; change
        // both together.
        r.XDrugiej = 20;
        return r;
    }
    if (rodzaj != KPTyp)
        return r;
    const TRekEkranPods &p = (*m_podsumowania)[static_cast<size_t>(wiersz - 1)];
    r.Gradient = true;
    r.XPierwszej = 1;
    switch (p.Rodzaj) {
    case TRekEkranPods::Dzien: {
        const int dzien = Robocze::DzienTygodnia(p.Data);
        // The same three groups of weekdays as in tloDniaTygodnia, with Sunday first again. The
        // end colours equal the ones given there and have to be kept in step.
        if (dzien == 7) {
            r.Od = kolorRGB(255, 234, 232);
            r.Do = kolorRGB(255, 239, 238);
        } else if (dzien % 2 == 1) {
            r.Od = kolorRGB(250, 246, 235);
            r.Do = kolorRGB(255, 254, 253);
        } else {
            r.Od = kolorRGB(240, 236, 225);
            r.Do = kolorRGB(255, 251, 240);
        }
        r.XDrugiej = 45;
        break;
    }
    case TRekEkranPods::Tydzien:
        r.Od = kolorRGB(240, 246, 235);
        r.Do = kolorRGB(245, 254, 253);
        break;
    case TRekEkranPods::Okres:
        r.Od = kolorRGB(250, 246, 215);
        r.Do = kolorRGB(255, 221, 210);
        break;
    case TRekEkranPods::Pojazd:
        r.Od = kolorRGB(240, 236, 205);
        r.Do = kolorRGB(245, 211, 200);
        break;
    default:
        // A row of unknown kind takes back the gradient switched on above and is drawn plainly.
        r.Gradient = false;
        break;
    }
    return r;
}

} // namespace czas_pracy
