#include "maps/DefinicjaObszaru.h"

#include "core/RoboczeKomunikaty.h"
#include "core/RoboczePliki.h"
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

constexpr char kPlikRozmiaru[] = "DefObszMCRozm.cfg";
constexpr char kPlikEtapu[] = "WielokatPam.cfg";

// A decimal integer of a line; 0 when it is not one.
std::int32_t liczba(QByteArrayView t)
{
    bool ok = false;
    const std::int32_t v = t.trimmed().toInt(&ok);
    return ok ? v : 0;
}

void kreskowanie(QPainter &p)
{
    p.setPen(QPen(Qt::blue, 1));
    p.setBrush(QBrush(Qt::blue, Qt::DiagCrossPattern));
}

} // namespace

TDefinicjaObszaruLogika::TDefinicjaObszaruLogika()
    : m_widok(std::make_unique<TWidokMapyRysunku>(kMinPoziom, kMaxPoziom))
{
    m_widok->Zoom = 11;
    // the fetch caps the level (the zoom rectangle sets none of its own)
    m_widok->PoziomZPobrania = true;
}

TDefinicjaObszaruLogika::~TDefinicjaObszaruLogika() = default;

void TDefinicjaObszaruLogika::Utworz()
{
    JestProstokat = JestWielokat = Podglad = false;
    OczekiwanieKafelkow = 0;
    Wierzcholki.clear();
    m_obszary = std::make_unique<TOObsl_Obszary>();
    m_obszary->PokazStrefy = PokazStrefy;
    if (TObszaryStaleOpcjeDane *o = obszaryStaleOpcje())
        m_obszary->DodajObszaryStale(o->Wybrane());
    else
        m_obszary->DodajObszaryStale(std::nullopt);
    PunktSzer = PunktDlug = 0;
    Zoom = 11;
    m_utworzone = true;
    const velmo::mapy::SrodekStartowy s = velmo::mapy::srodekStartowy();
    SrodekSzer = s.szer;
    SrodekDlug = s.dl;
    if (s.poziom >= 0)
        Zoom = s.poziom;
}

std::optional<QSize> TDefinicjaObszaruLogika::WczytajRozmiar(QSize ekran) const
{
    QFile f(velmo::programPath(QString::fromLatin1(kPlikRozmiaru)));
    if (!f.exists())
        return std::nullopt;
    if (!f.open(QIODevice::ReadOnly)) {
        velmo::ui().beep();
        return std::nullopt;
    }
    const QList<QByteArray> linie = f.readAll().split('\n');
    if (f.error() != QFileDevice::NoError) {
        velmo::ui().beep();
        return std::nullopt;
    }
    const std::int32_t w = linie.size() > 0 ? liczba(linie[0]) : 0;
    const std::int32_t h = linie.size() > 1 ? liczba(linie[1]) : 0;
    if (w == 0 || h == 0 || ekran.width() < w || ekran.height() < h)
        return std::nullopt;
    return QSize(w, h);
}

bool TDefinicjaObszaruLogika::ZapiszRozmiar(QSize rozmiar) const
{
    const QByteArray t = QByteArray::number(rozmiar.width()) + "\r\n"
                         + QByteArray::number(rozmiar.height()) + "\r\n";
    return Robocze::ZapiszPlikCaly(velmo::programPath(QString::fromLatin1(kPlikRozmiaru)), t);
}

void TDefinicjaObszaruLogika::UstawWielokat(const std::vector<velmo::MicroPoint> &wierzcholki)
{
    Wierzcholki = wierzcholki;
    JestWielokat = true;
}

void TDefinicjaObszaruLogika::UstawSrodek(double szer, double dl)
{
    SrodekSzer = szer;
    SrodekDlug = dl;
}

