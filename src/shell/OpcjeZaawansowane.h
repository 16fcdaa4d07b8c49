#pragma once

#include <QString>

#include <functional>

// What the window "Opcje zaawansowane" edits: the values of its controls as they are shown
// (edits as their texts), taken from the advanced-options record, config2.cfg and the map key of
// the global state, and put back by "OK".
struct TWartosciOpcjiZaaw
{
    // outside map and address decoding
    bool cbTPlusON = false; // else RadioButton1 "Mapa zewnętrzna starszego typu / brak ..."
    bool cbDekodujAdresy = false;
    bool rbAdrMC = true; // else rbAdrTP
    bool cbFastAdr = true;
    QString OknoMapyZew, PlikMapyZew;
    // start-up views
    bool cbAutouruchPodglWew = true, cbAutouruchPodglZew = false, cbAutouruchPodglStanu = false;
    // route buttons
    bool rbTrasyZew = false, rbGuzikiMapy_Zew = false;
    // SMS and distance
    QString eWielpozMin, eDystVMin;
    bool cbDystStac = false, cbDystVMin = false;
    // maps
    int TrybMapy = 2; // 1 rbMWMC, 2 rbMWMCXML, 3 rbMWGoogle
    QString rbMWMCAdr;
    bool rbMGSat = false;
    QString eGGTOut;
    int tbMapa = 8; // track-bar position 1..8
    bool cbMC2 = true, cbBrakMapyEuro = false;
    QString eMaxKaf;
    // PDF export
    bool rbEkspPDF1Poz = false, cbEkspPDF1DrukTyt = true, cbEkspPDF1Monochrom = false;
    int tbEkspPDF1IloscInfo = 100;
    bool rbEkspPDF2Poz = true, cbEkspPDF2DrukTyt = true;
    int tbEkspPDF2IloscInfo = 150;
    QString eMarginesPoz, eMarginesPion;
    // reports and interface
    bool cbEV_NiePrzeliczajOstatniejDoby = false, cbBrakDniSwiat = false;
    int Just = 1; // 1 left, 2 centre, 3 right
    bool cbTytulyBold = false, cbKropka = false, cbZnikGuz = false, cbOnLineWTle = false;
    bool cbAutoPobierajNotatki = true, cbNadpiszTrustedEvents = false, cbAutoComplete = false;
    QString eHintWindowSek, ePrzeglad, eWyborKierowcowTacho_MaxDniOld;
    // hidden ones, kept
    QString eAkcjaKM;
    bool cbObslWeAlarm = false, cbEM = false;
    // newer windows
    bool cbGoogleNW = true, cbTrasaNW = true, cbStanFlotyNW = true, cbKorytarzeNW = true,
         cbGoogleWQ = true;
    // automatic import
    bool cbAutoImp_Kierowcy = true, cbAutoImpKier_KasBrakSrv = true, cbAutoImp_Komponenty = true,
         cbAutoImp_WejsciaWirt = true, cbAutoImp_Obszary = true, cbAutoImp_FakTank = true,
         cbAutoImp_Strefy = true, cbAutoImp_Korytarze = true, cbAutoImp_OpisyPojazdow = true;
    // the web map key
    QString Klucz;
};

// Which controls may be used, decided at showing.
struct TDostepnoscOpcjiZaaw
{
    bool noweOkna = false;      // bit 12 of the account's ZEZ: the new-window boxes are shown
    bool dekodowanie = false;   // bit 6 of ZEZW: cbDekodujAdresy may be used
    bool trustedEvents = false; // feature 87: cbNadpiszTrustedEvents is shown
    bool analizaTras = false;   // a map-server address is set: the route-analysis choice
};

// The logic of "Opcje zaawansowane" over the global state.
class TOpcjeZaawansowaneLogika
{
public:
    struct TUslugi
    {
        // a changed map kind: the main map window and the tracking manager (nothing until those
        // windows exist)
        std::function<void(int tryb)> zmianaTrybuMapy;
        // the main window: message 2024 to the window bar, then the next automatic import forced
        std::function<void()> powiadomOkna;
        // the orderly end of the program (the start-up sequence's by default)
        std::function<void()> zakoncz;
    };

    explicit TOpcjeZaawansowaneLogika(TUslugi uslugi = {});

    // FormShow: a map kind of 0 is derived from config.cfg first (and stored at once); the kind
    // and the Europe-map flag of this showing are remembered.
    TWartosciOpcjiZaaw Pokaz();
    TDostepnoscOpcjiZaaw Dostepnosc() const;

    struct TWynik
    {
        bool zapisanoOpcje = false; // OpcjeZaaw.bic
        bool zapisanoConfig2 = false;
        bool zapisanoKlucz = true; // googleapikey.txt, when the key changed
        bool zmianaTrybu = false;
        bool restart = false; // the Europe map changed: the program was ended
    };
    // "OK": the values back into the global state (the fallbacks of unreadable edits), applied,
    // OpcjeZaaw.bic and config2.cfg written, the hooks called; a changed Europe-map flag shows
    // the restart message and ends the program after everything was saved.
    TWynik Zatwierdz(const TWartosciOpcjiZaaw &w);

    // "Sprawdź aktualizacje programu": lastupd.cfg goes (the caller sets the countdown).
    static void SprawdzAktualizacje();
    // "Przypisz stare dane lokalne": the eight files copied into the table folder, the message,
    // and the end of the program.
    void PrzypiszStareDane();
    // The start-up check at the main window's first showing: without any of the table files it
    // leaves the marker "pytanie.pyt" in the table folder. Always false (nothing is copied).
    static bool CzyPrzypisacStareDane();
    static bool CzyPierwszyStart();
    static bool CzySaStareDane();

    // The track bar of the map bandwidth.
    static int PozycjaPasma(int procent);
    static int ProcentPasma(int pozycja);

    int TrybPrzyPokazaniu() const { return m_tryb; }
    bool BrakMapyEuroPrzyPokazaniu() const { return m_brakMapyEuro; }

private:
    void zakoncz();
    TUslugi m_uslugi;
    int m_tryb = 0;
    bool m_brakMapyEuro = false;
};
