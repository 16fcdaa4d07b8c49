/*
 * Drives a map on which a plan's checkpoints are shown and edited, working directly on the
 * editor's checkpoint list and holding no copy of it. Mouse and button methods mostly change the
 * centre, the level or the list and then set a countdown; the timer runs the countdowns down and
 * does the drawing. A refresh fetches the map into the picture, keeps a clean copy as background
 * and draws the overlay, so the overlay can be renewed without a new fetch. Drags, frames and
 * measuring lines are added to the image handed out for painting. The window is reached through
 * optional hooks, tested before use.
 */
#include "planning/PlanyTras_DefTrasaMapaLogika.h"

#include "core/Oglowny.h"
#include "core/OpcjeZaaw.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczeLiczby.h"
#include "maps/EdycjaObszarow.h"
#include "maps/MapaWektorowa.h"
#include "maps/Obsl_Obszary.h"
#include "planning/PlanyTras_DefLogika.h"
#include "tables/BXML_Obszary.h"
#include "tables/TabeleWspolne.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Checkpoint times are minutes counted on across days, so the remainder by this gives the time of
// day and the quotient the day, from 0.
constexpr int kMinutDnia = 1440;
constexpr int kPromienCheckpointu = 5;
constexpr int kPromienSzukanego = 10;

// The rectangle between two corners whichever way it was drawn, both corners inside it.
QRect prostokatPlanuMapy(QPoint a, QPoint b)
{
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

// The size is in pixels, so the label boxes, whose margins are also fixed in pixels, keep their
// proportions at any screen resolution.
QFont czcionkaEtykietPlanu()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    return f;
}

// Both coordinates must be 0 for the centre to count as unknown; a centre lying on just the
// equator or just the zero meridian is still a known one.
bool maSrodekPlanu(const TRekCheckpointEdycji &e)
{
    return e.SrodekDl != 0 || e.SrodekSz != 0;
}

} // namespace

// The editor is held by reference and must outlive this object. The size is set last: that call
// creates the picture and hands it to the map module, which has no bitmap before it.
TPlanyTras_DefTrasaMapaLogika::TPlanyTras_DefTrasaMapaLogika(TPlanyTras_DefLogika &edytor)
    : Edytor(edytor)
    , m_mapa(std::make_unique<TOMapaWektorowa>())
{
    const velmo::mapy::SrodekStartowy s = velmo::mapy::srodekStartowy();
    SrodekSzer = s.szer;
    SrodekDl = s.dl;
    nowaWarstwaObszarow();
    UstawRozmiar(100, 100);
}

TPlanyTras_DefTrasaMapaLogika::~TPlanyTras_DefTrasaMapaLogika() = default;

void TPlanyTras_DefTrasaMapaLogika::nowaWarstwaObszarow()
{
    m_obszary = std::make_unique<TOObsl_Obszary>();
    m_obszary->UstawTabele(m_tabelaObszarow);
    m_obszary->DodajObszaryStale(std::nullopt);
    // a module made now has loaded nothing yet: its first drawing loads the areas
    velmo::mapy::obszaryZmienione();
}

// The table is kept as well as passed on, because the area layer is rebuilt later, after a new
// area or an export, and must get the same table again.
void TPlanyTras_DefTrasaMapaLogika::UstawTabeleObszarow(std::shared_ptr<TOBXML_Obszary> tabela)
{
    m_tabelaObszarow = std::move(tabela);
    nowaWarstwaObszarow();
}

QSize TPlanyTras_DefTrasaMapaLogika::RozmiarMapy(QSize klient)
{
    return QSize(std::max(klient.width() - kSzerokoscBoku, 1),
                 std::max(klient.height() - kWysokoscDolu, 1));
}

// Sizes below 1 are raised to 1, so the picture is never null afterwards. An unchanged size
// returns early and costs no new fetch. The map module is given the address of the member, which
// stays valid when another image is assigned to it later.
void TPlanyTras_DefTrasaMapaLogika::UstawRozmiar(int szer, int wys)
{
    szer = std::max(szer, 1);
    wys = std::max(wys, 1);
    if (Rysunek.width() == szer && Rysunek.height() == wys)
        return;
    Rysunek = QImage(szer, wys, QImage::Format_RGB32);
    Rysunek.fill(Qt::white);
    Tlo = Rysunek.copy();
    m_mapa->UstawBitmape(&Rysunek);
    // A run of size changes sets the countdown back to 2 each time, so the map is fetched once the
    // size has settled and not at every step.
    OdliczanieMapy = 2;
}

void TPlanyTras_DefTrasaMapaLogika::Pokaz()
{
    Zatwierdzono = false;
    SzukanySzer = SzukanyDl = 0;
    TrybObszaru = false;
    LicznikSpoczynku = kLicznikSpoczynkuMaks;
    ObszarMyszId = ObszarMyszIdSerwera = -1;
    ObszarMyszNazwa.clear();
    PanelWidoczny = false;
    if (okno.ustawPasek)
        okno.ustawPasek(PoziomSkali);
    OdliczanieMapy = 2;
    // The fit to the route needs a drawn map to calculate from; if none is there when this runs
    // out, the timer sets it to 2 again.
    OdliczanieCalosci = 2;
}

