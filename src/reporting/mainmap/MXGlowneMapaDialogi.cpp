/*
 * Keeps the list of vehicles shown side by side, collects input names for highlight rules,
 * condenses a period's events into a short summary and draws position markers on a map preview.
 * List entries take their colours from one shared palette, by an index that wraps round. The
 * summary first finds the events nearest to the two given times, then derives distance, speed and
 * fuel from the records between them. The preview code turns positions into pixels through a
 * function the caller supplies, skips markers far outside the bitmap and paints the selected one
 * last.
 */
#include "reporting/mainmap/MXGlowneMapaDialogi.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"
#include "events/CacheDanychB.h"
#include "server/WarstwaBaz.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

namespace MXGlowneMapaDialogi {

using velmo::kolorRGB;

const std::array<TColor, 13> &KoloryWieluTras()
{
    // The order matters: entries are picked by index, and both ways of adding a vehicle start at
    // index 1, so reordering changes the colours vehicles get.
    static const std::array<TColor, 13> k{
            kolorRGB(255, 0, 0),    kolorRGB(255, 255, 0), kolorRGB(0, 128, 0),
            kolorRGB(255, 0, 255),  kolorRGB(128, 0, 0),   kolorRGB(128, 128, 0),
            kolorRGB(0, 0, 128),    kolorRGB(128, 0, 128), kolorRGB(0, 128, 128),
            kolorRGB(0, 255, 0),    kolorRGB(0, 0, 255),   kolorRGB(0, 255, 255),
            kolorRGB(166, 202, 240)};
    return k;
}

// Accepts negative and large indices alike. C++ keeps the sign of the dividend in a remainder,
// hence the added n: -1 gives (-1 + 13) % 13 = 12, the last colour, and 13 gives 0, red.
TColor KolorWieluTras(int indeks)
{
    const int n = int(KoloryWieluTras().size());
    return KoloryWieluTras()[std::size_t(((indeks % n) + n) % n)];
}

// The nazwaPojazdu callback wins over the shared cache; with neither set the name is empty. The
// cut keeps the 40-character limit of TRekPojazdWielu.
QString TListaWielePojazdow::nazwa(std::int32_t id) const
{
    QString n;
    if (nazwaPojazdu)
        n = nazwaPojazdu(id);
    else if (OCacheDanychB)
        n = OCacheDanychB->NazwaPojazdu(id);
    return n.left(40);
}

std::vector<std::int32_t> TListaWielePojazdow::Identyfikatory() const
{
    std::vector<std::int32_t> ids;
    ids.reserve(m_lista.size());
    for (const TRekPojazdWielu &p : m_lista)
        ids.push_back(p.IdPojazdu);
    return ids;
}

// Brings the list in line with the picker's choice. Vehicles chosen again keep their place, colour
// and loaded events; new ones are appended in the picker's order, without events yet. An empty
// choice empties the list.
void TListaWielePojazdow::PrzyjmijWybor(const std::vector<std::int32_t> &wybrane)
{
    // kept entries are those chosen again; the rest go with their event copies
    std::erase_if(m_lista, [&](const TRekPojazdWielu &p) {
        return std::find(wybrane.begin(), wybrane.end(), p.IdPojazdu) == wybrane.end();
    });
    // Counts new entries, not list positions: the thirteenth new vehicle asks for index 13 and
    // wraps round to red.
    int n = 0;
    for (std::int32_t id : wybrane) {
        // an entry kept, or one the picker named twice, is not made again
        if (std::any_of(m_lista.begin(), m_lista.end(),
                        [id](const TRekPojazdWielu &p) { return p.IdPojazdu == id; }))
            continue;
        TRekPojazdWielu r;
        r.IdPojazdu = id;
        r.Nazwa = nazwa(id);
        // the colour counts only the entries made now: the first new one is yellow whatever
        // was kept, so a colour may repeat one in use
        r.Kolor = KolorWieluTras(n + 1);
        ++n;
        m_lista.push_back(std::move(r));
    }
}

// Takes over a ready record with its events, but replaces its colour. The index is the list size
// before the append plus one, so a third entry gets index 3. Ids are not compared here, so an id
// already listed gets a second entry.
void TListaWielePojazdow::DodajRekord(TRekPojazdWielu r)
{
    r.Kolor = KolorWieluTras(int(m_lista.size()) + 1);
    r.IndeksSzukania = 0;
    if (r.Nazwa.isEmpty())
        r.Nazwa = nazwa(r.IdPojazdu);
    m_lista.push_back(std::move(r));
}

void TListaWielePojazdow::Czysc()
{
    m_lista.clear();
}

// An index past the end is ignored. The colour set here survives PrzyjmijWybor as long as the
// vehicle stays chosen.
void TListaWielePojazdow::UstawKolor(std::size_t indeks, TColor kolor)
{
    if (indeks < m_lista.size())
        m_lista[indeks].Kolor = kolor;
}

void TListaWielePojazdow::ZerujIndeksy()
{
    for (TRekPojazdWielu &p : m_lista)
        p.IndeksSzukania = 0;
}

// An empty list gives nullopt rather than 0, so the caller can tell "no vehicle" from an id.
std::optional<std::int32_t> TListaWielePojazdow::PierwszyId() const
{
    if (m_lista.empty())
        return std::nullopt;
    return m_lista.front().IdPojazdu;
}

int TListaWielePojazdow::LiczbaWierszySiatki() const
{
    // One row more than there are entries, but at least 2: 0 and 1 vehicles both give 2, 3
    // vehicles give 4.
    return std::max(2, int(m_lista.size()) + 1);
}

// --- input names ---------------------------------------------------------------------------------

QStringList PosortowaneNazwyWejsc(const std::vector<std::array<QByteArray, 12>> &nazwyPojazdow)
{
    // QByteArray orders by its bytes: the ordinal comparison of the stored cp1250 names
    std::set<QByteArray> posortowane;
    // Unused inputs have empty names and are skipped; a name shared by several vehicles enters the
    // set once.
    for (const auto &nazwy : nazwyPojazdow)
        for (const QByteArray &n : nazwy)
            if (!n.isEmpty())
                posortowane.insert(n);
    QStringList out;
    out.reserve(qsizetype(posortowane.size()));
    // Conversion to Unicode comes after the sorting, so the order stays that of the cp1250 bytes:
    // "Z" (0x5A) stands before "a" (0x61).
    for (const QByteArray &n : posortowane)
        out << velmo::fromCp1250(n);
    return out;
}

QStringList NazwyWejscBazy()
{
    std::vector<std::array<QByteArray, 12>> nazwy;
    if (OWarstwaBaz) {
        for (const auto &p : OWarstwaBaz->Pojazdy()) {
            // Slot k - 1 holds input k. Names are cut to the length limit before they reach the
            // set, so two that differ only beyond it become one.
            std::array<QByteArray, 12> a;
            // input 1 is the ignition: the device configuration names inputs 2..12
            for (int k = 1; k <= 12; ++k)
                a[std::size_t(k - 1)] = p->Konfiguracja.Nazwa(k).left(TNazwyWejscUrz::kDlugosc);
            nazwy.push_back(std::move(a));
        }
    }
    return PosortowaneNazwyWejsc(nazwy);
}

// Builds the "+"-joined text of a highlight rule: "A" with "B" becomes "A + B", while an empty
// text yields just the name.
QString DopiszWejscie(const QString &tekst, const QString &nazwa)
{
    QString t = tekst;
    if (!t.isEmpty())
        t += QStringLiteral(" + ");
    return t + nazwa;
}

// --- short summary -------------------------------------------------------------------------------

int NajblizszeZdarzenie(const std::vector<TRekZdarzenieStare> &z, TDateTime czas)
{
    int best = -1;
    double roznica = 0;
    // Looks at the whole list, so the events need not be sorted for this search. An empty list
    // leaves -1.
    for (std::size_t i = 0; i < z.size(); ++i) {
        const double d = std::fabs(z[i].Czas() - czas);
        // The strict comparison keeps the earlier index on a tie: for events at 1.0 and 2.0 and a
        // wanted time of 1.5 the result is index 0.
        if (best < 0 || d < roznica) {
            best = int(i);
            roznica = d;
        }
    }
    return best;
}

namespace {
double paliwo(const TRekZdarzenieStare &r)
{
    return r.czytaj<double>(TRekZdarzenieStare::kOffsetPaliwoBDZ);
}
// Any non-zero byte counts as a mark. It does not tell a refuelling from a loss; the summary
// decides that from the fuel levels.
bool znacznikTankowania(const TRekZdarzenieStare &r)
{
    return r.u8(TRekZdarzenieStare::kOffsetSP1) != 0;
}
double licznikCan(const TRekZdarzenieStare &r)
{
    return r.czytaj<double>(TRekZdarzenieStare::kOffsetLPL);
}
std::int32_t licznik(const TRekZdarzenieStare &r)
{
    return r.czytaj<std::int32_t>(TRekZdarzenieStare::kOffsetDS2);
}
QString l1(double v)
{
    return QString::fromLatin1(Robocze::LiczbaTekst1(v));
}
} // namespace

// Gives nullopt when either time is 0 or there are no events. Past that check both searches return
// valid indices, because the list is not empty.
std::optional<TWierszePodsumowania> KrotkiePodsumowanie(const std::vector<TRekZdarzenieStare> &z,
                                                        TDateTime od, TDateTime do_)
{
    if (od == 0 || do_ == 0 || z.empty())
        return std::nullopt;
    const int s = NajblizszeZdarzenie(z, od);
    const int e = NajblizszeZdarzenie(z, do_);
    double tankowania = 0, ubytki = 0;
    // Starts after s because a marked event is compared with its predecessor; a mark on s itself
    // belongs to the time before the period. If s equals e, nothing is added up.
    for (int i = s + 1; i <= e; ++i) {
        const TRekZdarzenieStare &r = z[std::size_t(i)];
        if (!znacznikTankowania(r))
            continue;
        // A marked rise from 40 to 90 adds 50 to the refuellings, a marked drop from 60 to 45 adds
        // 15 to the losses.
        const double poprz = paliwo(z[std::size_t(i - 1)]);
        const double teraz = paliwo(r);
        if (teraz >= poprz)
            tankowania += teraz - poprz;
        else
            ubytki += poprz - teraz;
    }
    const TRekZdarzenieStare &a = z[std::size_t(s)];
    const TRekZdarzenieStare &b = z[std::size_t(e)];
    const TDateTime czas = b.Czas() - a.Czas();
    // 64-bit: a month's metres times 60 leave the 32-bit range
    const std::int64_t dystans = std::int64_t(licznik(b)) - std::int64_t(licznik(a));
    const std::int64_t minuty = Robocze::RoznicaMinut(czas);
    // Integer arithmetic, truncated to whole km/h: 90000 m in 75 minutes give 90000 * 60 / 75 /
    // 1000 = 72. Under one minute the speed is 0, which also avoids dividing by zero.
    const std::int64_t predkosc = minuty >= 1 ? dystans * 60 / minuty / 1000 : 0;
    // Refuelled litres are added back and lost ones taken out, so they do not distort consumption:
    // 80 at the start, 60 at the end, 50 refuelled and 10 lost give 80 - 60 + 50 - 10 = 60.
    const double zuzycie = paliwo(a) - paliwo(b) + tankowania - ubytki;
    const double zuzycieCan = licznikCan(b) - licznikCan(a);
    // Distance is in metres, hence the factor 100000: 60 L over 200000 m give 30 L/100km. Without
    // any distance the average is shown as 0.
    const double srednie = dystans != 0 ? zuzycie * 100000.0 / double(dystans) : 0.0;
    const double srednieCan = dystans != 0 ? zuzycieCan * 100000.0 / double(dystans) : 0.0;
    const QString L = QStringLiteral("L"), L100 = QStringLiteral("L/100km");
    // GradientWierszaPodsumowania colours rows by number, so moving or inserting a row here means
    // adjusting its limits too.
    TWierszePodsumowania w{{
            {QStringLiteral("Początek"), QString::fromLatin1(Robocze::DataCzasTekst(a.Czas()))},
            {QStringLiteral("Koniec"), QString::fromLatin1(Robocze::DataCzasTekst(b.Czas()))},
            {QStringLiteral("Czas trwania"), QString::fromLatin1(Robocze::CzasTrwaniaTekst(czas))},
            {QStringLiteral("Dystans"),
             QString::fromLatin1(Robocze::DystansTekst(dystans)) + QStringLiteral("km")},
            {QStringLiteral("Prędkość średnia"),
             QString::number(predkosc) + QStringLiteral("km/h")},
            {QStringLiteral("Zużycie paliwa"), l1(zuzycie) + L},
            {QStringLiteral("Tankowania"), l1(tankowania) + L},
            {QStringLiteral("Ubytki"), l1(ubytki) + L},
            {QStringLiteral("Średnie zużycie"), l1(srednie) + L100},
            {QStringLiteral("Zużycie paliwa (can)"), l1(zuzycieCan) + L},
            {QStringLiteral("Średnie zużycie (can)"), l1(srednieCan) + L100},
    }};
    return w;
}

QPoint PolozeniePodsumowania(QPoint kursor, QSize okno, const QRect &ekran)
{
    // Centred under the cursor, but not beyond the screen's left edge.
    int lewa = std::max(ekran.left(), kursor.x() - okno.width() / 2);
    int gora = kursor.y();
    // Leaves 50 pixels free at the bottom of the screen. With a screen from 0 to 1080 the limit is
    // 1030, so a window 300 high opened at y = 900 moves up to 730.
    const int granica = ekran.top() + ekran.height() - 50;
    if (gora + okno.height() > granica)
        gora = granica - okno.height();
    return {lewa, gora};
}

// Counted from 0, the three bands match the summary's groups: rows 0 to 2 hold the times, 3 and 4
// distance and speed, the rest fuel.
std::pair<TColor, TColor> GradientWierszaPodsumowania(int wiersz)
{
    if (wiersz <= 2)
        return {kolorRGB(235, 255, 252), kolorRGB(192, 223, 235)};
    if (wiersz <= 4)
        return {kolorRGB(250, 245, 252), kolorRGB(207, 213, 235)};
    return {kolorRGB(240, 245, 255), kolorRGB(197, 213, 255)};
}

// --- report map preview --------------------------------------------------------------------------

bool WMarginesachPodgladu(QPoint p, QSize b)
{
    // For a 640 x 480 bitmap this accepts x from 30 to 610 and y from 10 to 430, edges included.
    return p.x() >= 30 && p.x() <= b.width() - 30 && p.y() > 9 && p.y() <= b.height() - 50;
}

bool ZnacznikWZasiegu(QPoint p, QSize b)
{
    // The 500-pixel allowance is there because ball and label spread around the point: a marker
    // whose point lies just outside can still show in part.
    return p.x() >= -500 && p.y() >= -500 && p.x() <= b.width() + 500 && p.y() <= b.height() + 500;
}

std::optional<TZasieg> ZasiegPozycji(const std::vector<TPozycjaPodgladu> &pozycje)
{
    if (pozycje.empty())
        return std::nullopt;
    // Seeded from the first position, since starting at 0 would stretch the box to the zero
    // meridian and the equator. A single position gives a box without width or height, which the
    // caller has to allow for.
    TZasieg z{pozycje.front().Dlugosc, pozycje.front().Szerokosc, pozycje.front().Dlugosc,
              pozycje.front().Szerokosc};
    for (const TPozycjaPodgladu &p : pozycje) {
        z.dl1 = std::min(z.dl1, p.Dlugosc);
        z.dl2 = std::max(z.dl2, p.Dlugosc);
        z.szer1 = std::min(z.szer1, p.Szerokosc);
        z.szer2 = std::max(z.szer2, p.Szerokosc);
    }
    return z;
}

QString OpisZnacznika(const TPozycjaPodgladu &p)
{
    return QString::fromLatin1(Robocze::DataCzasTekst(p.Czas)) + QStringLiteral("  ") + p.Opis;
}

namespace {
void znacznik(QPainter &p, QPoint pt, const TPozycjaPodgladu &poz, bool wybrany, const QImage &kula)
{
    // The offset of 10 centres the 20 x 20 ball on the point; the label box begins 10 below the
    // point, right at the ball's lower edge.
    p.drawImage(pt.x() - 10, pt.y() - 10, kula);
    const QString tekst = OpisZnacznika(poz);
    const QFontMetrics fm(p.font());
    // Leaves 5 pixels on either side of the text: a 90-pixel text gets a 100-pixel box, from 50
    // left of the point.
    const int w = fm.horizontalAdvance(tekst) + 10;
    const QRect ramka(pt.x() - w / 2, pt.y() + 10, w, 20);
    p.setPen(Qt::black);
    p.setBrush(velmo::toQColor(wybrany ? kTloZnacznikaWybranego : kTloZnacznika));
    p.drawRoundedRect(ramka, 5, 5);
    p.drawText(QRect(ramka.left(), pt.y() + 14, w, fm.height()), Qt::AlignHCenter | Qt::AlignTop,
               tekst);
}
} // namespace

// An index outside the list, such as -1, means no selection, and the markers are then all drawn in
// the plain colour. The piksel function takes longitude first, then latitude.
void RysujZnaczniki(QPainter &p, QSize bitmapa, const std::vector<TPozycjaPodgladu> &pozycje,
                    int wybrana, const std::function<QPoint(double dl, double szer)> &piksel,
                    const QImage &kula)
{
    for (std::size_t i = 0; i < pozycje.size(); ++i) {
        if (int(i) == wybrana)
            continue;
        const QPoint pt = piksel(pozycje[i].Dlugosc, pozycje[i].Szerokosc);
        if (ZnacznikWZasiegu(pt, bitmapa))
            znacznik(p, pt, pozycje[i], false, kula);
    }
    // the selected item last, so it stands on top of its neighbours
    if (wybrana >= 0 && std::size_t(wybrana) < pozycje.size()) {
        const TPozycjaPodgladu &w = pozycje[std::size_t(wybrana)];
        const QPoint pt = piksel(w.Dlugosc, w.Szerokosc);
        if (ZnacznikWZasiegu(pt, bitmapa))
            znacznik(p, pt, w, true, kula);
    }
}

QImage ObrazKuli()
{
    QImage img(20, 20, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so without this fill the corners around the ball could
    // show garbage.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient's centre lies up and to the left of the ball's own centre at (10, 10), which
    // makes the light spot look like a reflection.
    QRadialGradient g(QPointF(7, 7), 10);
    g.setColorAt(0, QColor(255, 200, 200));
    g.setColorAt(0.5, QColor(220, 20, 40));
    g.setColorAt(1, QColor(120, 0, 20));
    p.setBrush(g);
    p.setPen(QColor(90, 0, 10));
    p.drawEllipse(QRectF(1.5, 1.5, 17, 17));
    return img;
}

// Each step doubles both sides and keeps the 4:3 shape. Other values, such as 4, have no fixed
// size and return nullopt, so the caller must handle that case.
std::optional<QSize> RozmiarMapyWydruku(int jakosc)
{
    switch (jakosc) {
    case 1:
        return QSize(640, 480);
    case 2:
        return QSize(1280, 960);
    case 3:
        return QSize(2560, 1920);
    default:
        return std::nullopt;
    }
}

} // namespace MXGlowneMapaDialogi
