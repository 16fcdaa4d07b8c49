/*
 * Builds the list of single events behind a figure of the summary (refuellings, input switchings,
 * speeding, temperatures and so on) and renders it cell by cell. A click is mapped to a list kind,
 * the detail rows are walked and filtered, matching rows become items, and later passes add
 * durations, compare invoices or drop switch-offs. RodzajListy and KodListy remember what is shown
 * so that Przebuduj can repeat it with a new context. Some items only point at characters in the
 * blocks of m_teksty, so those blocks must live as long as the items do; copies taken through the
 * accessors own their text.
 */
#include "reporting/operation/EV_ROgol_ListaPodsumowania.h"

#include "core/Cp1250.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczeLiczby.h"
#include "core/RoboczeUrzadzenia.h"
#include "events/PomoceEVDane.h"
#include "events/PomoceEVTacho.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <type_traits>

namespace EV_ROgol_ListaPodsumowania {

namespace {

using W = TRekWierszSzczegolow;
namespace K = RodzajWiersza;

// Times are counted in days, so a second and a minute are fractions of 1.
constexpr double kSekunda = 1.0 / 86400;
constexpr double kMinuta = 1.0 / 1440;

QString ui(const char *text)
{
    return Robocze::TekstUI(QString::fromUtf8(text));
}

QString t(const QByteArray &ascii)
{
    return velmo::fromCp1250(ascii);
}

std::int32_t temperatura(const W &w, int n)
{
    switch (n) {
    case 1: return w.Temperatura1;
    case 2: return w.Temperatura2;
    case 3: return w.Temperatura3;
    case 4: return w.Temperatura4;
    case 5: return w.Temperatura5;
    case 6: return w.Temperatura6;
    default: return 0;
    }
}

// Sensor 3 at 25 degrees on a maximum row gives "Max Temp3: 25". A sensor number outside 1 to 6
// gives an empty text.
QString opisTemperatury(const W &w)
{
    if (w.NumerCzujnika < 1 || w.NumerCzujnika > 6)
        return {};
    return QString::fromLatin1(w.Rodzaj == K::TemperaturaMax ? "Max Temp" : "Min Temp")
           + QString::number(w.NumerCzujnika) + QStringLiteral(": ")
           + QString::number(temperatura(w, w.NumerCzujnika));
}

// Both ends belong to the range.
bool wOkresie(const W &w, const TKontekstListy &k)
{
    return w.Czas >= k.Od && w.Czas <= k.Do;
}

const std::vector<W *> &wiersze(const TKontekstListy &k)
{
    // Static, because a reference to it is returned: a context without rows then behaves like one
    // with an empty list.
    static const std::vector<W *> kBrak;
    return k.Wiersze ? *k.Wiersze : kBrak;
}

// The common start of an item made from a detail row. Rodzaj is the list's own numbering and
// RodzajWiersza that of the detail row; the two must not be mixed up, as later passes test one or
// the other.
TRekPozycjaPodsumowania zWiersza(const W &w, std::int32_t rodzaj, QString opis)
{
    TRekPozycjaPodsumowania p;
    p.Czas = w.Czas;
    p.Rodzaj = rodzaj;
    p.RodzajWiersza = w.Rodzaj;
    p.UstawLokalizacje(w.Lokalizacja);
    p.UstawOpis(std::move(opis));
    p.KolorTla = kTloPozycji;
    p.Dlugosc = w.Dlugosc;
    p.Szerokosc = w.Szerokosc;
    return p;
}

// Robocze::RoznicaMinut(span) >= m, without splitting the span into days and minutes where it
// lies clearly on one side (more than a hundredth of a minute away from m).
bool conajmniejMinut(TDateTime span, std::int64_t m)
{
    const double a = std::fabs(span);
    const double minuty = a * 1440.0;
    // With m = 3, spans under 2.99 minutes are refused here and spans over 3.01 accepted below;
    // RoznicaMinut decides what lies between, and also spans longer than 999999 days.
    if (m > 0 && minuty < double(m) - 0.01)
        return false;
    if (minuty > double(m) + 0.01 && a <= 999999.0)
        return true;
    return Robocze::RoznicaMinut(span) >= m;
}

// The braking and acceleration lines count moments, not states: their switchings carry no length.
bool bezCzasuTrwania(const QString &opis)
{
    // The comparison is exact, so a line whose text differs in case or spacing is treated as a
    // state and does get a length.
    static const QString kNazwy[] = {QStringLiteral("Agres hamowanie"),
                                     QStringLiteral("Norm hamowanie"),
                                     QStringLiteral("Agres przyspieszanie"),
                                     QStringLiteral("Norm przyspieszanie")};
    return std::find(std::begin(kNazwy), std::end(kNazwy), opis) != std::end(kNazwy);
}

// Appends code-page text to `out` in place (the duration texts are plain ASCII: no conversion).
void dopiszCp1250(QString &out, const QByteArray &bytes)
{
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        out.append(QLatin1StringView(bytes));
    else
        out.append(t(bytes));
}

// " (" + the length + ")" appended to a description, cut to the description's capacity.
void dopiszCzasTrwania(QString &opis, TDateTime span)
{
    const QByteArray tekst = Robocze::CzasTrwaniaTekst(span);
    // The limit keeps the text inside the buffer: at most 59 characters, two in front and one
    // behind make 62 of 64.
    if (opis.isEmpty() && tekst.size() < 60) {
        // an item without a text of its own (the ignition): the text made in one piece
        char bufor[64] = " (";
        std::memcpy(bufor + 2, tekst.constData(), size_t(tekst.size()));
        bufor[tekst.size() + 2] = ')';
        // This wraps the local buffer without copying it, so it has to be converted to a QString
        // before the function returns.
        const QByteArray kawalek = QByteArray::fromRawData(bufor, tekst.size() + 3);
        opis = t(kawalek);
        return;
    }
    opis.reserve(opis.size() + tekst.size() + 3);
    opis.append(QLatin1StringView(" ("));
    dopiszCp1250(opis, tekst);
    opis.append(u')');
    // The cut falls on the end of the text, so with a long description it is the duration that is
    // lost first.
    if (opis.size() > qsizetype(kDlugoscOpisu))
        opis.truncate(kDlugoscOpisu);
}

// Whether a detail row of this kind can give an item of the list kind: the lists walk every row
// of a month for a few of one kind, so the rest are passed over before anything is formed.
bool mozeNalezec(std::int32_t rodzajWiersza, std::int32_t k)
{
    // Must agree with PozycjaZWiersza: a row kind refused here never gets there. A list kind that
    // draws on anything other than input rows needs a case of its own, because the default admits
    // input rows only.
    switch (k) {
    case 14:
    case 15: return rodzajWiersza == K::Tankowanie || rodzajWiersza == K::Ubytek;
    case 16: return rodzajWiersza == K::Granica;
    case 17: return rodzajWiersza == K::Predkosc;
    case 18: return rodzajWiersza == K::Obroty;
    case 19: return rodzajWiersza == K::ZanikZasilania;
    case 20: return rodzajWiersza == K::SkokLicznika;
    case 21: return rodzajWiersza == K::SkokLicznikaPaliwa;
    case 23: return rodzajWiersza == K::TemperaturaMax || rodzajWiersza == K::TemperaturaMin;
    case 27: return rodzajWiersza == K::AlarmLicznika;
    case 28: return rodzajWiersza == K::TankowanieAdBlue;
    default: return rodzajWiersza == K::WejscieAktywne || rodzajWiersza == K::WejscieNieaktywne;
    }
}

// The list's items move when it grows, sorts and erases: a move that could throw would have the
// vector copy them instead, and every copy makes texts of its own.
static_assert(std::is_nothrow_move_constructible_v<TRekPozycjaPodsumowania>
              && std::is_nothrow_move_assignable_v<TRekPozycjaPodsumowania>);

// A text of an item's own made of one that may lie in its list's texts.
QString wlasny(const QString &tekst, bool zListy)
{
    // The constructor taking a pointer and a length makes a deep copy. A plain QString copy of a
    // list text would still point into the list's blocks and dangle once they are freed.
    return zListy ? QString(tekst.constData(), tekst.size()) : tekst;
}

} // namespace

// Copying detaches from the list: the copy owns both texts and may outlive the blocks. Moving is
// what keeps the cheap pointers.
TTekstyPozycji::TTekstyPozycji(const TTekstyPozycji &o)
    : m_lokalizacja(wlasny(o.m_lokalizacja, o.m_lokalizacjaZListy)),
      m_opis(wlasny(o.m_opis, o.m_opisZListy))
{
}

TTekstyPozycji &TTekstyPozycji::operator=(const TTekstyPozycji &o)
{
    if (this != &o) {
        m_lokalizacja = wlasny(o.m_lokalizacja, o.m_lokalizacjaZListy);
        m_opis = wlasny(o.m_opis, o.m_opisZListy);
        // Both texts are owned from here on, whatever they were before, so the marks have to go
        // with them.
        m_lokalizacjaZListy = m_opisZListy = false;
    }
    return *this;
}

QString TRekPozycjaPodsumowania::Lokalizacja() const
{
    return wlasny(m_teksty.m_lokalizacja, m_teksty.m_lokalizacjaZListy);
}

QString TRekPozycjaPodsumowania::Opis() const
{
    return wlasny(m_teksty.m_opis, m_teksty.m_opisZListy);
}

// Gives the description for changing in place. A text lying in the list's blocks is first replaced
// by an owned copy and its mark cleared, otherwise Przytnij would go on skipping it. The caller
// must keep to kDlugoscOpisu itself, since nothing cuts the text after the change.
QString &TRekPozycjaPodsumowania::ZmienOpis()
{
    if (m_teksty.m_opisZListy) {
        m_teksty.m_opis = wlasny(m_teksty.m_opis, true);
        m_teksty.m_opisZListy = false;
    }
    return m_teksty.m_opis;
}

void TRekPozycjaPodsumowania::Przytnij()
{
    // the texts kept in the list are cut when they are kept
    if (!m_teksty.m_opisZListy && m_teksty.m_opis.size() > qsizetype(kDlugoscOpisu))
        m_teksty.m_opis.truncate(kDlugoscOpisu);
    if (!m_teksty.m_lokalizacjaZListy
        && m_teksty.m_lokalizacja.size() > qsizetype(kDlugoscLokalizacji))
        m_teksty.m_lokalizacja.truncate(kDlugoscLokalizacji);
}

// Kinds without a label here, such as the inputs 3 to 13, show only the item's own description.
QString OpisRodzajuPozycji(std::int32_t rodzaj)
{
    switch (rodzaj) {
    case 1: return ui("Stacyjka ON");
    case 2: return ui("Stacyjka OFF");
    case 14: return ui("Tankowanie");
    case 15: return ui("Ubytek");
    case 17: return ui("Przekr. V:");
    case 18: return ui("Przekr. RPM:");
    case 19: return ui("Zanik zasilania");
    case 20: return ui("Skok licznika km");
    case 21: return ui("Skok licznika paliwa");
    case 22: return ui("Faktura:");
    case 27: return ui("Brak licznika");
    case 28: return ui("Tankowanie AdBlue");
    default: return {};
    }
}

// Several parameters may open the same list: 12 and 37 both give the refuellings, 2 and 3 both the
// border crossings. 0 means that the parameter has no list of this sort, and KlikParametru then
// reports the click as not handled.
std::int32_t RodzajListyParametru(std::int32_t parametr)
{
    switch (parametr) {
    case 12:
    case 37: return 14;
    case 13: return 15;
    case 2:
    case 3: return 16;
    case 16: return 17;
    case 18: return 18;
    case 20: return 19;
    case 23: return 20;
    case 24: return 21;
    case 26: return 23;
    case 41: return 27;
    case 91: return 28;
    default: return 0;
    }
}

// States 101 to 132 name the same inputs as 1 to 32. Input 5 (or 105) gives list 6, input 14 gives
// 29 and input 32 gives 47; inputs 13 and 16 have no list and give 0. PozycjaZWiersza undoes this
// mapping, so both have to change together.
std::int32_t RodzajListyWejscia(std::int32_t stan)
{
    const std::int32_t l = stan >= 101 && stan <= 132 ? stan - 100 : stan;
    if (l == 1)
        return 1;
    if (l >= 2 && l <= 12)
        return l + 1;
    if (l == 14 || l == 15)
        return l + 15;
    if (l >= 17 && l <= 32)
        return l + 15;
    return 0;
}

// The low byte holds the litres and the next byte the time window in steps of 5 minutes: 0x0614
// gives 20 litres and 30 minutes. The defaults of 10 litres and 60 minutes apply only when both
// bytes are 0; one byte set is enough to take both as they are.
std::pair<std::int32_t, std::int32_t> TolerancjaFaktur(std::int32_t ksy11)
{
    const std::int32_t litry = ksy11 & 0xFF, kroki = (ksy11 >> 8) & 0xFF;
    if (litry != 0 || kroki != 0)
        return {litry, kroki * 5};
    return {10, 60};
}

// Decides whether a row belongs to list k and returns the kind of the item, 0 when it does not
// belong. The returned kind can differ from k: list 1 yields 1 for ignition on and 2 for off, and
// lists 14 and 15 both yield refuellings as 14 and losses as 15. The description is cleared first,
// so kinds without a text of their own leave it empty.
std::int32_t TListaPodsumowania::PozycjaZWiersza(const W &w, std::int32_t k, double pojemnoscAdBlue,
                                                 QString &opis)
{
    opis.clear();
    const bool wejscie = w.Rodzaj == K::WejscieAktywne || w.Rodzaj == K::WejscieNieaktywne;
    if (k == 1) {
        if (wejscie && w.NumerWejscia == 1)
            return w.Rodzaj == K::WejscieAktywne ? 1 : 2;
        return 0;
    }
    if ((k >= 3 && k <= 13) || k == 29 || k == 30 || (k >= 32 && k <= 47)) {
        // The way back from list kind to input number: list 6 is input 5, list 29 is input 14.
        const int linia = k <= 13 ? k - 1 : k - 15;
        if (!wejscie || w.NumerWejscia != linia)
            return 0;
        opis = w.TekstWejscia();
        return k;
    }
    switch (k) {
    case 14:
    case 15:
        if (w.Rodzaj == K::Tankowanie) {
            opis = u'+' + t(Robocze::LiczbaTekst1(std::fabs(w.ZmianaPaliwa))) + u'L';
            return 14;
        }
        if (w.Rodzaj == K::Ubytek) {
            opis = u'-' + t(Robocze::LiczbaTekst1(std::fabs(w.ZmianaPaliwa))) + u'L';
            return 15;
        }
        return 0;
    case 16:
        if (w.Rodzaj != K::Granica)
            return 0;
        opis = ui(w.Kraj == 1 ? "Wjazd" : "Wyjazd");
        return 16;
    case 17:
        if (w.Rodzaj != K::Predkosc)
            return 0;
        opis = QString::number(w.Predkosc) + QStringLiteral("km/h");
        return 17;
    case 18:
        if (w.Rodzaj != K::Obroty)
            return 0;
        opis = QString::number(w.Obroty) + QStringLiteral("rpm");
        return 18;
    case 19:
        return w.Rodzaj == K::ZanikZasilania ? 19 : 0;
    case 20:
        if (w.Rodzaj != K::SkokLicznika)
            return 0;
        // The division drops the remainder: a jump of 12700 reads "12km".
        opis = QString::number(w.SkokLicznika / 1000) + QStringLiteral("km");
        return 20;
    case 21:
        if (w.Rodzaj != K::SkokLicznikaPaliwa)
            return 0;
        opis = QString::number(w.SkokLicznikaPaliwa / 10) + u'L';
        return 21;
    case 23:
        if (w.Rodzaj != K::TemperaturaMax && w.Rodzaj != K::TemperaturaMin)
            return 0;
        opis = opisTemperatury(w);
        return 23;
    case 27:
        if (w.Rodzaj != K::AlarmLicznika)
            return 0;
        opis = u'(' + t(Robocze::DystansTekstKm(w.DystansNaMagnesie)) + QStringLiteral(")  ")
               + t(Robocze::MinutyNaDHM(w.CzasNaMagnesie));
        return 27;
    case 28:
        if (w.Rodzaj != K::TankowanieAdBlue)
            return 0;
        opis = u'+'
               + t(Robocze::LiczbaTekst1(
                       PomoceEV::ProcentLubWartosc(w.TankowanieAdBlue, pojemnoscAdBlue)))
               + u'L';
        return 28;
    default:
        return 0;
    }
}

// Empties the list together with the texts its items point to. It also sets RodzajListy to 0, so a
// builder has to store its new kind after this call, while KodListy is left as it was.
void TListaPodsumowania::Wyczysc()
{
    m_pozycje.clear();
    m_teksty.clear();
    m_wolneWBloku = 0;
    RodzajListy = 0;
}

void TListaPodsumowania::UstawPozycje(std::vector<TRekPozycjaPodsumowania> pozycje)
{
    // items from outside the list have texts of their own: nothing points into the old texts
    m_pozycje = std::move(pozycje);
    // m_koniecBloku still holds the old address after this, which does no harm as zachowajTekst
    // takes a new block whenever there is none.
    m_teksty.clear();
    m_wolneWBloku = 0;
}

void TListaPodsumowania::UsunFaktury()
{
    std::erase_if(m_pozycje, [](const TRekPozycjaPodsumowania &p) { return p.Rodzaj == 22; });
}

// Copies a text into the current block and returns a QString that points at it without owning it.
// The result is valid until Wyczysc or UstawPozycje frees the blocks. Growing m_teksty moves only
// the pointers to the blocks, so the texts handed out earlier keep their addresses.
QString TListaPodsumowania::zachowajTekst(QStringView tekst)
{
    const std::size_t n = std::size_t(tekst.size());
    if (n == 0)
        return {};
    // blocks of 16 K characters hold the places of several hundred items each
    constexpr std::size_t kBlok = 16384;
    // What is left of a block too small for the text is abandoned. A text longer than 16384
    // characters gets a block of exactly its own size.
    if (m_teksty.empty() || m_wolneWBloku < n) {
        const std::size_t rozmiar = std::max(kBlok, n);
        m_teksty.push_back(std::make_unique_for_overwrite<char16_t[]>(rozmiar));
        m_koniecBloku = m_teksty.back().get() + rozmiar;
        m_wolneWBloku = rozmiar;
    }
    // The free space is counted back from the block's end: with 16384 characters in the block and
    // 16300 free, the text goes in at position 84.
    char16_t *cel = m_koniecBloku - m_wolneWBloku;
    // the places are a few dozen characters: copied four at a time in a plain loop, which at
    // these lengths costs less than the library's copy
    const char16_t *zrodlo = tekst.utf16();
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        // Going through memcpy and an integer keeps the copy legal for any alignment of the
        // source.
        std::uint64_t cztery;
        std::memcpy(&cztery, zrodlo + i, sizeof cztery);
        std::memcpy(cel + i, &cztery, sizeof cztery);
    }
    for (; i < n; ++i)
        cel[i] = zrodlo[i];
    m_wolneWBloku -= n;
    return QString::fromRawData(reinterpret_cast<const QChar *>(cel), qsizetype(n));
}

