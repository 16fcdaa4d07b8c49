/*
 * Turns mouse input, timer ticks and button commands on the main map into changes of its centre,
 * level and drawing state. Mouse handlers test the modes in a fixed order: drawing an area, the
 * Pow2 rectangle, the Odl measurement, and last picking a point or dragging. Delayed work sits in
 * countdown fields that the timers lower, acting when one reaches 0. Zoom commands clear
 * ZoomWlaczony while they fetch, and zajete() then turns presses and releases away. The window is
 * reached through the callbacks in okno, and Im1Paint reads the resulting state without changing
 * it.
 */
#include "reporting/mainmap/MXGlowneMapaInterakcja.h"

#include "core/Oglowny.h"
#include "core/OpcjeZaaw.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczeLiczby.h"
#include "maps/EdycjaObszarow.h"
#include "maps/MapaWektorowa.h"
#include "maps/Obsl_Obszary.h"

#include <QPainter>
#include <QRegion>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace MXGlowneMapa {

// The text is split at the dot into two whole numbers: "5213.4567" gives 5213 and 4567, which
// DDMMNaStopnie joins into degrees. A half that is missing or not a whole number counts as 0, so
// empty text is passed on as 0 and 0.
double GpsNaStopnie(const QString &tekst)
{
    const QString t = tekst.trimmed();
    const qsizetype kropka = t.indexOf(u'.');
    const QString przed = kropka < 0 ? t : t.left(kropka);
    const QString po = kropka < 0 ? QString() : t.mid(kropka + 1);
    bool ok = false;
    int ddmm = przed.toInt(&ok);
    if (!ok)
        ddmm = 0;
    int ulamek = po.toInt(&ok);
    if (!ok)
        ulamek = 0;
    return Robocze::DDMMNaStopnie(ddmm, ulamek);
}

QString Liczba4(double v)
{
    // The 4 counts significant digits, not decimals: 52.2243 becomes "52.22".
    return QString::number(v, 'g', 4);
}

QString NapisMapy(bool em)
{
    return em ? QStringLiteral("Emapa") : QStringLiteral("Emapa dla Marven");
}

} // namespace MXGlowneMapa

namespace {

void wywolaj(const std::function<void()> &f)
{
    // Calling an empty std::function throws, so a callback the window or a test has not set is
    // skipped. Callbacks with arguments or results are tested where they are called.
    if (f)
        f();
}

// The rubber bands are drawn inverted over the picture, so they show on any map colour.
void piorOdwracajace(QPainter &p)
{
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::NoBrush);
}

} // namespace

TOMXGlowneMapaInterakcja::TOMXGlowneMapaInterakcja(TOMXGlowneMapaDane &dane,
                                                   TOMXGlowneMapaRysowanie &rys,
                                                   TOMapaWektorowa &mapa, QObject *parent)
    : QObject(parent)
    , m_dane(dane)
    , m_rys(rys)
    , m_mapa(mapa)
{
    // The QTimers must exist before wlacz starts any of them. They are children of this object and
    // go with it; i is captured by value, so each keeps its own index.
    for (int i = 0; i < 3; ++i) {
        m_timery[std::size_t(i)].q = new QTimer(this);
        connect(m_timery[std::size_t(i)].q, &QTimer::timeout, this, [this, i] { krok(i); });
    }
    wlacz(0, 500); // Timer1 from creation
    wlacz(2, 300); // TiSkala from creation
    PozycjaSkali = MXGlowneMapa::PoziomWZakresie(m_rys.Poziom);
}

TOMXGlowneMapaInterakcja::~TOMXGlowneMapaInterakcja() = default;

// --- timers --------------------------------------------------------------------------------------

void TOMXGlowneMapaInterakcja::wlacz(int i, int interwal)
{
    // The due time is noted in both clock modes, but with the manual clock no QTimer runs and
    // Uplyw calls the steps instead.
    Timer &t = m_timery[std::size_t(i)];
    t.interwal = interwal;
    t.wlaczony = true;
    t.nastepny = m_teraz + interwal;
    if (!m_reczny)
        t.q->start(interwal);
}

void TOMXGlowneMapaInterakcja::wylacz(int i)
{
    Timer &t = m_timery[std::size_t(i)];
    t.wlaczony = false;
    t.q->stop();
}

// Index 0 ticks every 500 ms and index 2 every 300 ms from creation on; index 1 ticks every 100 ms
// between FormShow and FormClose.
void TOMXGlowneMapaInterakcja::krok(int i)
{
    switch (i) {
    case 0:
        Timer1Timer();
        break;
    case 1:
        Timer2Timer();
        break;
    default:
        TiSkalaTimer();
        break;
    }
}

// Switches from real timers to time moved by Uplyw. Each timer gets a full interval counted from
// m_teraz, and which ones are enabled does not change.
void TOMXGlowneMapaInterakcja::UstawZegarReczny()
{
    m_reczny = true;
    for (Timer &t : m_timery) {
        t.q->stop();
        t.nastepny = m_teraz + t.interwal;
    }
}

