/*
 * Keeps the view of the vector-map tracking window (centre, scale, map picture) and turns mouse,
 * wheel and slider input into changes of it. Changes of position or scale set StanMapy to 0 and
 * end in OdswiezMape, either at once or through the countdown that TikSkali runs down. OdswiezMape
 * draws into ObrazMapy, and a full refresh copies the result to BuforMapy, from which the zoom
 * previews are made. The mouse handlers share one set of mode flags and test them in the same
 * order, so one mode at a time gets the input. Everything outside the map engine is reached
 * through the callbacks in m_uslugi.
 */
#include "tracking/MapaSMW.h"

#include "core/Logi.h"
#include "core/RoboczeKomunikaty.h"
#include "core/Zajetosc.h"
#include "maps/MapaWektorowa.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velmo::sledzenie {

// Each callback left empty gets a harmless default, so the other methods call them without a
// check. The defaults for optional results return no value, which the callers take as "no followed
// vehicle" and "choice not made".
TMapaSMWLogika::TMapaSMWLogika(std::unique_ptr<TOMapaWektorowa> mapa, TUslugi uslugi)
    : m_mapa(std::move(mapa)), m_uslugi(std::move(uslugi))
{
    if (!m_mapa)
        m_mapa = std::make_unique<TOMapaWektorowa>();
    TUslugi &u = m_uslugi;
    if (!u.komunikat)
        u.komunikat = [](const QString &t, const QString &c) { Robocze::KomunikatOkna(0, 0, t, c); };
    if (!u.nowyObszar)
        u.nowyObszar = [](const std::vector<velmo::MicroPoint> *, double, double, double, double) {};
    if (!u.rysujObszary)
        u.rysujObszary = [](TOMapaWektorowa &) {};
    if (!u.wczytajObszary)
        u.wczytajObszary = [] {};
    if (!u.wyznaczTrase)
        u.wyznaczTrase = [](std::vector<TPunktTrasy> &) { return 0; };
    if (!u.pozycjaSledzonego)
        u.pozycjaSledzonego = [] { return std::optional<velmo::GeoPoint>(); };
    if (!u.zatrzymajSledzenie)
        u.zatrzymajSledzenie = [] {};
    if (!u.doPrzerysowania)
        u.doPrzerysowania = [] {};
    if (!u.odrysuj)
        u.odrysuj = [] {};
    if (!u.wyborKorytarzy)
        u.wyborKorytarzy = [](const std::set<std::int32_t> &) {
            return std::optional<std::set<std::int32_t>>();
        };
    if (!u.procentObrazu)
        u.procentObrazu = [] { return velmo::mapy::zrodlo().jakoscMapy; };
    // Must come after the engine exists, because UstawRozmiar hands it the picture.
    UstawRozmiar(640, 480);
}

TMapaSMWLogika::~TMapaSMWLogika() = default;

// Sizes below 1 are raised to 1. A real change replaces the picture with a white one and drops the
// buffer's old content, so the engine is given the bitmap again and StanMapy goes to 0 to have the
// view set anew.
void TMapaSMWLogika::UstawRozmiar(int szerokosc, int wysokosc)
{
    szerokosc = std::max(1, szerokosc);
    wysokosc = std::max(1, wysokosc);
    if (ObrazMapy.width() == szerokosc && ObrazMapy.height() == wysokosc)
        return;
    ObrazMapy = QImage(szerokosc, wysokosc, QImage::Format_RGB32);
    ObrazMapy.fill(Qt::white);
    BuforMapy = ObrazMapy.copy();
    m_mapa->UstawBitmape(&ObrazMapy);
    StanMapy = 0;
}

// The scale limit comes from typed text: anything that is not a number, and 0, means no limit.
// With "12" the areas are drawn at scale 12 and above, but not at 11.
bool TMapaSMWLogika::ObszaryWSkali() const
{
    bool ok = false;
    const int od = OdSkali.trimmed().toInt(&ok);
    return !ok || od == 0 || od <= Skala;
}

