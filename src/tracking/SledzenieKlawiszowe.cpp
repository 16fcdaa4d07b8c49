/*
 * Draws the vehicles of a group over an outside map window, using a frame of known size in degrees
 * as the link between map and screen. KrokSledzenia is a state machine over Stan: it exports the
 * frame, waits for the import, then finds the frame in a screen capture and paints the vehicles
 * relative to it. KrokImportu, on its own timer, steps through the outside program's windows and
 * moves Stan from 1 to 2 when the import is over. When the followed vehicle nears the screen
 * margins, a new frame is exported around it and the cycle repeats.
 */
#include "tracking/SledzenieKlawiszowe.h"

#include "core/Cp1250.h"
#include "core/RoboczeGeometria.h"
#include "maps/PlikPCX5.h"
#include "platform/DesktopControl.h"
#include "platform/WaitLock.h"
#include "tracking/ParametryAnimacji.h"
#include "tracking/SledzenieMapaZewnetrzna.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace velmo::sledzenie {

namespace {

constexpr int kPrzebieg = 29;   // pixels of a line after its first
constexpr int kWykluczenie = 5; // pixels around a found line
constexpr int kPoczatek = 10;   // first row and column searched
constexpr int kZapas = 30;      // the safe area inside the margins

// The overlay of one vehicle is drawn into an image whose origin stands at (x - kOx, y - kOy).
constexpr int kOx = 130, kOy = 20;
// The vehicle's point lies in the middle of the width (130 of 260), with 20 pixels above it for
// the arrow and 40 below for the label and the icons.
constexpr int kSzerObrazu = 260, kWysObrazu = 60;

// A record whose event id and time are both zero has received no state yet; such vehicles are
// neither followed nor drawn, as their coordinates mean nothing.
bool maStan(const TRekPodgladuPojazdu &p)
{
    return p.Stan.IdZdarzenia() != 0 || p.Stan.Czas() != 0;
}

QColor kolorQt(TColor c)
{
    return QColor(kolorR(c), kolorG(c), kolorB(c));
}

} // namespace

// Row-by-row scan in which one pixel may start a line in both directions. With a one-pixel frame
// from (100, 50) to (300, 150), pixel (100, 50) gives row 50 and column 100. Rows 51 to 54 are
// skipped as too close, pixel (300, 55) gives column 300, and pixel (105, 150) gives row 150.
// Because of that skip, each side must span at least 34 pixels to be recognised.
std::optional<TRamkaEkranu> SzukajRamki(const QImage &zrzutWe, TColor kolor)
{
    // The pixel test below reads three bytes per pixel in red, green, blue order, so any other
    // format has to be converted first.
    const QImage zrzut = zrzutWe.format() == QImage::Format_RGB888
                                 ? zrzutWe
                                 : zrzutWe.convertToFormat(QImage::Format_RGB888);
    const int w = zrzut.width(), h = zrzut.height();
    const uchar r = uchar(kolorR(kolor)), g = uchar(kolorG(kolor)), b = uchar(kolorB(kolor));
    auto ma = [&](const uchar *linia, int x) {
        const uchar *p = linia + 3 * x;
        return p[0] == r && p[1] == g && p[2] == b;
    };
    int wiersze[2] = {-1, -1}, kolumny[2] = {-1, -1};
    int liczbaW = 0, liczbaK = 0;
    // Without this test the pixels following the start of a long line would each start another
    // line, and the limit of two would be passed at once. It also absorbs lines a few pixels
    // thick.
    auto blisko = [&](int x, int y) {
        for (int i = 0; i < liczbaK; ++i)
            if (std::abs(x - kolumny[i]) < kWykluczenie)
                return true;
        for (int i = 0; i < liczbaW; ++i)
            if (std::abs(y - wiersze[i]) < kWykluczenie)
                return true;
        return false;
    };
    for (int y = kPoczatek; y < h; ++y) {
        const uchar *linia = zrzut.constScanLine(y);
        for (int x = kPoczatek; x < w; ++x) {
            if (!ma(linia, x) || blisko(x, y))
                continue;
            bool pozioma = x + kPrzebieg < w;
            for (int k = 1; pozioma && k <= kPrzebieg; ++k)
                pozioma = ma(linia, x + k);
            bool pionowa = y + kPrzebieg < h;
            for (int k = 1; pionowa && k <= kPrzebieg; ++k)
                pionowa = ma(zrzut.constScanLine(y + k), x);
            if (pozioma) {
                if (liczbaW == 2)
                    return std::nullopt;
                wiersze[liczbaW++] = y;
            }
            if (pionowa) {
                if (liczbaK == 2)
                    return std::nullopt;
                kolumny[liczbaK++] = x;
            }
        }
        // The row that completes the frame is still scanned to its end, but rows below it are not
        // looked at.
        if (liczbaW == 2 && liczbaK == 2)
            break;
    }
    if (liczbaW < 2 || liczbaK < 2)
        return std::nullopt;
    return TRamkaEkranu{kolumny[0], wiersze[0], kolumny[1], wiersze[1]};
}

