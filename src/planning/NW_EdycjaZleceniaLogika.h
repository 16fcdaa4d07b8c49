#pragma once

#include "core/DateTime.h"
#include "orders/NW_Zlecenia.h"
#include "planning/NW_EdycjaZleceniaWysylanie.h"
#include "planning/NW_ZapisZlecenia.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TExternalContainer;
class TNW_EdycjaZleceniaMapy;
struct TStanPojazdu;

// What the order editor knows of a vehicle's current state: the driver logged in, the trailers
// attached, the last position and the icon text of the map pages.
struct TVehicleInfo
{
    std::int32_t DriverId = 0;
    QString Trailer;
    double Lat = 0;
    double Lon = 0;
    QString IconParams;
    // A state without a position leaves both at 0; such a vehicle is not placed on the maps (at
    // 0, 0 it would stand far out at sea and pull the stages map's view after it).
    bool MaPozycje() const { return Lat != 0 || Lon != 0; }
};

namespace velmo::zlecenia {

// --- the stage-type set of the remote store ("ZleceniaZestawy") ---

inline constexpr const char *kFolderZestawow = "ZleceniaZestawy";
inline const QString kPodpisZestawu = QStringLiteral("Edycja zleceń");
inline const QString kBladZestawu = QStringLiteral("Błąd pobierania zestawu zleceń z serwera");
inline const QString kBrakZestawu = QStringLiteral("Brak zestawu zleceń na serwere");
// A set document larger than this is not read: a stage-type set is a few dozen short elements.
inline constexpr qsizetype kMaksRozmiarZestawu = 1 << 20;
inline constexpr int kMaksTypowEtapow = 1000;

// The file name of a listing line "name;file": the part after the first ";".
QByteArray PlikZLinii(const QByteArray &linia);
// The version of a set file: the integer before the first "-"; 0 when there is none.
int WersjaZestawu(const QByteArray &plik);
// The newest set of a listing: the line of the highest version above 0 (a tie keeps the earlier
// line), its version; with no version above 0 the first line and no version.
struct TWybranyZestaw
{
    int indeks = -1; // -1 for an empty listing
    std::optional<int> wersja;
};
TWybranyZestaw WybierzNajnowszyZestaw(const QList<QByteArray> &linie);
// The stage types of a set document: one per child of ZLECENIE_ZESTAW, its attribute _TAG the
// display name and its element name the internal name. Nothing (with the reason) for a document
// that does not read, is too large or holds no ZLECENIE_ZESTAW or no type.
std::optional<std::vector<TTypEtapu>> CzytajZestaw(const QByteArray &xml, QString *blad = nullptr);
// "Załadunek"/"ZALADUNEK", "Rozładunek"/"ROZLADUNEK".
std::vector<TTypEtapu> DomyslneTypyEtapow();

// --- vehicle texts ---

// A Windows COLORREF (red in the low byte) as the web's 0xRRGGBB.
std::uint32_t KolorWeb(std::uint32_t colorref);
// "src=gfx/pojazdy/<name>.png&fcolor=<icon colour>&bcolor=<shade colour>" of the vehicle's two
// icon words, with the icon's name as the icon list gives it.
QString TekstIkonyPojazdu(std::int32_t slowo1, std::int32_t slowo2,
                          const std::function<QString(int numer)> &nazwaIkony);
// The vehicle info of a current state (none: driver 0, no trailer, no position): the position
// when the state carries one, the icon text then; the driver of data item 35, else 33, and the
// trailers of the data-item block when it is of kind 7.
TVehicleInfo InformacjeZeStanu(
        const TStanPojazdu *stan, const std::function<QString()> &ikona,
        const std::function<QString(const std::function<std::int64_t(int)> &)> &przyczepy);

// --- the time axis of the "Etapy" page ---

struct TElementOsi
{
    QString Tekst;
    TDateTime Od = 0, Do = 0;
};
struct TOsCzasuZlecenia
{
    TDateTime Od = 0, Do = 0;
    std::vector<TElementOsi> Elementy;
};
// Nothing for an order without stages; otherwise the range from the start of the earliest
// arrival's day to the end of the latest arrival's day, and one item per stage: "Name: Address"
// from the arrival minus the tolerance to the arrival plus it (10 minutes for a tolerance of 0).
std::optional<TOsCzasuZlecenia> OsCzasu(const TNW_Commision &zlecenie);

// --- routes handed over by the tracking window ---

// One point of a route with stages: its position and the planned travel time from now to it.
struct TPunktTrasyZlecenia
{
    float Lat = 0, Lon = 0;
    std::int32_t Minuty = 0;
};

// The route that waits for the order map to be built into a new order (TrasaOczekuje).
struct TOczekujacaTrasa
{
    enum class Rodzaj { DoCelu, ZEtapami };
    Rodzaj rodzaj = Rodzaj::DoCelu;
    QString Trasa;  // the routed path "lat,lon,leg;...", single destination only
    QString Reszta; // the page's text after "@": kept, not used
    std::int32_t Dystans = 0, Czas = 0; // whole km, whole minutes
    float Lat = 0, Lon = 0;             // the destination
    std::int32_t Pojazd = 0, Kierowca = 0;
    QString Szablon; // the tracking window's PTV template, route with stages only
    std::vector<TPunktTrasyZlecenia> Punkty;
    std::vector<std::int32_t> Etapy; // each stage's point among Punkty, increasing
};

// The points of "lat,lon,minutes;..." ('.' as the decimal separator whatever the settings).
// Nothing (with the reason) at the first piece that does not read.
std::optional<std::vector<TPunktTrasyZlecenia>> CzytajPunktyTrasy(const QString &tekst,
                                                                  QString *blad = nullptr);
// The stage indexes of "i;j;..." (empty pieces kept, so "1;;2" does not read) over `punktow`
// points. Nothing (with the reason) when a piece is no integer, an index lies outside the points
// or the indexes do not increase.
std::optional<std::vector<std::int32_t>> CzytajEtapyTrasy(const QString &tekst, qsizetype punktow,
                                                          QString *blad = nullptr);

} // namespace velmo::zlecenia