void TDefinicjaObszaruLogika::Pokaz()
{
    OdliczanieRysowania = 1;
    Zatwierdzono = false;
    StanProstokata = 0;
    m_pierwszaZmianaRozmiaru = true;
    if (Podglad)
        NarzedzieProstokata = NarzedzieWielokata = false;
}

void TDefinicjaObszaruLogika::ZmianaRozmiaru()
{
    if (m_pierwszaZmianaRozmiaru) {
        m_pierwszaZmianaRozmiaru = false;
        return;
    }
    OdliczanieRysowania = 4;
}

void TDefinicjaObszaruLogika::Tick()
{
    // the countdown ran out, or awaited tiles arrived (none yet: asked again a second later)
    if (m_widok->Tick())
        Rysuj();
}

QPoint TDefinicjaObszaruLogika::piksel(const velmo::MicroPoint &p) const
{
    const velmo::GeoPoint g = Robocze::PunktZMikrostopni(p);
    return m_widok->Mapa().PunktNaPiksel(g.lon, g.lat);
}

void TDefinicjaObszaruLogika::Rysuj()
{
    if (!m_utworzone)
        return;
    if (okno.klepsydra)
        okno.klepsydra(true);
    struct Koniec
    {
        const Okno &o;
        ~Koniec()
        {
            if (o.klepsydra)
                o.klepsydra(false);
        }
    } koniec{okno};
    ++LiczbaRysowan;
    // 1. the map picture of the paint box's size: a tiled view is set anew only when no tiles
    // are awaited, else the arrived ones are drawn; a failed fetch keeps the last picture
    if (!m_widok->Rysuj(okno.rozmiarPola ? okno.rozmiarPola() : QSize(600, 400))) {
        Robocze::KomunikatOkna(0, 0,
                               QStringLiteral("Error:") + QString::number(m_widok->WynikPobrania),
                               QStringLiteral("Warning"));
        return;
    }
    // 2. the bare picture, moved while panning
    ObrazEkranu = ObrazMapy.copy();
    const int w = ObrazMapy.width(), h = ObrazMapy.height();
    // 3. the found point, strictly inside
    if (PunktSzer != 0 && PunktDlug != 0) {
        const QPoint p = m_widok->Mapa().PunktNaPiksel(PunktDlug, PunktSzer);
        if (p.x() > 0 && p.x() < w && p.y() > 0 && p.y() < h) {
            QPainter g(&ObrazMapy);
            g.setRenderHint(QPainter::Antialiasing);
            g.setPen(Qt::red);
            g.setBrush(Qt::red);
            g.drawEllipse(QRect(p.x() - 10, p.y() - 10, 21, 21));
        }
    }
    // 4. the program's areas and fixed places, without labels
    if (m_obszary && (PokazObszary || PokazStale))
        m_obszary->RysujObszary(m_widok->Mapa(), -1, PokazObszary, PokazStale, false, false);
    QPainter g(&ObrazMapy);
    // 5. a finished polygon
    if (JestWielokat && !Wierzcholki.empty()) {
        QPolygon wielokat;
        for (const velmo::MicroPoint &v : Wierzcholki)
            wielokat << piksel(v);
        kreskowanie(g);
        g.drawPolygon(wielokat);
    }
    // 6. a defined rectangle that reaches into the picture (one around the whole view included,
    // which has no corner inside it)
    if (JestProstokat) {
        const TOMapaWektorowa &mapa = m_widok->Mapa();
        const QRect r = QRect(mapa.PunktNaPiksel(Dlug1, Szer1), mapa.PunktNaPiksel(Dlug2, Szer2))
                                .normalized();
        if (r.intersects(QRect(0, 0, w, h))) {
            kreskowanie(g);
            g.drawRect(r);
        }
    }
    g.end();
    Przesuwanie = false;
    m_przesuniecie = {};
    if (okno.odswiezPole)
        okno.odswiezPole();
}

QPoint TDefinicjaObszaruLogika::Przesuniecie() const
{
    return m_przewijanie ? m_przesuniecie : m_mysz - m_poczatek;
}