// Runs the due steps in order of time, as real timers would. Right after creation with the manual
// clock, Uplyw(600) runs TiSkala at 300, Timer1 at 500 and TiSkala again at 600. For equal due
// times the lower index goes first.
void TOMXGlowneMapaInterakcja::Uplyw(int ms)
{
    const std::int64_t koniec = m_teraz + ms;
    for (;;) {
        int nast = -1;
        for (int i = 0; i < 3; ++i) {
            const Timer &t = m_timery[std::size_t(i)];
            // An interval of 0 has to be left out: its due time would never advance and the loop
            // would not end.
            if (t.wlaczony && t.interwal > 0 && t.nastepny <= koniec
                && (nast < 0 || t.nastepny < m_timery[std::size_t(nast)].nastepny))
                nast = i;
        }
        if (nast < 0)
            break;
        Timer &t = m_timery[std::size_t(nast)];
        // The clock and the next due time are moved before the step runs, because a step may
        // itself start or stop a timer, and that must count from the moment of the step.
        m_teraz = t.nastepny;
        t.nastepny += t.interwal;
        krok(nast);
    }
    m_teraz = koniec;
}

// Countdowns here are in ticks, normally half a second each: the 5 set by FormShow means the
// layout comes on the fifth tick. Timer2Timer also calls this method when tiles arrive, so they
// can run out sooner. The steps before the visibility test go on for a hidden window as well.
void TOMXGlowneMapaInterakcja::Timer1Timer()
{
    const bool widoczne = okno.widoczne ? okno.widoczne() : true;
    // 1. the delayed layout after showing
    if (OdliczanieRozmiaru > 0 && --OdliczanieRozmiaru == 0)
        wywolaj(okno.uklad);
    // 2. the address under the resting pointer, on the first tick after the last move
    if (++LicznikBezruchu == 1 && okno.adresPodMysza)
        okno.adresPodMysza(PozycjaAdresu);
    // 3. icon pictures that have arrived repaint the grid
    if (okno.licznikIkon) {
        // The new count is remembered only while the window is visible, so icons that arrive while
        // it is hidden still cause a repaint once it is shown.
        const int n = okno.licznikIkon();
        if (n != LiczbaIkon && widoczne) {
            LiczbaIkon = n;
            wywolaj(okno.odswiezSiatke);
        }
    }
    // 4. the grid-press counter
    if (NacisnietaSiatka > 0)
        --NacisnietaSiatka;
    // 5. the chart double click acts as the grid's
    if (OdliczanieDwukliku > 0 && --OdliczanieDwukliku == 0)
        wywolaj(okno.dwuklikSiatki);
    // 6. the map following the grid's row, then the blinking marker
    if (OdliczanieAutopozycji > 0) {
        // The marker does not blink while the map is about to move to the row; it comes back once
        // autopozycja has been called.
        ZnacznikPokazany = false;
        if (--OdliczanieAutopozycji == 0) {
            wywolaj(okno.autopozycja);
            ZnacznikPokazany = true;
        }
    } else if (m_dane.Opcje.PokazPoz && ZnacznikPokazany && okno.migniecie) {
        okno.migniecie(FazaMigania);
    }
    // 7.
    FazaMigania = !FazaMigania;
    // The countdowns below this point stand still while the window is hidden and go on when it is
    // visible again.
    if (!widoczne)
        return;
    // 8. the bitmap re-sized after a layout, else the tiles still expected
    if (OdliczanieMapy > 0) {
        // The new size is applied before the drawing, so the picture is made for the new layout.
        if (--OdliczanieMapy == 0) {
            wywolaj(okno.nowyRozmiar);
            if (okno.rysujMape)
                okno.rysujMape(true);
        }
    } else if (m_rys.OczekujaceKafelki > 0) {
        // A count above 1 is only lowered. At 1 the tile state is asked for: an answer of 1 means
        // wait and sets 2, so the question returns every second tick; any other answer draws the
        // map.
        if (m_rys.OczekujaceKafelki == 1) {
            const int stan = m_mapa.StanKafelkow();
            if (stan == 1) {
                m_rys.OczekujaceKafelki = 2;
            } else {
                if (okno.rysujMape)
                    okno.rysujMape(false);
                // Step 6 has already run in this tick, so the position is followed on the next
                // one, over the fresh picture.
                if (m_dane.Opcje.PokazPoz)
                    OdliczanieAutopozycji = 1;
            }
        } else {
            --m_rys.OczekujaceKafelki;
        }
    }
    // 9. the area label under the resting pointer
    const std::optional<QString> nazwa = m_rys.NazwaObszaruPodMysza(
            LicznikObszaru, PozycjaObszaru, okno.obszary ? okno.obszary() : nullptr, m_rys.Poziom);
    if (nazwa && okno.nazwaObszaru)
        okno.nazwaObszaru(nazwa, PozycjaObszaru);
    // 10. the balloon's track point
    if (OdliczanieDymka > 0 && --OdliczanieDymka == 0)
        krokDymka();
}

void TOMXGlowneMapaInterakcja::krokDymka()
{
    // Without the callback the pointer is taken to be inside the field.
    if (okno.kursorWPolu && !okno.kursorWPolu())
        return;
    const QImage *b = m_mapa.Bitmapa();
    const int w = b ? b->width() : 0, h = b ? b->height() : 0;
    const int i = m_rys.PunktPrzyPikselu(PozycjaDymka.x(), PozycjaDymka.y(), w, h);
    if (i < 0)
        return;
    // From now until the next move a left or right press picks this point instead of starting a
    // drag, see Im1MouseDown.
    PunktPodKursorem = i;
    LicznikRuchowDymka = 0;
    if (okno.pokazDymek)
        okno.pokazDymek(i);
}