// Returns false when nothing new was drawn. With `pelne` the areas are drawn, the buffer is
// renewed and the window is told to repaint its overlays; without it the buffer keeps its earlier
// content, except at the first drawing's check, which also needs `pelne`.
bool TMapaSMWLogika::OdswiezMape(bool pelne)
{
    // The callbacks below can lead back here, so a call that arrives during a refresh is refused
    // instead of drawing into the same picture.
    if (OdswiezanieMapy)
        return false;
    velmo::Zajetosc f(OdswiezanieMapy);
    TOMapaWektorowa &m = *m_mapa;
    const int procent = std::clamp(m_uslugi.procentObrazu(), 1, 100);
    if (m.CzySerwerKafelkowy()) {
        m.ZmniejszObraz(procent);
        // A non-zero state means the view is already set and only fetched tiles need painting; 0
        // makes the engine take the centre and scale again. Whoever changes those must therefore
        // reset StanMapy first.
        if (StanMapy != 0)
            m.RysujPobraneKafelki();
        else
            m.UstawWidok(SrodekSz, SrodekDl, Skala);
        m.PrzywrocRozmiarObrazu();
        StanMapy = ObrazMapy.isNull() ? 0 : 2;
    } else {
        m.ZmniejszObraz(procent);
        const int wynik = m.PobierzMape(SrodekSz, SrodekDl, Skala);
        // The size is restored before the result is looked at, so the error return below does not
        // leave the picture reduced.
        m.PrzywrocRozmiarObrazu();
        if (wynik != 0) {
            // 5: the engine is busy with another picture; the one on screen stays
            if (wynik != TOMapaWektorowa::Zajety) {
                OstatniBlad = QStringLiteral("Map ERROR:") + QString::number(wynik);
                m_uslugi.komunikat(OstatniBlad, QStringLiteral("Warning"));
            }
            return false;
        }
    }
    OstatniBlad.clear();
    // Both coordinates at 0 mean that no point is marked. The dot goes into the picture itself,
    // before the buffer copy, so the zoom previews contain it too.
    if (PunktDl != 0 || PunktSz != 0) {
        const QPoint p = m.PunktNaPiksel(PunktDl, PunktSz);
        if (p.x() > 0 && p.x() < Szerokosc() && p.y() > 0 && p.y() < Wysokosc()) {
            QPainter pt(&ObrazMapy);
            pt.setPen(Qt::red);
            pt.setBrush(Qt::red);
            pt.drawEllipse(p, 10, 10);
        }
    }
    // The first picture is shown before the areas are drawn, so the window does not wait for them.
    if (PierwszeRysowanie) {
        if (pelne)
            BuforMapy = ObrazMapy.copy();
        m_uslugi.odrysuj();
        PierwszeRysowanie = false;
    }
    if (pelne) {
        if (ObszaryWlaczone && ObszaryWSkali())
            m_uslugi.rysujObszary(m);
        BuforMapy = ObrazMapy.copy();
    }
    // During the first pass of a zoom in, the repaint is held back, because Powieksz may still
    // shift the centre and repaints at its end.
    if (!PowiekszanieWToku) {
        GumkaX = GumkaY = kBrakGumki;
        m_uslugi.odrysuj();
    }
    if (pelne)
        m_uslugi.doPrzerysowania();
    return true;
}

void TMapaSMWLogika::centrujNaSledzonym()
{
    if (const auto p = m_uslugi.pozycjaSledzonego()) {
        SrodekDl = p->lon;
        SrodekSz = p->lat;
    }
}

void TMapaSMWLogika::Pomniejsz()
{
    if (Skala <= kSkalaMin)
        return;
    // While this flag is off, ZmianaSuwaka only stores the value, so the slider following the new
    // scale does not start a second refresh.
    PrzyciskiSkaliAktywne = false;
    centrujNaSledzonym();
    --Skala;
    Suwak = Skala;
    // the old tiles stay out of the picture until the new view is set
    m_mapa->Podglad = true;
    m_mapa->PodgladSkali(50, 0, 0, &BuforMapy);
    m_uslugi.odrysuj();
    StanMapy = 0;
    OdswiezMape(true);
    PrzyciskiSkaliAktywne = true;
}

void TMapaSMWLogika::Powieksz()
{
    if (Skala >= kSkalaMax)
        return;
    PrzyciskiSkaliAktywne = false;
    centrujNaSledzonym();
    ++Skala;
    Suwak = Skala;
    int dx = 0, dy = 0;
    if (KursorKolkaX != kBrakKolka) {
        // Offset of the cursor from the middle of the map: x = 500 on a map 640 wide gives 180.
        // Without a wheel position the preview grows around the centre.
        dx = KursorKolkaX - Szerokosc() / 2;
        dy = KursorKolkaY - Wysokosc() / 2;
    }
    m_mapa->Podglad = true;
    m_mapa->PodgladSkali(200, dx, dy, &BuforMapy);
    m_uslugi.odrysuj();
    StanMapy = 0;
    {
        velmo::Zajetosc f(PowiekszanieWToku);
        OdswiezMape(true);
    }
    if (KursorKolkaX != kBrakKolka) {
        // the point under the cursor stays under it
        SrodekDl += KursorKolkaDl - m_mapa->XNaDlugosc(KursorKolkaX);
        SrodekSz += KursorKolkaSz - m_mapa->YNaSzerokosc(KursorKolkaY);
        KursorKolkaX = kBrakKolka;
        StanMapy = 0;
        OdswiezMape(true);
    }
    m_uslugi.odrysuj();
    PrzyciskiSkaliAktywne = true;
}