// The order editor's state and operations without its controls: the order being edited, its
// drafts, the stage-type set, the options file and the map bridges' script calls. The window
// (TONW_EdycjaZlecenia) holds one and passes its controls' events to it; the tests drive it
// headless with a recording page bridge.
class TNW_EdycjaZleceniaLogika
{
public:
    // What the editor asks of the program; each has the program's own default.
    struct Uslugi
    {
        // the store's listing of a folder (TOXMLDataBin::SynchroListaPlikow): 0 when it answered
        std::function<int(const QByteArray &folder, const QByteArray &maska, QList<QByteArray> &)>
                listaPlikow;
        std::function<bool(int)> funkcjaAktywna;
        std::function<QString(std::int32_t)> nazwaPojazdu;
        std::function<QString(std::int32_t)> nazwaKierowcy;
        std::function<QString(std::int32_t pojazd, std::int32_t kierowca)> nazwaKierowcyPojazdu;
        std::function<TVehicleInfo(std::int32_t)> informacjeOPojezdzie;
        std::function<TDateTime()> teraz;
    };
    // What the window shows; every one may stay empty.
    struct Widok
    {
        std::function<void(const QString &)> podpisStrony;
        std::function<void(const QString &)> tekstPojazdu;
        std::function<void(const QString &)> tekstKierowcy;
        std::function<void(const QString &)> tekstPrzyczepy;
        std::function<void(const QString &)> nazwaZlecenia;
        std::function<void(const QStringList &)> niewyslane; // the box's entries
        std::function<void()> odswiezListeEtapow;
        std::function<void(int)> fokusEtapu; // -1: no row focused
        std::function<void()> wyczyscPolaEtapu;
        std::function<void(bool)> wlaczEdycje;
        std::function<void(bool)> wlaczDodawanieEtapu; // the "+" beside the stage list
        std::function<void(int)> rodzajMapy;           // the checked item of "Mapa"
        // the order's vehicle set or the order shown: its thermometers and door inputs again
        std::function<void()> alarmyPojazdu;
    };

