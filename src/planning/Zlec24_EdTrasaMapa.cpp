/*
 * Shows the route on a map and turns mouse, button and timer events into changes of view. A change
 * of centre or level ends in PobierzMapeWidoku, either at once through nowyWidok or after a
 * countdown run by Timer1Tick; it stores the plain map in Tlo, and RysujWarstwy then rebuilds
 * Rysunek from Tlo plus the overlays. Obraz adds the temporary tool shapes to a copy, so they
 * never enter either bitmap. The route itself stays in Logika and is read afresh at each drawing.
 * Zajety stops Timer1Tick from fetching during a pan or another fetch, so whatever sets it must
 * clear it.
 */
#include "planning/Zlec24_EdTrasaMapa.h"

#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczeKomunikaty.h"
#include "maps/EdycjaObszarow.h"
#include "maps/MapaWektorowa.h"
#include "maps/Obsl_Obszary.h"
#include "planning/Zlec24_EdTrasa.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Radius in pixels shared by the route points, the intermediate points and the searched address,
// so each mark is a circle 20 px across.
constexpr int kPromienZnaku = 10;

// The rectangle between two corners whichever way it was drawn, both corners inside it.
QRect miedzy(QPoint a, QPoint b)
{
    // The two-point QRect counts both corners as inside: (30, 5) and (10, 25) give left 10, top 5,
    // right 30, bottom 25, which is 21 px wide and not 20.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

// The size is set in pixels, not points, so the digits and letters keep their proportion to the
// circles whatever the screen's DPI.
QFont czcionkaZnakow()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    f.setBold(true);
    return f;
}
} // namespace

// UstawRozmiar comes last: it creates both bitmaps and starts the countdown, so the first fetch
// waits for Timer1Tick and finds a bitmap to draw into even if the window never sets a size.
TZlec24EdTrasaMapa::TZlec24EdTrasaMapa(TZlec24EdTrasaLogika &logika)
    : Logika(logika)
    , m_mapa(std::make_unique<TOMapaWektorowa>())
{
    const velmo::mapy::SrodekStartowy s = velmo::mapy::srodekStartowy();
    SrodekSzer = s.szer;
    SrodekDl = s.dl;
    nowaWarstwaObszarow();
    UstawRozmiar(100, 100);
}

// Defined here and not in the header because the unique_ptr members need the complete engine and
// layer types to delete them; the header has just forward declarations.
TZlec24EdTrasaMapa::~TZlec24EdTrasaMapa() = default;

// The old layer is destroyed, so a reference taken earlier from Obszary() is invalid after this
// call. The table is handed over again because the new layer starts without it; a null
// m_tabelaObszarow stands for the shared table.
void TZlec24EdTrasaMapa::nowaWarstwaObszarow()
{
    m_obszary = std::make_unique<TOObsl_Obszary>();
    m_obszary->UstawTabele(m_tabelaObszarow);
    m_obszary->DodajObszaryStale(std::nullopt);
    // a module made now has loaded nothing yet: its first drawing loads the areas
    velmo::mapy::obszaryZmienione();
}

void TZlec24EdTrasaMapa::UstawTabeleObszarow(std::shared_ptr<TOBXML_Obszary> tabela)
{
    m_tabelaObszarow = std::move(tabela);
    nowaWarstwaObszarow();
}

void TZlec24EdTrasaMapa::UstawRozmiar(int szer, int wys)
{
    // A size of 0 or less, as during a window's layout, would give a null QImage; 1 x 1 is the
    // smallest bitmap used.
    szer = std::max(szer, 1);
    wys = std::max(wys, 1);
    if (Rysunek.width() == szer && Rysunek.height() == wys)
        return;
    Rysunek = QImage(szer, wys, QImage::Format_RGB32);
    Rysunek.fill(Qt::white);
    Tlo = Rysunek.copy();
    // The engine gets the address of the member, not of a particular image. Rysunek may therefore
    // be assigned new contents later, but it must remain this same object.
    m_mapa->UstawBitmape(&Rysunek);
    OdliczanieMapy = 2;
}

void TZlec24EdTrasaMapa::Pokaz()
{
    // Starting at the maximum keeps the hover search from firing until the mouse moves: Timer1Tick
    // acts at the value 2, and just MouseMove takes the counter back to 0.
    LicznikSpoczynku = kLicznikSpoczynkuMaks;
    ObszarEtykietyId = -1;
    ObszarEtykietyNazwa.clear();
    PosredniPunkt = PosredniNumer = -1;
    Logika.UsuwanyPunkt = Logika.UsuwanyNumer = -1;
    // 0, 0 means that no address has been searched, so the mark of an earlier search disappears
    // when the editor opens again.
    SzukanySzer = SzukanyDl = 0;
    if (okno.ustawPasek)
        okno.ustawPasek(Poziom);
    OdliczanieMapy = 2;
}

