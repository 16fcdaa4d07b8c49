/*
 * Keeps the state of an embedded map panel and turns mouse, zoom bar and timer events into a new
 * centre, level and picture. Utworz reads the start centre and the switches, and Osadz builds the
 * bitmap and the engine, without which nothing is drawn. Handlers that move or zoom the map change
 * the centre or Poziom and end in Rysuj(true), which fetches, stores a clean copy and lays the
 * areas over Bitmapa. Tick works off the countdowns that other methods set, so delayed redraws
 * wait for it. The window is reached through callbacks in okno, each tested before use.
 */
#include "maps/MapaWektorowa_MapaLogika.h"

#include "core/Oglowny.h"
#include "core/OpcjeZaaw.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczePliki.h"
#include "core/Zajetosc.h"
#include "maps/EdycjaObszarow.h"
#include "maps/MapaWektorowa.h"
#include "maps/Obsl_Obszary.h"
#include "maps/ObszaryStaleOpcje.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"

#include <QFile>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr char kPlikOpcji[] = "opcjeekroknamapy.bic";

// Keeps "no options object" apart from an empty choice: the first gives nullopt, the second an
// empty list.
std::optional<QStringList> wybraneStale()
{
    if (TObszaryStaleOpcjeDane *o = obszaryStaleOpcje())
        return o->Wybrane();
    return std::nullopt;
}

} // namespace

TMapaWektorowa_MapaLogika::TMapaWektorowa_MapaLogika() = default;

TMapaWektorowa_MapaLogika::~TMapaWektorowa_MapaLogika()
{
    // The map source is a program-wide setting, so a choice made in this panel must not outlive
    // it.
    PrzywrocZrodloMapy();
}

void TMapaWektorowa_MapaLogika::Utworz()
{
    const velmo::mapy::SrodekStartowy s = velmo::mapy::srodekStartowy();
    SrodekSzer = s.szer;
    SrodekDl = s.dl;
    if (s.poziom >= 0)
        Poziom = s.poziom;
    // Has to precede noweObszary, which copies PokazStrefy into the new drawer.
    CzytajOpcje();
    noweObszary();
}

void TMapaWektorowa_MapaLogika::noweObszary()
{
    m_obszary = std::make_unique<TOObsl_Obszary>();
    m_obszary->PokazStrefy = PokazStrefy;
    m_obszary->DodajObszaryStale(wybraneStale());
}

void TMapaWektorowa_MapaLogika::Osadz()
{
    const QSize r = okno.rozmiarPola ? okno.rozmiarPola() : QSize(400, 300);
    // At least 1 by 1, because a QImage with a zero side is null and can't be painted on.
    Bitmapa = QImage(std::max(1, r.width()), std::max(1, r.height()), QImage::Format_RGB32);
    Bitmapa.fill(Qt::white);
    Poziom = 11;
    przesunPasek();
    m_mapa = std::make_unique<TOMapaWektorowa>();
    // The engine gets the member's address once. Later resizes assign a new image to the same
    // member, so Bitmapa must stay where it is while the engine lives.
    m_mapa->UstawBitmape(&Bitmapa);
    if (!m_obszary)
        noweObszary();
    TrybObszaru = false;
    if (okno.ulozPrzyciski)
        okno.ulozPrzyciski();
}

void TMapaWektorowa_MapaLogika::przesunPasek()
{
    // a move by the program is no user change of the bar
    const bool bylo = ZoomWlaczony;
    ZoomWlaczony = false;
    // Only the bar's position is limited; Poziom keeps its value. A level of 16 after PokazCalosc
    // shows the bar at 14.
    if (okno.ustawPasek)
        okno.ustawPasek(std::clamp(Poziom, kMinPoziom, kMaxPoziom));
    ZoomWlaczony = bylo;
}

