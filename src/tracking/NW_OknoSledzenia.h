#pragma once

#include "core/DateTime.h"
#include "core/RoboczeGeometria.h"
#include "maps/SkryptStrony.h"
#include "platform/WaitLock.h"
#include "tracking/CzasyRuchu.h"
#include "tracking/NW_OknaZewnetrzne.h"
#include "tracking/PodgladPojazdu.h"
#include "tracking/SMW_Opcje.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include <map>
#include <memory>
#include <optional>
#include <set>

class TExternalContainer;
struct TRekObszar;
struct TRekBXML_Korytarz;
class TOBXML_Korytarze;

namespace velmo::sledzenie {

// The page options of the web-map tracking window: "okno_sledzenia.ini" beside the program,
// sections OGOLNE, SLADY, POSTOJE, TRASA, OBSZARY in that order.
struct TOptionsEx
{
    std::int32_t FPanelWidth = 280;
    std::int32_t FTrailMinutes = 480;
    QString FSelColor = QStringLiteral("0000FF");
    QString FOtherColor = QStringLiteral("00FF00");
    std::int32_t FTrailStops = 0;
    std::int32_t FTrailWeight = 4;
    std::int32_t FTrailArrows = 0;
    std::int32_t FTrailTips = 0;
    std::array<QString, 6> FStopColors{QStringLiteral("00FF00"), QStringLiteral("C9E81B"),
                                       QStringLiteral("80F0F0"), QStringLiteral("0000AA"),
                                       QStringLiteral("AA0000"), QStringLiteral("CACACA")};
    std::array<std::int32_t, 3> FStopTimes{20, 270, 510}; // minutes, "czas1".."czas3"
    float FRouteCost = 0.5f;
    QString FRouteCurrency = QStringLiteral("PLN");
    std::int32_t FNavPTV = 0;
    std::int32_t FAreaNames = 0;
    std::int32_t FMapSetting = 1;