// Cuts the owned texts to their capacity before the item goes in. Code that writes to m_pozycje
// directly has to see to the lengths itself.
void TListaPodsumowania::dodaj(TRekPozycjaPodsumowania &&p)
{
    p.Przytnij();
    m_pozycje.push_back(std::move(p));
}

// Returns whether the parameter is one that opens a list, not whether the list has changed: a
// maximum without any row still returns true and leaves the previous list standing.
bool TListaPodsumowania::KlikParametru(std::int32_t parametr, const TKontekstListy &k,
                                       const std::function<std::int32_t(int)> &kodLicznika)
{
    switch (parametr) {
    case 14:
        ListaMaksPredkosci(k);
        return true;
    case 17:
        ListaMaksObrotow(k);
        return true;
    case 55:
        ListaProgowJazdy(k);
        return true;
    case 40:
        ListaStanowTachografu(k);
        return true;
    default:
        break;
    }
    // The parameters 92 to 123 stand for the counters 1 to 32, so 95 asks for the code of counter
    // 4. Without a code the call gets 0 and leaves the list alone.
    if (parametr >= 92 && parametr <= 123) {
        ListaKoduZdarzenia(kodLicznika ? kodLicznika(parametr - 91) : 0, k);
        return true;
    }
    const std::int32_t rodzaj = RodzajListyParametru(parametr);
    if (rodzaj == 0)
        return false;
    ListaDlaParametru(rodzaj, false, k);
    return true;
}

