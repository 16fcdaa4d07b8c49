/*
 * Paints the analysis of one ranked row, a vehicle or a driver, and marks that row in the charts.
 * RysujSekcjeParametru finds the row's place in the section and then draws either a message or the
 * value boxes, the best/worst bar, the rank card and the optional table. WyroznijPojazdNaWykresie
 * changes the histogram's series instead of painting, and keeps the highlighted index in the
 * section's Wyrozniony so that the next call can undo it. Parameter numbers start at 1 while the
 * rows' arrays start at 0, hence the kp = IdParametru - 1 and its range checks. The order of
 * Pojazdy is taken as the ranking, best first.
 */
#include "ecodriving/eco/AnalizaPojazduEco.h"

#include "core/DateTime.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeLiczby.h"
#include "core/TColor.h"
#include "ecodriving/eco/ObrazyEco.h"
#include "ecodriving/eco/OcenaEco.h"
#include "ecodriving/eco/TabeleParametrowEco.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace AnalizaPojazduEco {

namespace {

// Calibri where it is installed, else a face of its widths, in pixels for 96 per inch, so that
// the picture looks the same on any screen and in the PDF. The positions never depend on the face.
QFont czcionkaAnalizy(int punkty, bool pogrubiona = false)
{
    QFont f(QStringLiteral("Calibri"));
    f.setFamilies({QStringLiteral("Calibri"), QStringLiteral("Carlito"),
                   QStringLiteral("Liberation Sans")});
    // setPixelSize needs a positive size, so the sign of the height is dropped.
    f.setPixelSize(std::abs(Robocze::WysokoscCzcionki(punkty)));
    f.setBold(pogrubiona);
    return f;
}

// A text with its top-left corner at (x, y).
void tekstAnalizy(QPainter &p, int x, int y, const QString &t)
{
    // drawText places the baseline, so the ascent is added to bring the top of the line to y. The
    // metrics come from the painter's current font, which must be set before the call.
    p.drawText(x, y + QFontMetrics(p.font(), p.device()).ascent(), t);
}

// A rectangle over the pixels x1 .. x2 - 1 and y1 .. y2 - 1, edged in the pen, not filled.
void ramkaAnalizy(QPainter &p, int x1, int y1, int x2, int y2)
{
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

// The picture with every pixel of the colour made transparent, for a painter to draw.
QImage bezKoloruAnalizy(const QImage &obraz, QColor przezroczysty)
{
    // ARGB32 gives one 32-bit word per pixel with an alpha to clear. The conversion works on a
    // copy, so the source picture keeps its colours.
    QImage w = obraz.convertToFormat(QImage::Format_ARGB32);
    // The alpha is masked out on both sides, so a pixel matches by its colour alone. The match is
    // exact: a nearly white pixel stays when white is removed.
    const QRgb t = przezroczysty.rgb() & 0xFFFFFFu;
    for (int y = 0; y < w.height(); ++y) {
        auto *linia = reinterpret_cast<QRgb *>(w.scanLine(y));
        for (int x = 0; x < w.width(); ++x)
            if ((linia[x] & 0xFFFFFFu) == t)
                linia[x] = 0;
    }
    return w;
}

} // namespace

QFont CzcionkaStrony(int punkty, bool pogrubiona)
{
    return czcionkaAnalizy(punkty, pogrubiona);
}

void TekstOdGory(QPainter &p, int x, int y, const QString &t)
{
    tekstAnalizy(p, x, y, t);
}

QString TekstProcentu(double wartosc)
{
    // 0.05 gives "0.050%", 0.25 gives "0.25%" and 12.34 gives "12.3%". The choice is made before
    // rounding, so 0.0999 still has three decimals and reads "0.100%".
    const int miejsca = wartosc < 0.1 ? 3 : wartosc < 1 ? 2 : 1;
    return QString::number(wartosc, 'f', miejsca) + QLatin1Char('%');
}

QString JednostkaParametru(int k)
{
    // The texts end with a bracket that RysujPasekSkrajnych opens before the number.
    switch (k) {
    case 1:
        return QStringLiteral("% normy)");
    case 2:
        return QStringLiteral("% hamowań)");
    case 3:
        return QStringLiteral("% jazdy płynnej)");
    case 4:
    case 5:
    case 9:
        return QStringLiteral("% jazd)");
    case 6:
        return QStringLiteral("% VMax)");
    case 7:
        return QStringLiteral("% optymalnych)");
    case 8:
        return QStringLiteral("% alarmowych)");
    case 10:
        return QStringLiteral("% jazdy)");
    default:
        return QStringLiteral("%)");
    }
}

QColor KolorWzgledemSredniej(int k, double wartosc, double srednia)
{
    const bool mniejsza = OcenaEco::MniejszaLepsza(k);
    const bool czerwony = mniejsza ? wartosc > srednia : !(wartosc > srednia);
    return czerwony ? kCzerwony : kZielony;
}

int PozycjaWSekcji(const TSekcjaParametru &s, const TRekWybPojazd *wiersz)
{
    if (!wiersz)
        return -1;
    // Rows are compared by address, so a copy of a row with equal contents is not found.
    const auto it = std::find(s.Pojazdy.begin(), s.Pojazdy.end(), wiersz);
    return it == s.Pojazdy.end() ? -1 : int(it - s.Pojazdy.begin());
}

QString TekstNaglowka(const TRekWybPojazd &r)
{
    // A score of 0 counts as unclassified here, just like a negative one.
    if (r.Ocena > 0)
        return r.Nazwa + QStringLiteral("    Ocena: ") + OcenaEco::TekstOceny(r.Ocena);
    return r.Nazwa + QStringLiteral("    (nieklasyfikowany)");
}

int RysujNaglowek(QPainter &p, const TRekWybPojazd &r)
{
    p.setFont(czcionkaAnalizy(20, true));
    p.setPen(Qt::black);
    const QString t = TekstNaglowka(r);
    tekstAnalizy(p, 0, 0, t);
    // Measured while the bold heading font is still set. The returned width leaves out the trend
    // mark, which starts 5 pixels further right.
    const int szerokosc = QFontMetrics(p.font(), p.device()).horizontalAdvance(t);
    if (r.Ocena > 0 && r.PoprzedniaOcena > 0)
        p.drawImage(QPoint(szerokosc + 5, 8), ObrazyEco::ObrazTrendu(r.PoprzedniaOcena, r.Ocena));
    return szerokosc;
}

void RysujKomunikat(QPainter &p, const QString &linia1, const QString &linia2)
{
    p.setFont(czcionkaAnalizy(24));
    p.setPen(Qt::black);
    tekstAnalizy(p, 60, 20, linia1);
    tekstAnalizy(p, 60, 60, linia2);
}

void PokazBrakDanych(TSekcjaParametru &s)
{
    // Series 0, the bars, stays; the size check lets a histogram with fewer series through.
    for (std::size_t i = 1; i <= 3 && i < s.Histogram.Serie.size(); ++i)
        s.Histogram.Serie[i].clear();
    ++s.Histogram.Wersja;
    if (s.MaWykresKolowy)
        s.WykresKolowy.Wyczysc();
    // The charts are emptied before the picture is checked, so a section without a picture is
    // reset as well.
    if (s.Obraz.isNull())
        return;
    s.Obraz.fill(Qt::white);
    QPainter p(&s.Obraz);
    RysujKomunikat(p, QStringLiteral("Za mała ilość danych"),
                   QStringLiteral("do wyznaczenia tej oceny"));
}

void WyroznijPojazdNaWykresie(TSekcjaParametru &s, const TRekWybPojazd *wiersz)
{
    if (s.Pojazdy.empty())
        return;
    // A parameter number of 0 wraps round to a huge index, which the range check below rejects
    // together with numbers that are too high.
    const std::size_t kp = std::size_t(s.IdParametru - 1);
    if (kp >= std::size_t(TRekWybPojazd::kParametry))
        return;
    TWykresEco &h = s.Histogram;
    if (h.Serie.size() < 5)
        h.Serie.resize(5);
    const int n = int(s.Pojazdy.size());
    // The maximum starts from the first row's value and not from 0, so it is a real value of the
    // group even when all are negative.
    double m = s.Pojazdy.front()->Parametry[kp].Wartosc;
    for (const TRekWybPojazd *r : s.Pojazdy)
        m = std::max(m, r->Parametry[kp].Wartosc);
    for (std::size_t i = 1; i <= 3; ++i)
        h.Serie[i].clear();
    // The series have changed even if the row turns out not to be in the section, so Wersja is
    // raised before that check.
    ++h.Wersja;
    const int k = PozycjaWSekcji(s, wiersz);
    if (k < 0)
        return;
    const double v = wiersz->Parametry[kp].Wartosc;
    const QColor niebieski(0, 0, 255);
    // Bars stand at x = index + 1. For the third of five rows the level line runs from 0 to 5 at
    // the row's value, and the upright line stands at x = 3 from 0 to the group's maximum, with
    // the marker on top.
    h.Serie[1] = {{0, v, {}, niebieski}, {double(n), v, {}, niebieski}};
    h.Serie[2] = {{double(k + 1), 0, {}, niebieski}, {double(k + 1), m, {}, niebieski}};
    h.Serie[3] = {{double(k + 1), m, {}, kZnacznik}};
    TSeriaEco &slupki = h.Serie[0];
    const int poprzedni = s.Wyrozniony;
    // The old bar gets its colour back before the new one is darkened; in the other order,
    // highlighting the same row twice would leave it plain. The index is checked because the group
    // may have shrunk since the last call.
    if (poprzedni >= 0 && poprzedni < n && std::size_t(poprzedni) < slupki.size())
        slupki[std::size_t(poprzedni)].Kolor
                = s.Pojazdy[std::size_t(poprzedni)]->KolorParametru[kp];
    // Darkened from the row's own colour and not from the bar's current one, so repeated calls
    // don't make it darker and darker.
    if (std::size_t(k) < slupki.size())
        slupki[std::size_t(k)].Kolor = velmo::toQColor(
                Robocze::SkalujKolor(velmo::fromQColor(wiersz->KolorParametru[kp]), 80));
    s.Wyrozniony = k;
}

void RysujPoleWartosci(QPainter &p, int x, int y, const QString &linia1, const QString &linia2,
                       double wartosc, const QColor &kolor)
{
    p.setPen(Qt::black);
    ramkaAnalizy(p, x, y, x + 180, y + 45);
    // The frame is black; this colour is for both captions and the value.
    p.setPen(kolor);
    p.setFont(czcionkaAnalizy(8));
    tekstAnalizy(p, x + 10, y + 10, linia1);
    tekstAnalizy(p, x + 10, y + 22, linia2);
    p.setFont(czcionkaAnalizy(14));
    tekstAnalizy(p, x + 100, y + 10, TekstProcentu(wartosc));
}

void RysujPasekSkrajnych(QPainter &p, const TSekcjaParametru &s, int x, int y)
{
    const bool mniejsza = OcenaEco::MniejszaLepsza(s.IdParametru);
    // For a lower-is-better parameter the smallest value is the best, otherwise the largest is.
    const double najlepszy = mniejsza ? s.Min : s.Max;
    const double najgorszy = mniejsza ? s.Max : s.Min;
    const QString jednostka = JednostkaParametru(s.IdParametru);
    auto liczba = [](double v) {
        return QString::fromLatin1(Robocze::LiczbaTekstPrecyzja(0, v));
    };
    p.setFont(czcionkaAnalizy(8));
    p.setPen(Qt::black);
    tekstAnalizy(p, x + 35, y, QStringLiteral("NAJLEPSZY (") + liczba(najlepszy) + jednostka);
    p.drawLine(x, y + 10, x + 30, y + 10);
    ramkaAnalizy(p, x, y + 10, x + 20, y + 90);
    p.drawLine(x, y + 89, x + 30, y + 89);
    tekstAnalizy(p, x + 35, y + 87, QStringLiteral("NAJGORSZY (") + liczba(najgorszy) + jednostka);
    const int n = int(s.Pojazdy.size());
    const std::size_t kp = std::size_t(s.IdParametru - 1);
    // An empty group or an unknown parameter keeps the frame and the labels but gets no colours.
    if (n == 0 || kp >= std::size_t(TRekWybPojazd::kParametry))
        return;
    // the group's colours from the best at the top to the worst at the bottom: the 78 rows spread
    // evenly over the group, so that the worst row is the last one drawn even in a group of two
    for (int h = 1; h <= 78; ++h) {
        // With three rows each takes 26 of the 78 lines: h = 26 still gives index 0 and h = 27
        // gives 1.
        const int i = std::clamp((h - 1) * n / 78, 0, n - 1);
        p.fillRect(QRect(x + 1, y + 10 + h, 18, 1), s.Pojazdy[std::size_t(i)]->KolorParametru[kp]);
    }
}

void RysujKarteMiejsca(QPainter &p, const TSekcjaParametru &s, const TRekWybPojazd &r, int x, int y)
{
    const int k = PozycjaWSekcji(s, &r);
    const int n = int(s.Pojazdy.size());
    const int kp = s.IdParametru - 1;
    const bool znany = kp >= 0 && kp < TRekWybPojazd::kParametry;
    // An unknown parameter counts as -1 points, which also suppresses the trend mark below.
    const std::int32_t pkt = znany ? r.Parametry[std::size_t(kp)].Punkty : -1;
    const std::int32_t poprz = znany ? r.PoprzedniePunkty[std::size_t(kp)] : -1;
    p.setPen(Qt::black);
    ramkaAnalizy(p, x, y, x + 150, y + 60);

    // The clip cuts a long name off inside the card. restore() lifts it and brings the old font
    // and pen back, so both are set again afterwards.
    p.save();
    p.setClipRect(QRect(QPoint(x + 5, y + 5), QPoint(x + 147, y + 19)));
    p.setFont(czcionkaAnalizy(8, true));
    p.setPen(kNiebieskiNazwy);
    tekstAnalizy(p, x + 10, y + 5, r.Nazwa);
    p.restore();

    p.setFont(czcionkaAnalizy(8));
    p.setPen(Qt::black);
    tekstAnalizy(p, x + 10, y + 20, QString::number(k + 1) + QLatin1Char('/') + QString::number(n));
    p.setFont(czcionkaAnalizy(16));
    p.setPen(pkt > 2 ? kZielony : kCzerwony);
    tekstAnalizy(p, x + 10, y + 32, QStringLiteral("Ocena: ") + QString::number(pkt));
    // Unlike in the heading, 0 is a valid score here and gets a trend mark.
    if (pkt >= 0 && poprz >= 0)
        p.drawImage(QPoint(x + 100, y + 38), ObrazyEco::ObrazTrendu(poprz, pkt));

    // 10 points at the card's top edge, 0 at its bottom edge
    const int wysokosc = velmo::roundHalfEvenToInt(pkt * 60.0 / 10.0);
    // The arrow lies over the card's left edge, and its white background would hide part of the
    // frame.
    const QImage strzalka = bezKoloruAnalizy(ObrazyEco::ImStrzalka(), Qt::white);
    // The height is 6 pixels per point: 7 points put the arrow's centre at y + 18, 42 above the
    // bottom edge.
    const QPoint srodek(x - 3, y + 60 - wysokosc);
    p.drawImage(srodek - QPoint(strzalka.width() / 2, strzalka.height() / 2), strzalka);
}

void RysujSekcjeParametru(QPainter &p, TSekcjaParametru &s, TRekWybPojazd *wiersz,
                          const TRysowanieSekcji &u)
{
    // The picture is reused from row to row, so the previous drawing is cleared first.
    p.fillRect(QRect(0, 0, TSekcjaParametru::kSzerokoscObrazu, TSekcjaParametru::kWysokoscObrazu),
               Qt::white);
    const int k = PozycjaWSekcji(s, wiersz);
    const int kp = s.IdParametru - 1;
    // A null row has no place, so k < 0 ends the test before the row is read; the range checks on
    // kp likewise come before it is used as an index.
    if (k < 0 || kp < 0 || kp >= TRekWybPojazd::kParametry
        || wiersz->Parametry[std::size_t(kp)].Wartosc == TParametrEco::kBrak) {
        RysujKomunikat(p, QStringLiteral("Brak niezbędnych danych"),
                       QStringLiteral("do wyznaczenia tej oceny"));
        return;
    }
    const double v = wiersz->Parametry[std::size_t(kp)].Wartosc;
    RysujPoleWartosci(p, 1, 1, QStringLiteral("Średnia"), QStringLiteral("grupy"), s.Srednia,
                      Qt::black);
    RysujPoleWartosci(p, 1, 50, QStringLiteral("Wynik"),
                      u.Kierowcy ? QStringLiteral("kierowcy") : QStringLiteral("pojazdu"), v,
                      KolorWzgledemSredniej(s.IdParametru, v, s.Srednia));
    RysujPasekSkrajnych(p, s, 200, 1);
    RysujKarteMiejsca(p, s, *wiersz, 230, 21);
    if (u.Tabele) {
        // Whatever the table does to the painter's state is undone for the caller.
        p.save();
        TabeleEco::RysujTabeleParametru(p, s, *wiersz, *u.Tabele);
        p.restore();
    }
}

void RysujSekcjeParametru(TSekcjaParametru &s, TRekWybPojazd *wiersz, const TRysowanieSekcji &u)
{
    if (s.Obraz.isNull())
        return;
    QPainter p(&s.Obraz);
    RysujSekcjeParametru(p, s, wiersz, u);
}

} // namespace AnalizaPojazduEco