void TZlec24EdTrasaMapa::Zamknij()
{
    // With all four countdowns at 0, timer ticks that still arrive after closing start neither a
    // fetch nor a redraw.
    OdliczanieMapy = OdliczanieWarstw = OczekiwanieKafli = OdliczaniePaska = 0;
}

// Longitude comes first here and in ZPiksela, while the engine's view calls in PobierzMapeWidoku
// take latitude first. Both are doubles, so the compiler won't notice a swap.
QPoint TZlec24EdTrasaMapa::NaPiksel(double dl, double szer) const
{
    return m_mapa->PunktNaPiksel(dl, szer);
}

void TZlec24EdTrasaMapa::ZPiksela(QPoint p, double &dl, double &szer) const
{
    const velmo::GeoPoint g = m_mapa->PikselNaPunktGeo(p);
    dl = g.lon;
    szer = g.lat;
}

// The right and bottom limits are exclusive. In a picture 300 px wide, margin 0 accepts x from 0
// to 299 and margin 50 accepts 50 to 249; at a width of 100 or less, margin 50 accepts nothing.
bool TZlec24EdTrasaMapa::WewnatrzRysunku(QPoint p, int margines) const
{
    return p.x() >= margines && p.y() >= margines && p.x() < Rysunek.width() - margines
           && p.y() < Rysunek.height() - margines;
}

// Takes a level that may be out of range, such as the current one plus an engine's zoom step: 13 +
// 3 becomes 14. The slider is told the clamped level, so the two stay equal.
void TZlec24EdTrasaMapa::ustawPoziom(int poziom)
{
    Poziom = std::clamp(poziom, kMinPoziom, kMaxPoziom);
    if (okno.ustawPasek)
        okno.ustawPasek(Poziom);
}

// ---- the map picture and the overlays ---------------------------------------------------------

void TZlec24EdTrasaMapa::PobierzMapeWidoku()
{
    if (Rysunek.isNull())
        return;
    // Held until the picture and overlays are complete, so a timer tick arriving meanwhile can't
    // start a second fetch. Each way out below has to release it.
    Zajety = true;
    // With a tile server one view takes several calls. The first sets the view; later ones,
    // recognised by OczekiwanieKafli above 0, just draw the tiles that have arrived. A nonzero
    // result sets the wait to 2 again and zero ends it, so a caller wanting a new view must zero
    // OczekiwanieKafli first.
    if (m_mapa->CzySerwerKafelkowy()) {
        if (OczekiwanieKafli > 0)
            OczekiwanieKafli = m_mapa->RysujPobraneKafelki() != 0 ? 2 : 0;
        else
            OczekiwanieKafli = m_mapa->UstawWidok(SrodekSzer, SrodekDl, Poziom) != 0 ? 2 : 0;
    } else {
        const int r = m_mapa->PobierzMape(SrodekSzer, SrodekDl, Poziom);
        // On failure Tlo and Rysunek keep their last good contents and nothing here schedules
        // another try. A busy engine is passed over without a message.
        if (r != 0) {
            Zajety = false;
            if (r != TOMapaWektorowa::Zajety)
                Robocze::KomunikatOkna(0, 0, QStringLiteral("Map error:") + QString::number(r),
                                       QStringLiteral("Warning"));
            return;
        }
    }
    ++LiczbaPobran;
    if (Rysunek.format() != QImage::Format_RGB32)
        Rysunek = Rysunek.convertToFormat(QImage::Format_RGB32);
    // Taken before the overlays are drawn: RysujWarstwy starts from this copy each time, and the
    // pan in Obraz shifts it.
    Tlo = Rysunek.copy();
    RysujWarstwy();
    Zajety = false;
}