void TMapaSMWLogika::Kolko(int delta, int x, int y)
{
    if (delta < 0) {
        Pomniejsz();
        return;
    }
    KursorKolkaX = x;
    KursorKolkaY = y;
    // The position under the cursor is read while the old scale is still in force; Powieksz
    // compares it with the one after the step.
    KursorKolkaDl = m_mapa->XNaDlugosc(x);
    KursorKolkaSz = m_mapa->YNaSzerokosc(y);
    Powieksz();
}

void TMapaSMWLogika::ZmianaSuwaka(int wartosc)
{
    Suwak = wartosc;
    if (!PrzyciskiSkaliAktywne)
        return;
    StanMapy = 0;
    // Each further slider move starts the countdown again, so dragging across several scales
    // fetches the map once, on the second tick after the last move.
    OdliczanieSkali = 2;
}

bool TMapaSMWLogika::TikSkali()
{
    // The first test keeps an idle counter at 0. From 2, one tick returns false and the next does
    // the work. The scale is then taken from Suwak, so code that starts the countdown must keep
    // Suwak current.
    if (OdliczanieSkali <= 0 || --OdliczanieSkali > 0)
        return false;
    PrzyciskiSkaliAktywne = false;
    centrujNaSledzonym();
    Suwak = std::clamp(Suwak, kSkalaMin, kSkalaMax);
    Skala = Suwak;
    StanMapy = 0;
    OdswiezMape(true);
    PrzyciskiSkaliAktywne = true;
    return true;
}

// --- the mouse -----------------------------------------------------------------------------------

QPoint TMapaSMWLogika::piksel(const velmo::MicroPoint &p) const
{
    const velmo::GeoPoint g = Robocze::PunktZMikrostopni(p);
    return m_mapa->PunktNaPiksel(g.lon, g.lat);
}

void TMapaSMWLogika::UstawTrybWielokata(bool wlaczony)
{
    TrybWielokata = wlaczony;
    PunktyWielokata.clear();
    GumkaX = GumkaY = kBrakGumki;
}

void TMapaSMWLogika::UstawTrybPomiaru(bool wlaczony)
{
    TrybPomiaru = wlaczony;
    // Only a measurement in progress is ended here; switching the mode off otherwise leaves the
    // caption and the popup countdown alone.
    if (!wlaczony && PomiarWToku) {
        PomiarWToku = false;
        PomiarLiczba = 0;
        OdliczaniePopup = 2;
        m_tekstPomiaru = QStringLiteral("Odległość");
        m_uslugi.doPrzerysowania();
    }
}

void TMapaSMWLogika::ZacznijProstokat(int x, int y)
{
    TworzenieProstokata = 1;
    ProstokatX1 = ProstokatX2 = x;
    ProstokatY1 = ProstokatY2 = y;
}

void TMapaSMWLogika::TikPopup()
{
    if (OdliczaniePopup > 0)
        --OdliczaniePopup;
}

// Sums the legs between the clicked points and adds the one from the last point to the mouse, once
// it has moved. Three clicks and a moving mouse give three legs. The points are pixels, converted
// with the current view.
double TMapaSMWLogika::dlugoscPomiaru() const
{
    const auto punkt = [this](int x, int y) {
        return velmo::GeoPoint{m_mapa->YNaSzerokosc(y), m_mapa->XNaDlugosc(x)};
    };
    double km = 0;
    for (int i = 1; i < PomiarLiczba; ++i)
        km += Robocze::OdlegloscKm(punkt(PomiarPunktyX[std::size_t(i - 1)], PomiarPunktyY[std::size_t(i - 1)]),
                                   punkt(PomiarPunktyX[std::size_t(i)], PomiarPunktyY[std::size_t(i)]));
    if (PomiarLiczba > 0 && PomiarX != kBrakGumki)
        km += Robocze::OdlegloscKm(punkt(PomiarPunktyX[std::size_t(PomiarLiczba - 1)],
                                         PomiarPunktyY[std::size_t(PomiarLiczba - 1)]),
                                   punkt(PomiarX, PomiarY));
    return km;
}