// Sectors are centred on the multiples of 45 degrees, with sector 0 wrapping round north: 350 and
// 10 give 0, 23 to 67 give 1, and 100 gives 2. obrazElementu turns the arrow by 45 degrees times
// this number.
int StrzalkaKursu(int c)
{
    if (c > 338 || c < 23)
        return 0;
    if (c <= 67)
        return 1;
    if (c <= 112)
        return 2;
    if (c <= 157)
        return 3;
    if (c <= 202)
        return 4;
    if (c <= 247)
        return 5;
    if (c <= 292)
        return 6;
    return 7;
}

// The half sizes are computed here already, so the parametry service must be callable when the
// object is built; it may return null. The group is held by reference and has to outlive this
// object.
TSledzenieKlawiszowe::TSledzenieKlawiszowe(TSledzenieMapaZewnetrznaLogika &grupa, TUslugi uslugi)
    : m_grupa(grupa)
    , m_uslugi(std::move(uslugi))
{
    UstawPolowki();
}

QString TSledzenieKlawiszowe::tekst(const char *klucz) const
{
    return m_uslugi.tekst ? m_uslugi.tekst(QString::fromLatin1(klucz)) : QString();
}

// A null key clears the panel.
void TSledzenieKlawiszowe::status(const char *klucz)
{
    if (m_uslugi.status)
        m_uslugi.status(klucz ? tekst(klucz) : QString());
}

QRect TSledzenieKlawiszowe::obszar() const
{
    const TParametryAnimacji *p = m_uslugi.parametry();
    return p ? p->ObszarRoboczy : QRect();
}

// The import driver is left alone: an import under way runs to its end, and since Stan is then no
// longer 1, it does not push the new following forward.
void TSledzenieKlawiszowe::ResetujSledzenie()
{
    Sledzony = -1;
    Stan = 0;
    Tik = 0;
    RamkaTla = {};
    Ramka = {};
    TloZapisane = false;
    Tlo = QImage();
    Zrzut = QImage();
}

// Half the frame's width and height in degrees. Scale 100 gives 0.05 and 0.01, scale 349 gives
// 0.1745 and 0.0349. PozycjePojazdow divides by these values, so they must match the frame on the
// screen: after a change a new frame has to be exported.
void TSledzenieKlawiszowe::UstawPolowki()
{
    const TParametryAnimacji *p = m_uslugi.parametry();
    const double skala = p ? p->Skala : 100;
    PolSzerokosci = skala * 0.05 / 100;
    PolWysokosci = skala * 0.01 / 100;
}

bool TSledzenieKlawiszowe::EksportujRamke()
{
    {
        // The lock covers only the reading of the record. It is released before the file is
        // written and before the wait for the program, during which events are handled.
        WaitLockGuard lock(m_grupa.Blokada(), kCzekanieOdczytuMs);
        if (!lock)
            return false;
        const TRekPodgladuPojazdu *p = m_grupa.Pojazd(Sledzony);
        if (!p || !maStan(*p))
            return false;
        // The centre is kept because the frame stays where it was exported while the vehicle
        // drives on; PozycjePojazdow measures all vehicles from this centre, not from the current
        // position.
        SrodekSzer = Robocze::DDMMNaStopnie(p->Stan.SzerokoscDDMM(), p->Stan.SzerokoscUlamek());
        SrodekDl = Robocze::DDMMNaStopnie(p->Stan.DlugoscDDMM(), p->Stan.DlugoscUlamek());
    }
    const TKonfiguracja k = m_uslugi.konfiguracja();
    if (k.PlikEksportu.isEmpty()
        || !PCX5::Ramka(SrodekSzer, SrodekDl, PolSzerokosci, PolWysokosci).Zapisz(k.PlikEksportu))
        return false;
    ++Eksporty;
    // The result is not needed here: step 1 of KrokImportu looks for the window itself and gives
    // up after 60 ticks, which is 30 seconds at 500 ms.
    ImportMapyZew::UruchomGdyBrak(k, m_uslugi.czekaj);
    KrokImportu_ = 1;
    TikImportu = 0;
    m_uslugi.zegarImportu(true);
    return true;
}