void TZlec24EdTrasaMapa::rysujTraseDrogowa(QImage &cel) const
{
    const std::vector<TPunktTrasy> &t = Logika.TrasaDrogowa;
    if (t.empty())
        return;
    const int W = cel.width(), H = cel.height();
    QPolygon linia;
    linia.reserve(qsizetype(t.size()));
    for (const TPunktTrasy &p : t) {
        const QPoint q = NaPiksel(p.Dlugosc, p.Szerokosc);
        // Keeps points strictly inside the picture, x from 1 to 98 at a width of 100. Dropped
        // points aren't clipped to the edge: the line joins the kept neighbours directly.
        if (q.x() > 0 && q.y() > 0 && q.x() < W - 1 && q.y() < H - 1)
            linia << q;
    }
    if (linia.isEmpty())
        return;
    // the road route on a layer of its own (kept between drawings), blended in with 60 % of the
    // map kept
    if (m_warstwa.size() != cel.size())
        m_warstwa = QImage(cel.size(), QImage::Format_RGB32);
    // The fill is the same white that is passed to NalozBitmape below. Without antialiasing the
    // layer holds pure red and pure white, with no mixed edge pixels that would match neither.
    m_warstwa.fill(Qt::white);
    {
        QPainter p(&m_warstwa);
        QPen pioro(QColor(255, 0, 0), 15, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pioro);
        // A polyline of one point has no segment to draw, so a lone point is drawn as a dot, 15 px
        // wide from the round pen.
        if (linia.size() == 1)
            p.drawPoint(linia.front());
        else
            p.drawPolyline(linia);
    }
    Robocze::NalozBitmape(m_warstwa, cel, velmo::kolorRGB(255, 255, 255), 60);
}

void TZlec24EdTrasaMapa::rysujPosrednie(QPainter &p) const
{
    p.setFont(czcionkaZnakow());
    // Intermediate points are stored with the point that ends their leg. The first point ends no
    // leg, so the loop starts at 1.
    for (int i = 1; i < Logika.LiczbaPunktow(); ++i) {
        const TRekPunktTrasyZlec24 &pt = Logika.Trasa.Punkty[std::size_t(i)];
        // The stored count is limited to eight, so a larger value in the record can't read past
        // the places for them.
        const int n = std::min(pt.LiczbaPosrednich, TZlec24EdTrasaLogika::kMaksPosrednich);
        for (int j = 0; j < n; ++j) {
            const velmo::MicroPoint &m = pt.Posrednie[std::size_t(j)];
            // The record holds millionths of a degree with x as the longitude: 21012345 becomes
            // 21.012345.
            const QPoint q = NaPiksel(m.x / 1e6, m.y / 1e6);
            p.setPen(QColor(255, 0, 0));
            p.setBrush(QColor(255, 0, 0));
            p.drawEllipse(q, kPromienZnaku, kPromienZnaku);
            const int nr = j + 1;
            // The letters follow the order along the leg: number 1 gives a, number 8 gives h. They
            // set these marks apart from the route points, which carry digits.
            const QChar litera = nr >= 1 && nr <= 8 ? QChar(char16_t(u'a' + nr - 1)) : QChar(u'p');
            p.setPen(Qt::white);
            p.drawText(QRect(q.x() - 4, q.y() - 7, 20, 16), Qt::AlignLeft | Qt::AlignTop,
                       QString(litera));
        }
    }
}

void TZlec24EdTrasaMapa::rysujPunkty(QPainter &p) const
{
    p.setFont(czcionkaZnakow());
    for (int i = 0; i < Logika.LiczbaPunktow(); ++i) {
        const TRekPunktTrasyZlec24 &pt = Logika.Trasa.Punkty[std::size_t(i)];
        // A point whose area was not found has the centre 0, 0 and is left out, but it keeps its
        // number: with the second of three missing, the map shows 1 and 3.
        if (!TZlec24EdTrasaLogika::MaSrodek(pt))
            continue;
        const QPoint q = NaPiksel(pt.SrodekDl, pt.SrodekSz);
        if (!WewnatrzRysunku(q))
            continue;
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(255, 0, 0));
        p.drawEllipse(q, kPromienZnaku, kPromienZnaku);
        p.setPen(QColor(255, 255, 0));
        p.drawText(QRect(q.x() - 4, q.y() - 6, 30, 16), Qt::AlignLeft | Qt::AlignTop,
                   QString::number(i + 1));
        Narysowane.push_back(i);
    }
}

// A name "Baza" with distance 12 gives "Baza  (12km)"; a distance of 0 or less leaves the name
// alone. One known time is enough for the time line, the other then reading "-:-", as in "-:- -
// 06:30". The name line is present even when empty, so the list has at least one entry.
QStringList TZlec24EdTrasaMapa::LinieEtykiety(const TRekPunktTrasyZlec24 &pt)
{
    QStringList linie;
    linie << (pt.I_PE > 0 ? pt.S_PA + QStringLiteral("  (") + QString::number(pt.I_PE)
                                    + QStringLiteral("km)")
                          : pt.S_PA);
    if (!pt.S_PF.isEmpty())
        linie << pt.S_PF;
    if (pt.D_PB > 0 || pt.D_PC > 0)
        linie << TZlec24EdTrasaLogika::TekstGodziny(pt.D_PB) + QStringLiteral(" - ")
                         + TZlec24EdTrasaLogika::TekstGodziny(pt.D_PC);
    if (pt.I_PD)
        linie << QStringLiteral("STOP usługi");
    return linie;
}