bool TListaPodsumowania::KlikWejscia(std::int32_t stan, bool wymus, const TKontekstListy &k)
{
    const std::int32_t rodzaj = RodzajListyWejscia(stan);
    if (rodzaj == 0)
        return false;
    ListaDlaParametru(rodzaj, wymus, k);
    return true;
}

void TListaPodsumowania::ListaDlaParametru(std::int32_t rodzaj, bool wymus,
                                           const TKontekstListy &k)
{
    // A second click on the list already shown does nothing. Przebuduj passes wymus, because there
    // the kind is the same but the context may have changed.
    if (rodzaj == 0 || (rodzaj == RodzajListy && !wymus))
        return;
    Wyczysc();
    RodzajListy = rodzaj;
    // the period row in force: a row without one keeps that of the rows before it
    const W *okres = nullptr;
    const bool filtrOkresu = !k.Okres.isEmpty();
    for (const W *w : wiersze(k)) {
        if (!wOkresie(*w, k))
            continue;
        // Has to come before the kind filter: a row that gives no item may still be the one that
        // starts a new period for the rows after it.
        if (w->WierszOkresu)
            okres = w->WierszOkresu;
        if (!mozeNalezec(w->Rodzaj, rodzaj))
            continue;
        // Rows that come before any period row count as having an empty name, so they drop out
        // while a period is selected.
        if (filtrOkresu && (okres ? QStringView(okres->NazwaOkresu()) : QStringView()) != k.Okres)
            continue;
        QString opis;
        const std::int32_t b = PozycjaZWiersza(*w, rodzaj, k.PojemnoscAdBlue, opis);
        if (b <= 0)
            continue;
        TRekPozycjaPodsumowania p = zWiersza(*w, b, std::move(opis));
        if (b == 14) {
            // Whole litres, needed later for the comparison with invoices. Halves go to the even
            // number, so 43.5 and 44.5 both become 44.
            p.Ilosc = velmo::roundHalfEvenToInt(std::fabs(w->ZmianaPaliwa));
            p.KolorNapisu = velmo::kKolorCzarny;
        } else if (b == 27) {
            p.Ilosc = w->CzasNaMagnesie;
        } else if (b == 2) {
            // In Cieniowanie 1 darkens the row's background and 255 makes the description cell use
            // the item's own colours. Switch-offs and border exits are darkened so that they stand
            // apart from their opposites.
            p.Cieniowanie = 1;
        } else if (b >= 3 && b <= 13) {
            p.Cieniowanie = w->Rodzaj == K::WejscieNieaktywne ? 1 : 0;
        } else if (b == 16) {
            p.Cieniowanie = w->Kraj != 1 ? 1 : 0;
        } else if (b == 23) {
            p.Cieniowanie = 255;
            p.KolorNapisu = w->KolorNapisu;
            p.KolorTla = w->KolorTla;
        }
        dodaj(std::move(p));
    }
    // The durations must be written while the switch-offs are still in the list, since the length
    // of an "on" item runs up to the "off" item after it. Removing those first would stretch it to
    // the next switching on.
    DopiszCzasyTrwania();
    if (rodzaj == 14 && k.Faktury) {
        DodajFaktury(*k.Faktury);
        PorownajTankowaniaZFakturami(k.KSY11);
    }
    if (k.PominWylaczenia && ((rodzaj >= 1 && rodzaj <= 13) || (rodzaj >= 29 && rodzaj <= 47)))
        UsunWylaczeniaWejsc();
}