// With pobierz a new view is fetched. Without it, waiting tiles are completed, or else the clean
// copy is put back and the overlays are drawn anew.
void TMapaWektorowa_MapaLogika::Rysuj(bool pobierz)
{
    // Refuses a nested call, for instance from a PoRysowaniu handler that asks for a redraw.
    if (m_rysowanie || !m_mapa)
        return;
    velmo::Zajetosc f(m_rysowanie);
    // This drawing replaces a delayed one that was still counting down.
    OdliczaniePaska = 0;
    if (pobierz || OczekujaceKafelki > 0) {
        // Drops the wait for the old view's tiles; otherwise the branch below would complete that
        // view instead of setting the new one.
        if (pobierz)
            OczekujaceKafelki = 0;
        ++LiczbaRysowan;
        const int jakosc = velmo::mapy::zrodlo().jakoscMapy;
        if (m_mapa->CzySerwerKafelkowy()) {
            m_mapa->ZmniejszObraz(jakosc);
            const int wynik = OczekujaceKafelki > 0 ? m_mapa->RysujPobraneKafelki()
                                                    : m_mapa->UstawWidok(SrodekSzer, SrodekDl, Poziom);
            m_mapa->PrzywrocRozmiarObrazu();
            // Nonzero here means tiles are still awaited, not an error. From 2, one tick counts
            // down to 1 and the next checks the tiles.
            OczekujaceKafelki = wynik != 0 ? 2 : 0;
        } else {
            m_mapa->ZmniejszObraz(jakosc);
            const int wynik = m_mapa->PobierzMape(SrodekSzer, SrodekDl, Poziom);
            // The size is restored before the result is tested, so a failed fetch doesn't leave
            // the picture reduced.
            m_mapa->PrzywrocRozmiarObrazu();
            if (wynik != 0) {
                // 5: the engine is busy with another fetch; the picture stays as it is
                if (wynik != 5)
                    Robocze::KomunikatOkna(0, 0, QStringLiteral("Map error:") + QString::number(wynik),
                                           QStringLiteral("Warning"));
                return;
            }
        }
        // Both coordinates at zero mean that there is no searched point to mark.
        if (SzukanySzer != 0 || SzukanyDl != 0) {
            const QPoint s = m_mapa->PunktNaPiksel(SzukanyDl, SzukanySzer);
            const QSize pole = okno.rozmiarPola ? okno.rozmiarPola() : Bitmapa.size();
            if (s.x() > 0 && s.y() > 0 && s.x() < pole.width() && s.y() < pole.height()) {
                QPainter p(&Bitmapa);
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(Qt::red);
                p.setBrush(Qt::red);
                p.drawEllipse(s, 10, 10);
            }
        }
        // Taken after the red marker but before the areas and the host's objects, so a later
        // Rysuj(false) starts without those overlays and they don't pile up.
        CzystaMapa = Bitmapa.copy();
    } else if (!CzystaMapa.isNull()) {
        Bitmapa = CzystaMapa.copy();
    }
    if (m_obszary && (PokazObszary || PokazStale))
        m_obszary->RysujObszary(*m_mapa, -1, PokazObszary, PokazStale, false, false);
    if (PoRysowaniu)
        PoRysowaniu();
    if (!BezMalowania) {
        if (okno.odswiezPole)
            okno.odswiezPole();
        if (okno.odswiezPrzyciski)
            okno.odswiezPrzyciski();
    }
}

void TMapaWektorowa_MapaLogika::PokazCalosc()
{
    if (!Granice || !m_mapa)
        return;
    double dl1 = 0, szer1 = 0, dl2 = 0, szer2 = 0;
    // One object or none spans no extent to zoom to.
    if (Granice(dl1, szer1, dl2, szer2) <= 1)
        return;
    int krok = 0;
    m_mapa->ZoomDoObszaru(SrodekDl, SrodekSzer, dl1, szer1, dl2, szer2, krok);
    // not clamped here: the fetch caps the level
    Poziom += krok;
    przesunPasek();
    Rysuj(true);
}

void TMapaWektorowa_MapaLogika::SkalaMinus()
{
    // the zoom bar is moved by the program, not by the user: the buttons are off meanwhile
    ZoomWlaczony = false;
    if (okno.wlaczZoom)
        okno.wlaczZoom(false);
    if (Poziom > kMinPoziom && m_mapa) {
        --Poziom;
        przesunPasek();
        // The scaled clean copy is shown at once, to fill the time until the fetch below is done.
        m_mapa->Podglad = true;
        m_mapa->PodgladSkali(50, 0, 0, &CzystaMapa);
        if (okno.odswiezPole)
            okno.odswiezPole();
        Rysuj(true);
    }
    ZoomWlaczony = true;
    if (okno.wlaczZoom)
        okno.wlaczZoom(true);
}

void TMapaWektorowa_MapaLogika::SkalaPlus()
{
    ZoomWlaczony = false;
    if (okno.wlaczZoom)
        okno.wlaczZoom(false);
    if (Poziom < kMaxPoziom) {
        ++Poziom;
        przesunPasek();
        Rysuj(true);
    }
    ZoomWlaczony = true;
    if (okno.wlaczZoom)
        okno.wlaczZoom(true);
}

