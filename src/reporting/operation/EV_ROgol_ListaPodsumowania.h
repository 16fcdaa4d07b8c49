#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"
#include "core/Zdarzenie.h"
#include "reporting/operation/EV_ROgol_ProgiJazdy.h"
#include "reporting/operation/EV_ROgol_Przedzial.h"
#include "reporting/output/KomorkaDruku.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct TRekWierszSzczegolow;
class TListaWierszySzczegolow;

// The event list of the operation report's summary page (`eSzczegPods`): the single events
// behind the figure the user clicked last (refuellings with the fuel invoices, input switchings,
// country crossings, exceedances, tachograph states, one counted event code with its sum, the
// fastest and the highest-rpm moment, the drive-time alerts and the temperature preview), their
// durations, the invoice marks, the cells and the stretch a double click shows on the map.
namespace EV_ROgol_ListaPodsumowania {

class TListaPodsumowania;
struct TRekPozycjaPodsumowania;

// The two texts of an item. Those of the temperature preview's items lie in texts their list
// keeps: a month's preview has thousands of items, and a text shared with the detail row would
// cost each item a count held and let go on memory far from the rest of its work. A copy of such
// an item gets texts of its own, so what the list keeps is never reached from outside the list;
// moves among the list's items keep pointing into it.
class TTekstyPozycji
{
public:
    TTekstyPozycji() noexcept {}
    TTekstyPozycji(const TTekstyPozycji &o);
    TTekstyPozycji &operator=(const TTekstyPozycji &o);
    TTekstyPozycji(TTekstyPozycji &&) noexcept = default;
    TTekstyPozycji &operator=(TTekstyPozycji &&) noexcept = default;

private:
    friend struct TRekPozycjaPodsumowania;
    friend class TListaPodsumowania;
    QString m_lokalizacja, m_opis;
    // the text lies in the list's texts (QString::fromRawData)
    bool m_lokalizacjaZListy = false, m_opisZListy = false;
};

// One item of the list.
struct TRekPozycjaPodsumowania
{
    TDateTime Czas = 0;
    std::int32_t Rodzaj = 0;        // the item kind (it picks the label)
    std::int32_t RodzajWiersza = 0; // the kind of the detail row it comes from
    std::int32_t Cieniowanie = 0;   // 0 plain, 1 darkened to 95 %, 255 its own colours
    velmo::TColor KolorNapisu = velmo::kKolorCzarny;
    velmo::TColor KolorTla = velmo::kKolorBialy;
    double Dlugosc = 0, Szerokosc = 0;
    std::int32_t Ilosc = 0; // whole litres (kinds 14, 22), minutes without odometer (kind 27)

    // Provided, so that an item made in its place in the list sets only its fields (an implicit
    // one has the whole record zeroed first).
    TRekPozycjaPodsumowania() noexcept {}

    // The place, up to 250 characters.
    QString Lokalizacja() const;
    void UstawLokalizacje(QString lokalizacja)
    {
        m_teksty.m_lokalizacja = std::move(lokalizacja);
        m_teksty.m_lokalizacjaZListy = false;
    }
    // The description, up to 140 characters.
    QString Opis() const;
    void UstawOpis(QString opis)
    {
        m_teksty.m_opis = std::move(opis);
        m_teksty.m_opisZListy = false;
    }
    // The description to change in place.
    QString &ZmienOpis();
    // The texts cut to their lengths.
    void Przytnij();

private:
    friend class TListaPodsumowania;
    TTekstyPozycji m_teksty;
};

inline constexpr std::size_t kDlugoscOpisu = 140;
inline constexpr std::size_t kDlugoscLokalizacji = 250;
inline constexpr velmo::TColor kTloPozycji = velmo::kolorRGB(255, 251, 240);
inline constexpr velmo::TColor kTloFaktury = velmo::kolorRGB(243, 253, 243);
inline constexpr velmo::TColor kTloNaglowka = velmo::kolorRGB(242, 0, 71);
inline constexpr velmo::TColor kTloNaglowkaDol = velmo::kolorRGB(199, 0, 66);
inline constexpr velmo::TColor kGradientGora = velmo::kolorRGB(240, 245, 252);
inline constexpr velmo::TColor kGradientDol = velmo::kolorRGB(197, 213, 235);
inline constexpr velmo::TColor kZnakBrak = velmo::kolorRGB(255, 0, 0);      // invoice above
inline constexpr velmo::TColor kZnakNadmiar = velmo::kolorRGB(0, 0, 255);   // invoice below

// The label in front of an item's description ("Stacyjka ON", "Faktura:", ...; empty for none).
QString OpisRodzajuPozycji(std::int32_t rodzaj);

// The list kind of a parameter of the summary grid (0: none built from the rows).
std::int32_t RodzajListyParametru(std::int32_t parametr);
// The list kind of an input grid row's state (1..32 on, 101..132 off); 0 for lines 13 and 16 or
// anything else.
std::int32_t RodzajListyWejscia(std::int32_t stan);

// The litre tolerance and the minute window of the invoice comparison from the vehicle's KSY11
// (low byte litres, second byte five-minute steps; both 0: 10 L and 60 minutes).
std::pair<std::int32_t, std::int32_t> TolerancjaFaktur(std::int32_t ksy11);

// What the builders read from the report window.
struct TKontekstListy
{
    // The detail rows the details page shows, and every detail row of the run.
    const std::vector<TRekWierszSzczegolow *> *Wiersze = nullptr;
    const TListaWierszySzczegolow *WszystkieWiersze = nullptr;
    // The report period of the window's date and time fields.
    TDateTime Od = 0, Do = 0;
    // The key text of the period chosen on the summary page, empty for the whole.
    QString Okres;
    bool PominWylaczenia = false; // "Pomiń wyłączenia na liście aktywacji wejść"
    const std::vector<EV_ROgol_Przedzial::TFakturaPaliwa> *Faktury = nullptr;
    std::int32_t KSY11 = 0;
    double PojemnoscAdBlue = 0;
    std::array<bool, 6> Temperatury{}; // the sensors that delivered values in the run
    const std::vector<EV_ROgol_ProgiJazdy::TRekProgJazdy> *Progi = nullptr;
    const std::vector<TRekZdarzenie> *Zdarzenia = nullptr; // the events the alerts point into
    std::function<TDateTime()> Teraz;                     // velmo::now when empty
};

// The list and its kind.
class TListaPodsumowania
{
public:
    TListaPodsumowania() = default;
    // the items and the texts they point into go together; a copy of the list would need its
    // items pointed at its own copy of the texts
    TListaPodsumowania(const TListaPodsumowania &) = delete;
    TListaPodsumowania &operator=(const TListaPodsumowania &) = delete;
    TListaPodsumowania(TListaPodsumowania &&) noexcept = default;
    TListaPodsumowania &operator=(TListaPodsumowania &&) noexcept = default;