    static QString SciezkaPliku();
    // The defaults, then what the file holds; a missing file leaves the defaults. A read error
    // is logged "a61".
    void Czytaj();
    // Every key anew; false when the file could not be written (logged "a62").
    bool Zapisz() const;
};

// What the page shows and switches: the check boxes of the window's options form (the map
// record of opcjeekrsledzmapawew.bic with its check list, the window settings of SMW.bic and
// the boxes the form keeps for the session only).
struct TOpcjeWyswietlaniaNW
{
    TRekOpcjeMapySMW Mapa;  // cbObszary, cbStrefy, cbKorytarze, cbDaneTacho, ... cbOpcjeWOknie1
    TRekSMW Ustawienia;     // cbLKM = LicznikKm, rbTPrac_24 = CzasPracy24h
    bool Ogony = false;       // cbOgony
    bool WyrPost = false;     // cbWyrPost
    bool CzasPoprPoz = false; // cbCzasPoprPoz
};

// The script texts of the web-map tracking page. Every text argument goes into its script
// literal as JavaScript string content (velmo::web::FormatujSkrypt), and every text of a popup
// is made safe for HTML, so that no name, message or note can become code in the page.
namespace nw {

// The format routine of the window: "%d", "%s", "%.6f", "%.2f" with '.'.
QString Fmt(QStringView format, std::initializer_list<velmo::web::ArgSkryptu> args);

// "useAutocomplete = %s;" with 0 (off) or -1 (on).
QString UseAutocomplete(bool wlaczone);
QString GoogleDisplayLimit(std::int32_t limit, std::int32_t wykorzystane);
QString FullInitialize(double szer, double dl, std::int32_t zoom);
// "setmapsWQSledzOption(\"key\",value)"; the value is a whole number (what the page stored).
QString MapsWQSledzOption(const QString &klucz, std::int64_t wartosc);
// The setDisplayOption texts of the checked boxes, in the table's order.
QStringList DisplayOptions(const TOpcjeWyswietlaniaNW &o);
// The setToolbarOption texts: the checked entries of the check list in the table's order, then
// "last-pos-time" and "lkm" always.
QStringList ToolbarOptions(const TOpcjeWyswietlaniaNW &o);
// The 20 setOptionValue texts of the option fields, in the table's order.
QStringList OptionValues(const TOptionsEx &o);

// The texts of one area for the page: "areaComp.addPoly(...)" with the id, the name, the colour
// text and the three categories (each a script string), then one "areaComp.addPointToPoly(...)"
// per polygon point, or the four corners of its rectangle.
QStringList TekstyObszaru(const TRekObszar &o);
// "areaComp.pokazNotatke(...)" with "Opis dla obszaru: " + the name, the whole cut to 58 characters.
QString NotatkaObszaru(const QString &nazwa);
// The texts of one corridor or paid road for the page component `komponent` ("corridorsComp" or
// "paidRoadsComp"): "addPath(...)" with the id, the name and the colour text (script strings),
// then one "addPointToPath(...)" per point of its route.
QStringList TekstySciezki(QStringView komponent, const TRekBXML_Korytarz &k);

// The pairs of a vehicle template's content: split at every "&", each piece a key, "=" and a value
// (a piece without "=" is a key with an empty value; empty pieces are dropped).
std::vector<std::pair<QString, QString>> ParySzablonu(const QString &tresc);
// The "ptv-vt-load" content of a stored template: "FILE=" + the trimmed file name, then "&" +
// key + "=" + value of every line of the file whose key is not FILE.
QString TekstWczytanegoSzablonu(const QString &plik, const QStringList &linie);
// A rate request: the comma list of codes before "@" and, after it, a time in milliseconds since
// 1970-01-01 UTC as the day it falls on (whole seconds); no day without "@" or for a time that is
// not a number.
struct TZadanieKursow
{
    QStringList Kody;
    std::optional<TDateTime> Dzien;
};
TZadanieKursow CzytajZadanieKursow(const QString &tekst);

// "vehicleComp.add(...)": the WQ form carries the state code as its last argument.
QString VehicleAdd(std::int32_t id, const QString &nazwa, double szer, double dl,
                   const QString &ikona, const QString &rejestracja, std::int32_t kodStanu,
                   bool wq);
QString VehicleUpdate(std::int32_t id, const QString &popup, double szer, double dl,
                      const QString &rejestracja, std::int32_t minutyPostoju,
                      std::int32_t flagaWejscia, std::int32_t kodStanu, bool wq);

// 3 when the state is more than 120 minutes old; else 1 for kind 1, 3 for kind 3, 2 for any
// other kind.
std::int32_t KodStanu(std::uint8_t rodzaj, TDateTime czasStanu, TDateTime teraz);
// 0 while stops are off; -1 when the state is more than 120 minutes old or there is no relay
// entry; else the minutes of the current stop.
std::int32_t MinutyPostoju(bool postojeWlaczone, bool jestWpis, TDateTime czasStanu,
                           TDateTime teraz, std::int32_t minutyBiezacegoPostoju);
// 1 when bit 0 of the input word is set, else -1.
std::int32_t FlagaWejscia(std::int32_t wejscia);

// The HTML escaping of the popup texts: each character below 32 a blank, then & < > " '.
QString BezpiecznyHtml(const QString &tekst);

// The parts of one vehicle's popup, as the window gathers them.
struct TDanePopupu
{
    QString Nazwa;
    QString Parametry; // the first line of the parameter text
    struct Ikona
    {
        QString Zrodlo, Opis;
    };
    std::vector<Ikona> Wejscia;
    struct Kierowca
    {
        QString Nazwa;
        std::array<QString, 4> Czasy; // driving, work, rest, availability
        QString Start;
    };
    bool Tacho = false; // cbDaneTacho
    std::vector<Kierowca> Kierowcy;
    QString SciezkaGfx; // before "/tachojazda16...": the scheme folder of the pictures
    bool RQ = false;    // cbDaneRQ1
    QString OstatniKomunikat; // date and time + ": " + text, empty when none
    bool Notatki = false; // cbNotkiPoj
    QString Notatka;
    bool Wejscie0 = false; // bit 0 of the input word
};
QString PopupHtml(const TDanePopupu &d);

// One vehicle's trail texts from the relay's recent positions: those newer than `ostatni` and at
// most `minuty` minutes old, in time order; positions within 0.0001 degree of 0 skipped; a
// standing position opens or extends a stop, sent at the first moving position after it (and,
// still open at the end, at the last position taken). `ostatni` becomes the time of the last
// position taken.
struct TStanSladu
{
    TDateTime Ostatni = 0;
};
QStringList TekstySladu(std::int32_t id, const std::vector<TRekZdarzenieLite> &ogon,
                        TStanSladu &stan, std::int32_t minuty, TDateTime teraz);

// What the parameter text takes from the relay's recent positions.
struct TCzasyParametrow
{
    // Kinds 9 and 10: the times counted from midnight; none without relay data.
    std::optional<TCzasyRuchu> RuchDoby;
    // The bracketed time after the counter: shown only while set (the relay polls the recent
    // positions and has an entry), with the newest valid fix (0 none) against CzasStanu.
    std::optional<TDateTime> PoprawnaPozycja;
    TDateTime Teraz = 0;
};

// The parameter text of a vehicle (grid column "Parametry", the popup's first line): the four
// information fields as gauge value and unit each followed by a blank ("G:" before the satellites
// of kind 7, "P:" and the current stop for kind 9, "J:" and the day's driving for kind 10), a line
// break, the kilometre counter "%dkm" when it is shown and the bracketed age of the last valid
// fix, a line break, the address.
QString TekstParametrow(const TRekPodgladuPojazdu &p, bool licznik,
                        const TCzasyParametrow &czasy = {});

// The thermometer names of the TermometryPojazdy answer by vehicle SN: the text before the first
// ";" of each tag T1..T6 of a POJ block at its sensor's place (empty without ";"), the sensors
// the block leaves out empty.
std::map<std::int32_t, std::array<QString, 6>> NazwyTermometrow(const QList<QByteArray> &linie);

} // namespace nw

// The state of one grid row beside its record.
struct TStanWiersza
{
    std::int32_t Id = 0;
    TDateTime OstatniSlad = 0; // the newest trail point sent
    bool Widoczny = false;      // the grid's filter leaves the row visible
    bool Znacznik = true;       // used by the vehicle choice
    std::int32_t Nawigacja = -2; // -2 not asked, -1 no terminal, 0 none, 1 PTV, 2 Sygic
    // The names of the thermometers by sensor number 1..6 (index 0..5), replaced at each fetch:
    // a sensor the answer leaves out keeps no name of another one.
    std::array<QString, 6> Termometry;
    // What the page holds of the vehicle: the last update text sent, and the position words the
    // areas and corridor were found for.
    QString OstatniUpdate;
    std::array<std::int32_t, 4> PozycjaObszarow{};
    bool ObszaryPoliczone = false;
};

// The tracked vehicles of a web-map window: the active records sorted by id (row i of the grid
// is record i), their row states, and the records of vehicles taken out of the set, kept so that
// a vehicle chosen again comes back with its data.
class TVehicleDataSource
{
public:
    int Liczba() const { return static_cast<int>(m_aktywne.size()); }
    // False when the id is active already.
    bool Dodaj(std::unique_ptr<TRekPodgladuPojazdu> rekord);
    void Sortuj();
    void Wyczysc();
    int IndeksAktywnego(std::int32_t id) const;
    int IndeksUkrytego(std::int32_t id) const;
    // A hidden record back into the active lists (appended: the caller sorts), its row visible
    // and marked; null when there is none.
    TRekPodgladuPojazdu *Przywroc(std::int32_t id);
    void Ukryj(int indeks);
    TRekPodgladuPojazdu *Pojazd(std::int32_t id) const;
    TRekPodgladuPojazdu &Rekord(int indeks) const { return *m_aktywne[std::size_t(indeks)]; }
    TStanWiersza &StanWiersza(int indeks) const { return *m_stany[std::size_t(indeks)]; }
    int LiczbaUkrytych() const { return static_cast<int>(m_ukryte.size()); }

private:
    std::vector<std::unique_ptr<TRekPodgladuPojazdu>> m_aktywne, m_ukryte;
    std::vector<std::unique_ptr<TStanWiersza>> m_stany, m_stanyUkryte;
};

// The headless part of the web-map tracking window: its options and files, the script runner,
// the page start-up at document completion and after "mapInitialized", and the page's callbacks.
// The window gives it the page host and the services that are the window's own (menus, the
// nearest-vehicles list, the vehicle set).
class TNW_OknoSledzeniaLogika
{
public:
    struct TUslugi
    {
        std::function<TDateTime()> teraz;
        // The daily page-load limit and the loads used, asked from the server.
        std::function<std::pair<std::int32_t, std::int32_t>()> limitStron;
        std::function<bool(int)> funkcja; // feature switches
        std::function<void(const QString &adres)> otworzStrone;
        std::function<void(int target, int x, int y)> otworzMenu; // targets 1..4
        std::function<void(float lat, float lng)> kopiujWspolrzedne;
        std::function<void(float lat, float lng)> najblizszePojazdy;
        std::function<void(const QString &tekst, const QString &tytul)> komunikat;
        std::function<void(std::int32_t id, const QString &adres)> adresPojazdu;
        // The page's vehicle set: the first filling, one pending vehicle, everything again.
        std::function<void()> pierwszeWypelnienie;
        std::function<void(std::int32_t id)> dodajPojazd;
        std::function<void()> wyslijWszystkie;
        std::function<void()> czyscSlady;      // the trail reset
        std::function<void()> wlaczOgony;      // the relay's recent-position polling
        std::function<void()> zapiszOpcjeFormy; // the options form's OK (SMW.bic)
        // The tracked set: the relay's entry of a vehicle, its polling switched on, a
        // new record from the vehicle base, the chooser (the chosen ids; nothing when it was
        // cancelled), areas and corridor of a position, the address of a visible row, the icon
        // text of a record, the minutes of the current stop, the popup's parts.
        std::function<const TStanPojazdu *(std::int32_t id)> stanPojazdu;
        std::function<void(std::int32_t id)> wlaczOdpytywanie;
        std::function<std::unique_ptr<TRekPodgladuPojazdu>(std::int32_t id)> nowyRekord;
        std::function<std::optional<std::vector<std::int32_t>>(bool wszystkie)> wybierz;
        std::function<std::pair<QString, QString>(const TRekPodgladuPojazdu &)> obszary;
        std::function<QString(const TRekPodgladuPojazdu &)> adres;
        std::function<QString(const TRekPodgladuPojazdu &)> ikona;
        std::function<std::int32_t(std::int32_t id)> minutyPostoju;
        // the relay's driving and stop times (none without its data): the last hours, else
        // from midnight
        std::function<std::optional<TCzasyRuchu>(std::int32_t id, bool ostatnie24h)> czasyRuchu;
        std::function<void(const TRekPodgladuPojazdu &, nw::TDanePopupu &)> popup;
        std::function<bool(int wiersz)> wierszWidoczny;
        std::function<void(int pierwszy, int ostatni)> wierszeZmienione; // ranged grid changes
        std::function<void()> siatkaZmieniona;
        std::function<void()> pobierzTermometry;
        std::function<bool()> ogonyOdpytywane; // the relay polls recent positions
        std::function<void(const QString &plik)> dzwiek; // a sound queued
        // The drivers' states: their stamp (changed when the server's working-time states were
        // rebuilt), the drivers whose last vehicle is an SN, and the popup lines of one driver
        // (nothing when the server has no working-time state for him).
        std::function<std::uint32_t()> stempelKierowcow;
        // A grid column by id made as wide as its widest text line + 5 pixels ("Dane" every
        // tick, "Dystanse" after an update pass).
        std::function<void(int idKolumny)> dopasujKolumne;
        std::function<std::vector<std::int32_t>(std::int32_t sn)> kierowcyWPojezdzie;
        std::function<std::optional<nw::TDanePopupu::Kierowca>(std::int32_t pojazd,
                                                               std::int32_t kierowca)>
            kierowca;