TDefinicjaObszaruLogika::TGumki TDefinicjaObszaruLogika::Gumki() const
{
    TGumki r;
    if (m_zaznaczanie)
        r.zaznaczenie = QRect(m_zazn1, m_zazn2).normalized();
    if (StanProstokata == 2 && m_prost2 != QPoint(-100, -100))
        r.prostokat = QRect(m_prost1, m_prost2).normalized();
    if (m_utworzone && !Wierzcholki.empty() && (NarzedzieWielokata || JestWielokat)) {
        for (const velmo::MicroPoint &v : Wierzcholki)
            r.lamana.push_back(piksel(v));
        r.zamknieta = JestWielokat;
        if (NarzedzieWielokata && m_gumka.x() != kBrakGumki)
            r.gumka = m_gumka;
    }
    return r;
}

void TDefinicjaObszaruLogika::MouseDown(Qt::MouseButton przycisk, int x, int y)
{
    if (!m_utworzone)
        return;
    const QPoint p(x, y);
    m_mysz = p;
    if (Zaznaczenie) {
        m_zaznaczanie = true;
        m_zazn1 = m_zazn2 = p;
    } else if (NarzedzieWielokata) {
        if (przycisk == Qt::RightButton) {
            if (okno.pokazMenu)
                okno.pokazMenu(p);
        } else if (przycisk == Qt::LeftButton) {
            const QPoint pierwszy = Wierzcholki.empty() ? QPoint() : piksel(Wierzcholki.front());
            if (Wierzcholki.size() >= 2 && std::abs(x - pierwszy.x()) < 10
                && std::abs(y - pierwszy.y()) < 10) {
                ZakonczWielokat();
            } else {
                const TOMapaWektorowa &mapa = m_widok->Mapa();
                Wierzcholki.push_back(Robocze::PunktNaMikrostopnie(
                        velmo::GeoPoint{mapa.YNaSzerokosc(y), mapa.XNaDlugosc(x)}));
                m_gumka = QPoint(kBrakGumki, kBrakGumki);
                if (okno.odswiezPole)
                    okno.odswiezPole();
            }
        }
    } else if (StanProstokata == 1) {
        StanProstokata = 2;
        m_prost1 = p;
        m_prost2 = QPoint(-100, -100);
    } else {
        Przesuwanie = true;
        m_przewijanie = false;
        m_poczatek = p;
        m_przesuniecie = {};
    }
}

void TDefinicjaObszaruLogika::MouseMove(int x, int y)
{
    // an edge scroll moves the picture by itself
    if (LicznikPrzewijania >= 1)
        return;
    const QPoint p(x, y);
    m_mysz = p;
    if (m_zaznaczanie) {
        m_zazn2 = p;
    } else if (StanProstokata == 2) {
        m_prost2 = p;
    } else if (NarzedzieWielokata && !Wierzcholki.empty()) {
        m_gumka = p;
    } else if (!Przesuwanie) {
        return;
    }
    if (okno.odswiezPole)
        okno.odswiezPole();
}