void TPlanyTras_DefTrasaMapaLogika::Zamknij()
{
    // With these counters at 0 later timer ticks fetch no map, draw no overlay and do not fit the
    // route, until something sets a countdown again.
    OdliczanieMapy = OdliczanieNakladki = OdliczanieCalosci = OczekiwanieKafli = 0;
    OdliczaniePaska = 0;
}

void TPlanyTras_DefTrasaMapaLogika::ZamknijPrzyciskiem()
{
    // Pokaz clears this flag and Zamknij leaves it alone, so after closing it tells whether the
    // window was left through this button with editing allowed.
    if (!TylkoPodglad)
        Zatwierdzono = true;
}

void TPlanyTras_DefTrasaMapaLogika::ustawPoziom(int poziom)
{
    // Callers pass the level plus a step without checking the range; the clamp keeps it valid, and
    // the bar receives the clamped value rather than the requested one.
    PoziomSkali = std::clamp(poziom, kMinPoziom, kMaxPoziom);
    if (okno.ustawPasek)
        okno.ustawPasek(PoziomSkali);
}

void TPlanyTras_DefTrasaMapaLogika::nowyWidok()
{
    // tiles still awaited belong to the view before: the new one is set, not drawn from them
    OczekiwanieKafli = 0;
    OdswiezMape();
}

// ---- the map picture and the overlay ----------------------------------------------------------

void TPlanyTras_DefTrasaMapaLogika::OdswiezMape()
{
    if (Rysunek.isNull())
        return;
    Zajety = true;
    // With a tile server a non-zero wait means the view is already set and the tiles that have
    // arrived are drawn; zero means the view itself must be set first. Either call returns
    // non-zero while there is more to wait for, and the wait then starts again at 2.
    if (m_mapa->CzySerwerKafelkowy()) {
        if (OczekiwanieKafli != 0)
            OczekiwanieKafli = m_mapa->RysujPobraneKafelki() != 0 ? 2 : 0;
        else
            OczekiwanieKafli = m_mapa->UstawWidok(SrodekSzer, SrodekDl, PoziomSkali) != 0 ? 2 : 0;
    } else {
        const int r = m_mapa->PobierzMape(SrodekSzer, SrodekDl, PoziomSkali);
        // On failure the background is not replaced and PierwszyRysunek is not cleared, so the
        // first fit to the route goes on waiting. A busy module is no error for the user and gives
        // no message.
        if (r != 0) {
            // the overlay stays as it was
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
    // The copy is taken before anything is drawn over the map. RysujNakladke starts from it every
    // time, and a drag shows it shifted.
    Tlo = Rysunek.copy();
    RysujNakladke();
    PierwszyRysunek = false;
    Zajety = false;
}

// Returns null outside the list, so callers also use it as the range check, for instance with -1
// for no selection. The pointer leads into the editor's vector and must not be kept across a call
// that adds or removes checkpoints.
const TRekCheckpointEdycji *TPlanyTras_DefTrasaMapaLogika::checkpoint(int i) const
{
    if (i < 0 || i >= int(Edytor.Checkpointy.size()))
        return nullptr;
    return &Edytor.Checkpointy[std::size_t(i)];
}

// Draws the dots and, if asked, the labels. Returns the index of the first checkpoint in the
// selected one's area that lies outside the picture, or -1. The match is by area, so the index may
// differ from the selected one.
int TPlanyTras_DefTrasaMapaLogika::RysujCheckpointy(QPainter &p, QSize rozmiar, bool etykiety) const
{
    const std::vector<TRekCheckpointEdycji> &lista = Edytor.Checkpointy;
    const TRekCheckpointEdycji *wybrany = checkpoint(Wybrany);
    const std::int32_t obszarWybranego = wybrany ? wybrany->Checkpoint.I_O : -1;
    // the positions of each area's checkpoints, in list order: one label an area
    QHash<std::int32_t, QString> pozycje;
    // A route through areas A, B, A gives A the text "1, 3" and B the text "2", so an area visited
    // twice still has a single label that names both visits.
    if (etykiety) {
        pozycje.reserve(qsizetype(lista.size()));
        for (std::size_t i = 0; i < lista.size(); ++i) {
            QString &t = pozycje[lista[i].Checkpoint.I_O];
            if (!t.isEmpty())
                t += QStringLiteral(", ");
            t += QString::number(i + 1);
        }
    }
    const QPen czarne(Qt::black, 1);
    const QBrush czerwony(QColor(255, 0, 0));
    QHash<std::int32_t, bool> narysowane;
    int poza = -1;
    p.setPen(czarne);
    p.setBrush(czerwony);
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const TRekCheckpointEdycji &e = lista[i];
        const QPoint q = m_mapa->PunktNaPiksel(e.SrodekDl, e.SrodekSz);
        const bool wybranegoObszaru = e.Checkpoint.I_O == obszarWybranego;
        // Points exactly on the edge count as outside. Skipping here, before the label is marked
        // as drawn, also saves making a label image for a point that is not visible.
        if (!(q.x() > 0 && q.y() > 0 && q.x() < rozmiar.width() && q.y() < rozmiar.height())) {
            if (wybranegoObszaru && poza == -1)
                poza = int(i);
            continue;
        }
        p.drawEllipse(q, kPromienCheckpointu, kPromienCheckpointu);
        if (!etykiety)
            continue;
        // the same area's label is the same text at the same place: drawn once
        bool &juz = narysowane[e.Checkpoint.I_O];
        if (juz)
            continue;
        juz = true;
        const QImage &l
                = etykieta(pozycje.value(e.Checkpoint.I_O) + QStringLiteral(". ") + e.NazwaObszaru,
                           wybranegoObszaru);
        // the box from 5 pixels left of the text to 5 right of it, 5 to 20 pixels below the point
        const int szer = l.width() - 11;
        // For a text 60 pixels wide the image is 71 wide and szer is 60, so the image starts 35
        // pixels left of the point and the text inside it 30 left, which centres it.
        p.drawImage(QPoint(q.x() - szer / 2 - 5, q.y() + 5), l);
    }
    return poza;
}

// Makes each label once and then returns it from one of two buffers, for the selected and the
// ordinary colour, keyed by the text. The reference points into the buffer, and a later call may
// insert or clear, so use it before calling again.
const QImage &TPlanyTras_DefTrasaMapaLogika::etykieta(const QString &tekst, bool wybrana) const
{
    QHash<QString, QImage> &bufor = m_etykiety[wybrana ? 1 : 0];
    if (const auto it = bufor.constFind(tekst); it != bufor.constEnd())
        return *it;
    // the plan's labels are few; the buffer only must not grow without end over long edits
    if (bufor.size() > 4096)
        bufor.clear();
    const QFont f = czcionkaEtykietPlanu();
    const QFontMetrics fm(f);
    const int szer = fm.horizontalAdvance(tekst);
    // A one-pixel outline on a rectangle of szer + 10 by 16 covers one pixel more each way, hence
    // 11 and 17; a smaller image would cut off the right and bottom edges.
    QImage img(szer + 11, 17, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is copied into the buffer.
        QPainter p(&img);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(velmo::toQRgb(wybrana ? kTloEtykietyWybranej : kTloEtykiety)));
        p.drawRoundedRect(QRect(0, 0, szer + 10, 16), 5, 5);
        p.setFont(f);
        // centred on the point, its top 6 pixels below it
        p.drawText(QPoint(5, 1 + fm.ascent()), tekst);
    }
    return *bufor.insert(tekst, img);
}