        // --- the window's commands -----------------------------------------------------------
        // The Yes/No question before the SMS position requests (the program's default question).
        std::function<bool()> potwierdz;
        // The relay's report-in command 28 for a vehicle, without any message.
        std::function<void(std::int32_t id)> wyslijSMSZgloszenia;
        // The grid rows selected and the rows the grid's filter leaves visible, as record indexes.
        std::function<std::vector<int>()> wierszeZaznaczone;
        std::function<std::vector<int>()> wierszePrzefiltrowane;
        // The one-vehicle window linked to this one: open, closed, a new one for a vehicle (false
        // when the registry made none).
        std::function<bool()> oknoPojazduOtwarte;
        std::function<void()> zamknijOknoPojazdu;
        std::function<bool(std::int32_t id)> otworzOknoPojazdu;
        // The raw tachograph times window for a vehicle, the driver of its data channel 1 and the
        // low two bits of its tachograph word.
        std::function<void(std::int32_t id, std::int32_t kierowca, std::int32_t bity)> czasyTacho;
        // Windows of other parts of the program, reached when they exist (a command whose window
        // is missing is disabled): the vehicle editor and the vehicle note editor for an SN
        // (modal), the vehicle's name from the name cache, the vehicle's report (0 the report
        // command, 1 the last 24 hours, 2 today), the SMS panel and the terminal messaging panel
        // for an SN.
        std::function<void(std::int32_t sn)> edycjaPojazdu;
        std::function<QByteArray(std::int32_t id)> nazwaPojazdu;
        std::function<void(std::int32_t sn)> notatkaPojazdu;
        std::function<void(std::int32_t sn)> panelSMS;
        // The terminal messaging panel, the order editor, the route animation, the main map
        // window and the web-map corridor editor (hakiOkienNW() in the program).
        THakiOkienNW okna;
        // The login allows the newer windows; the user chose the new route window (cbTrasaNW).
        std::function<bool()> noweOkna;
        std::function<bool()> trasaNW;
        // The vector map's corridor editor: stores the corridor (after asking its name); true
        // when stored. Then the window's corridor table read again.
        std::function<bool(const TNowyKorytarz &)> korytarzED;
        std::function<void()> korytarzeZmienione;
        // The navigation kind of a vehicle asked from the server (-2 when that failed).
        std::function<std::int32_t(std::int32_t id)> rodzajNawigacji;
        // A Yes/No question with its text (Yes at once in the unattended mode).
        std::function<bool(const QString &pytanie)> zapytaj;
        // The address of a point from the local geocoding store (empty when unknown).
        std::function<QString(double szer, double dl)> adresPunktu;
        // The area editor's "Nowy obszar" for a polygon (x the longitude, y the latitude, in
        // millionths of a degree) or, without one, the rectangle of two corners (latitude,
        // longitude each); then the areas changed: the editor's stamp, the areas read again.
        std::function<void(const std::vector<velmo::MicroPoint> *wierzcholki, double szer1,
                           double dl1, double szer2, double dl2)>
            nowyObszar;
        std::function<void()> obszaryZmienione;
        // The fixed areas prepared for maps, in the handler's order.
        std::function<const std::vector<std::unique_ptr<TRekObszar>> *()> obszaryMapy;
        // The window's corridor table and the program's paid-road table (nothing when missing).
        std::function<const TOBXML_Korytarze *()> korytarze;
        std::function<const TOBXML_Korytarze *()> drogiPlatne;
        // The fleet server's file store: a file stored under a type and a name (the name it was
        // stored under comes back; "*" in a name is the server's free number), the list of a
        // type's files ("NZ;FILE" lines), several files at once as one pack. Each answers 0 on
        // success. Missing: the templates read as none and storing fails.
        std::function<int(const QByteArray &typ, const QByteArray &nazwa, QByteArrayView dane,
                          QByteArray &zapisana)>
            zapiszPlikSerwera;
        std::function<int(const QByteArray &typ, const QByteArray &maska, QList<QByteArray> &lista)>
            listaPlikowSerwera;
        std::function<int(const QByteArray &typ, const QList<QByteArray> &nazwy, QByteArray &paczka)>
            pobierzPlikiSerwera;
        // The currency-rate reader: the rates of a day (going back as the reader does) or the
        // newest ones without a day; nothing on failure, with the reader's status text.
        std::function<std::optional<std::map<QString, double>>(std::optional<TDateTime> dzien,
                                                               QString &status)>
            kursyWalut;
        // The two fillings of the program: the file store through the server connection and the
        // rate reader of the configured address.
        static void MagazynSerwera(TUslugi &u);
        static void CzytnikKursow(TUslugi &u);
    };

