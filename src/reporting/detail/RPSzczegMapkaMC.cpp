/*
 * Draws a small map around the current report row: the map picture, optional areas, and the route
 * near the row's time. Most work is put off through countdowns that Timer1Timer lowers, so several
 * requests end in one drawing. The engine draws into Bitmapa, which the route is then painted on,
 * while the marker is only given as a pixel for the owner to paint. Zajety is held during a
 * drawing and turns away a second one, as events may run in the middle of it.
 */
#include "reporting/detail/RPSzczegMapkaMC.h"

#include "core/Oglowny.h"
#include "core/RoboczeKomunikaty.h"
#include "events/PomoceEVZdarzenieStare.h"
#include "maps/MapaWektorowa.h"
#include "maps/Obsl_Obszary.h"

#include <QCoreApplication>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace {

velmo::GeoPoint punkt(const TRekZdarzenieStare &z)
{
    return {Robocze::DDMMNaStopnie(z.SzerokoscDDMM(), z.SzerokoscUlamek()),
            Robocze::DDMMNaStopnie(z.DlugoscDDMM(), z.DlugoscUlamek())};
}

} // namespace

TRPSzczegMapkaMC::TRPSzczegMapkaMC()
    : m_mapa(std::make_unique<TOMapaWektorowa>())
    , m_obszary(std::make_unique<TOObsl_Obszary>())
{
    // 100 turns of 10 ms make about a second. Events are processed meanwhile, so timers and
    // buttons can call back into this object; Zajety is what stops a nested drawing.
    czekajNaSerwer = [] {
        for (int i = 0; i < 100; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
    };
    if (oglowny) {
        SrodekSzer = oglowny->SrodekMapySzer;
        SrodekDl = oglowny->SrodekMapyDl;
    }
    Bitmapa = QImage(m_pole, QImage::Format_RGB888);
    Bitmapa.fill(Qt::white);
    m_mapa->UstawBitmape(&Bitmapa);
}

TRPSzczegMapkaMC::~TRPSzczegMapkaMC() = default;

// The order of the steps matters: centring may set the redraw countdown to 1, which step 3 uses up
// in the same tick. After PokazOkno (redraw 3, centring 2) a row outside the margins is thus
// centred and drawn on the second tick; otherwise the drawing comes on the third.
void TRPSzczegMapkaMC::Timer1Timer()
{
    // 1. the centring asked for by the owner
    if (OdliczanieCentrowania > 0 && --OdliczanieCentrowania == 0)
        CentrujNaWierszu();
    // 2. tiles awaited
    if (StanKafelkow == 1) {
        // The engine answers 1 while tiles are still on their way. Going back to 2 spends the next
        // tick counting down, so the engine is asked on every second tick.
        const int stan = m_mapa->StanKafelkow();
        if (stan == 1)
            StanKafelkow = 2;
        else
            RysujMape();
    } else if (StanKafelkow >= 2) {
        --StanKafelkow;
    }
    // 3. a redraw asked for, at the map box's size
    if (OdliczanieRysowania > 0 && --OdliczanieRysowania == 0)
        RysujMape();
}

// Each call restarts the countdown, so a window being dragged is redrawn once, three ticks after
// the last change. The size is kept to at least 1 x 1 so that the bitmap is never empty.
void TRPSzczegMapkaMC::UstawRozmiar(const QSize &pole)
{
    m_pole = pole.expandedTo(QSize(1, 1));
    OdliczanieRysowania = 3;
}

void TRPSzczegMapkaMC::PokazOkno()
{
    OdliczanieRysowania = 3;
    OdliczanieCentrowania = 2;
}

void TRPSzczegMapkaMC::ZoomMinus()
{
    // The level must not change during a drawing: RysujMape reads Poziom again for its second try
    // after waiting.
    if (Zajety)
        return;
    Poziom = std::max(kPoziomMin, Poziom - 1);
    RysujMape();
}

void TRPSzczegMapkaMC::ZoomPlus()
{
    if (Zajety)
        return;
    Poziom = std::min(kPoziomMax, Poziom + 1);
    RysujMape();
}

bool TRPSzczegMapkaMC::wMarginesie(const QPoint &p) const
{
    return p.x() > kMarginesZnacznika && p.y() > kMarginesZnacznika
           && p.x() < Bitmapa.width() - kMarginesZnacznika
           && p.y() < Bitmapa.height() - kMarginesZnacznika;
}

std::optional<QPoint> TRPSzczegMapkaMC::PikselZnacznika() const
{
    // A marker at 0, 0 stands for none set yet.
    if (Znacznik.lat == 0 && Znacznik.lon == 0)
        return std::nullopt;
    const QPoint p = m_mapa->PunktNaPiksel(Znacznik.lon, Znacznik.lat);
    if (!wMarginesie(p))
        return std::nullopt;
    return p;
}

void TRPSzczegMapkaMC::CentrujNaWierszu()
{
    if (!Zrodlo.liczbaWierszy || BiezacyWiersz < 0 || BiezacyWiersz >= Zrodlo.liczbaWierszy())
        return;
    const std::optional<velmo::GeoPoint> p = Zrodlo.pozycjaWiersza(BiezacyWiersz);
    if (!p) {
        // a row without a position leaves the map and the marker as they were
        return;
    }
    // Set before `odswiez`, so that a repaint asking for PikselZnacznika gets the new row's place.
    Znacznik = *p;
    if (wMarginesie(m_mapa->PunktNaPiksel(p->lon, p->lat))) {
        if (okno.odswiez)
            okno.odswiez();
        return;
    }
    SrodekDl = p->lon;
    SrodekSzer = p->lat;
    OdliczanieRysowania = 1;
}

// Gives the positions as a half-open range, `a` included and `b` not; equal ends mean nothing to
// draw. The time window reaches kPolOkna rows to each side and is cut at the first and last row.
// Both scans rely on rows and positions being in ascending time order; positions exactly at either
// limit are included.
std::pair<int, int> TRPSzczegMapkaMC::ZakresTrasy() const
{
    if (!Zrodlo.liczbaWierszy || !Zrodlo.liczbaPozycji)
        return {0, 0};
    const int wiersze = Zrodlo.liczbaWierszy();
    const int n = Zrodlo.liczbaPozycji();
    if (wiersze <= 0 || n <= 0 || BiezacyWiersz < 0 || BiezacyWiersz >= wiersze)
        return {0, 0};
    const double od = Zrodlo.czasWiersza(std::max(0, BiezacyWiersz - kPolOkna));
    const double do_ = Zrodlo.czasWiersza(std::min(wiersze - 1, BiezacyWiersz + kPolOkna));
    int a = 0;
    while (a < n && Zrodlo.pozycja(a).Czas() < od)
        ++a;
    int b = a;
    while (b < n && Zrodlo.pozycja(b).Czas() <= do_)
        ++b;
    return {a, b};
}

void TRPSzczegMapkaMC::rysujTrase(QImage &cel)
{
    const auto [a, b] = ZakresTrasy();
    if (a >= b)
        return;
    QPainter p(&cel);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pioro(QColor(0, 0, 255), 5);
    p.setPen(pioro);
    p.setBrush(Qt::NoBrush);
    // Wider than the picture on every side, so a line to a point just outside still runs to the
    // edge.
    const QRect zasieg = cel.rect().adjusted(-kZasiegPoza, -kZasiegPoza, kZasiegPoza, kZasiegPoza);
    const TRekZdarzenieStare *poprzednia = nullptr;
    QPoint poprzedniPiksel;
    for (int i = a; i < b; ++i) {
        const TRekZdarzenieStare &z = Zrodlo.pozycja(i);
        const velmo::GeoPoint g = punkt(z);
        const QPoint px = m_mapa->PunktNaPiksel(g.lon, g.lat);
        if (!zasieg.contains(px)) {
            // out of range: the line breaks here
            poprzednia = nullptr;
            continue;
        }
        p.drawEllipse(px, 4, 4);
        // Positions further apart than kPrzerwaLinii keep their circles but get no line between
        // them.
        if (poprzednia && PomoceEV::OdlegloscZdarzen(*poprzednia, z) <= kPrzerwaLinii)
            p.drawLine(poprzedniPiksel, px);
        poprzednia = &z;
        poprzedniPiksel = px;
    }
}

bool TRPSzczegMapkaMC::RysujMape()
{
    if (Zajety)
        return false;
    Zajety = true;
    // the bitmap follows the map box
    if (Bitmapa.size() != m_pole) {
        Bitmapa = QImage(m_pole, QImage::Format_RGB888);
        Bitmapa.fill(Qt::white);
        // The engine is given the bitmap again after each replacement, before it draws at the new
        // size.
        m_mapa->UstawBitmape(&Bitmapa);
    }
    if (okno.stanPrzyciskow)
        okno.stanPrzyciskow();
    // Every way out after Zajety is set must go through this, or the map would refuse all later
    // drawings and zooming.
    auto koniec = [this] {
        Zajety = false;
        if (okno.stanPrzyciskow)
            okno.stanPrzyciskow();
    };
    if (m_mapa->CzySerwerKafelkowy()) {
        // Above 0 a view is already set and its tiles awaited, so only the fetched ones are
        // painted. A result other than 0 starts the waiting in Timer1Timer again.
        const int wynik = StanKafelkow > 0 ? m_mapa->RysujPobraneKafelki()
                                           : m_mapa->UstawWidok(SrodekSzer, SrodekDl, Poziom);
        StanKafelkow = wynik != 0 ? 2 : 0;
    } else {
        int wynik = m_mapa->PobierzMape(SrodekSzer, SrodekDl, Poziom);
        if (wynik == TOMapaWektorowa::Zajety) {
            // another picture of the engine is under way: one more try after about a second
            if (czekajNaSerwer)
                czekajNaSerwer();
            wynik = m_mapa->PobierzMape(SrodekSzer, SrodekDl, Poziom);
        }
        if (wynik != 0) {
            koniec();
            // An engine still busy after the second try gives false without a message; other
            // results are shown to the user, after koniec has released the map.
            if (wynik != TOMapaWektorowa::Zajety) {
                OstatniBlad = QStringLiteral("Map error:") + QString::number(wynik);
                Robocze::KomunikatOkna(0, 0, OstatniBlad, QStringLiteral("Warning"));
            }
            return false;
        }
    }
    OstatniBlad.clear();
    if (PokazObszary) {
        // the module reads the area table again only when it changed since the last time
        m_obszary->WczytajObszary(false);
        m_obszary->RysujObszary(*m_mapa, -1, true, false, false, false);
    }
    // Painted after the areas, so the route lies on top of them.
    rysujTrase(Bitmapa);
    const velmo::GeoPoint lg = m_mapa->PikselNaPunktGeo(QPoint(0, 0));
    const velmo::GeoPoint pd = m_mapa->PikselNaPunktGeo(QPoint(Bitmapa.width(), Bitmapa.height()));
    // The picture's diagonal in whole metres, taken from its two opposite corners in the view just
    // drawn: 1.25 km gives 1250.
    Przekatna = std::llround(Robocze::OdlegloscKm(lg, pd) * 1000.0);
    koniec();
    if (okno.odswiez)
        okno.odswiez();
    return true;
}