void TOMXGlowneMapaInterakcja::Timer2Timer()
{
    const int licznik = velmo::mapy::stan().LicznikPaczekKafelkow.load();
    if (licznik == StempelKafelkow)
        return;
    // The counter is stored before the visibility test, so a batch that arrives while the window
    // is hidden is noted and not drawn later from here.
    StempelKafelkow = licznik;
    if (okno.widoczne && !okno.widoczne())
        return;
    // a batch of tiles was stored: drawn now rather than at the next half second
    m_rys.OczekujaceKafelki = 1;
    // With the count at 1, step 8 asks about the tiles in this very call, unless a re-sizing
    // countdown is running, which goes first.
    Timer1Timer();
}

void TOMXGlowneMapaInterakcja::TiSkalaTimer()
{
    if (LicznikOdswiezen < 10)
        ++LicznikOdswiezen;
    // Menu and level changes wait for this 300 ms timer: a countdown of 2 ends on the second tick,
    // between 300 and 600 ms after it was set.
    if (OdliczanieMenu > 0 && --OdliczanieMenu == 0) {
        MenuPrzypiete = true;
        stan();
    }
    if (OdliczanieSkali > 0 && --OdliczanieSkali == 0)
        zastosujSkale();
}

void TOMXGlowneMapaInterakcja::zastosujSkale()
{
    // With ZoomWlaczony off, a change of the slider caused by the redraw or by stan() is stored by
    // sbSkala1Change but starts no new countdown. Positions above 15 are brought down to 15 first.
    ZoomWlaczony = false;
    SkalaWlaczona = false;
    stan();
    if (PozycjaSkali > 15)
        PozycjaSkali = 15;
    m_rys.Poziom = MXGlowneMapa::PoziomWZakresie(PozycjaSkali);
    if (okno.rysujMape)
        okno.rysujMape(true);
    ZoomWlaczony = true;
    SkalaWlaczona = true;
    OdliczanieSkali = 0;
    stan();
}

void TOMXGlowneMapaInterakcja::FormShow()
{
    // Showing the window drops an area mode left from before, so the first press does not go on
    // with an old shape.
    TrybObszaru = 0;
    LicznikObszaru = 100;
    LicznikOdswiezen = 0;
    PozycjaSkali = MXGlowneMapa::PoziomWZakresie(m_rys.Poziom);
    wlacz(1, 100);
    OdliczanieRozmiaru = 5;
    stan();
}

void TOMXGlowneMapaInterakcja::FormClose()
{
    wylacz(1);
    // Only the tile timer stops; the other two run on. The next FormShow sets the interval to 100
    // again.
    m_timery[1].interwal = 0;
}

// --- mouse ----------------------------------------------------------------------------------------

bool TOMXGlowneMapaInterakcja::AnimacjaTrwa() const
{
    return m_rys.AnimacjaTrwa;
}

bool TOMXGlowneMapaInterakcja::zajete() const
{
    // the hourglass, the replay, or a zoom step being fetched
    return Robocze::CzyKursorCzekaj() || AnimacjaTrwa() || !ZoomWlaczony;
}

void TOMXGlowneMapaInterakcja::stan() const
{
    wywolaj(okno.stanKontrolek);
}

QPoint TOMXGlowneMapaInterakcja::PikselWierzcholka(const velmo::MicroPoint &p) const
{
    // Vertices are kept as places on the earth, not as pixels, so an unfinished outline stays on
    // its spot when the map moves or changes level.
    const velmo::GeoPoint g = Robocze::PunktZMikrostopni(p);
    return m_mapa.PunktNaPiksel(g.lon, g.lat);
}