void TListaPodsumowania::DopiszCzasyTrwania()
{
    // Each state lasts until the next item, so the last one gets no length. Written with i + 1
    // because size() - 1 would wrap round on an empty list.
    for (std::size_t i = 0; i + 1 < m_pozycje.size(); ++i) {
        TRekPozycjaPodsumowania &p = m_pozycje[i];
        const bool stan = p.Rodzaj == 1 || p.Rodzaj == 2 || p.Rodzaj == 16
                          || (p.Rodzaj >= 3 && p.Rodzaj <= 13 && !bezCzasuTrwania(p.Opis()));
        if (!stan)
            continue;
        dopiszCzasTrwania(p.ZmienOpis(), m_pozycje[i + 1].Czas - p.Czas);
    }
}

void TListaPodsumowania::DodajFaktury(const std::vector<EV_ROgol_Przedzial::TFakturaPaliwa> &faktury)
{
    for (const EV_ROgol_Przedzial::TFakturaPaliwa &f : faktury) {
        TRekPozycjaPodsumowania p;
        p.Czas = f.Data;
        p.Rodzaj = 22;
        p.UstawLokalizacje(f.Miejsce.left(kDlugoscLokalizacji));
        // Up to 15 significant digits without trailing zeros, so 45.50 litres reads "45.5L".
        p.UstawOpis(QString::number(f.Litry(), 'g', 15) + u'L');
        p.Ilosc = f.I_L;
        p.KolorTla = kTloFaktury;
        p.KolorNapisu = velmo::kKolorCzarny;
        WstawWgCzasu(std::move(p));
    }
}