    // The bridges are the window's; either may be null.
    TNW_EdycjaZleceniaLogika(TMagazynZlecen &magazyn, Uslugi uslugi,
                             TExternalContainer *mostMapy = nullptr,
                             TExternalContainer *mostMapyEtapow = nullptr);
    ~TNW_EdycjaZleceniaLogika();
    TNW_EdycjaZleceniaLogika(const TNW_EdycjaZleceniaLogika &) = delete;
    TNW_EdycjaZleceniaLogika &operator=(const TNW_EdycjaZleceniaLogika &) = delete;

    Widok widok;

    // --- creation, in the window's order ---
    // The temp folder of the program folder, made when missing.
    void UtworzFolderTemp();
    void WczytajRodzajeEtapow();
    // The editing folder "edycja/zlecenia" of the program folder, made when missing, and the
    // drafts file in it.
    void UtworzFolderEdycji();
    void WczytajOpcje();
    bool ZapiszOpcje() const;
    void WczytajNiewyslane();
    // Destruction's part: the current unsent order kept among the drafts, the drafts file and the
    // options written.
    void Zakoncz();

    // --- operations ---
    void NoweZlecenie(bool usunEtapy);
    // "Nowe".
    void NoweClick();
    // True when the drafts file was written.
    bool ZapiszNiewyslane();
    // The box's entry chosen (-1: none).
    void NiewyslaneClick(int indeks);
    void OtworzNiewyslane(int indeks);
    void PokazZlecenie();
    // The vehicle picker's choice (0 or less: none) and the driver picker's.
    void WybranoPojazd(std::int32_t pojazd);
    void UstawPojazd(std::int32_t pojazd);
    void WybranoKierowce(std::int32_t kierowca, const QString &tekst);
    void UstawNazwe(const QString &nazwa) { Zlecenie.Name = nazwa; }
    TVehicleInfo InformacjeOPojezdzie(std::int32_t pojazd) const;

    // --- storing (TZapisZlecenia on this editor's order, drafts and temp folder) ---
    bool ZapiszZlecenie() { return zapis().ZapiszZlecenie(); }
    bool ZapiszPodglad() { return zapis().ZapiszPodglad(); }
    bool UstawDzienIZapisz() { return zapis().UstawDzienIZapisz(); }
    void ZmienPojazdWPlikach(std::int32_t stary, std::int32_t nowy)
    {
        zapis().ZmienPojazdWPlikach(stary, nowy);
    }
    // "Zapisz".
    bool Zapisz() { return zapis().Zapisz(); }
    bool ZapiszSzablonZlecenia(const QString &plik) { return zapis().ZapiszSzablonZlecenia(plik); }
    // The template's order shown and made editable, its number on the first page.
    bool WczytajSzablonZlecenia(const QString &plik);
    QString FolderSzablonow() const { return TZapisZlecenia::FolderSzablonow(FolderEdycji); }
    // The order map page reported that it is initialised: a new order, the first draft, or the
    // order again after a map switch.
    void MapaZainicjowana();
    void MapaEtapowZainicjowana() { MapaEtapowGotowa = true; }

