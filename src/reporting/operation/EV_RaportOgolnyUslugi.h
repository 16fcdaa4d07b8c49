#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"
#include "core/ZdarzenieStare.h"
#include "events/PodsumowanieOgolne.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class TOBXML_Korytarze;

// The small services of the operation report around its run, without its window: the four check
// boxes and their rules, the vehicle's settings and limits, the completion of the summary with
// data sent from abroad, the period-fit check, corridor names and colours, and the orderings the
// report's pages sort their records with.
namespace EV_RaportOgolny {

// --- the check boxes "Ignoruj braki", "Przelicz", "Automatycznie", "Z serwera" ---------------

struct TPolaWyboru
{
    bool IgnorujBraki = false;
    bool Przelicz = false;
    bool Automatycznie = false;
    bool ZSerwera = false;
    friend bool operator==(const TPolaWyboru &, const TPolaWyboru &) = default;
};

enum class PolePrzeliczenia { Przelicz, Automatycznie, ZSerwera };

// A click on one of the three recompute boxes: when it is now checked, the other two are cleared
// (at most one of the three is checked).
void KliknietoPole(TPolaWyboru &pola, PolePrzeliczenia pole, bool zaznaczone);

// How the window shows "Z serwera" and "Automatycznie": with the advanced option "Nie używaj cache
// metadanych" on, "Z serwera" is unchecked, disabled and hidden and "Automatycznie" hidden.
struct TWygladPol
{
    bool ZSerweraWidoczne = true;
    bool ZSerweraDostepne = true;
    bool AutomatycznieWidoczne = true;
};
TWygladPol WygladPol(bool bezCacheMetadanych, TPolaWyboru &pola);

// "Ignoruj braki" from igbrk.cfg (false without the global state).
bool CzytajIgnorujBraki();

// Step 3 of the run: "Ignoruj braki" written to igbrk.cfg; when checked, "Przelicz" on and the
// other two off. False when the file could not be written (the run goes on).
bool NaPoczatkuRunu(TPolaWyboru &pola);

// Step 6: a period starting today behaves as with "Przelicz".
void StartDzisiaj(TPolaWyboru &pola, TDateTime od, TDateTime teraz);

// Step 8.4: whether the abroad check is wanted and whether "Przelicz" was checked; then the three
// recompute boxes are cleared and "Ignoruj braki" is read again from igbrk.cfg.
struct TDecyzjaRunu
{
    bool SprawdzZagranice = false;
    bool BylPrzelicz = false;
};
TDecyzjaRunu PoOdczycie(TPolaWyboru &pola, bool nieprzeliczajOstatniejDoby,
                        bool bezCacheMetadanych);

// --- the vehicle's limits ---------------------------------------------------------------

// Maximum speed and maximum engine speed from the server; 0 when not known.
struct TLimitySerwera
{
    std::int32_t MaxV = 0;
    std::int32_t MaxRPM = 0;
    friend bool operator==(const TLimitySerwera &, const TLimitySerwera &) = default;
};
// The "MAXV" and "MAXRPM" lines of a settings answer (a value that is no number gives 0).
TLimitySerwera CzytajLimity(const QByteArray &odpowiedz);
// Asks the server (PobierzUstawieniaPojazdu); both 0 unless it answered 200. The request waits
// in a local event loop, so the windows keep painting meanwhile.
TLimitySerwera WczytajLimityPojazdu(std::int32_t sn);

// --- data sent from abroad --------------------------------------------------------------------

inline const QString kKomunikatZagranica1
        = QStringLiteral("Pojazd przebywa w tej chwili za granicą i nie przesłał jeszcze danych "
                         "szczegółowych.");
inline const QString kKomunikatZagranica2
        = QStringLiteral("Wyznaczono część informacji na podstawie dostępnych danych z zagranicy.");

// Step 1: where the missing data begins. `dalej` false: stop here. With rows: the earliest
// "data missing" row among the last 11 after the last "data present again" row, which must lie
// more than 60 minutes before the end; without rows the check goes on with no gap start.
struct TPoczatekLuki
{
    bool Dalej = false;
    std::optional<TDateTime> Poczatek;
};
TPoczatekLuki PoczatekLuki(const std::vector<TRekWierszSzczegolow *> &widoczne, TDateTime koniec);

// Steps 3 and 4 on the summary from the two records; false when the older records' distance is
// below the summary's (nothing changed).
bool UzupelnijPodsumowanie(TRekEV_PodsumowanieOgolne &podsumowanie,
                           const std::optional<TDateTime> &poczatekLuki,
                           const TRekZdarzenieStare &wczesniejsze,
                           const TRekZdarzenieStare &pozniejsze);

// The message of step 5 ("Do dnia: " and the later record's time).
QString KomunikatZagranica(TDateTime doDnia);

// --- the period fit ---------------------------------------------------------------------------

inline const QString kPytanieDopasowania
        = QStringLiteral("Wybrany okres nie pokrywa się dokladnie z eksploatacją pojazdu.\r"
                         "Okres raportu został dopasowany do najbliższej zarejestrowanej zmiany "
                         "eksploatacji pojazdu.\rCzy chcesz wymusić lepsze dopasowanie?");

// Steps 1 and 2: true when the period is shorter than `minOkresGodz` hours and the first or the
// last event lies more than `maxRozbMin` minutes from the period's start or end (the options'
// record holds both as numbers already: 48 and 10 where the user typed no number).
bool CzyNiedopasowanyOkres(TDateTime od, TDateTime doKonca, TDateTime pierwsze, TDateTime ostatnie,
                           std::int32_t minOkresGodz, std::int32_t maxRozbMin);

// --- corridors ----------------------------------------------------------------------------------

// Empty for 0; a toll road's name (ids below -99999); the corridor's name, or "Korytarz:" and the
// id when the table has none.
QString NazwaKorytarzaLubDrogi(const TOBXML_Korytarze *korytarze, std::int32_t id);
// Background and text: white and black; a known corridor (id above 0) gives its colour as the
// background.
std::pair<velmo::TColor, velmo::TColor> KolorKorytarza(const TOBXML_Korytarze *korytarze,
                                                       std::int32_t id);

// --- orderings of the pages' records ----------------------------------------------------------

// A row of the summary page's event list by its leading date-time.
struct TRekWierszaZCzasem
{
    TDateTime Czas = 0;
    QString Tekst;
};
// A visit of an area.
struct TRekPobytuObszaru
{
    std::int32_t IdObszaru = 0;
    TDateTime Wjazd = 0;
    TDateTime Wyjazd = 0;
};
// A corridor or component record of the pages: name, leading kind number, time.
struct TRekNazwyICzasu
{
    QString Nazwa;
    std::int32_t Rodzaj = 0;
    TDateTime Czas = 0;
};
// A group of the "Sumy" page.
struct TRekGrupySum
{
    QString NazwaObszaru;
    QString NazwaIdentyfikatora;
    QString NazwaOkresu;
    bool WKraju = false;
};

bool PozniejszeNajpierw(const TRekWierszaZCzasem &a, const TRekWierszaZCzasem &b);
bool WgObszaruICzasu(const TRekPobytuObszaru &a, const TRekPobytuObszaru &b);
bool WgNazwyICzasuKorytarza(const TRekNazwyICzasu &a, const TRekNazwyICzasu &b);
bool WgNazwyICzasuKomponentu(const TRekNazwyICzasu &a, const TRekNazwyICzasu &b);
// The window's key list of the "Sumy" page (creation sets 1, 2, 3, 4).
using KluczeSum = std::array<int, 4>;
inline constexpr KluczeSum kKluczeSumDomyslne{1, 2, 3, 4};
bool WgKluczySum(const TRekGrupySum &a, const TRekGrupySum &b,
                 const KluczeSum &klucze = kKluczeSumDomyslne);

// --- the reports the pages open for a stretch of the report ---------------------------------

// The detailed report window and the map window are reached through these (their windows install
// them when they exist); an empty one means the command is not offered.
struct TRaportyPowiazane
{
    std::function<void(std::int32_t idPojazdu, TDateTime od, TDateTime doKonca)> Szczegolowy;
    std::function<void(std::int32_t idPojazdu, TDateTime od, TDateTime doKonca)> Mapa;
};
void UstawRaportyPowiazane(TRaportyPowiazane raporty);
bool RaportSzczegolowyDostepny();
// The detailed report of the vehicle over [od, doKonca]: prepared, computed and shown by its
// window; false when that window is not installed.
bool PokazRaportSzczegolowy(std::int32_t idPojazdu, TDateTime od, TDateTime doKonca);
// The stretch on the vector map. Without a map session (Toglowny::SesjaMapy) the user is told
// "Brak zdefiniowanej mapy wektorowej" (nothing in the unattended mode) and false comes back; with
// one the map window takes the request (false when none is installed).
inline const QString kBrakMapyWektorowej = QStringLiteral("Brak zdefiniowanej mapy wektorowej");
bool PokazRaportMapy(std::int32_t idPojazdu, TDateTime od, TDateTime doKonca);

} // namespace EV_RaportOgolny