void TPlanyTras_DefTrasaMapaLogika::RysujNakladke()
{
    if (Tlo.isNull())
        return;
    // Starting from the clean map removes the old dots and labels. Without it, moved or deleted
    // checkpoints would stay in the picture.
    Rysunek = Tlo.copy();
    if (PokazObszary || PokazStale)
        m_obszary->RysujObszary(*m_mapa, -1, PokazObszary, PokazStale, true, false);
    int poza = -1;
    {
        QPainter p(&Rysunek);
        poza = RysujCheckpointy(p, Rysunek.size(), true);
        if (SzukanyDl != 0 || SzukanySzer != 0) {
            const QPoint q = m_mapa->PunktNaPiksel(SzukanyDl, SzukanySzer);
            if (q.x() > 0 && q.y() > 0 && q.x() < Rysunek.width() && q.y() < Rysunek.height()) {
                p.setPen(QColor(255, 0, 0));
                p.setBrush(QColor(255, 0, 0));
                p.drawEllipse(q, kPromienSzukanego, kPromienSzukanego);
            }
        }
    }
    // the map follows the selected checkpoint's area out of the picture; an area without a known
    // centre would send it to (0, 0), where nothing of the plan lies
    if (const TRekCheckpointEdycji *e = checkpoint(poza); e && maSrodekPlanu(*e)) {
        // The next tick fetches the map around this centre. The checkpoint is then inside the
        // picture, so the following overlay reports -1 and the recentring stops by itself.
        SrodekDl = e->SrodekDl;
        SrodekSzer = e->SrodekSz;
        OdliczanieMapy = 1;
    }
    if (okno.odswiezPole)
        okno.odswiezPole();
}

QImage TPlanyTras_DefTrasaMapaLogika::Obraz() const
{
    // During a drag the clean map is shown moved by the pointer's path, with white where no map
    // has been fetched. The overlay returns with the refresh after the release.
    if (Wleczenie) {
        QImage img(Rysunek.size(), QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.drawImage(WleczenieTeraz - WleczenieStart, Tlo);
        return img;
    }
    const bool gumka = PomiarTrwa && Gumka.x() != kBrakGumki;
    if (!TrybObszaru && !ProstokatZoomu && !gumka)
        return Rysunek;
    // Frames and the measuring line go on a copy, so Rysunek stays free of them and the next
    // repaint needs no undoing.
    QImage img = Rysunek.copy();
    QPainter p(&img);
    // the inverting pen: drawn twice over the same pixels gives the picture back
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::NoBrush);
    if (TrybObszaru)
        p.drawRect(ProstokatObszaru());
    if (ProstokatZoomu)
        p.drawRect(prostokatPlanuMapy(ZoomStart, ZoomKoniec));
    if (gumka) {
        // the segments measured so far stay drawn, the rubber line ends at the pointer
        QPolygon linia;
        for (int i = 0; i < LiczbaPomiarow; ++i)
            linia << Pomiary[std::size_t(i)];
        linia << Gumka;
        p.drawPolyline(linia);
    }
    return img;
}

// ---- the timers and the zoom ------------------------------------------------------------------