void TOMXGlowneMapaInterakcja::Im1MouseDown(int x, int y, int przycisk)
{
    if (zajete())
        return;
    // The menu commands wrzobszar1Click, wrzobszarwieloktny1Click and Kopiujwsprzdne1Click start
    // from this point.
    OstatnieKlikniecie = QPoint(x, y);
    m_pominMenu = false;
    if (TrybObszaru == 11) {
        if (przycisk == Lewy) {
            // A press less than 10 pixels from the first vertex on both axes closes the polygon
            // once two vertices exist. With the first at (100, 100), a press at (109, 91) closes
            // it and one at (110, 100) adds a vertex.
            if (PunktyObszaru.size() >= 2) {
                const QPoint p0 = PikselWierzcholka(PunktyObszaru.front());
                if (std::abs(x - p0.x()) < 10 && std::abs(y - p0.y()) < 10) {
                    zamknijWielokat();
                    return;
                }
            }
            velmo::GeoPoint g;
            g.lon = m_mapa.XNaDlugosc(x);
            g.lat = m_mapa.YNaSzerokosc(y);
            PunktyObszaru.push_back(Robocze::PunktNaMikrostopnie(g));
            wywolaj(okno.odswiezPole);
        } else if (przycisk == Prawy) {
            // The vertices stay in the list, but with both mode flags off Im1Paint no longer draws
            // them; the next polygon clears them.
            TrybObszaru = 0;
            TrybWielokata = false;
            KursorKrzyz = false;
            stan();
            wywolaj(okno.odswiezPole);
            m_pominMenu = true; // opened here, not again by the release
            wywolaj(okno.menu);
        }
        return;
    }
    // The rectangle's starting point came from the menu command, so the first left press here
    // finishes it and any other button cancels it.
    if (TrybObszaru == 1) {
        if (przycisk == Lewy) {
            utworzProstokat();
        } else {
            TrybObszaru = 0;
            wywolaj(okno.odswiezPole);
        }
        // The release of this press must not open the map's menu on top.
        m_pominMenu = true;
        return;
    }
    if (Pow2) {
        ZaznaczenieTrwa = true;
        Zaznaczenie1 = Zaznaczenie2 = QPoint(x, y);
        return;
    }
    if (Odl) {
        if (przycisk == Lewy) {
            if (!PomiarTrwa) {
                // Until the measurement is over, a right button release opens no menu.
                MenuPrzypiete = false;
                // Measurement points are numbered from 1, so slot 0 is not used. The pointer value
                // -1000 means that the mouse has not moved since the start.
                PomiarX[1] = x;
                PomiarY[1] = y;
                KursorPomiaru = QPoint(-1000, -1000);
                LiczbaPunktowPomiaru = 1;
                PomiarTrwa = true;
                stan();
            } else if (LiczbaPunktowPomiaru < 100 && KursorPomiaru.x() != -1000) {
                // The point added is the last pointer position from Im1MouseMove, not this press's
                // own coordinates, so it is exactly the end of the line on screen. A press before
                // any move adds nothing, and 100 points is the limit.
                ++LiczbaPunktowPomiaru;
                PomiarX[std::size_t(LiczbaPunktowPomiaru)] = KursorPomiaru.x();
                PomiarY[std::size_t(LiczbaPunktowPomiaru)] = KursorPomiaru.y();
            }
        } else if (przycisk == Prawy && PomiarTrwa) {
            koniecPomiaru();
        }
        return;
    }
    if (PunktPodKursorem >= 0) {
        if (!AnimacjaTrwa() && okno.wybierzPunkt)
            okno.wybierzPunkt(PunktPodKursorem);
        return;
    }
    Przeciaganie = true;
    StartPrzeciagania = QPoint(x, y);
    PrzesuniecieMapy = QPoint(0, 0);
}

void TOMXGlowneMapaInterakcja::koniecPomiaru()
{
    // The right press that ends the measurement is followed by its release, which must not open
    // the menu. TiSkalaTimer sets MenuPrzypiete again on its second tick.
    OdliczanieMenu = 2;
    PomiarTrwa = false;
    const bool linia = KursorPomiaru.x() != -1000;
    TekstOdl = QStringLiteral("Odległość");
    Odl = false;
    stan();
    if (linia)
        wywolaj(okno.odswiezPole);
}

// Adds up the legs between fixed points and, once the mouse has moved, the leg from the last point
// to the pointer; three points and a pointer make three legs. Pixels are turned into places by the
// map's present view on every call.
double TOMXGlowneMapaInterakcja::DlugoscPomiaru() const
{
    const auto geo = [this](int x, int y) {
        velmo::GeoPoint g;
        g.lon = m_mapa.XNaDlugosc(x);
        g.lat = m_mapa.YNaSzerokosc(y);
        return g;
    };
    double km = 0;
    for (int i = 2; i <= LiczbaPunktowPomiaru; ++i)
        km += Robocze::OdlegloscKm(geo(PomiarX[std::size_t(i - 1)], PomiarY[std::size_t(i - 1)]),
                                   geo(PomiarX[std::size_t(i)], PomiarY[std::size_t(i)]));
    if (LiczbaPunktowPomiaru >= 1 && KursorPomiaru.x() != -1000)
        km += Robocze::OdlegloscKm(geo(PomiarX[std::size_t(LiczbaPunktowPomiaru)],
                                       PomiarY[std::size_t(LiczbaPunktowPomiaru)]),
                                   geo(KursorPomiaru.x(), KursorPomiaru.y()));
    return km;
}

void TOMXGlowneMapaInterakcja::Im1MouseMove(int x, int y)
{
    wywolaj(okno.fokus);
    if (okno.dymekWidoczny && okno.dymekWidoczny()) {
        // The balloon closes on the 51st move after it opened; krokDymka sets the count back to 0.
        if (++LicznikRuchowDymka > 50)
            wywolaj(okno.zamknijDymek);
    }
    PozycjaAdresu = QPoint(x, y);
    // The next tick of Timer1 raises this to 1 and asks for the address; later ticks go past 1, so
    // a resting pointer asks once.
    LicznikBezruchu = 0;
    PozycjaObszaru = QPoint(x, y);
    LicznikObszaru = 0;
    wywolaj(okno.ukryjNazweObszaru);
    if (TrybObszaru == 11) {
        if (!PunktyObszaru.empty())
            KoniecLinii = QPoint(x, y);
        wywolaj(okno.odswiezPole);
        return;
    }
    if (TrybObszaru == 1) {
        RogRuchomy = QPoint(x, y);
        wywolaj(okno.odswiezPole);
        return;
    }
    if (Pow2) {
        if (ZaznaczenieTrwa) {
            Zaznaczenie2 = QPoint(x, y);
            wywolaj(okno.odswiezPole);
        }
        return;
    }
    if (Odl) {
        if (PomiarTrwa) {
            KursorPomiaru = QPoint(x, y);
            TekstOdl = velmo::mapy::TekstOdleglosci(DlugoscPomiaru());
            stan();
            wywolaj(okno.odswiezPole);
        }
        return;
    }
    // A move makes the found point stale. Only a point that krokDymka finds after the last move
    // can be picked by a press.
    PunktPodKursorem = -1;
    if (Przeciaganie) {
        PrzesuniecieMapy = QPoint(x - StartPrzeciagania.x(), y - StartPrzeciagania.y());
        wywolaj(okno.odswiezPole);
    }
    if (!(okno.dymekWidoczny && okno.dymekWidoczny())) {
        PozycjaDymka = QPoint(x, y);
        // The third Timer1 tick without a move looks for a track point, so the pointer has to rest
        // for roughly a second or more.
        OdliczanieDymka = 3;
    }
}