void TListaPodsumowania::WstawWgCzasu(TRekPozycjaPodsumowania p)
{
    // The first later item marks the place, so an invoice goes after items of the same time, and
    // to the end when nothing is later. This expects the list to be in ascending time order.
    const auto at = std::find_if(m_pozycje.begin(), m_pozycje.end(),
                                 [&](const TRekPozycjaPodsumowania &q) { return q.Czas > p.Czas; });
    m_pozycje.insert(at, std::move(p));
}

// Looks only at the direct neighbours of item i, so an invoice with another item in between is not
// found. Of two neighbours the closer in time wins, and on a tie the earlier one. Returns -1
// without a neighbouring invoice or when the gap reaches the window: with 60 minutes, 59 still
// match and 60 do not.
int TListaPodsumowania::NajblizszaFaktura(int i, std::int32_t okno) const
{
    const int n = int(m_pozycje.size());
    const int przed = i > 0 && m_pozycje[size_t(i - 1)].Rodzaj == 22 ? i - 1 : -1;
    const int po = i + 1 < n && m_pozycje[size_t(i + 1)].Rodzaj == 22 ? i + 1 : -1;
    int f = przed;
    if (po >= 0) {
        const TDateTime t0 = m_pozycje[size_t(i)].Czas;
        if (przed < 0
            || std::fabs(m_pozycje[size_t(po)].Czas - t0) < std::fabs(t0 - m_pozycje[size_t(przed)].Czas))
            f = po;
    }
    if (f < 0 || Robocze::RoznicaMinut(m_pozycje[size_t(f)].Czas - m_pozycje[size_t(i)].Czas) >= okno)
        return -1;
    return f;
}

void TListaPodsumowania::PorownajTankowaniaZFakturami(std::int32_t ksy11)
{
    const auto [tolerancja, okno] = TolerancjaFaktur(ksy11);
    for (int i = 0; i < int(m_pozycje.size()); ++i) {
        if (m_pozycje[size_t(i)].Rodzaj != 14)
            continue;
        const int f = NajblizszaFaktura(i, okno);
        if (f < 0)
            continue;
        TRekPozycjaPodsumowania &t = m_pozycje[size_t(i)];
        TRekPozycjaPodsumowania &fa = m_pozycje[size_t(f)];
        // Positive when the invoice shows more than the tank received. With a tolerance of 10, an
        // invoice of 60 against a refuelling of 45 gives 15 and the mark " (-15L)"; 40 against 55
        // gives -15 and " (+15L)". A difference of exactly 10 counts as a match and leaves both
        // rows unmarked.
        const std::int64_t d = std::int64_t(fa.Ilosc) - t.Ilosc;
        velmo::TColor tlo;
        QString znak;
        if (d > tolerancja) {
            znak = QStringLiteral(" (-") + QString::number(d) + QStringLiteral("L)");
            tlo = kZnakBrak;
        } else if (d < -tolerancja) {
            znak = QStringLiteral(" (+") + QString::number(-d) + QStringLiteral("L)");
            tlo = kZnakNadmiar;
        } else {
            continue;
        }
        QString &opis = t.ZmienOpis();
        opis += znak;
        opis.truncate(kDlugoscOpisu);
        // Both rows of the pair take the same colours, so the refuelling and its invoice can be
        // recognised together.
        t.KolorNapisu = fa.KolorNapisu = velmo::kKolorBialy;
        t.KolorTla = fa.KolorTla = tlo;
    }
}

void TListaPodsumowania::UsunWylaczeniaWejsc()
{
    // Tests the detail row's kind and not the item's, because an input's "on" and "off" items
    // share one Rodzaj.
    std::erase_if(m_pozycje, [](const TRekPozycjaPodsumowania &p) {
        return p.RodzajWiersza == K::WejscieNieaktywne;
    });
}