    // The items: read here; a copy taken out has texts of its own.
    const std::vector<TRekPozycjaPodsumowania> &Pozycje() const { return m_pozycje; }
    // The items replaced (the kind kept), e.g. by a copy taken out before.
    void UstawPozycje(std::vector<TRekPozycjaPodsumowania> pozycje);
    // The fuel invoices taken out of the list (the other items keep their order).
    void UsunFaktury();

    std::int32_t RodzajListy = 0;
    std::int32_t KodListy = 0;

    void Wyczysc();
    // The list for a parameter kind of the summary grid; `kodLicznika(n)` gives the code of the
    // whole period's counter n (parameter kinds 92..123). False when the kind has no list (the
    // list is then left as it was).
    bool KlikParametru(std::int32_t parametr, const TKontekstListy &k,
                       const std::function<std::int32_t(int)> &kodLicznika);
    // The list of an input grid row's state; false when the state has none.
    bool KlikWejscia(std::int32_t stan, bool wymus, const TKontekstListy &k);
    // A list built from the rows of the report period (and of the chosen period); nothing for
    // kind 0 or, unless forced, for the kind already shown.
    void ListaDlaParametru(std::int32_t rodzaj, bool wymus, const TKontekstListy &k);
    void ListaStanowTachografu(const TKontekstListy &k);
    void ListaKoduZdarzenia(std::int32_t kod, const TKontekstListy &k);
    // False, the list untouched, when no row of the kind lies in the period.
    bool ListaMaksPredkosci(const TKontekstListy &k);
    bool ListaMaksObrotow(const TKontekstListy &k);
    void ListaProgowJazdy(const TKontekstListy &k);
    // `interwal`: the edit's text (no integer: 3 minutes).
    void PodgladTemperatury(const QString &interwal, bool alarmy, bool odwroc,
                            const TKontekstListy &k);
    // The list of the current kind again (the addresses arrived): nothing for kind 0.
    void Przebuduj(const QString &interwal, bool alarmy, bool odwroc, const TKontekstListy &k);

    // The grid's rows: items + 1, at least 2.
    int LiczbaWierszySiatki() const { return std::max<int>(2, int(m_pozycje.size()) + 1); }
    // "Lokalizacja" for an empty list, else "Lokalizacja - zobacz".
    QString OpisPrzyciskuLokalizacji() const;
    // The cell of column 0..2 and grid row r (0 the headings); `brakWynikow`: no run yet.
    void Komorka(int kolumna, int wiersz, bool brakWynikow, TKomorkaDruku &c) const;
    const TRekPozycjaPodsumowania *Pozycja(int wiersz) const;

    // The steps, open for the tests.
    static std::int32_t PozycjaZWiersza(const TRekWierszSzczegolow &w, std::int32_t rodzaj,
                                        double pojemnoscAdBlue, QString &opis);
    void DopiszCzasyTrwania();
    void DodajFaktury(const std::vector<EV_ROgol_Przedzial::TFakturaPaliwa> &faktury);
    void WstawWgCzasu(TRekPozycjaPodsumowania p);
    // The neighbouring invoice of the refuelling at `indeks` within `okno` minutes; -1 for none.
    int NajblizszaFaktura(int indeks, std::int32_t okno) const;
    void PorownajTankowaniaZFakturami(std::int32_t ksy11);
    void UsunWylaczeniaWejsc();
    void OdwrocListe();

private:
    void dodaj(TRekPozycjaPodsumowania &&p);
    // A text kept in the list's texts (those of its own items only).
    QString zachowajTekst(QStringView tekst);

    // The texts the items point into, in blocks that never move; declared first, so that the
    // items go before them.
    std::vector<std::unique_ptr<char16_t[]>> m_teksty;
    char16_t *m_koniecBloku = nullptr;
    std::size_t m_wolneWBloku = 0;
    std::vector<TRekPozycjaPodsumowania> m_pozycje;
};

// The stretch a double click shows: an odometer failure from its time for its minutes, any other
// item its day from 00:00:01 to 23:59:59, widened by three hours at an end the item lies within
// 15 minutes of.
std::pair<TDateTime, TDateTime> OkresNaMapie(const TRekPozycjaPodsumowania &p);

// The period key of each alert: the period name in force at its event among the detail rows
// (the last period row at or before it), for the summary's count by the chosen period.
std::vector<QString> OkresyProgow(const std::vector<EV_ROgol_ProgiJazdy::TRekProgJazdy> &progi,
                                  const std::vector<TRekZdarzenie> &zdarzenia,
                                  const std::vector<TRekWierszSzczegolow *> &wiersze);

} // namespace EV_ROgol_ListaPodsumowania