    // The commands of the vehicle grid's popup menu, in the menu's order.
    enum class PolecenieSiatki {
        Edycja,
        Szczegoly,
        WyslijPojazdDo,
        Raport,
        Raport24h,
        RaportDzis,
        SMS,
        KomunikacjaRQ,
        PozycjeWybranych,
        PozycjeWszystkich,
        Notatka,
        KopiujPozycje,
        Usun,
        CzasyTacho,
    };
    // The items of the page's map, area and marker menus.
    enum class PolecenieStrony {
        DomyslnyWidok,
        NajblizszePojazdy,
        KopiujWspolrzedne,
        DodajPunktTrasy,
        Prostokat,
        Wielokat,
        Okrag,
        WyslijPunktDoRQ,
        PomiarOdleglosci,
        ZapiszObszar,
        AnulujObszar,
        ZnacznikDoRQ,
    };

    TNW_OknoSledzeniaLogika(TExternalContainer &kontener, TUslugi uslugi = {});
    TNW_OknoSledzeniaLogika(const TNW_OknoSledzeniaLogika &) = delete;
    TNW_OknoSledzeniaLogika &operator=(const TNW_OknoSledzeniaLogika &) = delete;

    // --- the runner ------------------------------------------------------------------------
    // "EXE->JS: [" text "]" in the window trace, then the page; errors of the page are swallowed.
    void ExecScript(const QString &tekst);
    void ExecScriptFmt(QStringView format, std::initializer_list<velmo::web::ArgSkryptu> args);
    // Many texts as one run of the page, each traced as its own line.
    void ExecScripts(const QStringList &teksty);

