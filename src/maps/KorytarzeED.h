#pragma once

#include "core/RoboczeGeometria.h"
#include "core/TColor.h"
#include "tables/BXML_Korytarze.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct TPunktTrasy;

// The behaviour of "Korytarze", the corridor editor on the program's own map: the window's table
// of corridors, the current corridor with working copies of its points (degrees), the fields the
// user types, the route calculation through the fleet server, the route file import, the save
// operations other windows call, and the map side (mouse, the two popup menus, the clipboard of
// routes, the drawing of the corridor over the map picture). The window holds the controls, copies
// the typed texts here and shows what the logic asks it to; tests drive this class directly.
class TKorytarzeEDLogika
{
public:
    static constexpr int kMaksPunktow = 3000;
    static constexpr int kDlugoscNazwy = 40;
    static constexpr int kMinDlugoscImportuM = 5000;
    static constexpr int kTrafienie = 10; // pixels, both ways

    // What the window does for the logic, and what tests replace.
    struct TUslugi
    {
        // the shared text prompt: caption, text, length limit; nothing after cancel
        std::function<std::optional<QString>(const QString &, const QString &, int)> zapytajNazwe;
        // the road route through the fleet server (200 when every chunk was calculated)
        std::function<int(std::vector<TPunktTrasy> &, bool dokladnie)> wyznaczTrase;
        // "Wstaw przed": the chosen entry of "1".."n", "Dodaj na koniec" (n); -1 when closed
        std::function<int(int n)> wybierzMiejsce;
        std::function<void()> polaZmienione;  // the fields and labels follow the logic
        std::function<void()> odswiezMape;    // ask the map panel to redraw
        std::function<void()> pokazCalosc;    // the panel's "Pokaż całość"
        std::function<void()> nowaMapa;       // redraw with a new map picture
        std::function<void(int ms)> startTimera; // the one-shot "Pokaż całość" timer
        std::function<bool()> oknoWidoczne;   // the window is shown right now
    };

    // Conversions of the map panel's view: the drawing position of a point, the linear position
    // (the route-point hit test), and a pixel back to a point.
    struct TWidok
    {
        std::function<QPoint(const velmo::GeoPoint &)> naPiksel;
        std::function<QPoint(const velmo::GeoPoint &)> liniowo;
        std::function<velmo::GeoPoint(QPoint)> zPiksela;
    };

    explicit TKorytarzeEDLogika(std::unique_ptr<TOBXML_Korytarze> tabela = {});
    ~TKorytarzeEDLogika();

    TUslugi uslugi;
    TWidok widok;

    // ---- the corridor and its fields ----
    TOBXML_Korytarze &Tabela() { return *m_tabela; }
    TRekBXML_Korytarz *Biezacy = nullptr;
    // the texts of eNazwa, eMaxD, eOpis as typed, and the chosen colour
    QString Nazwa, Szerokosc, Opis;
    velmo::TColor Kolor = 255;
    // the working copies (degrees); a start or end counts as set when its longitude is not 0
    velmo::GeoPoint Poczatek, Koniec;
    std::vector<velmo::GeoPoint> Trasa, Posrednie;
    bool Zmodyfikowany = false;
    bool PokazanoRaz = false;
    std::int32_t IdDoOtwarcia = -1;
    bool ZamknietoZapisem = false;
    QString TekstDlugosci = QStringLiteral("0km"), TekstPunktow = QStringLiteral("0pkt");
    static bool Ustawiony(const velmo::GeoPoint &p) { return p.lon != 0; }

    // FormShow's steps of the logic (FormClose's are the window's: the flag and the bar button).
    void Pokaz();
    // The one-shot timer's tick.
    void TickPokazCalosc();
    void PokazKorytarz();
    bool CzyZmieniony() const;
    void ZapiszDoRekordu();
    // "Zastosuj" when there is something to apply; false when the table could not be written (the
    // user has been told).
    bool Zastosuj();
    bool bZast();
    // "Zamknij": applies; the window closes when this is true.
    bool Zamknij();
    // The route through the start, the intermediate points and the end; false when the server
    // could not calculate all of it (told to the user; the route keeps what was calculated).
    bool PrzeliczTrase(bool dokladnie);
    void Nowy();
    void Usun();
    void Wybierz();
    bool ZapiszNowyKorytarz(const velmo::GeoPoint &start, const velmo::GeoPoint &koniec,
                            const std::vector<velmo::GeoPoint> &posrednie,
                            const std::vector<velmo::GeoPoint> &trasa,
                            const std::vector<std::int32_t> *odcinki, std::int32_t &noweId,
                            const QString &proponowana = QString());
    bool ZapiszKorytarzZTrasy(const std::vector<velmo::MicroPoint> &slad, const QString &nazwa);
    void PokazKorytarzId(std::int32_t id);
    void PrzeladujKorytarze();