void TZlec24EdTrasaMapa::rysujEtykietePunktu(QPainter &p) const
{
    // Wybrany is a plain row index that isn't adjusted when points are removed, so it is checked
    // against the present length at each drawing.
    if (Wybrany < 0 || Wybrany >= Logika.LiczbaPunktow())
        return;
    const TRekPunktTrasyZlec24 &pt = Logika.Trasa.Punkty[std::size_t(Wybrany)];
    if (!TZlec24EdTrasaLogika::MaSrodek(pt))
        return;
    const QPoint q = NaPiksel(pt.SrodekDl, pt.SrodekSz);
    if (!WewnatrzRysunku(q))
        return;
    const QStringList linie = LinieEtykiety(pt);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    p.setFont(f);
    const QFontMetrics fm(f);
    int szer = 0;
    for (const QString &l : linie)
        szer = std::max(szer, fm.horizontalAdvance(l));
    const int wysLinii = fm.height();
    const int wys = wysLinii * int(linie.size());
    const QRect blok(q.x() - szer / 2, q.y() - wys / 2, szer, wys);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(249, 243, 217));
    p.drawRoundedRect(QRectF(blok.adjusted(-5, -5, 5, 5)).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::black);
    for (int i = 0; i < int(linie.size()); ++i)
        p.drawText(QRect(blok.left() - 5, blok.top() + i * wysLinii, szer + 10, wysLinii),
                   Qt::AlignHCenter | Qt::AlignVCenter, linie[i]);
}

void TZlec24EdTrasaMapa::nowyWidok()
{
    // tiles still awaited belong to the view before: the new one is set, not drawn from them
    OczekiwanieKafli = 0;
    PobierzMapeWidoku();
}

// Can be called as often as needed without a fetch, since it starts from Tlo and nothing
// accumulates. The order is the stacking order: road route, intermediate points, areas, then
// points, label and searched address on top.
void TZlec24EdTrasaMapa::RysujWarstwy()
{
    if (Tlo.isNull())
        return;
    Narysowane.clear();
    Rysunek = Tlo.copy();
    rysujTraseDrogowa(Rysunek);
    {
        // The block ends this painter before the area layer draws through the engine, which was
        // given the same bitmap. Qt allows one active painter on an image, so the next block opens
        // a new one.
        QPainter p(&Rysunek);
        p.setRenderHint(QPainter::Antialiasing, true);
        rysujPosrednie(p);
    }
    if (PokazObszary || PokazStale)
        m_obszary->RysujObszary(*m_mapa, -1, PokazObszary, PokazStale, true, false);
    {
        QPainter p(&Rysunek);
        p.setRenderHint(QPainter::Antialiasing, true);
        rysujPunkty(p);
        rysujEtykietePunktu(p);
        if (SzukanyDl != 0 || SzukanySzer != 0) {
            const QPoint q = NaPiksel(SzukanyDl, SzukanySzer);
            if (WewnatrzRysunku(q)) {
                p.setPen(QColor(255, 0, 0));
                p.setBrush(QColor(255, 0, 0));
                p.drawEllipse(q, kPromienZnaku, kPromienZnaku);
            }
        }
    }
    if (okno.odswiezPole)
        okno.odswiezPole();
}

QImage TZlec24EdTrasaMapa::Obraz() const
{
    // During a pan just the plain map moves with the mouse, over white where no map is loaded; the
    // overlays return when it ends. The engine's view is untouched until then.
    if (Wleczenie) {
        QImage img(Rysunek.size(), QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.drawImage(WleczenieTeraz - WleczenieStart, Tlo);
        return img;
    }
    // Gumka holds kBrakGumki until the mouse has moved after the first click; before that there is
    // no line to draw.
    const bool gumka = PomiarTrwa && Gumka.x() != kBrakGumki;
    if (!TrybObszaru && !ProstokatZoomu && !gumka)
        return Rysunek;
    QImage img = Rysunek.copy();
    QPainter p(&img);
    // the inverting pen: drawn twice over the same pixels gives the picture back
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // White under XOR inverts each pixel: (10, 20, 30) becomes (245, 235, 225), so the outline
    // shows on light and dark map alike.
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::NoBrush);
    if (TrybObszaru)
        p.drawRect(miedzy(ObszarStart, ObszarKoniec));
    if (ProstokatZoomu)
        p.drawRect(miedzy(ZoomStart, ZoomKoniec));
    if (gumka) {
        QPolygon l;
        for (int i = 0; i < LiczbaPomiarow; ++i)
            l << Pomiary[std::size_t(i)];
        l << Gumka;
        p.drawPolyline(l);
    }
    return img;
}