    // --- lifecycle -------------------------------------------------------------------------
    // Creation: the page kind, the callbacks hooked, okno_sledzenia.ini read.
    void FormCreate(bool wq, bool funkcja90);
    // The page address by FMapKind; traced "URL [...]".
    QString AdresStrony() const;
    void OtworzStrone();
    // Document completion: the start-up, only while the page is not ready.
    void DocumentComplete();
    // "mapInitialized": the second start-up.
    void MapInitialized();
    // The button timer's test: the buttons are enabled exactly while this is true.
    bool PrzyciskiAktywne() const { return FPageReady; }
    // The map kind switch's reload: the view is asked first, the page opens again on its answer.
    void PrzeladujStrone();
    void FormDestroy();

    // --- window state ----------------------------------------------------------------------
    bool WQ = true;
    bool Funkcja90 = false;
    int FMapKind = 1;
    bool FPageReady = false;
    bool FViewRestore = false;
    bool FDirty = false;
    bool FTrailAll = false;
    bool FCorridorsLoaded = false, FPaidRoadsLoaded = false;
    std::int32_t FSelectedVehicle = -1, FLastClickedVehicle = -1, FMenuVehicle = -1;
    std::int32_t FPendingAdd = -1, FPendingSelect = -1;
    int FCoordRequest = 0;
    std::int32_t FPtvOptimization = 50;
    QString FPtvTemplate;
    TOptionsEx Opcje;
    TOpcjeWyswietlaniaNW Wyswietlanie;