void TOMXGlowneMapaInterakcja::Im1MouseUp(int x, int y, int przycisk)
{
    // The flag is read before it is cleared, and cleared even when the map is busy, so it affects
    // just one release.
    const bool menu = przycisk == Prawy && !m_pominMenu;
    m_pominMenu = false;
    if (zajete())
        return;
    if (Pow2) {
        ZaznaczenieTrwa = false;
        Zaznaczenie2 = QPoint(x, y);
        zastosujZaznaczenie(QPoint(x, y));
        Pow2 = false;
        stan();
    } else if (Przeciaganie) {
        // With the drag ended and the offset at zero, Im1Paint goes back to the full bitmap in
        // place of the shifted copy.
        Przeciaganie = false;
        PrzesuniecieMapy = QPoint(0, 0);
        // The centre moves against the drag: dragging from longitude 21.0 to 21.2 moves it by
        // -0.2, which brings the grabbed place under the pointer. Both pixels must be converted
        // before rysujMape changes the view. A click without a move shifts by 0 and still redraws.
        m_rys.SrodekDl += m_mapa.XNaDlugosc(StartPrzeciagania.x()) - m_mapa.XNaDlugosc(x);
        m_rys.SrodekSzer += m_mapa.YNaSzerokosc(StartPrzeciagania.y()) - m_mapa.YNaSzerokosc(y);
        wywolaj(okno.wyczyscPokazPoz);
        if (okno.rysujMape)
            okno.rysujMape(true);
    }
    // the map's context menu, unless a measurement holds it back
    if (menu && MenuPrzypiete && TrybObszaru == 0)
        wywolaj(okno.menu);
}

void TOMXGlowneMapaInterakcja::Kolko(int delta, int x, int y)
{
    if (!ZoomWlaczony)
        return; // a step is being fetched: one at a time
    if (delta < 0) {
        pLMClick();
        return;
    }
    // The place under the pointer is read before the level changes; pLPClick uses it to keep that
    // place under the pointer and then drops the anchor. Zooming out uses no anchor and works
    // around the centre.
    PunktKotwicy = QPoint(x, y);
    KotwicaDl = m_mapa.XNaDlugosc(x);
    KotwicaSzer = m_mapa.YNaSzerokosc(y);
    pLPClick();
}

// --- zoom -----------------------------------------------------------------------------------------

void TOMXGlowneMapaInterakcja::ustawPoziom(int poziom)
{
    m_rys.Poziom = MXGlowneMapa::PoziomWZakresie(poziom);
    PozycjaSkali = m_rys.Poziom; // moved by code while the buttons are disabled
}

void TOMXGlowneMapaInterakcja::pLMClick()
{
    ZoomWlaczony = false;
    stan();
    ustawPoziom(m_rys.Poziom - 1);
    // One level down halves the scale, so the old picture at 50 percent fills in until the new one
    // is drawn.
    m_mapa.Podglad = true;
    m_mapa.PodgladSkali(50, 0, 0, m_rys.GolaMapa().isNull() ? nullptr : &m_rys.GolaMapa());
    wywolaj(okno.odswiezPole);
    if (okno.rysujMape)
        okno.rysujMape(true);
    ZoomWlaczony = true;
    stan();
}

void TOMXGlowneMapaInterakcja::pLPClick()
{
    ZoomWlaczony = false;
    stan();
    ustawPoziom(m_rys.Poziom + 1);
    m_mapa.Podglad = true;
    const QImage *gola = m_rys.GolaMapa().isNull() ? nullptr : &m_rys.GolaMapa();
    const QImage *b = m_mapa.Bitmapa();
    // An x of -100 means that there is no anchor, as when the button rather than the wheel was
    // used.
    const bool kotwica = PunktKotwicy.x() != -100;
    if (!kotwica || !b)
        m_mapa.PodgladSkali(200, 0, 0, gola);
    else
        m_mapa.PodgladSkali(200, PunktKotwicy.x() - b->width() / 2,
                            PunktKotwicy.y() - b->height() / 2, gola);
    wywolaj(okno.odswiezPole);
    // the preview stays on screen while the new picture is fetched (and moved to the anchor)
    if (b)
        m_podglad = b->copy();
    BezMalowania = true;
    if (okno.rysujMape)
        okno.rysujMape(true);
    if (kotwica) {
        // After the first drawing the anchor pixel shows another place. If it was 21.00 and now
        // reads 20.95, the centre moves by +0.05 and the second drawing puts 21.00 back under the
        // pointer.
        m_rys.SrodekDl += KotwicaDl - m_mapa.XNaDlugosc(PunktKotwicy.x());
        m_rys.SrodekSzer += KotwicaSzer - m_mapa.YNaSzerokosc(PunktKotwicy.y());
        PunktKotwicy = QPoint(-100, 0);
        if (okno.rysujMape)
            okno.rysujMape(true);
    }
    BezMalowania = false;
    m_podglad = QImage();
    wywolaj(okno.odswiezPole);
    ZoomWlaczony = true;
    stan();
}