void TPlanyTras_DefTrasaMapaLogika::Timer1Tick()
{
    // 1. hover
    if (LicznikSpoczynku < kLicznikSpoczynkuMaks)
        ++LicznikSpoczynku;
    // MouseMove sets the count to 0 while the pointer wanders, so this is reached on the second
    // tick after it comes to rest.
    if (LicznikSpoczynku == 2) {
        TTrafienieObszaru w;
        if (m_obszary->ObszarPrzyEtykiecie(Spoczynek.x(), Spoczynek.y(), w)) {
            ObszarMyszId = w.Id;
            // The area's own id and its server id are kept apart: checkpoints are matched by the
            // server id, and -1 marks an area that has none.
            ObszarMyszIdSerwera = w.Rekord && w.Rekord->IdSerwera > 0 ? w.Rekord->IdSerwera : -1;
            ObszarMyszNazwa = w.Nazwa;
            PunktObszaru = Spoczynek;
            LiniePanelu = ListaObszaruPodKursorem();
            const bool linie = !LiniePanelu.isEmpty();
            PanelWidoczny = true;
            if (okno.pokazPanel)
                okno.pokazPanel(ObszarMyszNazwa, LiniePanelu, PunktObszaru,
                                linie ? kWysokoscListyPanelu : 0,
                                linie ? kWysokoscPanelu : kWysokoscPustegoPanelu);
        } else {
            ObszarMyszId = ObszarMyszIdSerwera = -1;
        }
    }
    // 2. nothing more while the map is being refreshed
    if (Zajety)
        return;
    // 3. the map refresh, or the tile polling
    if (OdliczanieMapy > 0) {
        // A countdown of 2 fires on the second tick and 1 on the next. Setting it again before it
        // ends puts the refresh off, which joins quick successive changes into one fetch.
        if (--OdliczanieMapy == 0)
            OdswiezMape();
    } else if (OczekiwanieKafli > 1) {
        // A wait of 2 drops to 1 here, and the next tick asks for the tile state. State 1 sets the
        // wait back to 2, so the module is asked on every second tick; any other state draws what
        // has arrived.
        --OczekiwanieKafli;
    } else if (OczekiwanieKafli == 1) {
        if (m_mapa->StanKafelkow() == 1)
            OczekiwanieKafli = 2;
        else
            OdswiezMape();
    }
    // 4. the overlay
    if (OdliczanieNakladki > 0 && --OdliczanieNakladki == 0)
        RysujNakladke();
    // 5. the fit to the route, once a map picture is there
    if (OdliczanieCalosci > 0 && --OdliczanieCalosci == 0) {
        if (PierwszyRysunek)
            OdliczanieCalosci = 2;
        else
            PokazCalaTrase();
    }
}

// The zoom buttons move the bar themselves and redraw at once; ZoomTrwa keeps a bar change
// reported meanwhile from starting a second redraw.
void TPlanyTras_DefTrasaMapaLogika::ZmianaPaska()
{
    if (!ZoomTrwa)
        OdliczaniePaska = 2;
}

void TPlanyTras_DefTrasaMapaLogika::TiSkalaTick(int wartosc)
{
    // Returns when no change is pending or the count has not yet reached 0. After a bar change
    // sets 2, the first tick leaves 1 and the second applies the bar's value.
    if (OdliczaniePaska <= 0 || --OdliczaniePaska > 0)
        return;
    if (okno.wlaczSkale)
        okno.wlaczSkale(false);
    PoziomSkali = std::clamp(wartosc, kMinPoziom, kMaxPoziom);
    nowyWidok();
    if (okno.wlaczSkale)
        okno.wlaczSkale(true);
}

void TPlanyTras_DefTrasaMapaLogika::SkalaMinus()
{
    if (PoziomSkali <= kMinPoziom)
        return;
    ZoomTrwa = true;
    ustawPoziom(PoziomSkali - 1);
    // Drops a bar change still waiting to be applied, since this redraw already uses the newest
    // level.
    OdliczaniePaska = 0;
    nowyWidok();
    ZoomTrwa = false;
}

void TPlanyTras_DefTrasaMapaLogika::SkalaPlus()
{
    if (PoziomSkali >= kMaxPoziom)
        return;
    ZoomTrwa = true;
    ustawPoziom(PoziomSkali + 1);
    OdliczaniePaska = 0;
    nowyWidok();
    ZoomTrwa = false;
}

void TPlanyTras_DefTrasaMapaLogika::UstawZaznaczanie(bool wcisniety)
{
    // An unfinished area frame is ended first, because MouseDown tests that mode before the others
    // and would take the next click for the area.
    if (TrybObszaru)
        ZakonczTworzenie();
    Zaznaczanie = wcisniety;
    if (!wcisniety)
        ProstokatZoomu = false;
}

void TPlanyTras_DefTrasaMapaLogika::UstawPomiar(bool wcisniety)
{
    if (TrybObszaru)
        ZakonczTworzenie();
    Pomiar = wcisniety;
    if (!wcisniety && PomiarTrwa) {
        PomiarTrwa = false;
        LiczbaPomiarow = 0;
        // This x value marks that there is no rubber line yet. Obraz, the length and the adding of
        // points all test it, so it must be reset whenever measuring starts or ends.
        Gumka = QPoint(kBrakGumki, kBrakGumki);
        if (okno.odswiezPole)
            okno.odswiezPole();
        if (okno.tekstOdleglosci)
            okno.tekstOdleglosci(kOdleglosc);
    }
}