void TMapaWektorowa_MapaLogika::ZmianaPaska()
{
    // Every further move sets the count back to 2, so dragging the bar fetches once, on the second
    // tick after the last move.
    if (ZoomWlaczony)
        OdliczaniePaska = 2;
}

void TMapaWektorowa_MapaLogika::ObslugaKolka(QChar litera, int x, int y)
{
    if (litera == u'U') {
        SkalaMinus();
        return;
    }
    if (!m_mapa)
        return;
    ZoomWlaczony = false;
    if (okno.wlaczZoom)
        okno.wlaczZoom(false);
    if (Poziom < kMaxPoziom) {
        ++Poziom;
        przesunPasek();
        m_mapa->Podglad = true;
        const bool bylo = BezMalowania;
        // This x asks for a zoom about the centre, with no cursor point to hold.
        if (x == -100) {
            m_mapa->PodgladSkali(200, 0, 0, &CzystaMapa);
            BezMalowania = true;
            Rysuj(true);
            BezMalowania = bylo;
        } else {
            // Read before the redraw, while the engine still has the old scale.
            const double dl = m_mapa->XNaDlugosc(x), szer = m_mapa->YNaSzerokosc(y);
            const QSize pole = okno.rozmiarPola ? okno.rozmiarPola() : Bitmapa.size();
            m_mapa->PodgladSkali(200, x - pole.width() / 2, y - pole.height() / 2, &CzystaMapa);
            // This drawing only gives the engine the new scale, so it is kept off the screen.
            BezMalowania = true;
            Rysuj(true);
            BezMalowania = bylo;
            // the point under the cursor stays there
            SrodekDl += dl - m_mapa->XNaDlugosc(x);
            SrodekSzer += szer - m_mapa->YNaSzerokosc(y);
            Rysuj(true);
        }
        if (okno.odswiezPole)
            okno.odswiezPole();
    }
    ZoomWlaczony = true;
    if (okno.wlaczZoom)
        okno.wlaczZoom(true);
}

void TMapaWektorowa_MapaLogika::Tick(int pozycjaPaska)
{
    if (OdliczaniePaska > 0) {
        if (--OdliczaniePaska == 0) {
            ZoomWlaczony = false;
            if (okno.wlaczZoom)
                okno.wlaczZoom(false);
            // The level is taken from the bar whoever started the countdown, also after a change
            // of source or of the area options.
            Poziom = std::min(pozycjaPaska, kMaxPoziom);
            if (pozycjaPaska > kMaxPoziom)
                przesunPasek();
            Rysuj(true);
            ZoomWlaczony = true;
            if (okno.wlaczZoom)
                okno.wlaczZoom(true);
        }
    }
    // While a resize is pending the tiles aren't polled, as the bitmap is about to be replaced.
    if (OdliczanieRozmiaru < 1) {
        if (OczekujaceKafelki == 1) {
            // State 1 means wait: the count returns to 2, so the engine is asked on every second
            // tick.
            if (m_mapa && m_mapa->StanKafelkow() == 1)
                OczekujaceKafelki = 2;
            else
                Rysuj(false);
        } else if (OczekujaceKafelki > 1) {
            --OczekujaceKafelki;
        }
        return;
    }
    if (--OdliczanieRozmiaru == 0) {
        const QSize r = okno.rozmiarPola ? okno.rozmiarPola() : Bitmapa.size();
        // A paint box of 400 by 300 gets a bitmap of 400 by 408.
        Bitmapa = QImage(std::max(1, r.width()), std::max(1, r.height() + kDodatekWysokosci),
                         QImage::Format_RGB32);
        Bitmapa.fill(Qt::white);
        if (okno.ulozPrzyciski)
            okno.ulozPrzyciski();
        Rysuj(true);
    }
}

// The distances are absolute, so the drag direction doesn't matter. Start (100, 80) and current
// (130, 70) give 30 and 10, hence corners (70, 70) and (130, 90).
QRect TMapaWektorowa_MapaLogika::ProstokatZaznaczenia() const
{
    const int dx = std::abs(m_obszarKoniec.x() - m_obszarStart.x());
    const int dy = std::abs(m_obszarKoniec.y() - m_obszarStart.y());
    return QRect(QPoint(m_obszarStart.x() - dx, m_obszarStart.y() - dy),
                 QPoint(m_obszarStart.x() + dx, m_obszarStart.y() + dy));
}