// ---- timers and zoom --------------------------------------------------------------------------

void TZlec24EdTrasaMapa::Timer1Tick()
{
    // MouseMove sets the counter to 0, so the value 2 is reached on the second tick after the
    // mouse came to rest. It then climbs to the maximum and stays there, so one rest makes one
    // search.
    if (LicznikSpoczynku < kLicznikSpoczynkuMaks)
        ++LicznikSpoczynku;
    if (LicznikSpoczynku == 2) {
        TTrafienieObszaru w;
        int pi = -1, nr = -1;
        // An area's label wins over an intermediate point beneath it, and just one of the two is
        // remembered. PrzygotujMenu later decides from this result what the menu offers.
        if (m_obszary->ObszarPrzyEtykiecie(Spoczynek.x(), Spoczynek.y(), w)) {
            ObszarEtykietyId = w.Id;
            ObszarEtykietyNazwa = w.Nazwa;
            EtykietaWidoczna = true;
            TekstEtykiety = w.Nazwa;
        } else if (Logika.PosredniPrzy(
                           Spoczynek, 9, [this](double dl, double sz) { return NaPiksel(dl, sz); },
                           pi, nr)) {
            PosredniPunkt = pi;
            PosredniNumer = nr;
            EtykietaWidoczna = true;
            TekstEtykiety = kTekstPosredniego;
        }
        if (EtykietaWidoczna && okno.pokazEtykiete)
            okno.pokazEtykiete(TekstEtykiety, Spoczynek - QPoint(0, 20));
    }
    // A scheduled view goes before awaited tiles. Without one, a wait of 2 drops to 1 on the first
    // tick, and the next tick either waits again, when the tile state is 1, or draws what has
    // arrived. While Zajety is set both counters stand still.
    if (!Zajety) {
        if (OdliczanieMapy <= 0) {
            if (OczekiwanieKafli > 1) {
                --OczekiwanieKafli;
            } else if (OczekiwanieKafli == 1) {
                if (m_mapa->StanKafelkow() == 1)
                    OczekiwanieKafli = 2;
                else
                    PobierzMapeWidoku();
            }
        } else if (--OdliczanieMapy == 0) {
            PobierzMapeWidoku();
        }
    }
    if (OdliczanieWarstw > 0 && --OdliczanieWarstw == 0)
        RysujWarstwy();
}

void TZlec24EdTrasaMapa::ZmianaPaska()
{
    // Each movement of the slider starts the count again, so a long drag of the slider leads to
    // one fetch after it stops.
    OdliczaniePaska = 2;
}

void TZlec24EdTrasaMapa::TiSkalaTick(int wartosc)
{
    // The count 2 becomes 1 and returns, 1 becomes 0 and goes on, and 0 returns at once, so the
    // view changes once for each series of movements.
    if (OdliczaniePaska <= 0 || --OdliczaniePaska > 0)
        return;
    // The slider is disabled during the fetch so that it can't ask for another level meanwhile.
    // Poziom is set directly, not by ustawPoziom, because the slider already shows this value.
    if (okno.wlaczPasek)
        okno.wlaczPasek(false);
    Poziom = std::clamp(wartosc, kMinPoziom, kMaxPoziom);
    nowyWidok();
    if (okno.wlaczPasek)
        okno.wlaczPasek(true);
}

void TZlec24EdTrasaMapa::SkalaMinus()
{
    if (Poziom <= kMinPoziom)
        return;
    ustawPoziom(Poziom - 1);
    nowyWidok();
}

void TZlec24EdTrasaMapa::SkalaPlus()
{
    if (Poziom >= kMaxPoziom)
        return;
    ustawPoziom(Poziom + 1);
    nowyWidok();
}

// Pressing the button just arms the tool; the rectangle starts with the next MouseDown. An area
// being drawn is ended first, because MouseDown and MouseMove test TrybObszaru before the other
// tools and would keep the mouse for it.
void TZlec24EdTrasaMapa::UstawZaznaczanie(bool wcisniety)
{
    if (TrybObszaru)
        ZakonczTworzenie();
    Zaznaczanie = wcisniety;
    if (!wcisniety)
        ProstokatZoomu = false;
}

void TZlec24EdTrasaMapa::UstawPomiar(bool wcisniety)
{
    if (TrybObszaru)
        ZakonczTworzenie();
    Pomiar = wcisniety;
    // Releasing the button in the middle of a measurement discards its points. If none is running,
    // the text and canvas are left as they are.
    if (!wcisniety && PomiarTrwa) {
        PomiarTrwa = false;
        LiczbaPomiarow = 0;
        Gumka = QPoint(kBrakGumki, kBrakGumki);
        if (okno.odswiezPole)
            okno.odswiezPole();
        if (okno.tekstOdleglosci)
            okno.tekstOdleglosci(QStringLiteral("Odległość"));
    }
}