void TDefinicjaObszaruLogika::MouseUp(Qt::MouseButton, int x, int y)
{
    if (!m_utworzone)
        return;
    const QPoint p(x, y);
    if (m_zaznaczanie) {
        m_zaznaczanie = false;
        Zaznaczenie = false;
        if (okno.odswiezPrzyciski)
            okno.odswiezPrzyciski();
        if (m_zazn1 != p) {
            double dl = SrodekDlug, szer = SrodekSzer;
            int krok = 0;
            m_widok->Mapa().ZoomDoProstokata(m_zazn1.x(), m_zazn1.y(), p.x(), p.y(), dl, szer,
                                             krok);
            // no limits of the buttons here: the fetch caps the level
            SrodekDlug = dl;
            SrodekSzer = szer;
            Zoom += krok;
        }
        Rysuj();
    } else if (StanProstokata == 2) {
        StanProstokata = 0;
        // a press and release without a move defines nothing: the tool stays armed
        if (m_prost2 != QPoint(-100, -100) && p != m_prost1) {
            Dlug1 = m_widok->Mapa().XNaDlugosc(m_prost1.x());
            Szer1 = m_widok->Mapa().YNaSzerokosc(m_prost1.y());
            Dlug2 = m_widok->Mapa().XNaDlugosc(p.x());
            Szer2 = m_widok->Mapa().YNaSzerokosc(p.y());
            JestProstokat = true;
            Rysuj();
        }
        if (NarzedzieProstokata)
            StanProstokata = 1;
    } else if (Przesuwanie) {
        Przesuwanie = false;
        m_widok->Przesun(m_poczatek, p);
        Rysuj();
    }
}

void TDefinicjaObszaruLogika::UstawZaznaczenie(bool wcisniete)
{
    Zaznaczenie = wcisniete;
    m_zaznaczanie = false;
}

void TDefinicjaObszaruLogika::UstawNarzedzieProstokata(bool wcisniete)
{
    if (wcisniete && Podglad)
        return;
    NarzedzieProstokata = wcisniete;
    if (wcisniete) {
        NarzedzieWielokata = false;
        Wierzcholki.clear();
        JestWielokat = JestProstokat = false;
        Rysuj();
        StanProstokata = 1;
    } else {
        StanProstokata = 0;
    }
    if (okno.odswiezPrzyciski)
        okno.odswiezPrzyciski();
}

void TDefinicjaObszaruLogika::UstawNarzedzieWielokata(bool wcisniete)
{
    if (wcisniete && Podglad)
        return;
    NarzedzieWielokata = wcisniete;
    if (wcisniete) {
        NarzedzieProstokata = false;
        StanProstokata = 0;
        JestProstokat = false;
        Wierzcholki.clear();
        JestWielokat = false;
        m_gumka = QPoint(kBrakGumki, kBrakGumki);
        Rysuj();
    }
    if (okno.odswiezPrzyciski)
        okno.odswiezPrzyciski();
}

void TDefinicjaObszaruLogika::SkalaMinus()
{
    if (Zoom > kMinPoziom) {
        --Zoom;
        Rysuj();
    }
}

void TDefinicjaObszaruLogika::SkalaPlus()
{
    if (Zoom < kMaxPoziom) {
        ++Zoom;
        Rysuj();
    }
}

void TDefinicjaObszaruLogika::TickPrzewijania(QPoint mysz)
{
    if (!NarzedzieWielokata)
        return;
    const QSize r = okno.rozmiarPola ? okno.rozmiarPola() : ObrazMapy.size();
    const int x = mysz.x(), y = mysz.y(), w = r.width(), h = r.height();
    if (x >= 0 && x <= 19)
        krokPrzewijania(10, 0);
    else if (x >= w - 20 && x <= w)
        krokPrzewijania(-10, 0);
    else if (y >= 0 && y <= 19)
        krokPrzewijania(0, 10);
    else if (y >= h - 20 && y <= h)
        krokPrzewijania(0, -10);
    else {
        if (Przesuwanie && m_utworzone) {
            Przesuwanie = false;
            m_widok->Przesun(QPoint(0, 0), m_przesuniecie);
            Rysuj();
            m_gumka = QPoint(kBrakGumki, kBrakGumki);
        }
        m_przesuniecie = {};
        LicznikPrzewijania = 0;
        Przesuwanie = false;
    }
}