QRect TMapaWektorowa_MapaLogika::RamkaNaPolu() const
{
    if (TrybObszaru)
        return ProstokatZaznaczenia();
    if (m_sel && m_selAktywne)
        return QRect(m_selStart, m_selKoniec).normalized();
    return {};
}

void TMapaWektorowa_MapaLogika::MapaMouseDown(Qt::MouseButton przycisk, int x, int y)
{
    if (Robocze::CzyKursorCzekaj() || !m_mapa)
        return;
    // Stored for any button, as TworzObszar later starts the area from this point.
    m_ostatniDown = QPoint(x, y);
    if (TrybObszaru) {
        // The first press ends the mode; a button other than the left one drops the area.
        TrybObszaru = false;
        if (przycisk != Qt::LeftButton) {
            if (okno.odswiezPole)
                okno.odswiezPole();
            return;
        }
        const QRect r = ProstokatZaznaczenia();
        const double szerGora = m_mapa->YNaSzerokosc(r.top());
        const double dlLewa = m_mapa->XNaDlugosc(r.left());
        // Top plus height minus one is the last row inside the rectangle, since a QRect made from
        // two points includes both.
        const double szerDol = m_mapa->YNaSzerokosc(r.top() + r.height() - 1);
        const double dlPrawa = m_mapa->XNaDlugosc(r.left() + r.width() - 1);
        if (OEdycjaObszarow)
            OEdycjaObszarow->NowyObszar(nullptr, szerGora, dlLewa, szerDol, dlPrawa);
        // the new area shows after the redraw
        noweObszary();
        if (okno.odswiezPole)
            okno.odswiezPole();
        // Two ticks later Tick rebuilds the bitmap and fetches the map, now with the new drawer.
        OdliczanieRozmiaru = 2;
        return;
    }
    if (m_sel) {
        m_selAktywne = true;
        m_selStart = m_selKoniec = QPoint(x, y);
        return;
    }
    m_wleczenie = true;
    m_wleczStart = m_wlecz = QPoint(x, y);
}

void TMapaWektorowa_MapaLogika::MapaMouseMove(int x, int y)
{
    if (TrybObszaru) {
        m_obszarKoniec = QPoint(x, y);
        if (okno.odswiezPole)
            okno.odswiezPole();
        return;
    }
    if (!m_sel) {
        if (m_wleczenie) {
            // Only the offset changes; the map is fetched on release.
            m_wlecz = QPoint(x, y);
            if (okno.odswiezPole)
                okno.odswiezPole();
        }
        return;
    }
    if (m_selAktywne) {
        m_selKoniec = QPoint(x, y);
        if (okno.odswiezPole)
            okno.odswiezPole();
    }
}

void TMapaWektorowa_MapaLogika::MapaMouseUp(Qt::MouseButton, int x, int y)
{
    if (Robocze::CzyKursorCzekaj() || !m_mapa)
        return;
    if (m_sel) {
        if (!m_selAktywne)
            return;
        m_selAktywne = false;
        m_selKoniec = QPoint(x, y);
        double dl = SrodekDl, szer = SrodekSzer;
        int krok = 0;
        m_mapa->ZoomDoProstokata(m_selStart.x(), m_selStart.y(), x, y, dl, szer, krok);
        SrodekDl = dl;
        SrodekSzer = szer;
        ZoomWlaczony = false;
        if (okno.wlaczZoom)
            okno.wlaczZoom(false);
        Poziom += krok;
        przesunPasek();
        ZoomWlaczony = true;
        if (okno.wlaczZoom)
            okno.wlaczZoom(true);
        Rysuj(true);
        // A selection serves one zoom, after which the window is told to release its button.
        m_sel = false;
        if (okno.zwolnijZaznaczenie)
            okno.zwolnijZaznaczenie();
        return;
    }
    if (m_wleczenie) {
        m_wleczenie = false;
        m_wlecz = QPoint(x, y);
        // If the grabbed point lies at 21.00 and the release pixel at 21.10, the centre moves by
        // -0.10, which puts the grabbed point under the cursor.
        SrodekDl += m_mapa->XNaDlugosc(m_wleczStart.x()) - m_mapa->XNaDlugosc(x);
        SrodekSzer += m_mapa->YNaSzerokosc(m_wleczStart.y()) - m_mapa->YNaSzerokosc(y);
        Rysuj(true);
    }
}