// ---- the mouse --------------------------------------------------------------------------------

void TZlec24EdTrasaMapa::MouseDown(Qt::MouseButton przycisk, QPoint p)
{
    PozycjaMenu = p;
    if (TrybObszaru) {
        if (przycisk != Qt::LeftButton) {
            TrybObszaru = false;
            if (okno.odswiezPole)
                okno.odswiezPole();
            return;
        }
        ObszarKoniec = p;
        const QRect r = miedzy(ObszarStart, ObszarKoniec);
        // the corners as the area table keeps them: the smaller latitude and longitude first
        const double szerGora = m_mapa->YNaSzerokosc(r.top());
        const double szerDol = m_mapa->YNaSzerokosc(r.bottom());
        const double dlLewa = m_mapa->XNaDlugosc(r.left()), dlPrawa = m_mapa->XNaDlugosc(r.right());
        const double szer1 = std::min(szerGora, szerDol), szer2 = std::max(szerGora, szerDol);
        const double dl1 = std::min(dlLewa, dlPrawa), dl2 = std::max(dlLewa, dlPrawa);
        // Cleared before the dialog is called, so mouse movement while the dialog is open doesn't
        // stretch the rectangle, and Obraz stops drawing it.
        TrybObszaru = false;
        if (okno.nowyObszar) {
            okno.nowyObszar(szer1, dl1, szer2, dl2);
        } else if (OEdycjaObszarow) {
            OEdycjaObszarow->TrybEksportuNowego = 2;
            OEdycjaObszarow->NowyObszar(nullptr, szer1, dl1, szer2, dl2);
        }
        ZakonczTworzenie();
        return;
    }
    if (Zaznaczanie) {
        ProstokatZoomu = true;
        ZoomStart = ZoomKoniec = p;
        return;
    }
    if (!Pomiar) {
        // only the left button drags the map: the right one opens the menu, whose loop takes the
        // release, and a drag left running would keep the map busy for good
        if (przycisk != Qt::LeftButton)
            return;
        // Keeps Timer1Tick from replacing the map under the drag: the shift of the centre is
        // worked out in MouseUp from the view in which the drag began.
        Zajety = true;
        Wleczenie = true;
        WleczenieStart = WleczenieTeraz = p;
        return;
    }
    if (przycisk == Qt::LeftButton) {
        if (!PomiarTrwa) {
            PomiarTrwa = true;
            Pomiary[0] = p;
            LiczbaPomiarow = 1;
            Gumka = QPoint(kBrakGumki, kBrakGumki);
        } else if (LiczbaPomiarow < kMaksPomiarow && Gumka.x() != kBrakGumki) {
            // The new vertex is the last position from MouseMove, not the click's own. Past
            // kMaksPomiarow points clicks add nothing, though the rubber band still follows the
            // mouse.
            Pomiary[std::size_t(LiczbaPomiarow++)] = Gumka;
        }
    } else if (przycisk == Qt::RightButton && PomiarTrwa) {
        // The measurement is cleared before zwolnijPomiar, so if releasing the button leads back
        // to UstawPomiar(false), that call finds nothing left to discard.
        PomiarTrwa = false;
        const bool gumka = Gumka.x() != kBrakGumki;
        LiczbaPomiarow = 0;
        Gumka = QPoint(kBrakGumki, kBrakGumki);
        if (gumka && okno.odswiezPole)
            okno.odswiezPole();
        if (okno.tekstOdleglosci)
            okno.tekstOdleglosci(QStringLiteral("Odległość"));
        Pomiar = false;
        if (okno.zwolnijPomiar)
            okno.zwolnijPomiar();
    }
}