void TMapaSMWLogika::MyszDol(Przycisk p, int x, int y)
{
    KlikX = x;
    KlikY = y;
    if (TrybWielokata) {
        if (p != Przycisk::Lewy)
            return; // the window opens the list's popup menu
        if (PunktyWielokata.size() > 1) {
            const QPoint p0 = piksel(PunktyWielokata.front());
            // Closing is tested before the point is added, so the closing click is not stored.
            // With the first corner at (100, 100), a click at (108, 93) closes the area, while
            // (110, 100) adds a corner.
            if (std::abs(x - p0.x()) < 10 && std::abs(y - p0.y()) < 10) {
                // The corners are taken out first, because leaving the mode clears the list.
                const std::vector<velmo::MicroPoint> punkty = std::move(PunktyWielokata);
                UstawTrybWielokata(false);
                m_uslugi.nowyObszar(&punkty, 0, 0, 0, 0);
                m_uslugi.wczytajObszary();
                StanMapy = 0;
                OdswiezMape(true);
                return;
            }
        }
        PunktyWielokata.push_back(Robocze::PunktNaMikrostopnie(
                {m_mapa->YNaSzerokosc(y), m_mapa->XNaDlugosc(x)}));
        m_uslugi.odrysuj();
        return;
    }
    if (TworzenieProstokata == 1) {
        TworzenieProstokata = 0;
        if (p == Przycisk::Lewy) {
            ProstokatX2 = x;
            ProstokatY2 = y;
            // The corners are put in order whatever the drawing direction: from (300, 200) to
            // (120, 260) gives x 120..300 and y 200..260. A null point list tells the callback
            // that the area is a rectangle. Another button ends the drawing without an area.
            const int x1 = std::min(ProstokatX1, x), x2 = std::max(ProstokatX1, x);
            const int y1 = std::min(ProstokatY1, y), y2 = std::max(ProstokatY1, y);
            m_uslugi.nowyObszar(nullptr, m_mapa->YNaSzerokosc(y1), m_mapa->XNaDlugosc(x1),
                                m_mapa->YNaSzerokosc(y2), m_mapa->XNaDlugosc(x2));
            m_uslugi.wczytajObszary();
            // drawn again when the zoom timer fetches the map two ticks later
            OdliczanieSkali = 2;
        }
        m_uslugi.odrysuj();
        return;
    }
    if (TrybPomiaru) {
        if (p == Przycisk::Lewy) {
            if (!PomiarWToku) {
                PomiarPunktyX[0] = x;
                PomiarPunktyY[0] = y;
                PomiarLiczba = 1;
                PomiarWToku = true;
                // No mouse position yet, so the moving leg stays out of the length until the first
                // move. Clicks beyond kPunktowPomiaru are ignored.
                PomiarX = PomiarY = kBrakGumki;
            } else if (PomiarLiczba < kPunktowPomiaru) {
                PomiarPunktyX[std::size_t(PomiarLiczba)] = x;
                PomiarPunktyY[std::size_t(PomiarLiczba)] = y;
                ++PomiarLiczba;
            }
        } else if (p == Przycisk::Prawy && PomiarWToku) {
            UstawTrybPomiaru(false);
        }
        m_uslugi.odrysuj();
        return;
    }
    if (TrybZaznaczenia) {
        if (p == Przycisk::Lewy) {
            ZaznaczanieWToku = true;
            Zaznaczenie = QRect(QPoint(x, y), QPoint(x, y));
        }
        return;
    }
    if (p == Przycisk::Lewy) {
        PrzesuwanieWToku = true;
        PrzesuwanieX = x;
        PrzesuwanieY = y;
        Przesuniecie = {};
    }
}