// Lists the changes of state of the two card slots. A row gives an item for a slot only when that
// slot's text differs from the last one listed, so one row can give none, one or two items. The
// lengths follow in a second pass, as they need the later items to be known.
void TListaPodsumowania::ListaStanowTachografu(const TKontekstListy &k)
{
    Wyczysc();
    RodzajListy = 26;
    // the text is a function of the slot's decoded state: the states are compared, and a text
    // is made only where one changes
    std::optional<PomoceEV::TStanSlotuTacho> ostatni[2];
    QString tekst[2];
    // the rows of a month mostly repeat the word of the row before: both slots' states with it
    std::optional<std::int32_t> ostatnieSlowo;
    for (const W *w : wiersze(k)) {
        if (!wOkresie(*w, k))
            continue;
        if (ostatnieSlowo && *ostatnieSlowo == w->IdSpecjalny)
            continue;
        ostatnieSlowo = w->IdSpecjalny;
        for (int slot = 1; slot <= 2; ++slot) {
            const auto stan = PomoceEV::StanTachografuKierowcy(std::uint32_t(w->IdSpecjalny), slot);
            if (ostatni[slot - 1] && *ostatni[slot - 1] == stan)
                continue;
            ostatni[slot - 1] = stan;
            const QString s = PomoceEV::OpisStanuTachografu(std::uint32_t(w->IdSpecjalny), slot);
            // two states may read the same (the card kinds 2 and 3 both read "- ")
            if (s == tekst[slot - 1])
                continue;
            tekst[slot - 1] = s;
            TRekPozycjaPodsumowania p
                    = zWiersza(*w, 26, (slot == 1 ? QStringLiteral("K1: ") : QStringLiteral("K2: ")) + s);
            p.RodzajWiersza = 0;
            dodaj(std::move(p));
        }
    }
    // the length of each state up to the next state of the same slot (the item whose
    // description begins with the same two characters), found walking back in one pass
    std::optional<TDateTime> nastepny[2];
    // Walking backwards, nastepny holds the start of the following state of each slot. With K1 at
    // 8:00, K2 at 9:00 and K1 at 10:00, the first K1 gets two hours and K2 gets nothing, as no
    // later K2 exists.
    for (std::size_t i = m_pozycje.size(); i-- > 0;) {
        TRekPozycjaPodsumowania &p = m_pozycje[i];
        QString &opis = p.ZmienOpis();
        const int slot = opis.startsWith(u"K1") ? 0 : 1;
        if (nastepny[slot])
            dopiszCzasTrwania(opis, *nastepny[slot] - p.Czas);
        nastepny[slot] = p.Czas;
    }
}

// Lists the coded events of one code and closes with a sum item. Each event's text is parsed into
// its values and added to the running total. The sum item is added even when no event matched, and
// code 0 returns before the current list is touched.
void TListaPodsumowania::ListaKoduZdarzenia(std::int32_t kod, const TKontekstListy &k)
{
    if (kod == 0)
        return;
    Wyczysc();
    RodzajListy = 25;
    KodListy = kod;
    Robocze::TRekRQInfo_Interp suma;
    Robocze::InterpWyczysc(suma);
    for (const W *w : wiersze(k)) {
        if (!wOkresie(*w, k) || w->Rodzaj != K::Kodowane || w->KodZdarzenia != kod)
            continue;
        TRekPozycjaPodsumowania p = zWiersza(*w, 25, w->TekstZdarzenia());
        p.RodzajWiersza = 0;
        dodaj(std::move(p));
        Robocze::TRekRQInfo_Interp el;
        Robocze::InterpWyczysc(el);
        Robocze::InterpParsuj(velmo::toCp1250(w->TekstZdarzenia()), el);
        Robocze::InterpDodaj(suma, el);
    }
    TRekPozycjaPodsumowania s;
    // The sum belongs to no event and takes the current time, which the context can supply in
    // place of the clock.
    s.Czas = k.Teraz ? k.Teraz() : velmo::now();
    s.Rodzaj = 25;
    s.KolorTla = kTloPozycji;
    s.UstawOpis(QStringLiteral("Suma: ") + velmo::fromCp1250(Robocze::InterpTekst(suma)));
    dodaj(std::move(s));
}

namespace {

// The first row of the period with the highest value above 0; failing that the first row of the
// kind without its place; nullptr without any.
const W *najwyzszy(const TKontekstListy &k, bool (*rodzaj)(const W &),
                   std::int32_t (*wartosc)(const W &), bool &zPolozeniem)
{
    const W *pierwszy = nullptr, *max = nullptr;
    if (!k.WszystkieWiersze)
        return nullptr;
    for (const auto &w : *k.WszystkieWiersze) {
        if (!rodzaj(*w) || !wOkresie(*w, k))
            continue;
        if (!pierwszy)
            pierwszy = w.get();
        // The strict comparison keeps the earliest of several equal maxima.
        if (wartosc(*w) > 0 && (!max || wartosc(*w) > wartosc(*max)))
            max = w.get();
    }
    // Tells the caller whether the row really holds a maximum. When only the fallback row was
    // found its place means nothing, and pozycjaMaksimum blanks it.
    zPolozeniem = max != nullptr;
    return max ? max : pierwszy;
}

// The one item of a maximum: the row's time, without a place when no row had a value.
TRekPozycjaPodsumowania pozycjaMaksimum(const W &w, QString opis, bool zPolozeniem)
{
    TRekPozycjaPodsumowania p = zWiersza(w, 0, std::move(opis));
    p.RodzajWiersza = 0;
    if (!zPolozeniem) {
        p.UstawLokalizacje({});
        p.Dlugosc = p.Szerokosc = 0;
    }
    return p;
}

} // namespace

// The search runs before Wyczysc, so finding no row leaves the previous list in place. Afterwards
// RodzajListy stays 0, which means that Przebuduj does not refresh this one-item list.
bool TListaPodsumowania::ListaMaksPredkosci(const TKontekstListy &k)
{
    bool zPolozeniem = false;
    const W *w = najwyzszy(
            k,
            [](const W &r) { return r.Rodzaj == K::Predkosc || r.Rodzaj == K::Przeliczenie; },
            [](const W &r) { return r.Predkosc; }, zPolozeniem);
    if (!w)
        return false;
    Wyczysc();
    dodaj(pozycjaMaksimum(
            *w, ui("Prędkość max: ") + QString::number(w->Predkosc) + QStringLiteral(" km/h"),
            zPolozeniem));
    return true;
}

