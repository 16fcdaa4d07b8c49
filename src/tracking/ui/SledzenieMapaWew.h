#pragma once

#include "tracking/SledzenieMapaWewPolecenia.h"

#include "core/PomoceVL.h"
#include "tracking/OdswiezanieSMW.h"
#include "tracking/SMW_Opcje.h"
#include "tracking/ZarzadzanieSledzeniem.h"
#include "tracking/ui/ListaSMW.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <memory>

class TOObsl_Obszary;
class TOBXML_Korytarze;
class TOPokazNajblizszePojazdy;

namespace velmo::sledzenie {

// The paint box of the map: shows the composed picture (moved while dragged) and, in an
// inverting pen, the rubber lines and rectangles of the mouse tools.
class TPoleMapySMW : public QWidget
{
    Q_OBJECT
public:
    TPoleMapySMW(TMapaSMWLogika &mapa, QWidget *parent = nullptr);
    QString Kredyt; // the credit text at (width - 90, height - 15)

Q_SIGNALS:
    void Rozmiar(int w, int h);
    void Ruch(int x, int y);
    void Klik(); // the left button pressed and released in one place

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;

private:
    TMapaSMWLogika &m_mapa;
    QPoint m_dol;
};

// "Podgląd pozycji pojazdów": the live positions of a chosen set of vehicles, the list on the
// left, the map on the right. Opened by the live window registry (kind 3); it holds the controls
// only, its records, list, map, layer and timers are the logic classes beside it.
class TOSledzenieMapaWew : public QWidget, public OknoSledzenia
{
    Q_OBJECT
public:
    // `uslugi` replaces the program's modules in tests and shots (empty members: the program's).
    struct TUslugi
    {
        TSledzenieMapaWewLogika::TUslugi dane;
        TListaSMWLogika::TUslugi lista;
        TMapaSMWLogika::TUslugi mapa;
        TWarstwaPojazdowSMW::TUslugi warstwa;
        TOdswiezanieSMW::TUslugi odswiezanie;
        // the ids of every vehicle of the base ("Wybierz wszystkie")
        std::function<std::vector<std::int32_t>()> wszystkie;
        // the picker: the chosen ids, nothing after cancel
        std::function<std::optional<std::vector<std::int32_t>>(const std::vector<std::int32_t> &)> wybor;
        bool zarejestrowane = true; // a window of the registry (button, unregistering)
        // whether the device relay keeps recent positions for the tails, and the fetch of them
        std::function<bool()> ogonyWczytane;
        std::function<void()> odswiezOgony;
        // the options dialog over the window's map options: the new ones, nothing after cancel
        std::function<std::optional<TRekOpcjeMapySMW>(const TRekOpcjeMapySMW &)> opcje;
        // the corridor editor's store of a new corridor (start, end, intermediate points, line)
        std::function<bool(const velmo::GeoPoint &, const velmo::GeoPoint &, const std::vector<velmo::GeoPoint> &,
                           const std::vector<velmo::GeoPoint> &)>
                korytarz;
        // the terminal message panel (none set: the program's hook, hakiOkienNW()) and the
        // feature switch its entries ask (none set: the program's)
        std::function<IPanelKomunikacjiRQ *()> panelKomunikacjiRQ;
        std::function<bool(int)> funkcja;
    };
    // a text of the window from "PojazdyMapa.txt", else the general dictionary, else built in
    QString Tekst(const QString &klucz) const;

    explicit TOSledzenieMapaWew(QWidget *parent = nullptr);
    TOSledzenieMapaWew(TUslugi uslugi, QWidget *parent);
    ~TOSledzenieMapaWew() override;

    // --- OknoSledzenia ---
    QObject *Obiekt() override { return this; }
    void NowyStanPojazdu(std::int32_t idPojazdu, const TStanPojazdu &stan) override;
    void Pokaz() override;
    void WybierzWszystkie() override;
    void OpcjeMapyZmienione() override;

    // The vehicle added to the tracked ones (nothing when it is one of them already).
    void WybierzPojazd(std::int32_t id);
    void UstawSledzonyPojazd(std::int32_t id);
    // The side list: false folds it when it is open, true opens it when it is folded.
    void ZwinPanelBoczny(bool rozwin);
    bool PanelBocznyZwiniety() const;
    // Whether the terminal message panel can be reached from here: its hook is there and the
    // feature allows it.
    bool PanelRQDostepny() const;
    // The vehicle commands of the list and map menus.
    void RaportDlaPojazdu(std::int32_t id, RaportPojazdu rodzaj);
    // "Szczegóły": the linked one-vehicle window closed, else one opened for the vehicle.
    void SzczegolyPojazdu(std::int32_t id);
    // A click on the map over a vehicle: its row current, the linked one-vehicle window (opened
    // when none is) set to it, the vehicle followed.
    void KlikMapy();
    void bWybClick();
    // "Pokaż wszystkie pojazdy": no vehicle followed, the map centred on the box of every tracked
    // position and zoomed to it within 2 .. 15.
    void PokazWszystkiePojazdy();
    // "Brak centrowania pojazdu": no vehicle followed.
    void BrakCentrowania();
    // "sbL": the list panel collapsed to a strip, its width remembered, or given it back.
    void ZwinListe();
    // "sbD": the bar below the map (tools and check boxes) hidden or shown again.
    void PrzelaczPasek();
    bool UkladPaneli() const { return m_ukladPaneli; }
    // "VuzIvivor" (2) and "Widok satelity" (3, again: the standard web map): the program's map
    // source switched, applied and saved, the map fetched anew.
    void UstawZrodloMapy(int zrodlo);
    // "Szukaj adresu"'s pick: marked, made the map's centre, no vehicle followed.
    void PunktZWyszukiwania(double szer, double dl);
    // "Opcje": the columns saved, the dialog, then its choices shown in the boxes and the grid.
    void Opcje();
    // "Zapisz jako korytarz": the route's start, end, intermediate points and line handed to the
    // corridor editor, which is shown when it stored them; true when stored.
    bool ZapiszJakoKorytarz();
    // "Wydruk": the heading and the map with the vehicle layer on one page of the chosen printer.
    void Wydruk();
    // The one-vehicle window linked to this one, null when none is open.
    QWidget *OknoPojazdu() const { return m_oknoPojazdu; }
    void OdswiezMape(bool pelne) { m_mapa->OdswiezMape(pelne); }
    void PrzeliczTrase() { m_mapa->PrzeliczTrase(); }
    void WybierzKorytarze() { m_mapa->WybierzKorytarze(); }