// ---- the mouse --------------------------------------------------------------------------------

QRect TPlanyTras_DefTrasaMapaLogika::ProstokatObszaru() const
{
    // The first point is the centre of the frame, not a corner. From (100, 100) with the pointer
    // at (130, 120) the frame runs from (70, 80) to (130, 120), whichever way the pointer went.
    const int dx = std::abs(ObszarKoniec.x() - ObszarStart.x());
    const int dy = std::abs(ObszarKoniec.y() - ObszarStart.y());
    return QRect(QPoint(ObszarStart.x() - dx, ObszarStart.y() - dy),
                 QPoint(ObszarStart.x() + dx, ObszarStart.y() + dy));
}

void TPlanyTras_DefTrasaMapaLogika::MouseDown(Qt::MouseButton przycisk, QPoint p)
{
    // Kept for every button before any mode is looked at: TworzObszar later centres the new area
    // on the last press.
    OstatnieWcisniecie = p;
    if (TrybObszaru) {
        if (przycisk != Qt::LeftButton) {
            TrybObszaru = false;
            if (okno.odswiezPole)
                okno.odswiezPole();
            return;
        }
        ObszarKoniec = p;
        const QRect r = ProstokatObszaru();
        // The corners are turned into degrees with the present view, top left first and bottom
        // right second, before the callback can change anything.
        const double szer1 = m_mapa->YNaSzerokosc(r.top());
        const double dl1 = m_mapa->XNaDlugosc(r.left());
        const double szer2 = m_mapa->YNaSzerokosc(r.bottom());
        const double dl2 = m_mapa->XNaDlugosc(r.right());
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
    if (Pomiar) {
        if (przycisk == Qt::LeftButton) {
            if (!PomiarTrwa) {
                PomiarTrwa = true;
                Pomiary[0] = p;
                LiczbaPomiarow = 1;
                Gumka = QPoint(kBrakGumki, kBrakGumki);
            } else if (LiczbaPomiarow < kMaksPomiarow && Gumka.x() != kBrakGumki) {
                // The end of the rubber line becomes the next fixed point, so nothing is added
                // before the pointer has moved after the first click. The count check keeps the
                // index inside the array.
                Pomiary[std::size_t(LiczbaPomiarow++)] = Gumka;
            }
        } else if (przycisk == Qt::RightButton && PomiarTrwa) {
            PomiarTrwa = false;
            LiczbaPomiarow = 0;
            Gumka = QPoint(kBrakGumki, kBrakGumki);
            if (okno.odswiezPole)
                okno.odswiezPole();
            if (okno.tekstOdleglosci)
                okno.tekstOdleglosci(kOdleglosc);
            Pomiar = false;
            if (okno.zwolnijPomiar)
                okno.zwolnijPomiar();
        }
        return;
    }
    // only the left button pans: the right one opens the popup, whose loop takes the release,
    // and a pan left running would keep the map busy for good
    if (przycisk != Qt::LeftButton)
        return;
    // The timer does no map work while this is set, so the background being dragged is not
    // replaced under the pointer. MouseUp clears it and schedules the refresh.
    Zajety = true;
    Wleczenie = true;
    WleczenieStart = WleczenieTeraz = p;
}

void TPlanyTras_DefTrasaMapaLogika::MouseMove(QPoint p)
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
        if (ObszarMyszId != -1
            && (std::abs(p.x() - PunktObszaru.x()) <= 3 || std::abs(p.y() - PunktObszaru.y()) <= 3))
            return;
        if (PanelWidoczny) {
            PanelWidoczny = false;
            if (okno.ukryjPanel)
                okno.ukryjPanel();
        }
        // Moving on restarts the wait for the area panel at the new position.
        PunktObszaru = QPoint();
        LicznikSpoczynku = 0;
        Spoczynek = p;
        return;
    }
    if (okno.odswiezPole)
        okno.odswiezPole();
}

void TPlanyTras_DefTrasaMapaLogika::MouseUp(Qt::MouseButton, QPoint p)
{
    if (Zaznaczanie && ProstokatZoomu) {
        ProstokatZoomu = false;
        ZoomKoniec = p;
        double dl = SrodekDl, szer = SrodekSzer;
        int krok = 0;
        m_mapa->ZoomDoProstokata(ZoomStart.x(), ZoomStart.y(), ZoomKoniec.x(), ZoomKoniec.y(), dl,
                                 szer, krok);
        SrodekDl = dl;
        SrodekSzer = szer;
        // krok is a change of level and not a level; ustawPoziom limits the sum.
        ustawPoziom(PoziomSkali + krok);
        OdliczaniePaska = 0;
        nowyWidok();
        // One press of the zoom button serves one rectangle; the window is told to release the
        // button, so that the next drag pans again.
        Zaznaczanie = false;
        if (okno.zwolnijZaznaczenie)
            okno.zwolnijZaznaczenie();
    } else if (Wleczenie) {
        Wleczenie = false;
        // The centre moves by the difference between the start and end points in degrees. Dragging
        // the map 50 pixels to the right moves the centre west by the longitude those 50 pixels
        // span.
        SrodekSzer += m_mapa->YNaSzerokosc(WleczenieStart.y()) - m_mapa->YNaSzerokosc(p.y());
        SrodekDl += m_mapa->XNaDlugosc(WleczenieStart.x()) - m_mapa->XNaDlugosc(p.x());
        OczekiwanieKafli = 0;
        OdliczanieMapy = 2;
        Zajety = false;
        if (okno.odswiezPole)
            okno.odswiezPole();
    }
}