// One tool at a time gets the movement, in the same priority as MouseDown. With none active the
// movement serves the hover search, which returns without a repaint because the canvas itself
// hasn't changed.
void TZlec24EdTrasaMapa::MouseMove(QPoint p)
{
    if (TrybObszaru) {
        ObszarKoniec = p;
    } else if (ProstokatZoomu) {
        ZoomKoniec = p;
    } else if (Wleczenie) {
        WleczenieTeraz = p;
    } else if (PomiarTrwa) {
        Gumka = p;
        if (okno.tekstOdleglosci)
            okno.tekstOdleglosci(TekstPomiaru(DlugoscPomiaruKm()));
    } else {
        const bool etykietaObszaru = EtykietaWidoczna && ObszarEtykietyId != -1;
        if (etykietaObszaru
            && (std::abs(p.x() - Spoczynek.x()) <= 3 || std::abs(p.y() - Spoczynek.y()) <= 3))
            return;
        if (EtykietaWidoczna) {
            EtykietaWidoczna = false;
            // the intermediate point found goes with its label: the menu must not offer to
            // remove a point the mouse has left
            PosredniPunkt = PosredniNumer = -1;
            if (okno.ukryjEtykiete)
                okno.ukryjEtykiete();
        }
        ObszarEtykietyId = -1;
        ObszarEtykietyNazwa.clear();
        LicznikSpoczynku = 0;
        Spoczynek = p;
        return;
    }
    if (okno.odswiezPole)
        okno.odswiezPole();
}

void TZlec24EdTrasaMapa::MouseUp(Qt::MouseButton, QPoint p)
{
    if (Zaznaczanie && ProstokatZoomu) {
        ProstokatZoomu = false;
        ZoomKoniec = p;
        // The engine starts from the present centre and gives back the new one with a level step
        // relative to the current level, hence Poziom + krok.
        double dl = SrodekDl, szer = SrodekSzer;
        int krok = 0;
        m_mapa->ZoomDoProstokata(ZoomStart.x(), ZoomStart.y(), ZoomKoniec.x(), ZoomKoniec.y(), dl,
                                 szer, krok);
        SrodekDl = dl;
        SrodekSzer = szer;
        ustawPoziom(Poziom + krok);
        OczekiwanieKafli = 0;
        OdliczaniePaska = 0;
        PobierzMapeWidoku();
        Zaznaczanie = false;
        if (okno.zwolnijZaznaczenie)
            okno.zwolnijZaznaczenie();
    } else if (Wleczenie) {
        Wleczenie = false;
        // Both positions are converted in the old view and the centre moves against the drag: from
        // longitude 21.00 to 21.10 it goes 0.10 west, so the place gripped ends up under the
        // mouse.
        SrodekSzer += m_mapa->YNaSzerokosc(WleczenieStart.y()) - m_mapa->YNaSzerokosc(p.y());
        SrodekDl += m_mapa->XNaDlugosc(WleczenieStart.x()) - m_mapa->XNaDlugosc(p.x());
        // Otherwise the coming fetch would just draw tiles still awaited for the old view and
        // never set the new centre. The two-tick delay lets several short drags share one fetch.
        OczekiwanieKafli = 0;
        OdliczanieMapy = 2;
        if (okno.odswiezPole)
            okno.odswiezPole();
    }
    Zajety = false;
}

// Adds the fixed legs and the one to the rubber band: 2 km, 3 km and 1.5 km give 6.5. The vertices
// are kept as pixels and converted at each call, so the result belongs to the view shown at that
// moment.
double TZlec24EdTrasaMapa::DlugoscPomiaruKm() const
{
    double km = 0;
    auto geo = [this](QPoint q) {
        return m_mapa->PikselNaPunktGeo(q);
    };
    for (int i = 1; i < LiczbaPomiarow; ++i)
        km += Robocze::OdlegloscKm(geo(Pomiary[std::size_t(i - 1)]), geo(Pomiary[std::size_t(i)]));
    if (LiczbaPomiarow > 0 && Gumka.x() != kBrakGumki)
        km += Robocze::OdlegloscKm(geo(Pomiary[std::size_t(LiczbaPomiarow - 1)]), geo(Gumka));
    return km;
}

QString TZlec24EdTrasaMapa::TekstPomiaru(double km)
{
    return velmo::mapy::TekstOdleglosci(km);
}

// ---- the buttons ------------------------------------------------------------------------------

void TZlec24EdTrasaMapa::PokazCalaTrase()
{
    bool jest = false;
    double dl1 = 0, szer1 = 0, dl2 = 0, szer2 = 0;
    for (const TRekPunktTrasyZlec24 &p : Logika.Trasa.Punkty) {
        if (!TZlec24EdTrasaLogika::MaSrodek(p))
            continue;
        // The first known centre seeds all four limits; starting from zeros would stretch the box
        // to 0, 0. A single point leaves a box of no size.
        if (!jest) {
            dl1 = dl2 = p.SrodekDl;
            szer1 = szer2 = p.SrodekSz;
            jest = true;
            continue;
        }
        dl1 = std::min(dl1, p.SrodekDl);
        dl2 = std::max(dl2, p.SrodekDl);
        szer1 = std::min(szer1, p.SrodekSz);
        szer2 = std::max(szer2, p.SrodekSz);
    }
    if (!jest)
        return;
    double dl = SrodekDl, szer = SrodekSzer;
    int krok = 0;
    // Just the level step is used from this call. The centre is set below to the middle of the
    // box, so longitudes 19 and 23 give 21.
    m_mapa->ZoomDoObszaru(dl, szer, dl1, szer1, dl2, szer2, krok);
    ustawPoziom(Poziom + krok);
    SrodekDl = (dl1 + dl2) / 2;
    SrodekSzer = (szer1 + szer2) / 2;
    nowyWidok();
}