    // --- the tracked vehicles and the refresh cycle ---------------------------------------------
    TVehicleDataSource FVehicles;
    bool FSelecting = false;
    bool FSelectAllSilently = false;
    bool NieWybierajWszystkich = false; // the extra option of MapaWQ.cfg
    int FTickCount = 0;
    std::uint32_t FLastServerStamp = 0;
    // The choice: the chooser's ids become the set; false when cancelled or the lock was busy.
    bool WybierzPojazdy();
    bool UstawPojazdy(const std::vector<std::int32_t> &ids);
    void PierwszeWypelnienie();
    // A new state on the polling thread; a state the lock keeps out is taken from the relay's
    // entry at the next tick.
    void NowyStanPojazdu(std::int32_t id, const TStanPojazdu &wpis);
    void RefreshTimerTimer();
    // The driver pairing of every record whose state names no drivers itself.
    void ParujKierowcow();
    // The update pass: one run of the page, a text the page already holds not sent again.
    void PrzebiegAktualizacji();
    void RysujSlad(std::int32_t id);
    void CzyscSlady();
    void DodajPojazd(std::int32_t id);
    TRekPodgladuPojazdu *DodajRekordPojazdu(std::int32_t id);
    void ZaznaczPojazd(std::int32_t id);
    void WyslijWszystkiePojazdy();
    void SiatkaDblClick(int wiersz);
    // The names of a fetch replace every tracked row's names (rows of vehicles the answer does
    // not name lose theirs).
    void UstawTermometry(const std::map<std::int32_t, std::array<QString, 6>> &nazwy);
    QString TekstDodania(const TRekPodgladuPojazdu &p) const;
    QString TekstAktualizacji(const TRekPodgladuPojazdu &p) const;
    WaitLock &Blokada() { return m_blokada; }
    const std::set<std::int32_t> &Pominiete() const { return m_pominiete; }