    // ---- the route file import ----
    // The track of a ".bcr" file; nothing when it cannot be read.
    static std::optional<std::vector<velmo::MicroPoint>> CzytajPlikBcr(const QString &plik);
    static bool LiniaBcr(const QString &linia, velmo::MicroPoint &p);
    static velmo::GeoPoint MerkatorNaStopnie(double x, double y);
    static std::int64_t DlugoscSladuM(const std::vector<velmo::MicroPoint> &slad);
    void ImportTrasy(); // BitBtn1Click
    void ImportZPliku(const QString &plik);
    void TrasaZImportu(std::vector<velmo::MicroPoint> &slad);

    // ---- the map side ----
    bool WstawNaKoniec = false, WstawNaPoczatek = false; // sbWstawKon, sbWstawPocz
    QPoint PozycjaWcisniecia;
    int PunktPodWcisnieciem = -1;
    int PozycjaWstawiania = -1;
    int PosredniPodKursorem = -1;
    velmo::GeoPoint Zaznaczony; // the marked point of the centring buttons
    std::vector<velmo::GeoPoint> Schowek;

    enum class Menu { Brak, Ogolne, Punktu };
    // Im1MouseDown / Im1MouseUp without the panel's part (the window hands it on); `kursor` is
    // the pointer's position when the press happened. The menu to open at the release.
    void MouseDown(Qt::MouseButton b, QPoint p, QPoint kursor);
    Menu MouseUp(Qt::MouseButton b);
    bool Zajety = false;
    // PopupMenu1Popup: the third item's caption; "Dodaj ręcznie punkt w środek" enabled or not.
    QString OtworzMenuOgolne(QPoint kursor);
    bool SrodekDostepny() const { return PozycjaWstawiania >= 0; }
    // The items of the general menu by their order (0 "Początek trasy" .. 12 "Wstaw na początek
    // istniejącej", separators not counted) and of the point menu.
    static QStringList PozycjeMenuOgolnego();
    void PoczatekTrasy();
    void KoniecTrasy();
    void PunktPosredni();
    void PrzeliczMenu(bool dokladnie);
    void UsunTrase();
    void DodajNaPoczatek();
    void DodajWSrodek();
    void DodajNaKoniec();
    void KopiujTrase();
    void WstawJakoNowa();
    void WstawNaKoniecIstniejacej();
    void WstawNaPoczatekIstniejacej();
    void UsunPunkt(); // PopupMenu2
    // Where a new intermediate point goes: -1 nothing, else its position in the list.
    int WybierzMiejscePunktu();

    // The centring buttons' results: the marked point and the new centre.
    void Wyszukano(std::optional<velmo::GeoPoint> punkt);
    void WybranoObszar(int wynik, double x1, double y1, double x2, double y2);
    std::function<void(const velmo::GeoPoint &)> ustawSrodek;

    // ---- drawing ----
    // The band's width in pixels for a map image of the given size.
    int SzerokoscPasma(QSize obraz) const;
    // RysujKorytarz into the panel's bitmap.
    void RysujKorytarz(QImage &obraz) const;
    // ZakresKorytarza: the number of working route points and their extent.
    int ZakresKorytarza(double &minDl, double &minSz, double &maxDl, double &maxSz) const;
    // The pieces of the route line between invisible points (pixels).
    std::vector<std::vector<QPoint>> KawalkiLinii(QSize obraz) const;

private:
    void etykiety();
    void odswiezMape() const;
    void zmiany();
    bool zapiszTabele();
    TRekBXML_Korytarz *nowyRekord(const QString &nazwa);

    std::unique_ptr<TOBXML_Korytarze> m_tabela;
};