void TZlec24EdTrasaMapa::SzukajAdresu()
{
    double szer = 0, dl = 0;
    const int r = okno.szukajAdresu ? okno.szukajAdresu(szer, dl) : m_mapa->SzukajAdresu(szer, dl);
    // A nonzero result leaves the view and the earlier mark untouched. On success the place
    // becomes both the centre and the red mark, and the level stays the same.
    if (r != 0)
        return;
    SzukanySzer = SrodekSzer = szer;
    SzukanyDl = SrodekDl = dl;
    nowyWidok();
}

void TZlec24EdTrasaMapa::KlasyObszarow()
{
    if (okno.wybierzKlasy)
        okno.wybierzKlasy(*m_obszary);
    else
        m_obszary->WybierzWyswietlane();
    // The choice is complete by now, so the next tick reloads; ZmianaWyswietlania waits two ticks
    // so that several changes in a row can share one reload.
    OdliczanieMapy = 1;
}

void TZlec24EdTrasaMapa::ZmianaWyswietlania()
{
    OdliczanieMapy = 2;
}

// The selection isn't changed here. Wybrany has to be set before the call for the redraw to show
// this point's label.
void TZlec24EdTrasaMapa::CentrujNaPunkcie(int wiersz)
{
    if (wiersz < 0 || wiersz >= Logika.LiczbaPunktow())
        return;
    const TRekPunktTrasyZlec24 &p = Logika.Trasa.Punkty[std::size_t(wiersz)];
    if (!TZlec24EdTrasaLogika::MaSrodek(p))
        return;
    if (WewnatrzRysunku(NaPiksel(p.SrodekDl, p.SrodekSz), 50)) {
        RysujWarstwy();
        return;
    }
    SrodekDl = p.SrodekDl;
    SrodekSzer = p.SrodekSz;
    nowyWidok();
}

// ---- the menu and a new area ------------------------------------------------------------------

void TZlec24EdTrasaMapa::PrzygotujMenu(QPoint p)
{
    PozycjaMenu = p;
    const bool etykietaObszaru = EtykietaWidoczna && ObszarEtykietyId != -1;
    Menu.ObszarDoDodania = -1;
    Menu.NazwaObszaruDoDodania.clear();
    if (!Logika.Edycja()) {
        Menu.Tworz = Menu.DodajObszar = false;
    } else if (etykietaObszaru) {
        Menu.ObszarDoDodania = ObszarEtykietyId;
        Menu.NazwaObszaruDoDodania = ObszarEtykietyNazwa;
        Menu.Tworz = false;
        Menu.DodajObszar = true;
    } else {
        Menu.Tworz = true;
        Menu.DodajObszar = false;
        // The hovered intermediate point passes to Logika as the pending removal and is forgotten
        // here, so the same hover can't offer it twice. With none hovered, the pending removal is
        // cleared so that an older one can't be carried out.
        if (PosredniPunkt != -1) {
            Menu.UsunPosredni = true;
            Logika.UsuwanyPunkt = PosredniPunkt;
            Logika.UsuwanyNumer = PosredniNumer;
            PosredniPunkt = PosredniNumer = -1;
        } else {
            Menu.UsunPosredni = false;
            Logika.UsuwanyPunkt = Logika.UsuwanyNumer = -1;
        }
    }
    Menu.TrzeciAktywny = true;
}

void TZlec24EdTrasaMapa::TworzObszar()
{
    TrybObszaru = true;
    // The rectangle starts empty at the place where the menu opened and grows with MouseMove until
    // the next MouseDown.
    ObszarStart = ObszarKoniec = PozycjaMenu;
}

// Also runs when another tool is chosen in the middle of a drawing, so it must work without a new
// area having been made. The overlays are redrawn at once on the present map, and the full reload
// follows after two ticks.
void TZlec24EdTrasaMapa::ZakonczTworzenie()
{
    TrybObszaru = false;
    // the new area shows: the layer made anew, the areas drawn when a tick asks for them
    nowaWarstwaObszarow();
    if (PokazObszary || PokazStale)
        RysujWarstwy();
    else if (okno.odswiezPole)
        okno.odswiezPole();
    OdliczanieMapy = 2;
}