bool TListaPodsumowania::ListaMaksObrotow(const TKontekstListy &k)
{
    // Any row kind may carry the highest engine speed, hence the filter that accepts every row.
    bool zPolozeniem = false;
    const W *w = najwyzszy(
            k, [](const W &) { return true; }, [](const W &r) { return r.Obroty; }, zPolozeniem);
    if (!w)
        return false;
    Wyczysc();
    dodaj(pozycjaMaksimum(*w, QStringLiteral("RPM max: ") + QString::number(w->Obroty),
                          zPolozeniem));
    return true;
}

// Clears the list before checking its sources, so missing alerts or events end in an empty list.
// The place comes from the alert, the time and coordinates from the event it points to.
void TListaPodsumowania::ListaProgowJazdy(const TKontekstListy &k)
{
    Wyczysc();
    if (!k.Progi || !k.Zdarzenia)
        return;
    for (const EV_ROgol_ProgiJazdy::TRekProgJazdy &a : *k.Progi) {
        if (a.Zdarzenie >= k.Zdarzenia->size())
            continue;
        const TRekZdarzenie &z = (*k.Zdarzenia)[a.Zdarzenie];
        TRekPozycjaPodsumowania p;
        p.Czas = z.Czas();
        p.Dlugosc = z.Dlugosc();
        p.Szerokosc = z.Szerokosc();
        p.UstawLokalizacje(a.Lokalizacja);
        p.KolorTla = kTloPozycji;
        // Levels 1 and 2 are the two thresholds; any other level marks the end of the driving and
        // shows how long it lasted.
        p.UstawOpis(a.Poziom == 1   ? ui("Przekroczenie progu 1")
                    : a.Poziom == 2 ? ui("Przekroczenie progu 2")
                                    : ui("Koniec (jazda: ")
                                              + t(Robocze::CzasTrwaniaTekst(a.CzasJazdy)) + u')');
        dodaj(std::move(p));
    }
}

// Thins the rows out to one reading per interval, given as text in minutes; a text that is not a
// number means 3. The interval is measured from the last reading taken, not from the last row
// seen. An alarm is listed only when its row is itself taken as a reading.
void TListaPodsumowania::PodgladTemperatury(const QString &interwal, bool alarmy, bool odwroc,
                                            const TKontekstListy &k)
{
    bool ok = false;
    std::int64_t m = interwal.trimmed().toLongLong(&ok);
    if (!ok)
        m = 3;
    Wyczysc();
    RodzajListy = 24;
    bool pierwszy = true;
    TDateTime ostatni = 0;
    int czujniki[6];
    int liczbaCzujnikow = 0;
    for (int n = 1; n <= 6; ++n) {
        if (k.Temperatury[size_t(n - 1)])
            czujniki[liczbaCzujnikow++] = n;
    }
    std::int32_t wartosci[6] = {};
    QString odczyt; // the readings' text, kept in the list's texts
    bool maOdczyt = false;
    m_pozycje.reserve(wiersze(k).size());
    for (const W *w : wiersze(k)) {
        if (!pierwszy && !conajmniejMinut(w->Czas - ostatni, m))
            continue;
        pierwszy = false;
        // temperatures change slowly: a reading equal to the one before shares its text
        bool taSama = maOdczyt;
        // Runs through all the sensors even after a difference, because wartosci has to hold the
        // complete reading for the next comparison.
        for (int i = 0; i < liczbaCzujnikow; ++i) {
            const std::int32_t v = temperatura(*w, czujniki[i]);
            taSama = taSama && v == wartosci[i];
            wartosci[i] = v;
        }
        if (!taSama) {
            // Twelve characters for each sensor: the longest 32-bit number, -2147483648, takes 11
            // and the space after it one.
            char bufor[6 * 12];
            char16_t znaki[6 * 12];
            char *koniec = bufor;
            for (int i = 0; i < liczbaCzujnikow; ++i) {
                koniec = std::to_chars(koniec, bufor + sizeof bufor, wartosci[i]).ptr;
                *koniec++ = ' ';
            }
            const qsizetype n = qsizetype(koniec - bufor);
            std::copy(bufor, koniec, znaki);
            odczyt = zachowajTekst(QStringView(znaki, n));
            maOdczyt = true;
        }
        // made in its place in the list, both texts in the list's texts
        TRekPozycjaPodsumowania &p = m_pozycje.emplace_back();
        p.Czas = w->Czas;
        p.Rodzaj = 24;
        // These texts bypass UstawLokalizacje and dodaj, so the place is cut to its capacity here
        // and the marks are set by hand.
        p.m_teksty.m_lokalizacja = zachowajTekst(
                QStringView(w->Lokalizacja.tekst()).left(qsizetype(kDlugoscLokalizacji)));
        p.m_teksty.m_lokalizacjaZListy = true;
        p.m_teksty.m_opis = QString(odczyt); // a copy of a text kept in the list: nothing counted
        p.m_teksty.m_opisZListy = true;
        p.KolorTla = kTloPozycji;
        p.Dlugosc = w->Dlugosc;
        p.Szerokosc = w->Szerokosc;
        if (alarmy && (w->Rodzaj == K::TemperaturaMax || w->Rodzaj == K::TemperaturaMin)) {
            // the alarm at the reading's time and place (the place shared in the list's texts)
            TRekPozycjaPodsumowania a;
            a.Czas = p.Czas;
            a.Rodzaj = 23;
            a.m_teksty.m_lokalizacja = QString(p.m_teksty.m_lokalizacja);
            a.m_teksty.m_lokalizacjaZListy = true;
            a.UstawOpis(opisTemperatury(*w));
            a.Cieniowanie = 255;
            a.KolorNapisu = w->KolorNapisu;
            a.KolorTla = w->KolorTla;
            a.Dlugosc = p.Dlugosc;
            a.Szerokosc = p.Szerokosc;
            // This may move the list's storage and leave p dangling, so everything the alarm needs
            // was taken from p before and nothing reads p after it.
            dodaj(std::move(a));
        }
        ostatni = w->Czas;
    }
    if (odwroc)
        OdwrocListe();
}

