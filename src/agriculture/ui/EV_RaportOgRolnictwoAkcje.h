#pragma once

#include "agriculture/Qarn_EV_RaportOgRolnictwoEksport.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoLokalizacje.h"
#include "agriculture/ui/FunkcjeOkien.h"
#include "core/DateTime.h"
#include "reporting/operation/EV_ROgol_Polecenia.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

class QAction;
class QDialog;
class QBoxLayout;
class QMenu;
class QPushButton;
class TOQarn_EV_RaportOgRolnictwo;
namespace velmo {
class OptionTemplates;
}

// What the user does around a computed machine-operation report besides running it: the three
// output buttons (CSV, PDF, direct print) with the summary list pressed last, the context menus
// of the lists filled from named command groups, the date range through the program's
// clipboard, the stored routes, and the route reports and maps of features 11 and 12.
namespace Qarn_ROgRol_Akcje {

// The map period of a detail: an odometer-failure detail (class 27) from its time for its
// minutes; any other its whole day 00:00:01 .. 23:59:59, the start 3 hours earlier when the
// detail lies less than 15 whole minutes after it, the end 3 hours later when less than 15 whole
// minutes before it.
std::pair<TDateTime, TDateTime> OkresMapySzczegolu(TDateTime czas, int klasa, int minuty);

// What the band visibility of "Dzienne", "Okresowe", "Sumy" and "Komunikator" reads.
struct TWarunkiPasm
{
    // whether the column chooser shows the column of that key
    std::function<bool(const QString &klucz)> Klucz;
    bool Identyfikatory = false, Okresy = false, KrajZagranica = false; // split boxes of "Sumy"
    bool DaneJalowe = false;     // the run found idle-run data
    bool ObrotyJalowe = false;   // the option cbObrotyJalowe
    bool JaloweCan = false;      // the run found CAN idle data
    bool PoziomPaliwa = false;   // the run found fuel-level data
    bool PaliwoCan = false;      // the run found CAN fuel data
    bool KSY2Bit8 = false;       // bit 8 of the vehicle's KSY2
};
enum class StronaPasm { Dzienne, Okresowe, Sumy, Komunikator };
// Whether band `pasmo` of the page is shown; the first band always is.
bool PasmoWidoczne(StronaPasm strona, int pasmo, const TWarunkiPasm &w);

} // namespace Qarn_ROgRol_Akcje

class TOQarn_EV_RaportOgRolnictwoAkcje : public QObject
{
    Q_OBJECT
public:
    // The buttons go into a row of their own, inserted into the window's layout `uklad` at
    // `pozycja`.
    TOQarn_EV_RaportOgRolnictwoAkcje(TOQarn_EV_RaportOgRolnictwo *okno, QBoxLayout *uklad,
                                     int pozycja);
    ~TOQarn_EV_RaportOgRolnictwoAkcje() override;

    // Which summary list was pressed last (Qarn_ROgRol_Eksport::ListaAktywna).
    int ListaAktywna() const { return m_listaAktywna; }
    void UstawListeAktywna(int l) { m_listaAktywna = l; }

    // "Eksport do Excel (CSV)" of the active page.
    Qarn_ROgRol_Eksport::WynikCsv EksportExcelBtnClick();
    // "Eksport do PDF" (pdf) and "Wydruk bezpośredni".
    bool ExportPDFBtnClick(bool pdf);
    // The CSV writers' source over the window's lists; its unit switch is the window's.
    Qarn_ROgRol_Eksport::TZrodloCsv ZrodloCsv();
    // The unit switch of the row makers (set only while a CSV file is written).
    bool BezJednostek() const { return m_bezJednostek; }

    // `WidocznoscKolumn`: every band but the first of "Dzienne", "Okresowe", "Sumy" and
    // "Komunikator" shown or hidden by its rule (one column per band in these lists).
    void WidocznoscKolumn(const Qarn_ROgRol_Akcje::TWarunkiPasm &w);
    // The same over what the window knows: the column chooser's keys, the "Sumy" split boxes,
    // the run's data flags, the option "cbObrotyJalowe" and the vehicle's KSY2.
    Qarn_ROgRol_Akcje::TWarunkiPasm WarunkiPasm() const;
    void WidocznoscKolumn();

    // "Opcje kolorów": the colour dialog over the window's colour table; on OK the lists take
    // the colours again and the input lines are rebuilt.
    void OpcjeKolorowBtnClick();
    // "Wybierz wyświetlane kolumny": the column chooser; then the parameter list refilled and
    // the band visibility applied.
    void WybierzWyswKolumnyBtnClick();
    // Option templates of set 8: read (options, then column chooser; a run; the parameters; the
    // band visibility) and save (values cleared, options then column chooser, saved).
    void OdczytajOpcSzablonBtnClick();
    void ZapiszOpcSzablonBtnClick();
    // "Pomoc": the help document of "Szybki raport eksploatacji i statystyki".
    void PomocBtnClick();
    static constexpr std::int32_t kIdSzablonuOpcji = 8;
    // The template form of one choice (the window "Szablony opcji"); replaceable for tests.
    std::function<std::unique_ptr<velmo::OptionTemplates>()> FormularzSzablonow;