    // --- orders from the tracking window (NW_EdycjaZleceniaZTrasy.cpp) ---
    // The current unsent order kept among the drafts, a new empty order begun and the stage
    // controls and markers cleared.
    void OdlozIWyczysc();
    // A route to one destination waits for the order map; built at once when it is ready.
    void ZlecenieDoCelu(const QString &trasa, const QString &reszta, std::int32_t dystans,
                        std::int32_t czas, std::int32_t pojazd, std::int32_t kierowca, float lat,
                        float lon);
    // A route with stages read and made to wait for the order map; built at once when it is
    // ready. False (logged) when a text does not read: then no route waits.
    bool ZlecenieZTrasy(const QString &punkty, const QString &etapy, std::int32_t dystans,
                        std::int32_t czas, std::int32_t pojazd, std::int32_t kierowca,
                        const QString &szablon);
    // The waiting route built into the order (nothing when none of that kind waits).
    void UtworzZlecenieDoCelu();
    void UtworzZlecenieZTrasy();
    // The order map's readiness: the waiting route of either kind built.
    void ZbudujOczekujacaTrase();
    velmo::zlecenia::TOczekujacaTrasa Oczekujaca;

    // --- sending (TWysylanieZlecenia on this editor) ---
    // "Wyślij"; True when the route was asked of the order map.
    bool SendBtnClick() { return wysylanie().SendBtnClick(); }
    // GetRouteEx of either map page.
    void PrzyjmijTrase(const QString &sciezka, const QString &reszta, const QString &cel,
                       std::int32_t czas, std::int32_t dystans, const QString &tytul)
    {
        wysylanie().PrzyjmijTrase(sciezka, reszta, cel, czas, dystans, tytul);
    }
    // The services of sending, for tests; the program's own ones by default.
    void UstawUslugiWysylania(TWysylanieZlecenia::Uslugi uslugi);
    TWysylanieZlecenia &wysylanie();

    // --- the web maps: their script calls, the pages' callbacks and readiness, the PTV
    // templates and options (NW_EdycjaZleceniaMapy.h) ---
    TNW_EdycjaZleceniaMapy &Mapy() { return *m_mapy; }

    // --- state (the window's fields) ---
    TNW_Commision Zlecenie;
    TNW_CommisionStage *BiezacyEtap = nullptr;
    TCommDraftList Niewyslane;
    int IndeksNiewyslanego = -1;
    QStringList PozycjeNiewyslanych; // the "Niewysłane zlecenia" box, index for index
    std::vector<TTypEtapu> TypyEtapow;
    std::int32_t WersjaZestawu = 0;
    std::int32_t RodzajMapy = 0;
    QString SzablonPojazdu = QStringLiteral("0");
    std::int32_t Optymalizacja = 50;
    bool MapaGotowa = false;
    bool MapaEtapowGotowa = false;
    bool KlientWybrany = false;
    bool PokazPoZmianieMapy = false;
    bool NoweZleceniePrzyGotowosci = false;
    bool TrasaOczekuje = false;
    bool WysylanieOczekuje = false;
    QString FolderTemp;
    QString FolderEdycji;
    QString PlikNiewyslanych;

    QString PlikOpcji() const;
    TMagazynZlecen &Magazyn() { return m_magazyn; }
    const Uslugi &UslugiEdytora() const { return m_uslugi; }

private:
    TZapisZlecenia &zapis();
    // Adds the unsent order to the drafts and its number to the box; false when it is there
    // already, sent or has no number.
    bool dodajDoNiewyslanych();
    void odswiezNiewyslane();
    // The unsent order kept among the drafts (a new entry, or its own one updated) and the drafts
    // written; nothing for a sent order.
    void odlozBiezace();
    // A new order without stages, the stage controls and the order map's markers cleared.
    void noweBezEtapow();
    TDateTime teraz() const;
    template<class F, class... A>
    static void pokaz(const F &f, A &&...a)
    {
        if (f)
            f(std::forward<A>(a)...);
    }

    TMagazynZlecen &m_magazyn;
    Uslugi m_uslugi;
    TExternalContainer *m_mostMapy;
    TExternalContainer *m_mostMapyEtapow;
    std::unique_ptr<TNW_EdycjaZleceniaMapy> m_mapy;
    std::unique_ptr<TZapisZlecenia> m_zapis;
    std::unique_ptr<TWysylanieZlecenia> m_wysylanie;
};