void TListaPodsumowania::OdwrocListe()
{
    // Stable, so an alarm stays behind the reading of the same time; simply reversing the list
    // would swap the two.
    std::stable_sort(m_pozycje.begin(), m_pozycje.end(),
                     [](const TRekPozycjaPodsumowania &a, const TRekPozycjaPodsumowania &b) {
                         return a.Czas > b.Czas;
                     });
}

// Builds the shown list again from a new context. The kind and the code are passed by value, so
// the builders may reset the members while they work. Kind 0 covers the empty list as well as the
// maxima and the driving thresholds, which stay as they are.
void TListaPodsumowania::Przebuduj(const QString &interwal, bool alarmy, bool odwroc,
                                   const TKontekstListy &k)
{
    switch (RodzajListy) {
    case 0:
        return;
    case 24:
        PodgladTemperatury(interwal, alarmy, odwroc, k);
        return;
    case 25:
        ListaKoduZdarzenia(KodListy, k);
        return;
    case 26:
        ListaStanowTachografu(k);
        return;
    default:
        ListaDlaParametru(RodzajListy, true, k);
    }
}

QString TListaPodsumowania::OpisPrzyciskuLokalizacji() const
{
    return m_pozycje.empty() ? ui("Lokalizacja") : ui("Lokalizacja - zobacz");
}

// Grid rows count from 1, so row 1 is the first item, while the heading and rows past the end give
// nullptr. The pointer holds only until the list changes.
const TRekPozycjaPodsumowania *TListaPodsumowania::Pozycja(int wiersz) const
{
    if (wiersz < 1 || wiersz > int(m_pozycje.size()))
        return nullptr;
    return &m_pozycje[size_t(wiersz - 1)];
}

void TListaPodsumowania::Komorka(int c, int r, bool brakWynikow, TKomorkaDruku &k) const
{
    if (r == 0) {
        k.Tlo = kTloNaglowka;
        k.Kolor = velmo::kKolorBialy;
        k.Rozmiar = 10;
        k.Tekst = c == 0 ? ui("Czas") : c == 1 ? ui("Opis") : QString();
        return;
    }
    k.Tlo = kTloPozycji;
    k.Kolor = velmo::kKolorCzarny;
    k.Rozmiar = 8;
    k.Tekst.clear();
    const TRekPozycjaPodsumowania *p = brakWynikow ? nullptr : Pozycja(r);
    if (!p)
        return;
    if (p->Cieniowanie == 1)
        k.Tlo = Robocze::SkalujKolor(kTloPozycji, 95);
    // Comes after the shading so that an item's own colours win. Shade 255 colours the description
    // alone; refuellings and invoices colour the place as well, which lets a marked pair stand out
    // across the row.
    if ((p->Cieniowanie == 255 && c == 1) || ((p->Rodzaj == 14 || p->Rodzaj == 22) && c >= 1)) {
        k.Tlo = p->KolorTla;
        k.Kolor = p->KolorNapisu;
    }
    switch (c) {
    case 0: {
        const int dzien = Robocze::DzienTygodnia(p->Czas);
        k.Tekst = t(Robocze::NazwaDniaKrotka(dzien)) + u' '
                  + t(Robocze::DataCzasTekstKrotki(p->Czas));
        break;
    }
    case 1:
        k.Tekst = OpisRodzajuPozycji(p->Rodzaj) + u' ' + p->Opis();
        break;
    case 2:
        k.Tekst = p->Lokalizacja();
        break;
    default:
        break;
    }
}

// The span of time to show on the map for an item. For kind 27 it is the item's own length: 90
// minutes from 10:00 end at 11:30. Otherwise it is the item's day from 00:00:01 to 23:59:59,
// widened when the item lies close to midnight.
std::pair<TDateTime, TDateTime> OkresNaMapie(const TRekPozycjaPodsumowania &p)
{
    if (p.Rodzaj == 27)
        return {p.Czas, p.Czas + p.Ilosc * kMinuta};
    const TDateTime dzien = std::floor(p.Czas);
    TDateTime od = dzien + kSekunda, doKonca = dzien + 1 - kSekunda;
    // Less than 15 minutes from an end of the day, that end moves 3 hours outwards so that the
    // surroundings stay visible: an item at 00:10 starts its span at 21:00:01 the day before.
    if (Robocze::RoznicaMinut(p.Czas - od) < 15)
        od -= 3.0 / 24;
    if (Robocze::RoznicaMinut(doKonca - p.Czas) < 15)
        doKonca += 3.0 / 24;
    return {od, doKonca};
}

// Gives for each alert the name of the period in force at its time, in the same order and number
// as the alerts. The row index and the name carry over from one alert to the next, so both the
// alerts and the rows must be in ascending time order. Alerts before the first period row get an
// empty name.
std::vector<QString> OkresyProgow(const std::vector<EV_ROgol_ProgiJazdy::TRekProgJazdy> &progi,
                                  const std::vector<TRekZdarzenie> &zdarzenia,
                                  const std::vector<TRekWierszSzczegolow *> &wiersze)
{
    std::vector<QString> out;
    out.reserve(progi.size());
    std::size_t i = 0;
    QString okres;
    for (const EV_ROgol_ProgiJazdy::TRekProgJazdy &a : progi) {
        // An index past the events gives time 0, which moves the rows no further, so such an alert
        // takes the period of the one before it.
        const TDateTime x = a.Zdarzenie < zdarzenia.size() ? zdarzenia[a.Zdarzenie].Czas() : 0;
        // the alerts come in time order: one pass over the rows
        for (; i < wiersze.size() && wiersze[i]->Czas <= x; ++i) {
            if (wiersze[i]->WierszOkresu)
                okres = wiersze[i]->WierszOkresu->NazwaOkresu();
        }
        out.push_back(okres);
    }
    return out;
}

} // namespace EV_ROgol_ListaPodsumowania
