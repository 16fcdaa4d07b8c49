/*
 * Keeps a map picture for a centre and level and redraws it from arriving tiles or from a single
 * fetch. Rysuj draws and sets OczekiwanieKafelkow; Tick counts it down and tells the caller when
 * to call Rysuj again. Przesun, CentrumStartowe and UstawTypMapy change the state without drawing,
 * so a Rysuj has to follow them.
 */
#include "maps/WidokMapyRysunku.h"

#include "core/Oglowny.h"
#include "core/OpcjeZaaw.h"
#include "maps/MapaWektorowa.h"
#include "maps/Obsl_Obszary.h"

#include <algorithm>

TWidokMapyRysunku::TWidokMapyRysunku(int minPoziom, int maxPoziom)
    : MinPoziom(minPoziom), MaxPoziom(maxPoziom), m_mapa(std::make_unique<TOMapaWektorowa>())
{
    // The map is given the address of the member, so Rysuj can assign a new QImage to Obraz
    // without passing it again.
    m_mapa->UstawBitmape(&Obraz);
}

TWidokMapyRysunku::~TWidokMapyRysunku() = default;

void TWidokMapyRysunku::CentrumStartowe(bool zachowajPoziom)
{
    const velmo::mapy::SrodekStartowy s = velmo::mapy::srodekStartowy();
    SrodekSzer = s.szer;
    SrodekDlug = s.dl;
    if (!zachowajPoziom && s.poziom >= MinPoziom && s.poziom <= MaxPoziom)
        Zoom = s.poziom;
}

bool TWidokMapyRysunku::Rysuj(QSize rozmiar)
{
    const QSize w(std::max(1, rozmiar.width()), std::max(1, rozmiar.height()));
    if (Obraz.size() != w || Obraz.format() != QImage::Format_RGB32) {
        Obraz = QImage(w, QImage::Format_RGB32);
        Obraz.fill(Qt::white);
    }
    if (m_mapa->CzySerwerKafelkowy()) {
        // A zero counter requests the view anew; otherwise the tiles fetched so far are drawn. A
        // nonzero result keeps Tick waiting.
        const int wynik = OczekiwanieKafelkow == 0 ? m_mapa->UstawWidok(SrodekSzer, SrodekDlug, Zoom)
                                                   : m_mapa->RysujPobraneKafelki();
        OczekiwanieKafelkow = wynik != 0 ? 2 : 0;
    } else {
        if (klepsydra)
            klepsydra(true);
        const QImage poprzedni = Obraz;
        int poziom = Zoom;
        const int wynik
                = m_mapa->PobierzMape(SrodekSzer, SrodekDlug, PoziomZPobrania ? Zoom : poziom);
        if (klepsydra)
            klepsydra(false);
        WynikPobrania = wynik;
        if (wynik != 0) {
            Obraz = poprzedni;
            return false;
        }
    }
    if (WszystkieObszary) {
        if (!m_obszary) {
            m_obszary = std::make_unique<TOObsl_Obszary>();
            m_obszary->DodajObszaryStale(std::nullopt);
        }
        m_obszary->RysujObszary(*m_mapa, -1, true, false, false, false);
    }
    return true;
}

bool TWidokMapyRysunku::Tick()
{
    // This countdown holds back the tile wait: from 2, the first tick gives 1 and false, the
    // second 0 and true.
    if (OdliczanieRysowania > 0)
        return --OdliczanieRysowania == 0;
    if (OczekiwanieKafelkow > 1) {
        --OczekiwanieKafelkow;
    } else if (OczekiwanieKafelkow == 1) {
        if (m_mapa->StanKafelkow() == 1)
            OczekiwanieKafelkow = 2;
        else
            return true;
    }
    return false;
}

void TWidokMapyRysunku::Przesun(QPoint z, QPoint na)
{
    // The centre moves against the drag: if x 100 lies at 21.00 and x 140 at 21.04, dragging from
    // 100 to 140 changes SrodekDlug by -0.04.
    SrodekSzer += m_mapa->YNaSzerokosc(z.y()) - m_mapa->YNaSzerokosc(na.y());
    SrodekDlug += m_mapa->XNaDlugosc(z.x()) - m_mapa->XNaDlugosc(na.x());
}

int TWidokMapyRysunku::TypMapy()
{
    return oglowny ? oglowny->OpcjeZaaw.TrybMapyWektorowej() : 2;
}

bool TWidokMapyRysunku::Satelita()
{
    return oglowny && oglowny->OpcjeZaaw.TrybMapyWektorowej() == 3 && oglowny->OpcjeZaaw.MGSat() == 1;
}

void TWidokMapyRysunku::UstawTypMapy(int typ)
{
    if (typ == 3)
        velmo::mapy::UstawZrodloMapy(3, TypMapy() == 3 ? (Satelita() ? 0 : 1) : 1);
    else
        velmo::mapy::UstawZrodloMapy(2);
    OdliczanieRysowania = 2;
}