    // The parts, for tests and shots.
    TSledzenieMapaWewLogika &Dane() { return *m_dane; }
    TListaSMWLogika &Lista() { return *m_lista; }
    TMapaSMWLogika &Mapa() { return *m_mapa; }
    TWarstwaPojazdowSMW &Warstwa() { return *m_warstwa; }
    TOdswiezanieSMW &Odswiezanie() { return *m_odswiezanie; }
    TEkranSMW &Ekran() { return *m_ekran; }
    TPoleMapySMW &Pole() { return *m_pole; }
    // Copies the check boxes into the layer's options and repaints.
    // Without `odliczanie` the zoom timer's countdown is left alone.
    void ZmianaOpcji(bool odliczanie = true);

    QTimer TiRefresh, TiSkala, Timer1;

Q_SIGNALS:
    // The window closed (or went without closing): whoever attached it, the terminal message
    // panel, holds no map any more. Sent once.
    void OknoZamkniete();

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void zbuduj();
    void wybor(std::optional<std::vector<std::int32_t>> ids);
    void ostrzezenieBlokady();
    void zapiszOpcje();
    void zapiszUklad();
    // a new one-vehicle window linked to this one, placed over it and kept on top
    OknoSledzenia *otworzOknoPojazdu();
    // only the boxes the options choose for the bar
    void widocznoscPol();
    // the window's entry of the tracking windows' place file
    static constexpr int kWpisKonfPoz = 1;
    void ustawPolozenie();
    // the bar below the map as UkladPaneli says, "sbD" at the map's edge
    void uloz();
    void zapiszPolozenie();

    TUslugi m_uslugi;
    std::unique_ptr<TSledzenieMapaWewLogika> m_dane;
    std::unique_ptr<TListaSMWLogika> m_lista;
    std::unique_ptr<TMapaSMWLogika> m_mapa;
    std::unique_ptr<TWarstwaPojazdowSMW> m_warstwa;
    std::unique_ptr<TOdswiezanieSMW> m_odswiezanie;
    std::unique_ptr<TOObsl_Obszary> m_obszary;
    std::unique_ptr<TOBXML_Korytarze> m_korytarze;
    std::vector<TLiniaMapy> m_linieKorytarzy;
    bool m_korytarzeWczytane = false;
    std::function<std::vector<TLiniaMapy>()> m_wczytajKorytarze;
    TRekOpcjeMapySMW m_opcje;
    PomoceVL::Slownik m_teksty;

    TEkranSMW *m_ekran = nullptr;
    QSplitter *m_split = nullptr;
    ukladsmw::Kolejnosc m_kolejnosc{};
    ukladsmw::Szerokosci m_szerokosci{};
    TPoleMapySMW *m_pole = nullptr;
    TPunktTrasy klikniety() const; // the map point of the last press
    void pokazNajblizsze(const TPunktTrasy &punkt);
    std::int32_t m_pojazdMenu = -1; // the vehicle under the mouse when the map menu opened
    int m_wskazanyPunkt = -1;       // the intermediate point under it, -1 none
    QPointer<QWidget> m_oknoPojazdu;
    TOPokazNajblizszePojazdy *m_najblizsze = nullptr;
    QLineEdit *m_szukaj = nullptr;
    QLabel *m_status1 = nullptr, *m_status2 = nullptr, *m_lOdl = nullptr, *m_lTrasa = nullptr;
    QLabel *m_lObszMysz2 = nullptr;
    QSlider *m_sbSkala = nullptr;
    QToolButton *m_sb1 = nullptr, *m_sb2 = nullptr, *m_sbSel = nullptr, *m_sbOdl = nullptr,
                *m_sbZazWK = nullptr;
    QPushButton *m_bSzukaj = nullptr;
    QToolButton *m_sbSzczegoly = nullptr, *m_sbBrakCentr = nullptr, *m_sbWszystkie = nullptr,
                *m_sbWydruk = nullptr, *m_sbL = nullptr, *m_sbD = nullptr;
    QWidget *m_pasekDolny = nullptr;
    QWidget *m_panelSkali = nullptr;
    void polozNaMapie();
    // the panel through the hook, null without one
    IPanelKomunikacjiRQ *panelRQ() const;
    // the vehicle the panel gets from the map menu: the one under the mouse when the menu opened,
    // else the followed one; 0 none
    std::int32_t snDlaPaneluRQ(bool podMysza) const;
    bool m_ukladPaneli = true;
    QToolButton *m_sbMC = nullptr, *m_sbSat = nullptr;
    void pokazZrodloMapy();
    int m_szerokoscListy = 0; // the list panel's width before it was collapsed
    std::vector<std::pair<QCheckBox *, bool *>> m_pola;
    bool m_ogony = false, m_wyrPost = false;
    bool m_zamknieta = false;
    bool m_zamknieciePodane = false; // OknoZamkniete sent
};

// Points the registry's kind 3 at this window.
void ZarejestrujOknoSledzeniaMapyWew();

} // namespace velmo::sledzenie