void TSledzenieKlawiszowe::UruchomImport()
{
    if (!ImportMapyZew::UruchomGdyBrak(m_uslugi.konfiguracja(), m_uslugi.czekaj, 0))
        return;
    KrokImportu_ = 1;
    TikImportu = 0;
    m_uslugi.zegarImportu(true);
}

// The flag is changed only when the call succeeds. When set, it makes KrokSledzenia hold the first
// export back for some steps, so that a program just started has time to come up.
void TSledzenieKlawiszowe::UruchomProgram()
{
    bool bezOkna = false;
    if (ImportMapyZew::UruchomGdyBrak(m_uslugi.konfiguracja(), m_uslugi.czekaj, 0, &bezOkna))
        MapaUruchomiona = bezOkna;
}

// Step 0 makes KrokImportu return at once, should one more tick arrive after the timer is switched
// off.
void TSledzenieKlawiszowe::zatrzymajImport()
{
    KrokImportu_ = 0;
    TikImportu = 0;
    m_uslugi.zegarImportu(false);
}

void TSledzenieKlawiszowe::zadokuj(bool tylkoGdyGdzieIndziej)
{
    ImportMapyZew::Zadokuj(m_uslugi.konfiguracja().Okno, m_uslugi.miejsceOkna(),
                           tylkoGdyGdzieIndziej);
}

// One timer tick of the import. Step 1 waits for the main window, step 2 types the import keys,
// step 3 waits for the import window and step 4 closes it. Without a configured import window the
// import ends at step 2.
void TSledzenieKlawiszowe::KrokImportu()
{
    if (KrokImportu_ == 0)
        return;
    ++TikImportu;
    const TKonfiguracja k = m_uslugi.konfiguracja();
    DesktopControl &d = desktopControl();
    switch (KrokImportu_) {
    case 1:
        if (const DesktopControl::Window w = d.findWindow(k.Okno)) {
            d.raiseWindow(w);
            zadokuj(false);
            // The step is advanced before the wait because a tick handled during the wait enters
            // this method again and must not repeat step 1.
            KrokImportu_ = 2;
            m_uslugi.czekaj(500);
        } else if (TikImportu > kLimitTikowImportu) {
            zatrzymajImport();
        }
        break;
    case 2: {
        const bool zOknem = !k.OknoImportu.isEmpty();
        // The step is left before the keys are typed: WpiszImport is given the waiting function,
        // and a tick arriving meanwhile would otherwise type the macro a second time.
        if (zOknem) {
            KrokImportu_ = 3;
            TikImportu = 0;
        } else {
            zatrzymajImport();
        }
        ImportMapyZew::WpiszImport(k, m_uslugi.czekaj);
        // Only a following that is waiting for its frame moves on; an import started for another
        // file finds Stan different and leaves it. Tik starts from 0, so state 2 lasts three
        // steps.
        if (!zOknem && Stan == 1) {
            Stan = 2;
            Tik = 0;
        }
        if (zOknem)
            TikImportu = 1;
        break;
    }
    case 3:
        // The count begins at 1, so the window is looked for on tick 2 and then on 5, 9, 13 and so
        // on, that is every two seconds.
        if ((TikImportu <= 2 || TikImportu % 4 == 1) && d.findWindow(k.OknoImportu)) {
            KrokImportu_ = 4;
            TikImportu = 1;
        } else if (TikImportu > kLimitTikowImportu) {
            // the import window never came: the import is given up as when the program is missing
            zatrzymajImport();
        }
        break;
    case 4:
        if (TikImportu >= 3) {
            if (const DesktopControl::Window w = d.findWindow(k.OknoImportu)) {
                // Closing is only requested here. The step stays at 4 and the next tick looks
                // again, so the import counts as finished only once the window is gone.
                d.closeWindow(w);
            } else {
                zatrzymajImport();
                if (Stan == 1) {
                    Stan = 2;
                    // Starting from 4 already passes the limit of state 2 (Tik > 2), so the next
                    // step of KrokSledzenia goes on to state 3 without settling.
                    Tik = 4;
                }
            }
            m_uslugi.naWierzch();
        }
        break;
    default:
        zatrzymajImport();
        break;
    }
}