QString TPlanyTras_DefTrasaMapaLogika::TekstWspolrzednych(QPoint p) const
{
    const velmo::GeoPoint g = m_mapa->PikselNaPunktGeo(p);
    // Longitude comes first, and each number is cut to six characters, not rounded: 21.01987 shows
    // as "21.019".
    return QString::number(g.lon, 'g', 15).left(6) + QStringLiteral(", ")
           + QString::number(g.lat, 'g', 15).left(6);
}

QString TPlanyTras_DefTrasaMapaLogika::TekstWspolrzednychDDMM(QPoint p) const
{
    const velmo::GeoPoint g = m_mapa->PikselNaPunktGeo(p);
    int dd = 0, ul = 0, sd = 0, su = 0;
    Robocze::StopnieNaDDMM(g.lon, dd, ul);
    Robocze::StopnieNaDDMM(g.lat, sd, su);
    return QString::fromLatin1(Robocze::DDMMNaTekst(dd, ul)) + QStringLiteral("  ")
           + QString::fromLatin1(Robocze::DDMMNaTekst(sd, su));
}

// Adds the fixed segments and then the open one up to the pointer. Points are stored as pixels and
// converted at every call, so the result follows the view that is current at that moment.
double TPlanyTras_DefTrasaMapaLogika::DlugoscPomiaruKm() const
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

QString TPlanyTras_DefTrasaMapaLogika::TekstPomiaru(double km)
{
    return velmo::mapy::TekstOdleglosci(km);
}

// ---- the map popup and a new area -------------------------------------------------------------

bool TPlanyTras_DefTrasaMapaLogika::TworzObszarWlaczony() const
{
    return !Zaznaczanie && !Pomiar && !TylkoPodglad;
}

void TPlanyTras_DefTrasaMapaLogika::TworzObszar()
{
    if (!TworzObszarWlaczony())
        return;
    TrybObszaru = true;
    ObszarStart = ObszarKoniec = OstatnieWcisniecie;
}

void TPlanyTras_DefTrasaMapaLogika::ZakonczTworzenie()
{
    TrybObszaru = false;
    // the new area shows: the prepared areas made anew and drawn when either box asks for them
    nowaWarstwaObszarow();
    if (PokazObszary || PokazStale)
        RysujNakladke();
    else if (okno.odswiezPole)
        okno.odswiezPole();
    OdliczanieMapy = 2;
}

// ---- the buttons ------------------------------------------------------------------------------

void TPlanyTras_DefTrasaMapaLogika::PokazCalaTrase()
{
    // the smallest rectangle of the known centres; a checkpoint whose area has none would
    // stretch it to (0, 0), a whole hemisphere away from the plan
    bool jest = false;
    // With known centres at 19, 50 and 21, 52 and a third checkpoint at 0, 0, the rectangle runs
    // from 19, 50 to 21, 52. The first known centre sets all four limits, as starting from zeros
    // would pull the rectangle there.
    double dl1 = 0, szer1 = 0, dl2 = 0, szer2 = 0;
    for (const TRekCheckpointEdycji &e : Edytor.Checkpointy) {
        if (!maSrodekPlanu(e))
            continue;
        if (!jest) {
            dl1 = dl2 = e.SrodekDl;
            szer1 = szer2 = e.SrodekSz;
            jest = true;
            continue;
        }
        dl1 = std::min(dl1, e.SrodekDl);
        dl2 = std::max(dl2, e.SrodekDl);
        szer1 = std::min(szer1, e.SrodekSz);
        szer2 = std::max(szer2, e.SrodekSz);
    }
    // An empty list, or one without a known centre, leaves the view as it is.
    if (!jest)
        return;
    double dl = SrodekDl, szer = SrodekSzer;
    int krok = 0;
    m_mapa->ZoomDoObszaru(dl, szer, dl1, szer1, dl2, szer2, krok);
    SrodekDl = dl;
    SrodekSzer = szer;
    ustawPoziom(PoziomSkali + krok);
    nowyWidok();
}

void TPlanyTras_DefTrasaMapaLogika::PokazPunkt(const QString &szer, const QString &dl)
{
    // Sets the searched point without moving the centre, so it shows only if it lies in the
    // current view. When both values are 0 the overlay draws no point.
    SzukanySzer = Robocze::TekstNaLiczbeDef(szer.trimmed().toUtf8(), 0);
    SzukanyDl = Robocze::TekstNaLiczbeDef(dl.trimmed().toUtf8(), 0);
    OdswiezMape();
}

void TPlanyTras_DefTrasaMapaLogika::SzukajAdresu()
{
    double szer = 0, dl = 0;
    const int r = okno.szukajAdresu ? okno.szukajAdresu(szer, dl) : m_mapa->SzukajAdresu(szer, dl);
    // Anything but 0 leaves the earlier searched point and the view unchanged.
    if (r != 0)
        return;
    SzukanySzer = SrodekSzer = szer;
    SzukanyDl = SrodekDl = dl;
    nowyWidok();
}

void TPlanyTras_DefTrasaMapaLogika::KlasyObszarow()
{
    if (okno.wybierzKlasy)
        okno.wybierzKlasy(*m_obszary);
    else
        m_obszary->WybierzWyswietlane();
    OdliczanieMapy = 1;
}