void TOMXGlowneMapaInterakcja::sbSkala1Change(int pozycja)
{
    PozycjaSkali = pozycja;
    // Each change starts the countdown again, so quick dragging of the slider leads to one redraw,
    // for the position where it stops. Changes made during a zoom step start none.
    if (ZoomWlaczony)
        OdliczanieSkali = 2;
}

void TOMXGlowneMapaInterakcja::zastosujZaznaczenie(QPoint koniec)
{
    ZoomWlaczony = false;
    stan();
    double dl = m_rys.SrodekDl, szer = m_rys.SrodekSzer;
    int krok = 0;
    // The centre goes in and comes back through dl and szer, and krok is the change of level, not
    // the level itself; 0 keeps the present one.
    m_mapa.ZoomDoProstokata(Zaznaczenie1.x(), Zaznaczenie1.y(), koniec.x(), koniec.y(), dl, szer,
                            krok);
    m_rys.SrodekDl = dl;
    m_rys.SrodekSzer = szer;
    if (krok != 0)
        ustawPoziom(m_rys.Poziom + krok);
    wywolaj(okno.wyczyscPokazPoz);
    if (okno.rysujMape)
        okno.rysujMape(true);
    ZoomWlaczony = true;
    stan();
}

void TOMXGlowneMapaInterakcja::pPow1Click()
{
    wywolaj(okno.wyczyscPokazPoz);
    // With fewer than three route points the centre and level stay as they are, though the
    // position marking has already been cleared.
    if (m_dane.ListaPunktowTrasy.size() < 3)
        return;
    // The limits start the wrong way round, so the first point replaces both ends. Each route
    // point counts by its first event only.
    double s1 = 90, s2 = -90, d1 = 180, d2 = -180;
    for (const TRekPunktTrasy &p : m_dane.ListaPunktowTrasy) {
        const double s = m_dane.Szerokosc(p.PierwszeZdarzenie), d = m_dane.Dlugosc(p.PierwszeZdarzenie);
        s1 = std::min(s1, s);
        s2 = std::max(s2, s);
        d1 = std::min(d1, d);
        d2 = std::max(d2, d);
    }
    double dl = m_rys.SrodekDl, szer = m_rys.SrodekSzer;
    int krok = 0;
    m_mapa.ZoomDoObszaru(dl, szer, d1, s1, d2, s2, krok);
    m_rys.SrodekDl = dl;
    m_rys.SrodekSzer = szer;
    ustawPoziom(m_rys.Poziom + krok);
    stan();
    if (okno.rysujMape)
        okno.rysujMape(true);
}

void TOMXGlowneMapaInterakcja::pPow2Click(bool wcisniety)
{
    Pow2 = wcisniety;
    TrybObszaru = 0;
    ZaznaczenieTrwa = false;
    stan();
    wywolaj(okno.odswiezPole);
}

// PomiarTrwa is not touched, so Im1Paint goes on drawing the points, and after pressing the button
// again the next left press adds to the same line.
void TOMXGlowneMapaInterakcja::sbOdlClick(bool wcisniety)
{
    // releasing it by hand stops the updates but leaves the measurement as it was
    Odl = wcisniety;
    TrybObszaru = 0;
    stan();
    wywolaj(okno.odswiezPole);
}

// --- areas ---------------------------------------------------------------------------------------

QRect TOMXGlowneMapaInterakcja::ProstokatObszaru() const
{
    // RogObszaru is the middle of the rectangle, not a corner, and the pointer sets half the width
    // and height. A middle of (100, 100) and a pointer at (130, 90) give (70, 90) to (130, 110);
    // the direction of the move does not matter.
    const int dx = std::abs(RogRuchomy.x() - RogObszaru.x());
    const int dy = std::abs(RogRuchomy.y() - RogObszaru.y());
    return QRect(QPoint(RogObszaru.x() - dx, RogObszaru.y() - dy),
                 QPoint(RogObszaru.x() + dx, RogObszaru.y() + dy));
}

void TOMXGlowneMapaInterakcja::wrzobszar1Click()
{
    // Both points start at the press that came before the menu, so the rectangle has no extent
    // until the mouse moves.
    RogObszaru = RogRuchomy = OstatnieKlikniecie;
    TrybObszaru = 1;
}

void TOMXGlowneMapaInterakcja::wrzobszarwieloktny1Click()
{
    RogObszaru = RogRuchomy = OstatnieKlikniecie;
    TrybObszaru = 11;
    PunktyObszaru.clear();
    ObszarZamkniety = false;
    // Keeps Im1Paint from drawing a line to the pointer until the first move after a vertex is
    // set.
    KoniecLinii = QPoint(-1000, -1000);
    if (okno.rysujMape)
        okno.rysujMape(true);
    TrybWielokata = true;
    KursorKrzyz = true;
    stan();
}