    // --- the window's commands -------------------------------------------------------------
    // The vehicle id of the grid row under the mouse when the grid menu opened; -1 none.
    std::int32_t FGridMenuVehicle = -1;
    // Distance measuring on the page is on; the caption of its map menu item.
    bool FDistMeasuring = false;
    QString NapisPomiaru() const;
    // The grid menu over a record index (-1 outside any row): true when the menu opens.
    bool MenuSiatki(int wiersz);
    // Whether a command's window exists (its item is disabled otherwise).
    bool PolecenieDostepne(PolecenieSiatki p) const;
    // A grid command for FGridMenuVehicle; a vehicle that is not tracked does nothing.
    void WykonajPolecenie(PolecenieSiatki p);
    // The SMS position request of one record: the report-in command when more than 300 s passed
    // since its last contact or its state came by SMS.
    void ZadaniePozycjiSMS(const TRekPodgladuPojazdu &p);
    void WykonajPolecenie(PolecenieStrony p);
    // The page's drawn areas: a new rectangle or polygon for area id -1 (other ids do nothing),
    // a circle only makes the areas be read again.
    void AreaBounds(int id, float szerGora, float dlLewa, float szerDol, float dlPrawa);
    void AreaPoly(int id, const QByteArray &punkty);
    void AreaCircle();
    // Every prepared area to the page (one run), except hidden ones and those whose first
    // category is "_rol_lvl1".
    void WyslijObszary();
    // The corridors or the paid roads to the page under the step bar "Dodaję na mapę": one run
    // of the page per entry (its path and every point), window messages handled between
    // entries; afterwards FCorridorsLoaded or FPaidRoadsLoaded is set.
    void WyslijKorytarze();
    void WyslijDrogiPlatne();
    // --- the PTV vehicle templates and the currency rates ---------------------------------------
    // The chosen template's fields from its content; a missing or non-numeric size ends the
    // step (logged "a77"), keeping the fields set so far.
    void UstawSzablonPTV(const QString &tresc);
    // The template stored through temp/ptv_template.txt under FILE, or "ptv-vt-*.txt" without
    // one; "ptv-vt-file" with NAME=the stored name, or the message "Błąd zapisu szablonu".
    void ZapiszSzablonPTV(const QString &tresc);
    // Every stored template to the page as "ptv-vt-load", always ending with "ptv-vt-init".
    void WczytajSzablonyPTV();
    // "ptv-rates-load" with code=rate (4 decimals) of every known code, or the reader's status.
    void KursyWalutPTV(const QString &zadanie);
    void DomyslnySzablonPTV();
    QString FPtvTemplateName, FPtvTemplateFile, FPtvProfile = QStringLiteral("car"), FPtvNav;
    std::int32_t FPtvTotalWeight = 2000, FPtvWidth = 180, FPtvLength = 450, FPtvHeight = 150;