// On failure Ramka keeps its previous value. Its coordinates are relative to the work area, whose
// corner is added back in PozycjePojazdow.
bool TSledzenieKlawiszowe::SzukajRamki()
{
    const TParametryAnimacji *p = m_uslugi.parametry();
    if (!p)
        return false;
    Zrzut = desktopControl().capture(obszar());
    if (Zrzut.isNull())
        return false;
    const std::optional<TRamkaEkranu> r = velmo::sledzenie::SzukajRamki(Zrzut, p->KolorRamki);
    if (!r)
        return false;
    Ramka = *r;
    return true;
}

// Must run before the vehicles are painted, otherwise they would become part of the background.
// RamkaTla records which frame the picture belongs to, and KrokSledzenia compares it to decide
// whether the picture still holds.
void TSledzenieKlawiszowe::ZapiszTlo()
{
    Tlo = desktopControl().capture(obszar());
    TloZapisane = !Tlo.isNull();
    RamkaTla = Ramka;
}

// Painting the saved picture back wipes the vehicles drawn last time. With no picture saved, the
// present screen is taken as the background and nothing is painted.
void TSledzenieKlawiszowe::PrzywrocTlo()
{
    if (!TloZapisane) {
        ZapiszTlo();
        return;
    }
    desktopControl().paint(Tlo, obszar().topLeft());
}

// Copies what the drawing needs under the lock, so that painting works without it. Vehicles with
// no state are left out, and a lock not obtained in time gives an empty list. Ramka, the centre
// and the half sizes must belong to the same export.
std::vector<TSledzenieKlawiszowe::TElement> TSledzenieKlawiszowe::PozycjePojazdow()
{
    std::vector<TElement> wynik;
    WaitLockGuard lock(m_grupa.Blokada(), kCzekanieOdczytuMs);
    if (!lock)
        return wynik;
    const QRect o = obszar();
    const double X = std::abs(Ramka.Prawa - Ramka.Lewa) / 2.0,
                 Y = std::abs(Ramka.Dol - Ramka.Gora) / 2.0;
    for (int n = 1; n <= m_grupa.LiczbaPojazdow(); ++n) {
        const TRekPodgladuPojazdu *p = m_grupa.PojazdWiersza(n);
        if (!p || !maStan(*p))
            continue;
        const TRekZdarzenieStare &s = p->Stan;
        TElement e;
        e.Id = p->Id;
        e.Szer = Robocze::DDMMNaStopnie(s.SzerokoscDDMM(), s.SzerokoscUlamek());
        e.Dl = Robocze::DDMMNaStopnie(s.DlugoscDDMM(), s.DlugoscUlamek());
        e.Kurs = s.Kurs();
        e.Predkosc = s.Predkosc();
        e.Stan = s.Stan2();
        e.Satelity = s.u8(TRekZdarzenieStare::kOffsetLST);
        e.WBazie = p->WBazie;
        e.BezPozycji = p->BezPozycji;
        e.CzasStanu = p->CzasStanu;
        e.Nazwa = fromCp1250(p->Nazwa);
        while (e.Nazwa.endsWith(QLatin1Char(' ')))
            e.Nazwa.chop(1);
        if (m_uslugi.ikony)
            e.Ikony = m_uslugi.ikony(*p);
        // Half the frame in pixels corresponds to PolSzerokosci. With the frame from 100 to 300
        // and a half width of 0.05 degrees, a vehicle 0.02 degrees east of the centre lands at 100
        // + 100 + 40 = 240, plus the left edge of the work area.
        e.X = Ramka.Lewa + int(std::lround(X))
              + int(std::lround((e.Dl - SrodekDl) * X / PolSzerokosci)) + o.left();
        // Latitude grows upwards and screen rows downwards, hence the subtraction.
        e.Y = Ramka.Gora + int(std::lround(Y))
              - int(std::lround((e.Szer - SrodekSzer) * Y / PolWysokosci)) + o.top();
        wynik.push_back(std::move(e));
    }
    return wynik;
}