void TMapaWektorowa_MapaLogika::UstawZaznaczanie(bool wcisniety)
{
    TrybObszaru = false;
    m_sel = wcisniety;
    m_selAktywne = false;
}

void TMapaWektorowa_MapaLogika::TworzObszar()
{
    TrybObszaru = true;
    m_obszarStart = m_obszarKoniec = m_ostatniDown;
}

void TMapaWektorowa_MapaLogika::ZapamietajZrodloMapy()
{
    // Only the first call stores anything; a second one would overwrite the user's source with the
    // panel's own choice.
    if (m_zapamietane || !oglowny)
        return;
    m_zrodlo = oglowny->OpcjeZaaw.TrybMapyWektorowej();
    m_satelita = oglowny->OpcjeZaaw.MGSat();
    m_zapamietane = true;
}

void TMapaWektorowa_MapaLogika::ZrodloMapy(int zrodlo, int satelita)
{
    if (!oglowny)
        return;
    ZapamietajZrodloMapy();
    // The satellite setting is passed on only with source 3.
    velmo::mapy::UstawZrodloMapy(zrodlo, zrodlo == 3 ? std::optional<int>(satelita) : std::nullopt);
    OdliczaniePaska = 2;
}

void TMapaWektorowa_MapaLogika::PrzywrocZrodloMapy()
{
    if (!m_zapamietane || !oglowny)
        return;
    // Cleared so that the destructor doesn't restore a second time and a later ZrodloMapy can
    // remember afresh.
    m_zapamietane = false;
    velmo::mapy::UstawZrodloMapy(m_zrodlo, m_satelita);
}

bool TMapaWektorowa_MapaLogika::AdresDostepny()
{
    if (!oglowny)
        return false;
    const int z = oglowny->OpcjeZaaw.TrybMapyWektorowej();
    return z == 1 || z == 2;
}

void TMapaWektorowa_MapaLogika::SzukajAdresu()
{
    if (!m_mapa)
        return;
    // Forgotten before the search, so after a cancelled one the next fetched picture has no
    // marker.
    SzukanySzer = 0;
    SzukanyDl = 0;
    double szer = 0, dl = 0;
    // A result of exactly 0, 0 counts as not found, since those values also mean "no searched
    // point".
    if (m_mapa->SzukajAdresu(szer, dl) == 0 && (szer != 0 || dl != 0)) {
        SzukanySzer = SrodekSzer = szer;
        SzukanyDl = SrodekDl = dl;
        Rysuj(true);
    }
}

void TMapaWektorowa_MapaLogika::CzytajOpcje()
{
    // All off first, so a missing, short or unreadable file leaves every switch off.
    PokazObszary = PokazStale = PokazStrefy = false;
    QFile f(velmo::programPath(QString::fromLatin1(kPlikOpcji)));
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray b = f.read(3);
    if (b.size() < 3 || f.error() != QFileDevice::NoError)
        return;
    // The byte order must match ZapiszOpcje: 1, 0, 1 shows areas and zones but no fixed places.
    PokazObszary = b[0] != 0;
    PokazStale = b[1] != 0;
    PokazStrefy = b[2] != 0;
}

bool TMapaWektorowa_MapaLogika::ZapiszOpcje() const
{
    QByteArray b(3, '\0');
    b[0] = PokazObszary ? 1 : 0;
    b[1] = PokazStale ? 1 : 0;
    b[2] = PokazStrefy ? 1 : 0;
    if (Robocze::ZapiszPlikCaly(velmo::programPath(QString::fromLatin1(kPlikOpcji)), b))
        return true;
    velmo::ui().beep();
    return false;
}

void TMapaWektorowa_MapaLogika::PoZmianieOpcjiObszarow()
{
    // A failed save only beeps; the new switches still apply to this panel.
    ZapiszOpcje();
    if (!m_obszary)
        noweObszary();
    m_obszary->PokazStrefy = PokazStrefy;
    // the change time moved past the last load, so that the areas are read again
    velmo::mapy::obszaryZmienione();
    // The old fixed places go first, so that places still chosen aren't added twice.
    m_obszary->UsunStale();
    m_obszary->DodajObszaryStale(wybraneStale());
    m_obszary->WczytajObszary(false);
    OdliczaniePaska = 2;
}