    // --- the vehicle popup, routes and points to the in-cab terminal, orders --------------------
    // The commands of the page's vehicle menu (for FMenuVehicle).
    enum class PoleceniePojazdu { Raport, Raport24h, RaportDzis, Notatka, KomunikacjaRQ, SMS };
    static constexpr int kRaport = 0, kRaport24h = 1, kRaportDzis = 2;
    void WykonajPolecenie(PoleceniePojazdu p);
    bool PolecenieDostepne(PoleceniePojazdu p) const;
    // The report of a vehicle (kRaport, kRaport24h, kRaportDzis): the route animation when the
    // login allows the newer windows and the user chose it, else the main map window. Nothing
    // for an id that is not above 0.
    void RaportPojazdu(std::int32_t id, int rodzaj);
    // The note editor, the terminal messaging panel and the SMS panel of a tracked vehicle.
    void NotatkaPojazdu(std::int32_t id);
    void KomunikacjaRQ(std::int32_t id);
    void SMSPojazdu(std::int32_t id);
    // The navigation kind of a tracked row, asked from the server while it is -2 (kept only once
    // known); -2 for a vehicle that is not tracked.
    std::int32_t RodzajNawigacji(std::int32_t id);
    // A point of the page to the terminal of FLastClickedVehicle ("GetCoordsAndAddress").
    void WyslijPunkt(const QString &adres, float szer, float dl);
    // A route for a terminal without navigation: the route block of the message.
    void WyslijTraseBlok(const std::vector<TPunktXY> &trasa, const std::vector<TPunktXY> &posrednie,
                         const QString &tytul);
    // "GetRoute": the route points (lat,lng,stage;...) and the waypoints (lat,lng;...) split by
    // the bridge; target 1 a corridor, 2 a route to the terminal of FLastClickedVehicle.
    void GetRoute(const QByteArray &trasa, const QByteArray &punkty, int target,
                  const QByteArray &tytul);
    // "GetCommisionRoute" and "GetCommRoute": the order editor.
    void NoweZlecenie(const QByteArray &trasa, const QByteArray &tekst, int dystans, int czas,
                      float szer, float dl);
    void TrasaZlecenia(const QByteArray &punkty, const QByteArray &etapy, int czas, int dystans);
    // "punkt_<address>.<ext>" in temp/ of the program folder: every character a file name
    // cannot hold and every control character an underscore, the address cut to 100 characters.
    static QString PlikPunktu(const QString &adres, const QString &rozszerzenie);
    static QString FolderTemp();

    // "pobierzNotatkeObszaru": the area's note text on the page.
    void NotatkaObszaru(std::int32_t id);
    // The map kind switch (0 PTV, 1 the web map): the same kind does nothing, another one asks
    // the page for its view and opens the page of the kind on the answer.
    void ZmienRodzajMapy(int rodzaj);
    // The grid's filter changed: the page shows exactly the rows the filter leaves visible.
    void FiltrZmieniony();
    // opcjeekrsledzmapawew.bic: read into the display options (the defaults when missing or
    // unreadable) and written from them (a write failure is logged and otherwise ignored).
    void CzytajOpcje();
    bool ZapiszOpcje() const;

    // mapsWQSledzOption_.cfg: key and value of each line ("key;value;"), in file order.
    static std::vector<std::pair<QString, QString>> OpcjeStronyWQ();

    // --- the page's callbacks (hooked by FormCreate) ------------------------------------------
    void GetVehicleLocation(std::int32_t id, const QByteArray &adres);
    void ShowPopupMenu(int target, int x, int y, int data);
    void ShowTrail(int show);
    void SelectVehicle(std::int32_t id);
    void ShowStops(int show);
    void ShowRegNumbers(int show);
    void GetCoords(float lat, float lng);
    void GetMapSettings(float lat, float lng, int zoom);
    void SetOption(int option, bool state);
    void SetIntValue(const QByteArray &name, int value);
    void SetStringValue(const QByteArray &name, const QByteArray &value);
    void ShowNearestVehicles(float lat, float lng);

private:
    void blad(const QString &kod, const QString &tekst) const;
    void zapiszStan(TRekPodgladuPojazdu &p, const TStanPojazdu &wpis);
    void ponowPominiete();
    std::pair<double, double> pozycja(const TRekPodgladuPojazdu &p) const;
    WaitLock m_blokada;
    std::set<std::int32_t> m_pominiete;
    bool m_trwaReset = false;
    void zapiszOpcjeFormy();
    void wlaczOgonyGdyTrzeba();
    void wyslijSciezki(QStringView komponent, const TOBXML_Korytarze *tabela, bool &wyslane);

    TExternalContainer &m_kontener;
    TUslugi m_uslugi;
};

} // namespace velmo::sledzenie