// The point must keep 30 pixels from each margin. On a screen 1920 wide with side margins of 10, x
// may run from 40 to 1880. The same test decides which vehicles are drawn and when the followed
// one needs a new frame.
bool TSledzenieKlawiszowe::WObszarzeBezpiecznym(int x, int y) const
{
    const TParametryAnimacji *p = m_uslugi.parametry();
    if (!p)
        return false;
    const QSize e = m_uslugi.ekran();
    return x - kZapas >= p->MarginesL && x + kZapas <= e.width() - p->MarginesP
           && y - kZapas >= p->MarginesG && y + kZapas <= e.height() - p->MarginesD;
}

// Builds a text such as " SMS/ABC 54km/h G:7". Other states than 1 to 4 have no prefix, so their
// text begins with the slash.
QString TSledzenieKlawiszowe::Etykieta(const TElement &e, TColor *kolor) const
{
    const int przerwa = m_uslugi.przerwaSMS ? m_uslugi.przerwaSMS() : 0;
    // Times are in days, hence the factor 24 * 60. The comparison is strict: with a limit of 30, a
    // state exactly 30 minutes old is not yet silent.
    const bool cisza = przerwa >= 1 && m_uslugi.teraz
                       && (m_uslugi.teraz() - e.CzasStanu) * 24 * 60 > przerwa;
    QString prefiks;
    switch (e.Stan) {
    case 1:
    case 4:
        prefiks = QLatin1Char(' ') + tekst("SkrAkt");
        break;
    case 2:
        prefiks = QLatin1Char(' ') + tekst("SkrCzuw");
        break;
    case 3:
        prefiks = QStringLiteral(" SMS");
        break;
    default:
        break;
    }
    if ((e.Stan == 1 || e.Stan == 2) && cisza)
        prefiks = QStringLiteral(" SMS");
    // State 2 comes first, so such a vehicle is blue even without a position; its satellite count
    // is likewise shown as 0.
    if (kolor)
        *kolor = e.Stan == 2    ? kolorRGB(0, 0, 255)
                 : e.BezPozycji ? kolorRGB(255, 0, 0)
                                : kolorRGB(0, 128, 0);
    return prefiks + QLatin1Char('/') + e.Nazwa + QLatin1Char(' ') + QString::number(e.Predkosc)
           + QStringLiteral("km/h") + QStringLiteral(" G:")
           + QString::number(e.Stan == 2 ? 0 : e.Satelity);
}