    // The named command groups of the popup menus and the menu itself.
    const Qarn_Funkcje::TKategoriePolecen &Kategorie() const { return m_kategorie; }
    QMenu *Menu() const { return m_menu; }
    void UstawMenuKategorii(const QString &nazwa);
    QAction *Polecenie(const QString &podpis) const;

    // "Kopiuj przedział dat" / "Wstaw przedział dat" (the report is not run).
    void dxKopiujPrzedzialDatClick();
    void dxWstawPrzedzialDatClick();

    // "Ładuj trasę": the picker of stored routes, the route read, the run; the caption with the
    // route's name.
    void LadujTraseBtnClick();
    // "Zapisz trasę" / "Zapisz raport jako trasę": "Nowa trasa" with the vehicle and period.
    void ZapiszTraseBtnClick();
    std::int32_t IdTrasy() const { return m_idTrasy; }

    // "Opcje": the options dialog shown modally; on OK the locations button follows the option
    // "Pozycję", the focused input line is forgotten (`PoZmianieOpcji`) and the report is run
    // again.
    void OpcjeBtnClick();
    std::function<void()> PoZmianieOpcji;
    // "LinieIn": the parameters window shown modally.
    void cxButton1Click();

    // "Archiwizuj dane": the run's events to a route metadata file the user names ("*.bie"); a
    // failure goes to the report's "Excn.log". "Odczytaj dane z archiwum": the next run reads
    // its events from a file the user chooses.
    bool ArchDaneBtnClick();
    void CzytajDaneZArchBtnClick();

    // "Wyznacz lokalizację pozycji": the location completion of the report rows started on its
    // worker (a run before it stopped); the texts reach the rows only while the report run they
    // were made for is still the current one. `PoRunie` starts it after a run when the local
    // store is on or "cbAutoAdres" is ticked; `ZatrzymajLokalizacje` is called when a run starts.
    void WyznaczLokPozycjiBtnClick();
    void PoRunie();
    void ZatrzymajLokalizacje();
    bool LokalizacjeGotowe() const { return m_lokalizacjeGotowe; }
    bool LokalizacjePracuja() const;
    // The address sources of a completion, made on the worker for its run (replaceable for
    // tests); the default follows the program's settings: the local store when it is on, else
    // the map server (in packets with the tiled server).
    std::function<Qarn_ROgRol_Lokalizacje::TZrodla()> ZrodlaAdresow;
    // Called when a completion's texts were put into the rows (the details are refreshed there).
    std::function<void()> PoLokalizacjach;

    // The route reports and maps over the report period.
    void dxBB_RaportTrasyClick();
    void dxBB_RaportTrasyZanalizaPaliwaClick();
    void dxBB_RaportSzegolowyZdarzenClick();
    // "Pokaż na mapie" of a detail (its time, class and minutes).
    void PokazSzczegolNaMapie(TDateTime czas, int klasa, int minuty);

    // Replaceable for tests: the modal showing of a dialog, the targets and conditions of the
    // route commands, and what the details list gives as the detail under the mouse (false:
    // none).
    std::function<bool(QDialog &)> PokazDialog;
    EV_ROgol_Polecenia::TCele Cele;
    std::function<EV_ROgol_Polecenia::TWarunki()> Warunki;
    std::function<void(TDateTime)> PokazChwile;
    std::function<bool(TDateTime &czas, int &klasa, int &minuty)> SzczegolPodMysza;
    // The kind of the details list shown (its CSV title) and the code name of kind 25; the
    // details panel sets them.
    int RodzajSzczegolow = 0;
    QString NazwaKoduSzczegolow;

    QPushButton *EksportExcelBtn = nullptr, *ExportPDFBtn = nullptr, *WydrukBezpBtn = nullptr,
                *KopiujWstawDatyBtn = nullptr, *LadujTraseBtn = nullptr,
                *ZapiszTraseBtn = nullptr, *ArchDaneBtn = nullptr, *CzytajDaneZArchBtn = nullptr,
                *WyznaczLokPozycjiBtn = nullptr, *OpcjeBtn = nullptr, *LinieInBtn = nullptr,
                *OpcjeKolorowBtn = nullptr, *WybierzWyswKolumnyBtn = nullptr,
                *OdczytajOpcSzablonBtn = nullptr, *ZapiszOpcSzablonBtn = nullptr,
                *PomocBtn = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *dodaj(const QString &kategoria, const QString &podpis);
    void odswiezDostepnosc();
    void podlaczSzczegoly();
    EV_ROgol_Polecenia::TOkres okresRaportu() const;

    TOQarn_EV_RaportOgRolnictwo *m_okno;
    int m_listaAktywna = Qarn_ROgRol_Eksport::ListaParametrow;
    bool m_bezJednostek = false;
    std::int32_t m_idTrasy = -1;
    QMenu *m_menu = nullptr;
    Qarn_ROgRol_Lokalizacje::TUzupelnianieLokalizacji *m_lokalizacje = nullptr;
    bool m_lokalizacjeGotowe = false;
    int m_szczegolMenu = 0; // the detail (from 1) the details menu was opened over, 0 none
    Qarn_Funkcje::TKategoriePolecen m_kategorie;
};