void TOMXGlowneMapaInterakcja::utworzProstokat()
{
    const QRect r = ProstokatObszaru();
    const double szer1 = m_mapa.YNaSzerokosc(r.top());
    const double dl1 = m_mapa.XNaDlugosc(r.left());
    const double szer2 = m_mapa.YNaSzerokosc(r.bottom());
    const double dl2 = m_mapa.XNaDlugosc(r.right());
    // the mode ends before the dialog: nothing the user does meanwhile draws a rectangle
    TrybObszaru = 0;
    // Edytor, when set, goes before the global editor. With neither, no dialog opens but
    // poObszarze still ends the mode and refreshes. A null vertex list marks a rectangle given by
    // its corners.
    if (TOEdycjaObszarow *e = Edytor ? Edytor : OEdycjaObszarow)
        e->NowyObszar(nullptr, szer1, dl1, szer2, dl2);
    poObszarze();
}

void TOMXGlowneMapaInterakcja::zamknijWielokat()
{
    // The mode flags go off before the editor is called, as in utworzProstokat, so mouse events
    // during the dialog add no vertices. The polygon passes its vertices and leaves the corners at
    // 0.
    TrybObszaru = 0;
    TrybWielokata = false;
    KursorKrzyz = false;
    ObszarZamkniety = true;
    stan();
    if (TOEdycjaObszarow *e = Edytor ? Edytor : OEdycjaObszarow)
        e->NowyObszar(&PunktyObszaru, 0, 0, 0, 0);
    poObszarze();
}

void TOMXGlowneMapaInterakcja::poObszarze()
{
    TrybObszaru = 0;
    // the area table may have changed: every areas drawer loads it again
    velmo::mapy::obszaryZmienione();
    wywolaj(okno.odswiezPole);
    wywolaj(okno.odnowObszary);
    // The map is re-sized and redrawn by step 8 of Timer1Timer on the second tick, not at once.
    OdliczanieMapy = 2;
}

// --- other commands ------------------------------------------------------------------------------

void TOMXGlowneMapaInterakcja::Kopiujwsprzdne1Click()
{
    const double dl = m_mapa.XNaDlugosc(OstatnieKlikniecie.x());
    const double szer = m_mapa.YNaSzerokosc(OstatnieKlikniecie.y());
    if (oglowny)
        oglowny->KopiujWspolrzedne(szer, dl);
    Robocze::Komunikat(QStringLiteral("Współrzędne skopiowane"), QStringLiteral("Wykonano"));
}

void TOMXGlowneMapaInterakcja::Odwiemap1Click()
{
    // Set before the redraw, so that this drawing already finds it.
    m_mapa.Odswiez = true;
    if (okno.rysujMape)
        okno.rysujMape(true);
}

void TOMXGlowneMapaInterakcja::ustawZrodloMapy(int zrodlo)
{
    if (!oglowny)
        return;
    const TRekOpcjeZaaw &o = oglowny->OpcjeZaaw;
    // the satellite button switches between the web map's two types
    std::optional<int> satelita;
    if (zrodlo == 3)
        satelita = o.TrybMapyWektorowej() == 3 && o.MGSat() == 1 ? 0 : 1;
    velmo::mapy::UstawZrodloMapy(zrodlo, satelita);
    // The redraw is left to zastosujSkale two ticks later, so several quick switches end in one
    // drawing.
    OdliczanieSkali = 2;
    stan();
}

void TOMXGlowneMapaInterakcja::pMCClick()
{
    ustawZrodloMapy(2);
}

void TOMXGlowneMapaInterakcja::pGSClick()
{
    ustawZrodloMapy(3);
}

bool TOMXGlowneMapaInterakcja::SzukanieAdresuDostepne()
{
    // Without the main object mode 2 is assumed, which makes the search available.
    const int z = oglowny ? oglowny->OpcjeZaaw.TrybMapyWektorowej() : 2;
    return z == 1 || z == 2;
}

void TOMXGlowneMapaInterakcja::sbWyszWsp1Click(const QString &szer, const QString &dl)
{
    const double s = Robocze::TekstNaLiczbeDef(szer.trimmed().toLatin1(), 0);
    const double d = Robocze::TekstNaLiczbeDef(dl.trimmed().toLatin1(), 0);
    // PunktSzukany holds longitude first, the reverse of this method's own parameters.
    m_rys.PunktSzukany = {d, s};
    m_rys.SrodekSzer = s;
    m_rys.SrodekDl = d;
    if (okno.rysujMape)
        okno.rysujMape(true);
}

void TOMXGlowneMapaInterakcja::Button7Click()
{
    m_rys.PunktSzukany = {0, 0};
    double szer = 0, dl = 0;
    // The result arrives through the callback, which gives longitude first, while
    // PunktZWyszukiwania takes latitude first, hence the swap. The two local variables are not
    // read afterwards.
    m_mapa.SzukajAdresu(
            szer, dl, [this](double d, double s) { PunktZWyszukiwania(s, d); }, this);
}