void TDefinicjaObszaruLogika::krokPrzewijania(int dx, int dy)
{
    if (!Przesuwanie) {
        Przesuwanie = true;
        m_przewijanie = true;
        m_poczatek = {};
        m_przesuniecie = {};
        return;
    }
    ++LicznikPrzewijania;
    if (LicznikPrzewijania % 20 == 19) {
        // about every two seconds of scrolling the map is fetched for where it has moved
        m_widok->Przesun(QPoint(0, 0), m_przesuniecie);
        Rysuj();
        m_gumka = QPoint(kBrakGumki, kBrakGumki);
        return;
    }
    m_przesuniecie += QPoint(dx, dy);
    if (okno.odswiezPole)
        okno.odswiezPole();
}

void TDefinicjaObszaruLogika::ZakonczWielokat()
{
    NarzedzieWielokata = false;
    JestWielokat = true;
    StanProstokata = 0;
    if (okno.odswiezPrzyciski)
        okno.odswiezPrzyciski();
    Rysuj();
}

void TDefinicjaObszaruLogika::CofnijWierzcholek()
{
    if (Wierzcholki.empty())
        return;
    Wierzcholki.pop_back();
    m_gumka = QPoint(kBrakGumki, kBrakGumki);
    Rysuj();
}

bool TDefinicjaObszaruLogika::ZapamietajEtap() const
{
    QByteArray t;
    for (const velmo::MicroPoint &v : Wierzcholki)
        t += QByteArray::number(v.x) + ';' + QByteArray::number(v.y) + ";\r\n";
    if (Robocze::ZapiszPlikCaly(velmo::programPath(QString::fromLatin1(kPlikEtapu)), t))
        return true;
    velmo::ui().beep();
    return false;
}

void TDefinicjaObszaruLogika::PrzywrocEtap()
{
    QFile f(velmo::programPath(QString::fromLatin1(kPlikEtapu)));
    if (!f.open(QIODevice::ReadOnly))
        return;
    Wierzcholki.clear();
    for (const QByteArray &l : f.readAll().split('\n')) {
        const QList<QByteArray> czesci = l.split(';');
        if (czesci.size() < 2)
            continue;
        const velmo::MicroPoint v{liczba(czesci[0]), liczba(czesci[1])};
        // a vertex with a zero coordinate is no vertex
        if (v.x != 0 && v.y != 0)
            Wierzcholki.push_back(v);
    }
    if (Wierzcholki.empty())
        return;
    const velmo::GeoPoint g = Robocze::PunktZMikrostopni(Wierzcholki.back());
    SrodekSzer = g.lat;
    SrodekDlug = g.lon;
    Rysuj();
    m_gumka = QPoint(kBrakGumki, kBrakGumki);
}

void TDefinicjaObszaruLogika::ZmianaObszarow()
{
    Rysuj();
}

void TDefinicjaObszaruLogika::ZmianaStrefy(bool strefy)
{
    PokazStrefy = strefy;
    if (m_obszary) {
        m_obszary->PokazStrefy = strefy;
        // every prepared-areas object reloads, this one at once
        velmo::mapy::obszaryZmienione();
        m_obszary->WczytajObszary(false);
    }
    Rysuj();
}

void TDefinicjaObszaruLogika::KlasyObszarow()
{
    if (m_obszary)
        m_obszary->WybierzWyswietlane();
    Rysuj();
}

void TDefinicjaObszaruLogika::SzukajAdresu()
{
    if (!m_utworzone)
        return;
    PunktSzer = PunktDlug = 0;
    double szer = 0, dl = 0;
    if (m_widok->Mapa().SzukajAdresu(szer, dl) == 0 && (szer != 0 || dl != 0)) {
        Zoom = std::max(Zoom, 13);
        PunktSzer = SrodekSzer = szer;
        PunktDlug = SrodekDlug = dl;
        Rysuj();
    }
}

void TDefinicjaObszaruLogika::ZrodloMapy(int zrodlo, int satelita)
{
    // the choice is the program's and outlasts the window
    velmo::mapy::UstawZrodloMapy(zrodlo, zrodlo == 3 ? std::optional<int>(satelita) : std::nullopt);
    OdliczanieRysowania = 2;
}
