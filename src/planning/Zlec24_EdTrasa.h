#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"
#include "server/DostepXML.h"
#include "tables/BXML_Obszary.h"
#include "tables/BXML_Zlec24_Trasy.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

// What the route editor of the daily orders does with its route, apart from the controls: the
// points' centres from the area table, the point grid's texts and colours, the drag rules, adding
// and removing points and intermediate points, the parameters of a point, the start-time shift and
// the road distances through the fleet server. The window shows it; tests drive it directly.
class TZlec24EdTrasaLogika
{
public:
    static constexpr int kMaksPosrednich = 8;
    // Point tags carry two digits, and the table refuses a longer route on save: the editor
    // refuses the point past it at once.
    static constexpr std::size_t kMaksPunktow = TOBXML_Zlec24_Trasy::kMaksPozycji;
    static inline const QString kZaDuzoPunktow = QStringLiteral(
            "Trasa może mieć najwyżej 100 punktów. Nie można dodać kolejnego punktu.");

    // What the window does for the logic (tests install their own).
    struct TUslugi
    {
        // the road route of a polyline (TODostepXML::WyznaczTrase); none: the list is left as it is
        std::function<int(std::vector<TPunktTrasy> &)> wyznaczTrase;
        // let window messages run between the legs
        std::function<void()> pompuj;
        // the message panel: shown (true) or hidden, and a text appended to it
        std::function<void(bool)> pokazPanel;
        std::function<void(const QString &)> dopiszDoPanelu;
        std::function<void()> punktyZmienione; // refresh the grid
    };

    explicit TZlec24EdTrasaLogika(TRekBXML_Zlec24_Trasa &trasa);

    TRekBXML_Zlec24_Trasa &Trasa;
    TUslugi uslugi;
    QChar Tryb = QLatin1Char('E');
    bool Edycja() const { return Tryb != QLatin1Char('P'); }

    // The road route of the last distance computation (longitude, latitude), drawn on the map.
    std::vector<TPunktTrasy> TrasaDrogowa;
    // The intermediate point the map's menu will remove: the point's index and its number 1..8;
    // -1 none.
    int UsuwanyPunkt = -1, UsuwanyNumer = -1;
    bool LiczenieTrwa() const { return m_liczenie; }

    // The showing: no road route, no intermediate points, the centres found.
    void Pokaz(const TOBXML_Obszary *obszary);
    // The centre of every point from the first area of exactly its name; 0, 0 when none.
    void UzupelnijSrodkiPunktow(const TOBXML_Obszary *obszary);
    static bool MaSrodek(const TRekPunktTrasyZlec24 &p)
    {
        return p.SrodekDl != 0 || p.SrodekSz != 0;
    }

    // ---- the point grid ----
    int LiczbaPunktow() const { return int(Trasa.Punkty.size()); }
    // "hh:mm", or "-:-" when not above 0.
    static QString TekstGodziny(TDateTime t);
    // The cell's text: number, name, "arrival - departure", distance with "km".
    QString TekstKomorki(int wiersz, int kolumna) const;
    struct TKoloryWiersza
    {
        velmo::TColor Tlo = 0, Tekst = 0;
    };
    TKoloryWiersza KoloryWiersza(int wiersz) const;
    // The drop of the dragged point `z` on row `na`: placed before the point it was dropped on,
    // or last when dropped on the last row going down. False when nothing moved.
    bool PrzeniesPunkt(int z, int na);

    // ---- points ----
    bool MoznaDodacPunkt() const { return Trasa.Punkty.size() < kMaksPunktow; }
    // A new point of the area (name cut to 64, no times, no stop, no distance, the area's centre)
    // appended; false (nothing added) when the route is full.
    bool DodajPunkt(const TRekObszary &obszar);
    bool UsunPunkt(int wiersz);

    // ---- the parameters of a point ----
    struct TParametry
    {
        QString Opis, Obszar;
        TDateTime CzasIn = -1, CzasOut = -1;
        QString Dystans;
        bool Stop = false;
        bool CzasInAktywny = true, DystansAktywny = true, CzasOutAktywny = true;
    };
    TParametry Parametry(int wiersz) const;
    void ZapiszParametry(int wiersz, const TParametry &p);

    // ---- intermediate points ----
    // "previous - this" for every point from the second on.
    QStringList Odcinki() const;
    // Appended to the leg's end point (from 1); false when it already has eight or is no leg end.
    bool DodajPosredni(int punkt, double dl, double szer);
    // Removes the pending one (the later ones move up) and clears the pending removal.
    void UsunPosredni();
    // The first intermediate point within `promien` pixels both ways of `xy` under `naPiksel`.
    bool PosredniPrzy(QPoint xy, int promien,
                      const std::function<QPoint(double dl, double szer)> &naPiksel, int &punkt,
                      int &numer) const;

    // ---- the start time ----
    // Nothing when there are no points or the first departure is not set.
    bool MoznaZmienicStart() const;
    TDateTime Start() const;
    // The walk that makes the times increase across midnight, then every set time shifted by the
    // new start minus the old one.
    static void ZmienStart(std::vector<TRekPunktTrasyZlec24> &punkty, TDateTime nowy);
    bool ZmienStart(TDateTime nowy);

    // ---- road distances ----
    // The leg ending at point `i` in metres (rounded), its road route appended to TrasaDrogowa.
    std::int64_t OdlegloscOdcinka(int i);
    // Every leg whose two centres are known; false when a computation already runs.
    bool WyliczOdleglosci();

private:
    bool m_liczenie = false;
};