void TOMXGlowneMapaInterakcja::PunktZWyszukiwania(double szer, double dl)
{
    m_rys.PunktSzukany = {dl, szer};
    m_rys.SrodekSzer = szer;
    m_rys.SrodekDl = dl;
    if (okno.rysujMape)
        okno.rysujMape(true);
}

std::pair<QString, QString> TOMXGlowneMapaInterakcja::Button8Click(const QString &gpsLat,
                                                                   const QString &gpsLon)
{
    return {MXGlowneMapa::Liczba4(MXGlowneMapa::GpsNaStopnie(gpsLat)),
            MXGlowneMapa::Liczba4(MXGlowneMapa::GpsNaStopnie(gpsLon))};
}

// --- painting ------------------------------------------------------------------------------------

void TOMXGlowneMapaInterakcja::Im1Paint(QPainter &p, int w, int h) const
{
    const QImage *b = m_mapa.Bitmapa();
    // During an anchored zoom step the saved preview is all that is drawn, with no shapes and no
    // attribution.
    if (BezMalowania) {
        if (!m_podglad.isNull())
            p.drawImage(0, 0, m_podglad);
        return;
    }
    if (Przeciaganie && PrzesuniecieMapy != QPoint(0, 0) && !m_rys.GolaMapa().isNull()) {
        // only the bare copy moves with the pointer; the map is fetched on release. White goes
        // only where the shifted copy leaves the box uncovered, so a frame costs one copy.
        const QRect kopia(PrzesuniecieMapy, m_rys.GolaMapa().size());
        // For an 800 x 600 copy moved right by 30 in a field of the same size, only the 30 pixel
        // strip on the left is filled.
        const QRegion odsloniete = QRegion(0, 0, w, h).subtracted(QRegion(kopia));
        for (const QRect &r : odsloniete)
            p.fillRect(r, Qt::white);
        p.drawImage(PrzesuniecieMapy, m_rys.GolaMapa());
    } else if (b && !b->isNull()) {
        p.drawImage(0, 0, *b);
    } else {
        p.fillRect(0, 0, w, h, QColor(236, 240, 244));
    }

    // the shapes being drawn
    p.save();
    if (TrybObszaru == 11 || (TrybWielokata && !PunktyObszaru.empty())) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(200, 0, 40), 2));
        p.setBrush(Qt::NoBrush);
        QPoint poprz;
        for (std::size_t i = 0; i < PunktyObszaru.size(); ++i) {
            const QPoint q = PikselWierzcholka(PunktyObszaru[i]);
            if (i > 0)
                p.drawLine(poprz, q);
            p.setBrush(QColor(200, 0, 40));
            p.drawEllipse(q, 3, 3);
            p.setBrush(Qt::NoBrush);
            poprz = q;
        }
        // After the loop poprz is the last vertex, where the line to the pointer begins.
        if (!PunktyObszaru.empty() && KoniecLinii.x() != -1000) {
            p.setRenderHint(QPainter::Antialiasing, false);
            piorOdwracajace(p);
            p.drawLine(poprz, KoniecLinii);
        }
    } else if (TrybObszaru == 1) {
        piorOdwracajace(p);
        const QRect r = ProstokatObszaru();
        // An untouched rectangle is one pixel by one, because QRect counts both end points, and is
        // not drawn.
        if (r.width() > 1 || r.height() > 1)
            p.drawRect(r);
    } else if (Pow2 && ZaznaczenieTrwa) {
        piorOdwracajace(p);
        // A drag up or to the left gives the corners in reverse order; normalized() puts them
        // right.
        p.drawRect(QRect(Zaznaczenie1, Zaznaczenie2).normalized());
    }
    if (PomiarTrwa && LiczbaPunktowPomiaru >= 1) {
        // One of the shapes above may have left the inverting mode on, and the measurement needs
        // ordinary drawing.
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(20, 20, 160), 2));
        for (int i = 1; i <= LiczbaPunktowPomiaru; ++i) {
            const QPoint q(PomiarX[std::size_t(i)], PomiarY[std::size_t(i)]);
            if (i > 1)
                p.drawLine(QPoint(PomiarX[std::size_t(i - 1)], PomiarY[std::size_t(i - 1)]), q);
            p.setBrush(Qt::white);
            p.drawEllipse(q, 3, 3);
            p.setBrush(Qt::NoBrush);
        }
        if (KursorPomiaru.x() != -1000) {
            p.setRenderHint(QPainter::Antialiasing, false);
            piorOdwracajace(p);
            p.drawLine(QPoint(PomiarX[std::size_t(LiczbaPunktowPomiaru)],
                              PomiarY[std::size_t(LiczbaPunktowPomiaru)]),
                       KursorPomiaru);
        }
    }
    // Ends the inverting mode and the pens of the shapes, so the attribution is drawn in plain
    // black.
    p.restore();

    // the map's attribution
    p.save();
    p.setPen(Qt::black);
    QFont f = p.font();
    f.setPixelSize(9); // the text fits the 90 pixels left for it
    p.setFont(f);
    const bool em = oglowny && oglowny->OpcjeZaaw.EM();
    // drawText places the baseline, so the ascent is added to put the top of the text 15 pixels
    // above the lower edge.
    p.drawText(QPoint(w - 90, h - 15 + QFontMetrics(f).ascent()), MXGlowneMapa::NapisMapy(em));
    p.restore();
}