QImage TSledzenieKlawiszowe::obrazElementu(const TElement &e) const
{
    QImage img(kSzerObrazu, kWysObrazu, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    const int x = kOx, y = kOy;
    // the vehicle symbol
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(e.WBazie ? QColor(40, 110, 220) : QColor(150, 150, 150));
    p.drawEllipse(QRectF(x - 8.5, y - 8.5, 17, 17));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x - 3, y - 3, 6, 6));
    // the label box and its text
    p.setBrush(QColor(249, 243, 217));
    p.drawRoundedRect(QRectF(x - 70, y + 9, 140, 15), 5, 5);
    p.setRenderHint(QPainter::Antialiasing, false);
    TColor kolor = 0;
    const QString t = Etykieta(e, &kolor);
    // fonts exist only in a GUI application; headless runs draw the box alone
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        // a narrow face: the box is 140 pixels wide whatever the name's length
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(9);
        f.setStretch(QFont::SemiCondensed);
        p.setFont(f);
        p.setPen(kolorQt(kolor));
        p.drawText(QRect(x - 68, y + 10, 136, 14), Qt::AlignLeft | Qt::AlignVCenter, t);
    }
    // the icon strip
    const int n = std::min<int>(16, int(e.Ikony.size()));
    if (n > 0) {
        // The cap of 16 icons keeps the strip inside the image: 16 * 15 = 240 pixels starting at
        // 130 - 120 = 10 end at 250 of 260, and the bottom edge is at 59 of 60.
        const int x0 = x - n * 15 / 2;
        for (int i = 0; i < n; ++i) {
            QImage ik
                    = e.Ikony[std::size_t(i)].scaled(15, 15).convertToFormat(QImage::Format_ARGB32);
            if (ik.width() > 1 && ik.height() > 1) {
                // The colour at (1, 1) counts as the icon's background and is made transparent
                // wherever it occurs. It is read before the loop because the loop clears that
                // pixel too.
                const QRgb przezr = ik.pixel(1, 1);
                for (int yy = 0; yy < ik.height(); ++yy)
                    for (int xx = 0; xx < ik.width(); ++xx)
                        if (ik.pixel(xx, yy) == przezr)
                            ik.setPixel(xx, yy, qRgba(0, 0, 0, 0));
            }
            p.drawImage(x0 + 15 * i, y + 24, ik);
        }
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(x0, y + 24, n * 15 - 1, 14);
    }
    // the direction arrow, by sectors of 45 degrees
    if (e.Predkosc != 0) {
        p.setRenderHint(QPainter::Antialiasing);
        // Moving before turning makes the arrow rotate about its own centre. The painter stays
        // transformed afterwards, so anything drawn later would be displaced; the arrow therefore
        // comes last.
        p.translate(x, y - 12);
        p.rotate(45.0 * StrzalkaKursu(e.Kurs));
        QPainterPath s;
        s.moveTo(0, -8);
        s.lineTo(6, 4);
        s.lineTo(0, 1);
        s.lineTo(-6, 4);
        s.closeSubpath();
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(230, 40, 40));
        p.drawPath(s);
    }
    return img;
}

void TSledzenieKlawiszowe::RysujPojazdyNaEkranie(const std::vector<TElement> &elementy)
{
    DesktopControl &d = desktopControl();
    for (const TElement &e : elementy) {
        if (!WObszarzeBezpiecznym(e.X, e.Y))
            continue;
        // Handled events may change the group's records, but the list holds copies. KrokSledzenia
        // has set Zajety, so a nested step returns before it draws.
        QCoreApplication::processEvents();
        d.paint(obrazElementu(e), QPoint(e.X - kOx, e.Y - kOy));
    }
}

// One timer step of the following. The blinking is toggled before the busy test, so it goes on
// while a dialog is open or the group is busy.
void TSledzenieKlawiszowe::KrokSledzenia()
{
    if (!Animacja) {
        Migniecie = false;
        return;
    }
    Migniecie = !Migniecie;
    if (OpcjeOtwarte || m_grupa.Zajety)
        return;
    if (Sledzony < 0) {
        status(nullptr);
        return;
    }
    // Both flags are cleared only at the end of the method, so the states below leave by break; an
    // early return would block all later steps.
    m_grupa.Zajety = true;
    KrokTrwa = true;
    ++Tik;
    TParametryAnimacji *par = m_uslugi.parametry();
    // The lower bound keeps the remainder in state 3 from dividing by zero. The default of 15
    // gives a redraw every 30 steps.
    const int okres = std::max(1, par ? par->Okres : 15) * 2;
    switch (Stan) {
    case 0:
        if (MapaUruchomiona) {
            status("an1");
            // With a program just started, steps 1 to 11 only wait; the flag falls on step 11 and
            // step 12 exports.
            if (Tik > 10)
                MapaUruchomiona = false;
        } else {
            status("an2");
            EksportujRamke();
            Stan = 1;
        }
        break;
    case 1:
        break;
    case 2:
        status("an1");
        if (Tik > 2) {
            Stan = 3;
            // One short of a full period, so the very next step searches for the frame: 29 becomes
            // 30, and 30 % 30 is 0.
            Tik = okres - 1;
        }
        break;
    case 3:
        zadokuj(true);
        if (Tik % okres != 0)
            break;
        if (SzukajRamki()) {
            status("an3");
            // A different frame means the map was redrawn, so the old picture no longer fits and a
            // new one is taken. The same frame means the old picture can erase the previous
            // drawing.
            if (Ramka != RamkaTla)
                ZapiszTlo();
            else
                PrzywrocTlo();
            const std::vector<TElement> el = PozycjePojazdow();
            RysujPojazdyNaEkranie(el);
            for (const TElement &e : el)
                if (e.Id == Sledzony && !WObszarzeBezpiecznym(e.X, e.Y)) {
                    PrzywrocTlo();
                    // Forgetting the frame forces a new background after the import, even if the
                    // new frame appears at the very same pixels.
                    RamkaTla = {};
                    EksportujRamke();
                    Stan = 1;
                    status("an4");
                    break;
                }
        } else {
            // Without a frame the screen shows something else, and the old picture must not be
            // painted over it later. If the same frame returns, PrzywrocTlo then takes a fresh
            // picture.
            TloZapisane = false;
            status("an5");
        }
        break;
    default:
        break;
    }
    KrokTrwa = false;
    m_grupa.Zajety = false;
}