void TPlanyTras_DefTrasaMapaLogika::ZmianaObszarow()
{
    OdliczanieMapy = 2;
}

void TPlanyTras_DefTrasaMapaLogika::ZmianaObszarowStalych()
{
    // taken at the next redraw
}

bool TPlanyTras_DefTrasaMapaLogika::SatelitaWidoczny()
{
    return oglowny && oglowny->OpcjeZaaw.TrybMapyWektorowej() == 3;
}

bool TPlanyTras_DefTrasaMapaLogika::SatelitaWcisniety()
{
    return oglowny ? oglowny->OpcjeZaaw.MGSat() != 0 : MapaGG::SatelitaMapy != 0;
}

bool TPlanyTras_DefTrasaMapaLogika::Satelita(bool wcisniety)
{
    bool zapisano = false;
    if (okno.zapiszSatelite)
        zapisano = okno.zapiszSatelite(wcisniety);
    else if (oglowny)
        zapisano = velmo::mapy::UstawZrodloMapy(oglowny->OpcjeZaaw.TrybMapyWektorowej(),
                                                wcisniety ? 1 : 0);
    // The map is redrawn whether or not the choice was stored; the result tells the caller if it
    // was.
    nowyWidok();
    return zapisano;
}

// ---- the checkpoint list ----------------------------------------------------------------------

int TPlanyTras_DefTrasaMapaLogika::LiczbaCheckpointow() const
{
    return int(Edytor.Checkpointy.size());
}

QString TPlanyTras_DefTrasaMapaLogika::TekstCzasow(std::int32_t przyjazd, std::int32_t wyjazd)
{
    auto gm = [](std::int32_t m) {
        return QString::fromLatin1(Robocze::MinutyNaGGMM(m % kMinutDnia));
    };
    // An arrival of -1 marks the start of the route and a departure of -1 its end. Other times
    // lose their day: 1530 becomes 90, half past one on the following day.
    if (przyjazd == -1)
        return gm(wyjazd) + QStringLiteral(" (START)");
    if (wyjazd == -1)
        return gm(przyjazd) + QStringLiteral(" (STOP)");
    return gm(przyjazd) + QStringLiteral(" - ") + gm(wyjazd);
}

TPlanyTras_DefTrasaMapaLogika::TPozycjaListy
TPlanyTras_DefTrasaMapaLogika::PozycjaListy(int i) const
{
    TPozycjaListy w;
    const TRekCheckpointEdycji *e = checkpoint(i);
    if (!e)
        return w;
    const TRekBXML_Checkpoint &c = e->Checkpoint;
    w.Nazwa = e->NazwaObszaru;
    if (c.I_D > 0)
        w.Km = QString::number(c.I_D) + QStringLiteral("km");
    if (!Edytor.BezCzasow) {
        // An arrival at 500 is day 0 and gets the even colour, one at 1500 is day 1 and gets the
        // odd one. The start's -1 divides to 0 and so counts as the first day.
        w.Tlo = (c.I_P / kMinutDnia) % 2 != 0 ? kTloDniaNieparzystego : kTloDniaParzystego;
        w.Czasy = TekstCzasow(c.I_P, c.I_K);
    }
    return w;
}

void TPlanyTras_DefTrasaMapaLogika::zmianaListy()
{
    if (okno.listaZmieniona)
        okno.listaZmieniona();
}

void TPlanyTras_DefTrasaMapaLogika::Klik(int i)
{
    Wybrany = i;
    OdliczanieNakladki = 2;
}

// Returns the item's new position, or the old one when nothing moved, so the caller can keep it
// selected. A negative direction moves it up and anything else down.
int TPlanyTras_DefTrasaMapaLogika::Przesun(int i, int kierunek)
{
    if (TylkoPodglad)
        return i;
    const int j = i + (kierunek < 0 ? -1 : 1);
    if (!checkpoint(i) || !checkpoint(j))
        return i;
    // the times stay with the positions: everything else changes place
    TRekCheckpointEdycji &a = Edytor.Checkpointy[std::size_t(i)];
    TRekCheckpointEdycji &b = Edytor.Checkpointy[std::size_t(j)];
    std::swap(a, b);
    // Swapping the times back leaves them in place. With A arriving at 480 and B at 600, moving A
    // down gives B at 480 and A at 600, so the list stays in order of time.
    std::swap(a.Checkpoint.I_P, b.Checkpoint.I_P);
    std::swap(a.Checkpoint.I_K, b.Checkpoint.I_K);
    // The conflict marks travelled with the swapped items and must be worked out again for their
    // new neighbours.
    Edytor.OznaczKolizje();
    Edytor.ZastosujWlaczony = true;
    Wybrany = j;
    zmianaListy();
    OdliczanieNakladki = 2;
    return j;
}

void TPlanyTras_DefTrasaMapaLogika::Edytuj(int i)
{
    if (TylkoPodglad || !checkpoint(i))
        return;
    Edytor.EdytujCheckpoint(i);
    // the edit may change the area and, by the arrival, the item's place: the centres of all
    Edytor.WyznaczSrodkiObszarow(-1);
    zmianaListy();
    OdliczanieMapy = 2;
}