void TMapaSMWLogika::MyszRuch(int x, int y)
{
    if (TrybWielokata) {
        if (!PunktyWielokata.empty()) {
            GumkaX = x;
            GumkaY = y;
            m_uslugi.odrysuj();
        }
        return;
    }
    if (TworzenieProstokata == 1) {
        ProstokatX2 = x;
        ProstokatY2 = y;
        m_uslugi.odrysuj();
        return;
    }
    if (TrybPomiaru) {
        if (PomiarWToku) {
            PomiarX = x;
            PomiarY = y;
            m_tekstPomiaru = velmo::mapy::TekstOdleglosci(dlugoscPomiaru());
            m_uslugi.odrysuj();
        }
        return;
    }
    if (TrybZaznaczenia) {
        if (ZaznaczanieWToku) {
            Zaznaczenie.setBottomRight(QPoint(x, y));
            m_uslugi.odrysuj();
        }
        return;
    }
    if (PrzesuwanieWToku) {
        // Only the offset changes while dragging; the map is fetched on release.
        Przesuniecie = QPoint(x - PrzesuwanieX, y - PrzesuwanieY);
        m_uslugi.odrysuj();
    }
}

void TMapaSMWLogika::MyszGora(Przycisk p, int x, int y)
{
    (void)p;
    if (TrybWielokata || TworzenieProstokata == 1 || TrybPomiaru)
        return;
    if (TrybZaznaczenia) {
        if (!ZaznaczanieWToku)
            return;
        ZaznaczanieWToku = false;
        const QRect r = Zaznaczenie;
        Zaznaczenie = QRect();
        double dl = SrodekDl, szer = SrodekSz;
        int krok = 0;
        m_mapa->ZoomDoProstokata(r.left(), r.top(), x, y, dl, szer, krok);
        // A step of 0 leaves the centre and scale as they were. Otherwise the redraw waits for the
        // next TikSkali, which reads Suwak. The mode ends after one selection either way.
        if (krok != 0) {
            Skala = std::clamp(Skala + krok, kSkalaMin, kSkalaMax);
            Suwak = Skala;
            SrodekDl = dl;
            SrodekSz = szer;
            StanMapy = 0;
            OdliczanieSkali = 1;
        }
        TrybZaznaczenia = false;
        m_uslugi.odrysuj();
        return;
    }
    if (!PrzesuwanieWToku)
        return;
    PrzesuwanieWToku = false;
    Przesuniecie = {};
    m_uslugi.zatrzymajSledzenie();
    // Dragging right moves the centre west: pressed over longitude 19.00 and released over 19.10,
    // it changes by -0.10. Both conversions need the old view, so they come before the refresh.
    // Following is stopped first, even for a click without movement.
    SrodekDl += m_mapa->XNaDlugosc(PrzesuwanieX) - m_mapa->XNaDlugosc(x);
    SrodekSz += m_mapa->YNaSzerokosc(PrzesuwanieY) - m_mapa->YNaSzerokosc(y);
    StanMapy = 0;
    OdswiezMape(true);
    m_uslugi.doPrzerysowania();
}

// --- route and corridors ---------------------------------------------------------------------------

void TMapaSMWLogika::PrzeliczTrase()
{
    std::vector<TPunktTrasy> punkty;
    if (PoczatekTrasy.Dlugosc != 0)
        punkty.push_back(PoczatekTrasy);
    punkty.insert(punkty.end(), PunktyPosrednieTrasy.begin(), PunktyPosrednieTrasy.end());
    if (KoniecTrasy.Dlugosc != 0)
        punkty.push_back(KoniecTrasy);
    if (punkty.size() < 2)
        return;
    const int wynik = m_uslugi.wyznaczTrase(punkty);
    if (wynik != 200) {
        // a chunk that failed leaves a partial list: the route shown stays the last whole one
        TraceBledySledzenia(QStringLiteral("a30: trasa nie wyznaczona (%1)").arg(wynik));
        m_uslugi.komunikat(QStringLiteral("Nie udało się wyznaczyć trasy."),
                           QStringLiteral("Warning"));
        return;
    }
    Trasa = std::move(punkty);
    double km = 0;
    for (std::size_t i = 1; i < Trasa.size(); ++i)
        km += Robocze::OdlegloscKm({Trasa[i - 1].Szerokosc, Trasa[i - 1].Dlugosc},
                                   {Trasa[i].Szerokosc, Trasa[i].Dlugosc});
    m_tekstTrasy = QStringLiteral("Długość trasy: %1km").arg(std::llround(km));
    OdswiezMape(true);
}

void TMapaSMWLogika::WybierzKorytarze()
{
    // No value leaves the choice untouched, while an empty set is a valid choice and clears it.
    if (auto wybrane = m_uslugi.wyborKorytarzy(WybraneKorytarze)) {
        WybraneKorytarze = std::move(*wybrane);
        OdswiezMape(false);
    }
}

} // namespace velmo::sledzenie