int TSledzenieKlawiszowe::SkalaPrzycisku(int przycisk)
{
    static constexpr int kSkale[6] = {3, 25, 92, 349, 1599, 3006};
    return przycisk >= 1 && przycisk <= 6 ? kSkale[przycisk - 1] : 100;
}

void TSledzenieKlawiszowe::ZmienSkale(int skala)
{
    if (TParametryAnimacji *p = m_uslugi.parametry()) {
        p->Skala = skala;
        p->Zapisz();
    }
    // The half sizes must be updated before the export below, which writes the frame with them.
    UstawPolowki();
    if (Animacja && (Stan == 2 || Stan == 3)) {
        PrzywrocTlo();
        RamkaTla = {};
        EksportujRamke();
        Stan = 1;
    }
    OpcjeOtwarte = false;
}

// The old margins come in the order left, right, top, bottom. Only state 3 exports again, as only
// there is a frame in use.
void TSledzenieKlawiszowe::PoOpcjach(int staraSkala, const std::array<int, 4> &m)
{
    const TParametryAnimacji *p = m_uslugi.parametry();
    if (p
        && (p->Skala != staraSkala || p->MarginesL != m[0] || p->MarginesP != m[1]
            || p->MarginesG != m[2] || p->MarginesD != m[3])) {
        UstawPolowki();
        if (Stan == 3) {
            PrzywrocTlo();
            RamkaTla = {};
            EksportujRamke();
            Stan = 1;
        }
    }
    OpcjeOtwarte = false;
}

std::int32_t TSledzenieKlawiszowe::WybierzSledzony(int zaznaczony, int *wiersz)
{
    // Read before the reset, which sets Sledzony to -1. A vehicle followed before is kept without
    // checking its state again; *wiersz is written only when the search through all rows finds
    // one.
    const std::int32_t poprzedni = Sledzony;
    ResetujSledzenie();
    if (poprzedni > 0) {
        Sledzony = poprzedni;
        return Sledzony;
    }
    WaitLockGuard lock(m_grupa.Blokada(), kCzekanieOdczytuMs);
    if (!lock)
        return -1;
    if (const TRekPodgladuPojazdu *p = m_grupa.PojazdWiersza(zaznaczony); p && maStan(*p)) {
        Sledzony = p->Id;
        return Sledzony;
    }
    for (int n = 1; n <= m_grupa.LiczbaPojazdow(); ++n)
        if (const TRekPodgladuPojazdu *p = m_grupa.PojazdWiersza(n); p && maStan(*p)) {
            Sledzony = p->Id;
            if (wiersz)
                *wiersz = n;
            return Sledzony;
        }
    return -1;
}

// If the lock is not obtained or the row has no record, Sledzony stays -1 and KrokSledzenia merely
// clears the status.
void TSledzenieKlawiszowe::SledzWiersz(int wiersz)
{
    ResetujSledzenie();
    WaitLockGuard lock(m_grupa.Blokada(), kCzekanieOdczytuMs);
    if (!lock)
        return;
    if (const TRekPodgladuPojazdu *p = m_grupa.PojazdWiersza(wiersz))
        Sledzony = p->Id;
}

} // namespace velmo::sledzenie