void TPlanyTras_DefTrasaMapaLogika::WskazNaMapie(int i)
{
    const TRekCheckpointEdycji *e = checkpoint(i);
    if (!e)
        return;
    SrodekDl = e->SrodekDl;
    SrodekSzer = e->SrodekSz;
    OdliczanieMapy = 1;
}

void TPlanyTras_DefTrasaMapaLogika::UsunPunkt(int i)
{
    if (TylkoPodglad || !checkpoint(i))
        return;
    if (!Robocze::Potwierdz())
        return;
    Edytor.UsunCheckpoint(i);
    // Removing the last item moves the selection to the new last one; an emptied list gives -1,
    // which means no selection.
    if (Wybrany >= LiczbaCheckpointow())
        Wybrany = LiczbaCheckpointow() - 1;
    zmianaListy();
    OdliczanieMapy = 2;
}

QStringList TPlanyTras_DefTrasaMapaLogika::ListaObszaruPodKursorem() const
{
    QStringList linie;
    if (ObszarMyszId == -1)
        return linie;
    const std::vector<TRekCheckpointEdycji> &lista = Edytor.Checkpointy;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const TRekBXML_Checkpoint &c = lista[i].Checkpoint;
        // checkpoints hold server ids: a local-only area has none of them
        if (ObszarMyszIdSerwera <= 0 || c.I_O != ObszarMyszIdSerwera)
            continue;
        QString l = QString::number(i + 1) + QStringLiteral(". ");
        if (!Edytor.BezCzasow)
            l += TekstCzasow(c.I_P, c.I_K);
        linie << l;
        // The leading spaces and dash set a description apart from the numbered lines, which
        // EdytujZPanelu relies on when a line is chosen.
        for (const QString *opis : {&c.S_A, &c.S_B, &c.S_C})
            if (!opis->isEmpty())
                linie << QString(QStringLiteral("   -") + *opis).left(kMaksLiniiOpisu);
    }
    return linie;
}

void TPlanyTras_DefTrasaMapaLogika::EdytujZPanelu(const QString &linia)
{
    if (TylkoPodglad)
        return;
    // The number before the first dot is the position from 1. A description such as "   -5. gate"
    // reads as -5, which no checkpoint matches, so choosing it does nothing.
    const int kropka = linia.indexOf(QLatin1Char('.'));
    if (kropka <= 0)
        return;
    bool ok = false;
    const int nr = linia.left(kropka).trimmed().toInt(&ok);
    if (!ok || !checkpoint(nr - 1))
        return;
    Edytor.EdytujCheckpoint(nr - 1);
    Edytor.WyznaczSrodkiObszarow(-1);
    zmianaListy();
    PanelWidoczny = false;
    if (okno.ukryjPanel)
        okno.ukryjPanel();
    OdliczanieMapy = 2;
}

// Adds the area under the pointer to the list at the given row and returns true only if the list's
// length changed, since the editor may end without adding anything.
bool TPlanyTras_DefTrasaMapaLogika::Upusc(int wiersz)
{
    if (TylkoPodglad || ObszarMyszId == -1)
        return false;
    // the hit test names the area by its own id, checkpoints hold server ids: a local-only area
    // becomes a server area first (the area editor asks and exports it), or is refused
    const std::int32_t id = ObszarMyszId;
    TRekObszary rekord;
    const int wynik = okno.zapewnijSerwerowy ? okno.zapewnijSerwerowy(id, rekord)
                      : OEdycjaObszarow      ? OEdycjaObszarow->ZapewnijObszarSerwerowy(id, rekord)
                                             : 0;
    // A result of 0 means no server area was obtained. The id is checked as well, because a
    // checkpoint can refer to an area only by its server id.
    if (wynik == 0 || rekord.IDSRV <= 0)
        return false;
    if (wynik == 2) {
        // the export changed the area's record: the prepared areas anew
        if (!m_tabelaObszarow && glowny::TabelaObszarow && OEdycjaObszarow)
            OEdycjaObszarow->PrzeladujWspolna();
        nowaWarstwaObszarow();
        // The hovered area now goes by the ids of the exported record, so the panel and the next
        // drop find it.
        ObszarMyszId = rekord.ID;
        ObszarMyszIdSerwera = rekord.IDSRV;
    }
    const std::int32_t obszar = rekord.IDSRV;
    const std::size_t przed = Edytor.Checkpointy.size();
    // A row outside the list, such as the empty space below the last item, appends. Without times
    // the row alone decides the place; with times the insertion gets the neighbours' times.
    if (!checkpoint(wiersz)) {
        Edytor.DodajCheckpoint(obszar);
    } else if (Edytor.BezCzasow) {
        Edytor.WstawCheckpointWTK(wiersz, obszar);
    } else {
        const TRekCheckpointEdycji *poprzedni = checkpoint(wiersz - 1);
        // Before the first item there is no departure, so -1 is passed. Dropping on row 2 passes
        // the departure of row 1 and the arrival of row 2, counting from 0.
        const std::int32_t wyjazd = poprzedni ? poprzedni->Checkpoint.I_K : -1;
        Edytor.WstawCheckpoint(wyjazd, checkpoint(wiersz)->Checkpoint.I_P, obszar);
    }
    Edytor.WyznaczSrodkiObszarow(obszar);
    zmianaListy();
    OdliczanieMapy = 2;
    return Edytor.Checkpointy.size() != przed;
}
